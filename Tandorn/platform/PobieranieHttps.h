#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

// The program's one way to fetch something over HTTPS: a private session per
// thread and bounded fetches through it. Both the version check and the
// cover download use it, each with bounds of its own.
namespace platforma {

// Whether the address is a valid https address with a non-empty host.
bool jestHttps(const QUrl& adres);

// The bounds of one fetch, chosen by its caller.
struct GraniceHttps {
    qint64 limitCiala = 0;   // a longer body is refused and never kept
    int calkowityCzasMs = 0; // the whole transfer, from start to last byte
    int bezczynnoscMs = 0;   // no byte moved for this long ends the transfer
};

// The outcome of one fetch.
struct OdpowiedzHttps {
    enum class Rodzaj {
        odpowiedz, // the server answered completely: `status` and `cialo`
        zaDuza,    // the server answered `status`, but with a body past the cap
        brakSieci, // no complete answer: no connection, TLS, time-out, a
                   // redirect that is not https, or the fetch was given up
    };
    Rodzaj rodzaj = Rodzaj::brakSieci;
    int status = 0; // the HTTP status; 0 when there was none
    QByteArray cialo;

    bool operator==(const OdpowiedzHttps&) const = default;
};

class PobieranieHttps;

// The HTTPS session of one thread: one access manager that keeps no cookies,
// caches nothing, supplies no credentials, trusts the system's authorities
// (and any certificates given here) and follows redirects only to https.
// Lives on one thread and is used there only; make one per thread at most.
class SesjaHttps : public QObject {
    Q_OBJECT
public:
    using Gotowe = std::function<void(const OdpowiedzHttps&)>;

    explicit SesjaHttps(QList<QSslCertificate> dodatkoweCA = {}, QObject* rodzic = nullptr);
    ~SesjaHttps() override;

    // Starts a GET of `zadanie` within `granice`; call on the session's thread.
    // `gotowe` gets the outcome exactly once, on that thread, on a later turn
    // of its event loop (never inside this call or `przerwij`), unless the
    // session is gone by then. An address that is not https is never
    // requested: its outcome is `brakSieci`. An announced Content-Length over
    // the cap is refused on the headers; an unannounced body is cut once it
    // passes the cap, so no more than the cap is ever kept.
    // The fetch belongs to the session and deletes itself once it has
    // delivered: keep it in a QPointer to give it up later.
    PobieranieHttps* pobierz(QNetworkRequest zadanie, const GraniceHttps& granice, Gotowe gotowe);

private:
    QNetworkAccessManager& menedzer(); // made on first use, on the session's thread

    QList<QSslCertificate> dodatkoweCA_;
    QNetworkAccessManager* menedzer_ = nullptr;
};

// One fetch in flight on its session's thread.
class PobieranieHttps : public QObject {
    Q_OBJECT
public:
    ~PobieranieHttps() override;

    // Gives the fetch up: its connection is closed and, unless it has ended
    // already, `brakSieci` is delivered.
    void przerwij();

private:
    friend class SesjaHttps;
    PobieranieHttps(const GraniceHttps& granice, SesjaHttps::Gotowe gotowe, QObject* sesja);
    void rozpocznij(QNetworkAccessManager& menedzer, QNetworkRequest zadanie,
                    const QList<QSslCertificate>& dodatkoweCA);

    // Moves what has arrived into the body; false once it is past the cap.
    bool wczytaj();
    void czytaj();
    void zakoncz();
    void przerwij(OdpowiedzHttps wynik);
    void dostarcz(OdpowiedzHttps wynik);
    int status() const;
    OdpowiedzHttps zaDuza() const;
    OdpowiedzHttps ocen() const;

    GraniceHttps granice_;
    SesjaHttps::Gotowe gotowe_;
    QPointer<QNetworkReply> odpowiedz_;
    QTimer calkowity_;
    QByteArray cialo_;
    std::optional<OdpowiedzHttps> przerwane_;
    bool zakonczone_ = false;
};

} // namespace platforma
