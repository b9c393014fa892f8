#include "Tandorn/app/SesjaSerwera.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QSslConfiguration>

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

// The server's answer with the given status: the body for 200, otherwise a
// refusal: "not_found" for 404, the "error" string of a JSON error body, else
// "http_" and the status.
WynikZadania odpowiedzSerwera(int status, const QByteArray& cialo) {
    if (status == 404) {
        return WynikZadania::odmowa(QStringLiteral("not_found"));
    }
    if (status == 200) {
        return WynikZadania::dane(cialo);
    }
    const QJsonDocument dokument = QJsonDocument::fromJson(cialo);
    const QJsonValue blad = dokument.object().value(QLatin1String("error"));
    if (dokument.isObject() && blad.isString()) {
        return WynikZadania::odmowa(blad.toString());
    }
    return WynikZadania::odmowa(QStringLiteral("http_%1").arg(status));
}

} // namespace

SesjaSerwera::SesjaSerwera(const UstawieniaSerwera& ustawienia) : ustawienia_(ustawienia) {}

QNetworkAccessManager& SesjaSerwera::menedzer() {
    if (!menedzer_) {
        menedzer_ = new QNetworkAccessManager(this);
        menedzer_->setCookieJar(new BezCiasteczek(menedzer_));
        // No cache is set, and no handler answers authentication requests,
        // so nothing is cached and no credentials are ever supplied.
        menedzer_->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    }
    return *menedzer_;
}

ZadanieSerwera::ZadanieSerwera(QNetworkRequest zadanie)
    : zadanie_(std::move(zadanie)), calkowity_(this) {
    calkowity_.setSingleShot(true);
}

void ZadanieSerwera::rozpocznij(SesjaSerwera* sesja) {
    setParent(sesja);
    const UstawieniaSerwera& ustawienia = sesja->ustawienia();
    limitCiala_ = ustawienia.limitCiala;
    if (!Serwer::jestHttps(zadanie_.url())) {
        // Only https is ever requested; anything else is a transfer that
        // never happened.
        zakonczone_ = true;
        Q_EMIT gotowe(WynikZadania::brakSieci());
        deleteLater();
        return;
    }

    zadanie_.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                          QNetworkRequest::AlwaysNetwork);
    zadanie_.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    zadanie_.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    zadanie_.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    zadanie_.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    zadanie_.setTransferTimeout(ustawienia.bezczynnoscMs);

    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!ustawienia.dodatkoweCA.isEmpty()) {
        ssl.addCaCertificates(ustawienia.dodatkoweCA);
    }
    zadanie_.setSslConfiguration(ssl);

    odpowiedz_ = sesja->menedzer().get(zadanie_);
    // Qt buffers at most one byte past the cap before we read it out.
    odpowiedz_->setReadBufferSize(limitCiala_ + 1);
    // sslErrors is deliberately left unanswered: an untrusted certificate
    // ends the handshake and the transfer.
    connect(odpowiedz_, &QNetworkReply::metaDataChanged, this, [this] {
        const QVariant dlugosc = odpowiedz_->header(QNetworkRequest::ContentLengthHeader);
        if (dlugosc.isValid() && dlugosc.toLongLong() > limitCiala_) {
            przerwij(zaDuzeCialo());
        }
    });
    connect(odpowiedz_, &QNetworkReply::readyRead, this, &ZadanieSerwera::czytaj);
    connect(odpowiedz_, &QNetworkReply::finished, this, &ZadanieSerwera::zakoncz);
    connect(&calkowity_, &QTimer::timeout, this, [this] { przerwij(WynikZadania::brakSieci()); });
    calkowity_.start(ustawienia.calkowityCzasMs);
}

void ZadanieSerwera::czytaj() {
    // A reply that failed or timed out is already closed.
    if (przerwane_ || zakonczone_ || !odpowiedz_->isOpen()) {
        return;
    }
    cialo_.append(odpowiedz_->read(limitCiala_ + 1 - cialo_.size()));
    if (cialo_.size() > limitCiala_) {
        przerwij(zaDuzeCialo());
    }
}

WynikZadania ZadanieSerwera::zaDuzeCialo() const {
    const QVariant status = odpowiedz_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid() || status.toInt() == 200) {
        return WynikZadania::odmowa(QStringLiteral("too_large"));
    }
    // A refusal keeps its status's text: a body past the cap is never read, so
    // it is no error body.
    return odpowiedzSerwera(status.toInt(), {});
}

void ZadanieSerwera::przerwij(WynikZadania wynik) {
    if (przerwane_ || zakonczone_) {
        return;
    }
    przerwane_ = std::move(wynik);
    cialo_.clear();
    odpowiedz_->abort(); // finishes the reply, which calls zakoncz()
}

void ZadanieSerwera::zakoncz() {
    if (zakonczone_) {
        return;
    }
    czytaj();
    if (zakonczone_) {
        return; // the last read went past the cap and its abort finished the task
    }
    zakonczone_ = true;
    calkowity_.stop();
    const WynikZadania wynik = przerwane_ ? *przerwane_ : ocen();
    cialo_.clear();
    odpowiedz_->deleteLater();
    Q_EMIT gotowe(wynik);
    deleteLater();
}

WynikZadania ZadanieSerwera::ocen() {
    const QVariant status = odpowiedz_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid() || bladTransferu(*odpowiedz_, status.toInt())) {
        return WynikZadania::brakSieci();
    }
    return odpowiedzSerwera(status.toInt(), cialo_);
}
