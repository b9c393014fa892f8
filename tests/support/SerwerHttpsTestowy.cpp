/*
 * Runs an HTTPS server on the loopback address for tests. Each accepted descriptor becomes a TLS
 * socket whose bytes gather in a buffer until the request head is complete; the head is then
 * recorded and answered in the way the test chose. The answer is looked up at that moment, so a
 * test can change it between requests. All connections use one certificate, which the openssl
 * command makes on first use.
 */
#include "tests/support/SerwerHttpsTestowy.h"

#include <QFile>
#include <QProcess>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTimer>

namespace {

QByteArray tekstStatusu(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

// Lets openssl write a key and a self-signed certificate into a temporary folder and loads both
// into memory before the folder is removed on return. A failed run or an unreadable file gives the
// empty pair.
CertyfikatTestowy utworzCertyfikat() {
    CertyfikatTestowy wynik;
    QTemporaryDir katalog;
    if (!katalog.isValid()) {
        return wynik;
    }
    const QString klucz = katalog.filePath(QStringLiteral("klucz.pem"));
    const QString cert = katalog.filePath(QStringLiteral("cert.pem"));
    QProcess openssl;
    // The key gets no passphrase (-nodes) because QSslKey is given none below. The subjectAltName
    // entry lets a client that checks the host match the bare IP address.
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                   QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                   QStringLiteral("-keyout"), klucz, QStringLiteral("-out"), cert,
                   QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=IP:127.0.0.1")});
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0) {
        return wynik;
    }
    QFile plikKlucza(klucz);
    QFile plikCert(cert);
    if (!plikKlucza.open(QIODevice::ReadOnly) || !plikCert.open(QIODevice::ReadOnly)) {
        return wynik;
    }
    // The algorithm must agree with the key type asked of openssl above.
    wynik.klucz = QSslKey(plikKlucza.readAll(), QSsl::Ec, QSsl::Pem);
    wynik.certyfikat = QSslCertificate(plikCert.readAll(), QSsl::Pem);
    return wynik;
}

} // namespace

const CertyfikatTestowy& CertyfikatTestowy::wspolny() {
    // A failed attempt is kept as well: later calls return the same empty pair and do not run
    // openssl again.
    static const CertyfikatTestowy certyfikat = utworzCertyfikat();
    return certyfikat;
}

SerwerHttpsTestowy::SerwerHttpsTestowy() {
    // Port 0 lets the system pick a free port, which port() reports from here on.
    listen(QHostAddress::LocalHost, 0);
}

QUrl SerwerHttpsTestowy::adres(const QString& sciezka) const {
    return QUrl(QStringLiteral("https://127.0.0.1:%1%2").arg(port()).arg(sciezka));
}

quint16 SerwerHttpsTestowy::zamknietyPort() {
    QTcpServer chwilowy;
    chwilowy.listen(QHostAddress::LocalHost, 0);
    // Read before close(), after which serverPort() returns 0.
    const quint16 port = chwilowy.serverPort();
    chwilowy.close();
    return port;
}

// Takes the place of QTcpServer's own handling, so connections never reach
// nextPendingConnection(). If no one has asked for the certificate yet, the first connection waits
// here while openssl runs.
void SerwerHttpsTestowy::incomingConnection(qintptr deskryptor) {
    auto* gniazdo = new QSslSocket(this);
    if (!gniazdo->setSocketDescriptor(deskryptor)) {
        delete gniazdo;
        return;
    }
    const CertyfikatTestowy& c = CertyfikatTestowy::wspolny();
    gniazdo->setLocalCertificate(c.certyfikat);
    gniazdo->setPrivateKey(c.klucz);
    gniazdo->setPeerVerifyMode(QSslSocket::VerifyNone);
    // Owned by the handler below, so it lives as long as the socket's connection to it.
    auto bufor = std::make_shared<QByteArray>();
    // A head may come in several pieces, so nothing is answered before the blank line. Once that
    // is in the buffer, later bytes are read and dropped: one connection gets one answer.
    connect(gniazdo, &QSslSocket::readyRead, gniazdo, [this, gniazdo, bufor] {
        if (bufor->contains("\r\n\r\n")) {
            gniazdo->readAll(); // a request already being answered
            return;
        }
        bufor->append(gniazdo->readAll());
        const qsizetype koniec = bufor->indexOf("\r\n\r\n");
        if (koniec >= 0) {
            const QByteArray glowa = bufor->left(koniec);
            zadania.append(glowa);
            // "GET /path HTTP/1.1": the answer for the path, if one was given.
            const QByteArray sciezka = glowa.left(glowa.indexOf("\r\n")).split(' ').value(1);
            // The path must match exactly, query included: "/a?x=1" does not find an answer given
            // for "/a".
            odpowiedzNa(gniazdo, naSciezce.value(sciezka, odpowiedz));
        }
    });
    // Counted before the handshake, so a client that rejects the certificate counts too.
    ++polaczenia;
    // Counted through the server's own connection, which goes before the
    // server's sockets are closed in its destruction.
    connect(gniazdo, &QSslSocket::disconnected, this, [this] { ++zamkniete; });
    // Deleted later, not at once, because the socket is still emitting this signal.
    connect(gniazdo, &QSslSocket::disconnected, gniazdo, &QObject::deleteLater);
    gniazdo->startServerEncryption();
}

void SerwerHttpsTestowy::odpowiedzNa(QSslSocket* gniazdo, const OdpowiedzTestowa& o) {
    if (o.tryb == OdpowiedzTestowa::Tryb::milczy) {
        return;
    }
    QByteArray glowa = "HTTP/1.1 " + QByteArray::number(o.status) + ' ' + tekstStatusu(o.status) +
                       "\r\nConnection: close\r\n";
    if (o.tryb == OdpowiedzTestowa::Tryb::kapie) {
        // At one byte every 50 ms the promised 1000 bytes would take about 50 seconds.
        glowa += "Content-Length: 1000\r\n";
    } else if (o.dlugosc && o.tryb == OdpowiedzTestowa::Tryb::zwykla) {
        glowa += "Content-Length: " + QByteArray::number(o.cialo.size()) + "\r\n";
    }
    for (const QByteArray& naglowek : o.naglowki) {
        glowa += naglowek + "\r\n";
    }
    gniazdo->write(glowa + "\r\n");
    if (o.tryb == OdpowiedzTestowa::Tryb::kapie) {
        // A child of the socket, so the dripping stops when the socket is deleted.
        auto* kapanie = new QTimer(gniazdo);
        connect(kapanie, &QTimer::timeout, gniazdo, [gniazdo] { gniazdo->write("x"); });
        kapanie->start(50);
        return;
    }
    if (o.tryb == OdpowiedzTestowa::Tryb::rzeka) {
        // A new 64 KB piece whenever the last one has left, for as long as
        // the client reads.
        const QByteArray kawalek(64 * 1024, 'r');
        connect(gniazdo, &QSslSocket::encryptedBytesWritten, gniazdo, [gniazdo, kawalek] {
            // The signal can come several times for one piece; waiting for an empty buffer keeps
            // the endless body from piling up in memory.
            if (gniazdo->encryptedBytesToWrite() == 0) {
                gniazdo->write(kawalek);
            }
        });
        gniazdo->write(kawalek);
        return;
    }
    gniazdo->write(o.cialo);
    // Closes only after the pending bytes are written; without a Content-Length this close marks
    // the end of the body.
    gniazdo->disconnectFromHost();
}
