#include "Tandorn/nowplaying/Zrodlo.h"

#include "Tandorn/platform/RejestrAplikacji.h"

#include <QCoreApplication>

namespace zrodlo {

QString tekst(Zrodlo z) {
    return z == Zrodlo::spotify ? QStringLiteral("spotify") : QStringLiteral("music");
}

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
    // Looked up under its key each time, so a language change shows at once;
    // without a translation the key's English text stands.
    const QString t = QCoreApplication::translate("Tandorn", "zrodlo.music");
    return t == QLatin1String("zrodlo.music") ? QStringLiteral("Music") : t;
}

QString identyfikator(Zrodlo z) {
    return QLatin1String(z == Zrodlo::spotify ? platforma::idSpotify : platforma::idMusic);
}

bool dziala(Zrodlo z) {
    return platforma::rejestrAplikacji().dziala(identyfikator(z));
}

} // namespace zrodlo
