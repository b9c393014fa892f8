/*
 * Turns a StanMenu snapshot into a list of plain entries, touching neither settings nor widgets.
 * opisMenu lays out the top level and hangs the size and status-bar lists on two parent entries as
 * submenus. Entries other than separators are made by pozycja, which settles from the action alone
 * whether a check mark is possible. Where an entry picks a value, one text serves both as the end
 * of its title's key and as the argument handed back when it is chosen.
 */
#include "Tandorn/app/OpisMenu.h"

#include "Tandorn/platform/Teksty.h"
#include "Tandorn/settings/Konfig.h"

namespace {

// A new action that should show a mark must be added to the list in here: passing zaznaczona alone
// leaves zaznaczalna false.
PozycjaMenu pozycja(const QString& tytul, AkcjaMenu akcja, QString argument = {},
                    bool zaznaczona = false, bool wlaczona = true) {
    PozycjaMenu p;
    p.tytul = tytul;
    p.akcja = akcja;
    p.argument = std::move(argument);
    p.zaznaczona = zaznaczona;
    // Toggles and choices; commands and sizes never show a mark.
    p.zaznaczalna = akcja == AkcjaMenu::logowanie || akcja == AkcjaMenu::jedenPulpit ||
                    akcja == AkcjaMenu::aktualizacje || akcja == AkcjaMenu::stylPaska ||
                    akcja == AkcjaMenu::barwyPaska || akcja == AkcjaMenu::szerokoscPaska;
    p.wlaczona = wlaczona;
    return p;
}

QString t(const char* klucz) {
    return platforma::tekst(QString::fromLatin1(klucz));
}

QList<PozycjaMenu> opisRozmiarow() {
    QList<PozycjaMenu> lista;
    for (const Rozmiar& r : Konfig::rozmiary()) {
        lista.append(
            pozycja(platforma::tekst(QStringLiteral("rozmiar.") + r.id), AkcjaMenu::rozmiar, r.id));
    }
    return lista;
}

} // namespace

// Two style fields are read because the setting may be "widzet" while the style in effect is a
// concrete one. With "widzet" set and wave in effect, only the first entry is marked; with "wave"
// set and in effect, only the wave entry is.
QList<PozycjaMenu> opisMenuPaska(const StanMenu& s) {
    const QString ustawiony = s.stylPaskaUstawiony;
    const bool jakWidzet = ustawiony == QLatin1String("widzet");
    // With no style in effect the colour and width entries stay listed and keep their marks, but
    // are disabled.
    const bool falaWlaczona = s.stylPaska != Styl::none;

    QList<PozycjaMenu> lista;
    lista.append(pozycja(t("menu.pasek.jakWidzet"), AkcjaMenu::stylPaska, QStringLiteral("widzet"),
                         jakWidzet));
    // Compared with the setting, not the style in effect: when the widget is followed and its
    // style is none, this entry must stay unmarked.
    lista.append(pozycja(t("menu.pasek.ikona"), AkcjaMenu::stylPaska, QStringLiteral("none"),
                         ustawiony == QLatin1String("none")));
    lista.append(PozycjaMenu::oddzielenie());
    for (const auto& [styl, tekst] : TekstyWyliczenia<Styl>::przypadki) {
        // This style already has its own entry above the separator.
        if (styl == Styl::none) {
            continue;
        }
        const QString wartosc = tekstWartosci(styl);
        // Without the jakWidzet test, following the widget would mark two entries at once.
        lista.append(pozycja(platforma::tekst(QStringLiteral("styl.") + wartosc),
                             AkcjaMenu::stylPaska, wartosc, !jakWidzet && s.stylPaska == styl));
    }
    lista.append(PozycjaMenu::oddzielenie());
    lista.append(pozycja(t("menu.pasek.widzet"), AkcjaMenu::barwyPaska,
                         tekstWartosci(BarwyPaska::widzet), s.barwyPaska == BarwyPaska::widzet,
                         falaWlaczona));
    lista.append(pozycja(t("menu.pasek.jednobarwna"), AkcjaMenu::barwyPaska,
                         tekstWartosci(BarwyPaska::jednobarwna),
                         s.barwyPaska == BarwyPaska::jednobarwna, falaWlaczona));
    lista.append(PozycjaMenu::oddzielenie());
    for (const auto& [szerokosc, tekst] : TekstyWyliczenia<SzerokoscPaska>::przypadki) {
        const QString wartosc = tekstWartosci(szerokosc);
        lista.append(pozycja(platforma::tekst(QStringLiteral("pasek.szerokosc.") + wartosc),
                             AkcjaMenu::szerokoscPaska, wartosc, s.szerokoscPaska == szerokosc,
                             falaWlaczona));
    }
    return lista;
}

QList<PozycjaMenu> opisMenu(const StanMenu& s) {
    QList<PozycjaMenu> lista;
    // The separator is added only together with the update entry, so the menu never opens with a
    // stray line.
    if (s.wersjaAktualizacji) {
        lista.append(
            pozycja(t("menu.aktualizacja").arg(*s.wersjaAktualizacji), AkcjaMenu::aktualizacja));
        lista.append(PozycjaMenu::oddzielenie());
    }
    // The title names what choosing the entry will do, so a visible widget gives the hiding text.
    lista.append(pozycja(s.widoczny ? t("menu.ukryj") : t("menu.pokaz"), AkcjaMenu::widocznosc));
    lista.append(pozycja(t("menu.wyglad"), AkcjaMenu::wyglad));
    lista.append(pozycja(t("menu.korektor"), AkcjaMenu::korektor));

    // The parent entry has no action of its own; it only carries the submenu.
    PozycjaMenu rozmiar = pozycja(t("menu.rozmiar"), AkcjaMenu::brak);
    rozmiar.podmenu = opisRozmiarow();
    lista.append(rozmiar);

    PozycjaMenu pasek = pozycja(t("menu.pasek"), AkcjaMenu::brak);
    pasek.podmenu = opisMenuPaska(s);
    lista.append(pasek);

    lista.append(PozycjaMenu::oddzielenie());
    lista.append(pozycja(t("menu.logowanie"), AkcjaMenu::logowanie, {}, s.logowanie));
    lista.append(pozycja(t("menu.jedenPulpit"), AkcjaMenu::jedenPulpit, {}, s.jedenPulpit));
    lista.append(pozycja(t("menu.aktualizacje"), AkcjaMenu::aktualizacje, {}, s.aktualizacje));
    lista.append(PozycjaMenu::oddzielenie());
    lista.append(pozycja(t("menu.pomoc"), AkcjaMenu::pomoc));
    lista.append(pozycja(t("menu.prywatnosc"), AkcjaMenu::prywatnosc));
    lista.append(PozycjaMenu::oddzielenie());
    lista.append(pozycja(t("menu.zakoncz"), AkcjaMenu::zakoncz));
    return lista;
}
