#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>
#include <QTest>
#include <QUrl>

// A certificate for 127.0.0.1 made by openssl for this test run (in a
// temporary folder); trusted only by the clients the tests give it to.
struct CertyfikatTestowy {
    QSslCertificate certyfikat;
    QSslKey klucz;
    // Made once per test program; empty when openssl failed.
    static const CertyfikatTestowy& wspolny();
};

// What the local server answers to the next requests.
struct OdpowiedzTestowa {
    enum class Tryb {
        zwykla, // status, headers and body, then the connection closes
        milczy, // reads the request and never answers
        kapie,  // announces a long body and sends one byte every 50 ms
        rzeka,  // status and headers, then a body without end and no length
    };
    Tryb tryb = Tryb::zwykla;
    int status = 200;
    QByteArray cialo;
    bool dlugosc = true; // send Content-Length; otherwise the close ends the body
    QList<QByteArray> naglowki;

    static OdpowiedzTestowa zwykla(int status, QByteArray cialo, bool dlugosc = true) {
        OdpowiedzTestowa o;
        o.status = status;
        o.cialo = std::move(cialo);
        o.dlugosc = dlugosc;
        return o;
    }
};

// An HTTPS server on 127.0.0.1 (a free port) that records every request it
// receives and answers each with `odpowiedz`, or with the answer given for its
// path in `naSciezce`. Main thread.
class SerwerHttpsTestowy : public QTcpServer {
public:
    SerwerHttpsTestowy();

    quint16 port() const { return serverPort(); }
    QUrl adres(const QString& sciezka = QStringLiteral("/version.json")) const;

    OdpowiedzTestowa odpowiedz;
    QHash<QByteArray, OdpowiedzTestowa> naSciezce;
    // The head (request line and header fields) of each request received.
    QList<QByteArray> zadania;
    // Connections accepted, and those closed since (by either side).
    int polaczenia = 0;
    int zamkniete = 0;

    // A local port on which nothing listens.
    static quint16 zamknietyPort();

protected:
    void incomingConnection(qintptr deskryptor) override;

private:
    void odpowiedzNa(class QSslSocket* gniazdo, const OdpowiedzTestowa& o);
};
