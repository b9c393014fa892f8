/*
 * Parses the version file into a PlikWersji, keeping apart a file that cannot be read (no result)
 * and a readable one that names no release (a result with mac empty).
 */
#include "Tandorn/app/PlikWersji.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// An optional text member: absent and null give none; any other non-text
// value makes the file unreadable (the outer optional).
std::optional<std::optional<QString>> tekstOpcjonalny(const QJsonObject& obiekt,
                                                      QLatin1String nazwa) {
    // A missing key reads as undefined, which is distinct from an explicit null; both are
    // accepted.
    const QJsonValue wartosc = obiekt.value(nazwa);
    if (wartosc.isUndefined() || wartosc.isNull()) {
        return std::optional<QString>();
    }
    if (!wartosc.isString()) {
        return std::nullopt;
    }
    return std::optional<QString>(wartosc.toString());
}

} // namespace

std::optional<PlikWersji> PlikWersji::odczytaj(const QByteArray& cialo) {
    QJsonParseError blad{};
    const QJsonDocument dokument = QJsonDocument::fromJson(cialo, &blad);
    if (blad.error != QJsonParseError::NoError || !dokument.isObject()) {
        return std::nullopt;
    }
    PlikWersji plik;
    const QJsonValue mac = dokument.object().value(QLatin1String("mac"));
    // Still a success: callers get a PlikWersji whose mac is empty.
    if (mac.isUndefined() || mac.isNull()) {
        return plik;
    }
    if (!mac.isObject()) {
        return std::nullopt;
    }
    const QJsonObject program = mac.toObject();
    const QJsonValue wersja = program.value(QLatin1String("version"));
    const auto url = tekstOpcjonalny(program, QLatin1String("url"));
    const auto minMacos = tekstOpcjonalny(program, QLatin1String("min_macos"));
    // The tests on url and minMacos look at the outer optional only: "url": null passes and stores
    // none, while "url": 5 rejects the whole file.
    if (!wersja.isString() || !url || !minMacos) {
        return std::nullopt;
    }
    plik.mac = Program{wersja.toString(), *url, *minMacos};
    return plik;
}
