/*
 * Extracts the anchor from a privacy settings address and chooses a sound settings program through
 * the caller's lookup; neither function launches anything.
 */
#include "Tandorn/platform/UstawieniaDzwieku.h"

namespace platforma {

std::optional<QString> kotwicaUstawienZgody(const QUrl& adres) {
    if (adres.scheme() != QLatin1String("x-apple.systempreferences") ||
        adres.path() != QLatin1String("com.apple.preference.security")) {
        return std::nullopt;
    }
    // A matching address without a query gives an empty text, which is still a value, unlike the
    // nothing returned for a foreign address.
    return adres.query();
}

std::optional<ProgramUstawien>
programUstawienDzwieku(const std::function<QString(const QString&)>& znajdz) {
    // In order of preference: the recording tab (2) shows which program is being recorded.
    static const ProgramUstawien znane[] = {
        {QStringLiteral("pavucontrol"), {QStringLiteral("--tab=2")}},
        {QStringLiteral("pavucontrol-qt"), {QStringLiteral("--tab=2")}},
        {QStringLiteral("gnome-control-center"), {QStringLiteral("sound")}},
        {QStringLiteral("systemsettings"), {QStringLiteral("kcm_pulseaudio")}},
    };
    for (const ProgramUstawien& p : znane) {
        const QString sciezka = znajdz(p.program);
        if (!sciezka.isEmpty()) {
            // The result carries the path that was found, not the bare name, so starting it needs
            // no second search.
            return ProgramUstawien{sciezka, p.argumenty};
        }
    }
    return std::nullopt;
}

} // namespace platforma
