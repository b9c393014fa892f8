/*
 * Carries out the equalizer panel's actions and picks its texts. An action writes the settings
 * first, lifts a suspension where its rules say so, and then calls the engine handoff, which takes
 * no arguments and so must come after the writes. Dragging a slider also updates the shared model,
 * whose caption takes over the status line until its delayed hide runs.
 */
#include "Tandorn/panels/PanelKorektora.h"

#include "Tandorn/nowplaying/Stan.h"
#include "Tandorn/panels/ModelKorektora.h"
#include "Tandorn/panels/TekstyKorektora.h"
#include "Tandorn/platform/Teksty.h"
#include "Tandorn/settings/Ustawienia.h"

namespace {

QString nazwaUstawienia(const QString& id) {
    return platforma::tekst(QStringLiteral("korektor.ustawienie.") + id);
}

} // namespace

void PanelKorektora::ustaw(int i, double v, bool koniec) {
    // Checked against the stored list, because the same index is used below to read the gain back.
    if (i < 0 || i >= ustawienia.korektorDb().size()) {
        return;
    }
    ustawienia.ustawPasmo(i, v);
    // Any touch turns the equalizer on, also when the gain stayed the same.
    if (!ustawienia.korektor() || stan.korektorWstrzymany()) {
        stan.ustawKorektorWstrzymany(false);
        ustawienia.setKorektor(true);
    }
    stan.korektorDoSilnika();
    // Read back rather than taken from v, so the caption shows the snapped and clamped gain that
    // was really stored.
    const double g = ustawienia.korektorDb()[i];
    model.ustawAktywny(koniec ? std::nullopt : std::optional<int>(i));
    // A hide left from the previous gesture would otherwise wipe the caption in the middle of this
    // one.
    model.chowanie().anuluj();
    model.ustawPodpis(podpis(i, g));
    if (koniec) {
        model.schowajPoChwili();
    }
}

void PanelKorektora::wybierz(const UstawienieKorektora& ustawienie) {
    ustawienia.setKorektorDb(ustawienie.db);
    ustawienia.setKorektorUstawienie(ustawienie.id);
    // The flat preset (also the reset) neither switches on nor lifts a suspension.
    const bool plaskie = ustawienie.id == Konfig::korektorUstawienia().front().id;
    if (!plaskie && (!ustawienia.korektor() || stan.korektorWstrzymany())) {
        stan.ustawKorektorWstrzymany(false);
        ustawienia.setKorektor(true);
    }
    stan.korektorDoSilnika();
}

void PanelKorektora::przelacz(bool wlacz) {
    // The suspension is cleared when switching off as well, so tekstStanu then reports off, not
    // suspended.
    stan.ustawKorektorWstrzymany(false);
    ustawienia.setKorektor(wlacz);
    stan.korektorDoSilnika();
}

QString PanelKorektora::etykieta(int i) const {
    if (i == 0) {
        return platforma::tekst(QStringLiteral("korektor.wstepneKrotko"));
    }
    const QList<double>& pasma = Konfig::korektorPasma();
    // Slider 0 is the preamp, so slider i shows band i - 1: slider 1 reads pasma[0]. An index
    // beyond the bands gives an empty label.
    if (i < 1 || i > pasma.size()) {
        return {};
    }
    return korektor::podpisPasma(pasma[i - 1]);
}

QString PanelKorektora::podpis(int i, double g) const {
    if (i == 0) {
        return platforma::tekst(QStringLiteral("korektor.wstepne"))
            .arg(korektor::tekstWzmocnienia(g));
    }
    // Both arguments in one pass, so neither is read as a placeholder.
    return platforma::tekst(QStringLiteral("korektor.pasmo"))
        .arg(etykieta(i), korektor::tekstWzmocnienia(g));
}

QString PanelKorektora::tytulMenu() const {
    for (const UstawienieKorektora& u : Konfig::korektorUstawienia()) {
        if (u.id == ustawienia.korektorUstawienie()) {
            return nazwaUstawienia(u.id);
        }
    }
    // No preset has the stored id, so the gains count as the user's own and pozycjeMenu marks no
    // entry.
    return platforma::tekst(QStringLiteral("korektor.wlasne"));
}

QList<PanelKorektora::PozycjaMenu> PanelKorektora::pozycjeMenu() const {
    QList<PozycjaMenu> pozycje;
    for (const UstawienieKorektora& u : Konfig::korektorUstawienia()) {
        pozycje.append({u, nazwaUstawienia(u.id), u.id == ustawienia.korektorUstawienie()});
    }
    return pozycje;
}

QString PanelKorektora::tekstStanu() const {
    // The order sets the priority: a caption hides the suspension text, and a suspension is
    // reported before the on and off states.
    if (model.podpis()) {
        return *model.podpis();
    }
    if (stan.korektorWstrzymany()) {
        return platforma::tekst(QStringLiteral("korektor.wstrzymany"));
    }
    if (stan.korektorWlaczony()) {
        return platforma::tekst(stan.korektorDziala() ? QStringLiteral("korektor.dziala")
                                                      : QStringLiteral("korektor.czeka"));
    }
    return platforma::tekst(QStringLiteral("korektor.wylaczony"));
}
