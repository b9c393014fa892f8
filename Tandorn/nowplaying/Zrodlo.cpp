/*
 * Ties each music source to its fixed text, its shown name and its bundle identifier, the last
 * being what the running check hands to the registry.
 */
#include "Tandorn/nowplaying/Zrodlo.h"

#include "Tandorn/platform/RejestrAplikacji.h"
#include "Tandorn/platform/Teksty.h"

namespace zrodlo {

QString tekst(Zrodlo z) {
    return z == Zrodlo::spotify ? QStringLiteral("spotify") : QStringLiteral("music");
}

// Matches against tekst() itself, so both directions stay in step; the comparison is
// case-sensitive, and "Spotify" gives nothing.
std::optional<Zrodlo> zTekstu(const QString& t) {
    for (Zrodlo z : wszystkie) {
        if (t == tekst(z)) {
            return z;
        }
    }
    return std::nullopt;
}

QString nazwa(Zrodlo z) {
    if (z == Zrodlo::spotify) {
        return QStringLiteral("Spotify");
    }
    return platforma::tekst(QStringLiteral("zrodlo.music"));
}

QString identyfikator(Zrodlo z) {
    return QLatin1String(z == Zrodlo::spotify ? platforma::idSpotify : platforma::idMusic);
}

bool dziala(const platforma::RejestrAplikacji& rejestr, Zrodlo z) {
    return rejestr.dziala(identyfikator(z));
}

} // namespace zrodlo
