#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QNetworkRequest>
#include <QObject>
#include <QSslCertificate>
#include <QString>
#include <QThread>
#include <QUrl>

#include <functional>
#include <optional>

// The outcome of one request to the maker's server.
struct WynikZadania {
    enum class Rodzaj {
        dane,      // status 200; `cialo` holds the body
        odmowa,    // any other answer; `powod` says why
        brakSieci, // the transfer did not complete
    };
    Rodzaj rodzaj = Rodzaj::brakSieci;
    QByteArray cialo;
    QString powod;

    static WynikZadania dane(QByteArray cialo) { return {Rodzaj::dane, std::move(cialo), {}}; }
    static WynikZadania odmowa(QString powod) { return {Rodzaj::odmowa, {}, std::move(powod)}; }
    static WynikZadania brakSieci() { return {}; }
    bool operator==(const WynikZadania&) const = default;
};
Q_DECLARE_METATYPE(WynikZadania)

// Limits of the private session. Tests shorten the time-outs and add the
// certificate of their own local server; the application uses the defaults.
struct UstawieniaSerwera {
    int bezczynnoscMs = 12000;          // no byte moved for this long ends the transfer
    int calkowityCzasMs = 30000;        // the whole transfer, from start to last byte
    qint64 limitCiala = 64 * 1024;      // a longer body is refused, never kept
    QList<QSslCertificate> dodatkoweCA; // trusted in addition to the system's
};

namespace platforma {
class SesjaHttps;
}

// The application's small HTTPS client for its own web server: bounded
// fetches in a private session (no cookies, cache or credentials) on a thread
// of its own; every outcome becomes data, a refusal or a failed transfer.
class Serwer {
public:
    explicit Serwer(UstawieniaSerwera ustawienia = {});
    ~Serwer();
    Serwer(const Serwer&) = delete;
    Serwer& operator=(const Serwer&) = delete;

    // Runs the request off the caller's thread and hands the outcome to
    // `gotowe` on the thread of `kontekst`; nothing arrives once `kontekst`
    // is gone. Only https addresses are requested: any other address, a
    // certificate the session does not trust, a time-out or a lost
    // connection is `brakSieci`.
    void wykonaj(QNetworkRequest zadanie, QObject* kontekst,
                 std::function<void(const WynikZadania&)> gotowe);

    // The text as an address when it is https with a non-empty host.
    static std::optional<QUrl> adresDoOtwarcia(const QString& tekst);

    const UstawieniaSerwera& ustawienia() const { return ustawienia_; }

private:
    UstawieniaSerwera ustawienia_;
    QThread watek_;
    platforma::SesjaHttps* sesja_; // lives on watek_
};
