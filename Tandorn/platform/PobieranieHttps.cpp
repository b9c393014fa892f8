#include "Tandorn/platform/PobieranieHttps.h"

#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QSslConfiguration>

namespace platforma {

namespace {

// A cookie jar that keeps nothing and offers nothing.
class BezCiasteczek final : public QNetworkCookieJar {
public:
    using QNetworkCookieJar::QNetworkCookieJar;
    QList<QNetworkCookie> cookiesForUrl(const QUrl&) const override { return {}; }
    bool setCookiesFromUrl(const QList<QNetworkCookie>&, const QUrl&) override { return false; }
};

// Whether the reply ended without a complete server answer: connection, TLS,
// time-out, cancellation, proxy, redirect and protocol breakdowns.
bool bladTransferu(const QNetworkReply& odpowiedz, int status) {
    const QNetworkReply::NetworkError blad = odpowiedz.error();
    switch (blad) {
    case QNetworkReply::ProxyAuthenticationRequiredError:
        // Qt's error for a 407 status from the server itself; a proxy that
        // refuses the tunnel leaves no status and is caught by the caller.
        return false;
    case QNetworkReply::ProtocolUnknownError:
        // Qt's error for a redirect status with no Location to follow: the
        // server answered. A Location with another scheme is a failed redirect.
        return status / 100 != 3 || odpowiedz.hasRawHeader("Location");
    case QNetworkReply::ProtocolFailure:
        return true;
    default:
        return blad > QNetworkReply::NoError && blad < QNetworkReply::ContentAccessDenied;
    }
}

} // namespace

bool jestHttps(const QUrl& adres) {
    return adres.isValid() && adres.scheme().compare(u"https", Qt::CaseInsensitive) == 0 &&
           !adres.host().isEmpty();
}

SesjaHttps::SesjaHttps(QList<QSslCertificate> dodatkoweCA, QObject* rodzic)
    : QObject(rodzic), dodatkoweCA_(std::move(dodatkoweCA)) {}

SesjaHttps::~SesjaHttps() {
    // Fetches still running go before the access manager their replies
    // belong to; none of them delivers anything any more.
    qDeleteAll(findChildren<PobieranieHttps*>(Qt::FindDirectChildrenOnly));
}

QNetworkAccessManager& SesjaHttps::menedzer() {
    if (!menedzer_) {
        menedzer_ = new QNetworkAccessManager(this);
        menedzer_->setCookieJar(new BezCiasteczek(menedzer_));
        // No cache is set, and no handler answers authentication requests,
        // so nothing is cached and no credentials are ever supplied.
        menedzer_->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    }
    return *menedzer_;
}

PobieranieHttps* SesjaHttps::pobierz(QNetworkRequest zadanie, const GraniceHttps& granice,
                                     Gotowe gotowe) {
    auto* praca = new PobieranieHttps(granice, std::move(gotowe), this);
    praca->rozpocznij(menedzer(), std::move(zadanie), dodatkoweCA_);
    return praca;
}

PobieranieHttps::PobieranieHttps(const GraniceHttps& granice, SesjaHttps::Gotowe gotowe,
                                 QObject* sesja)
    : QObject(sesja), granice_(granice), gotowe_(std::move(gotowe)), calkowity_(this) {
    calkowity_.setSingleShot(true);
}

PobieranieHttps::~PobieranieHttps() {
    if (odpowiedz_) {
        odpowiedz_->disconnect(this);
        odpowiedz_->abort();
        delete odpowiedz_;
    }
}

void PobieranieHttps::rozpocznij(QNetworkAccessManager& menedzer, QNetworkRequest zadanie,
                                 const QList<QSslCertificate>& dodatkoweCA) {
    if (!jestHttps(zadanie.url())) {
        // Only https is ever requested; anything else is a transfer that
        // never happened.
        dostarcz({});
        return;
    }

    zadanie.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    zadanie.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    zadanie.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    zadanie.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    zadanie.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    zadanie.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    zadanie.setTransferTimeout(granice_.bezczynnoscMs);

    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!dodatkoweCA.isEmpty()) {
        ssl.addCaCertificates(dodatkoweCA);
    }
    zadanie.setSslConfiguration(ssl);

    odpowiedz_ = menedzer.get(zadanie);
    // Qt buffers at most one byte past the cap before it is read out here.
    odpowiedz_->setReadBufferSize(granice_.limitCiala + 1);
    // sslErrors is deliberately left unanswered: an untrusted certificate
    // ends the handshake and the transfer.
    connect(odpowiedz_, &QNetworkReply::metaDataChanged, this, [this] {
        const QVariant dlugosc = odpowiedz_->header(QNetworkRequest::ContentLengthHeader);
        if (dlugosc.isValid() && dlugosc.toLongLong() > granice_.limitCiala) {
            przerwij(zaDuza());
        }
    });
    connect(odpowiedz_, &QNetworkReply::readyRead, this, &PobieranieHttps::czytaj);
    connect(odpowiedz_, &QNetworkReply::finished, this, &PobieranieHttps::zakoncz);
    connect(&calkowity_, &QTimer::timeout, this, [this] { przerwij(OdpowiedzHttps{}); });
    calkowity_.start(granice_.calkowityCzasMs);
}

void PobieranieHttps::przerwij() {
    przerwij(OdpowiedzHttps{});
}

bool PobieranieHttps::wczytaj() {
    cialo_.append(odpowiedz_->read(granice_.limitCiala + 1 - cialo_.size()));
    return cialo_.size() <= granice_.limitCiala;
}

void PobieranieHttps::czytaj() {
    // A reply that failed or timed out is already closed.
    if (przerwane_ || zakonczone_ || !odpowiedz_->isOpen()) {
        return;
    }
    if (!wczytaj()) {
        przerwij(zaDuza());
    }
}

void PobieranieHttps::przerwij(OdpowiedzHttps wynik) {
    if (przerwane_ || zakonczone_) {
        return;
    }
    przerwane_ = std::move(wynik);
    cialo_.clear();
    if (odpowiedz_) {
        odpowiedz_->abort(); // finishes the reply, which calls zakoncz()
    }
    zakoncz(); // in case the reply had finished already
}

void PobieranieHttps::zakoncz() {
    if (zakonczone_) {
        return;
    }
    if (przerwane_) {
        dostarcz(*przerwane_);
    } else if (odpowiedz_->isOpen() && !wczytaj()) {
        dostarcz(zaDuza());
    } else {
        dostarcz(ocen());
    }
}

void PobieranieHttps::dostarcz(OdpowiedzHttps wynik) {
    zakonczone_ = true;
    calkowity_.stop();
    cialo_.clear();
    if (odpowiedz_) {
        odpowiedz_->disconnect(this);
        odpowiedz_->deleteLater();
        odpowiedz_ = nullptr;
    }
    // Always on a later turn, so no caller is re-entered; dropped with the
    // session.
    QMetaObject::invokeMethod(
        this,
        [this, wynik = std::move(wynik)] {
            const SesjaHttps::Gotowe gotowe = std::move(gotowe_);
            deleteLater();
            gotowe(wynik);
        },
        Qt::QueuedConnection);
}

int PobieranieHttps::status() const {
    const QVariant status = odpowiedz_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    return status.isValid() ? status.toInt() : 0;
}

OdpowiedzHttps PobieranieHttps::zaDuza() const {
    return {OdpowiedzHttps::Rodzaj::zaDuza, status(), {}};
}

OdpowiedzHttps PobieranieHttps::ocen() const {
    const QVariant status = odpowiedz_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid() || bladTransferu(*odpowiedz_, status.toInt())) {
        return {};
    }
    return {OdpowiedzHttps::Rodzaj::odpowiedz, status.toInt(), cialo_};
}

} // namespace platforma
