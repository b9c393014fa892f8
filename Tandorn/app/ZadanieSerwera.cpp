#include "Tandorn/app/ZadanieSerwera.h"

#include "Tandorn/platform/PobieranieHttps.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// A refusal with the given status, read from its body when that is a JSON
// error body.
WynikZadania odmowa(int status, const QByteArray& cialo) {
    if (status == 404) {
        return WynikZadania::odmowa(QStringLiteral("not_found"));
    }
    const QJsonDocument dokument = QJsonDocument::fromJson(cialo);
    const QJsonValue blad = dokument.object().value(QLatin1String("error"));
    if (dokument.isObject() && blad.isString()) {
        return WynikZadania::odmowa(blad.toString());
    }
    return WynikZadania::odmowa(QStringLiteral("http_%1").arg(status));
}

} // namespace

WynikZadania wynikSerwera(const platforma::OdpowiedzHttps& odpowiedz) {
    using Rodzaj = platforma::OdpowiedzHttps::Rodzaj;
    switch (odpowiedz.rodzaj) {
    case Rodzaj::brakSieci:
        return WynikZadania::brakSieci();
    case Rodzaj::zaDuza:
        if (odpowiedz.status == 0 || odpowiedz.status == 200) {
            return WynikZadania::odmowa(QStringLiteral("too_large"));
        }
        // A refusal keeps its status's text: a body past the cap is never
        // read, so it is no error body.
        return odmowa(odpowiedz.status, {});
    case Rodzaj::odpowiedz:
        break;
    }
    if (odpowiedz.status == 200) {
        return WynikZadania::dane(odpowiedz.cialo);
    }
    return odmowa(odpowiedz.status, odpowiedz.cialo);
}
