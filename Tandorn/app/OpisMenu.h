#pragma once

#include "Tandorn/settings/Wyliczenia.h"

#include <QList>
#include <QString>

#include <optional>

// What the shell's one menu shows, as plain values: every entry, its check
// mark, its enabled state and its submenu, computed from a snapshot of the
// state at the moment the menu opens. The view (MenuPowloki) only turns it
// into a QMenu and runs the entries' actions.

// What an entry does when chosen; `argument` names the size, style, colour or
// width it picks.
enum class AkcjaMenu {
    brak,
    aktualizacja,
    widocznosc,
    wyglad,
    korektor,
    rozmiar,
    stylPaska,
    barwyPaska,
    szerokoscPaska,
    logowanie,
    jedenPulpit,
    aktualizacje,
    pomoc,
    prywatnosc,
    zakoncz,
};

struct PozycjaMenu {
    bool separator = false;
    QString tytul;
    bool zaznaczalna = false; // a toggle or a choice: it can carry a check mark
    bool zaznaczona = false;
    bool wlaczona = true;
    AkcjaMenu akcja = AkcjaMenu::brak;
    QString argument;
    QList<PozycjaMenu> podmenu;

    static PozycjaMenu oddzielenie() {
        PozycjaMenu p;
        p.separator = true;
        return p;
    }
};

// The state the menu reads when it opens.
struct StanMenu {
    std::optional<QString> wersjaAktualizacji; // a newer release is known
    bool widoczny = true;                      // Ustawienia.widoczny
    QString stylPaskaUstawiony;                // Ustawienia.stylPaska: "widzet" or a style
    Styl stylPaska = Styl::wave;               // Stan.stylPaska: the style in effect
    BarwyPaska barwyPaska = BarwyPaska::jednobarwna;
    SzerokoscPaska szerokoscPaska = SzerokoscPaska::zwykla;
    bool logowanie = false;   // the login item is enabled
    bool jedenPulpit = false; // "jedenPulpit"
    bool aktualizacje = true; // the version check is on
};

// The menu's entries in order, titles looked up in the string tables.
QList<PozycjaMenu> opisMenu(const StanMenu& s);
// The status-bar submenu's entries.
QList<PozycjaMenu> opisMenuPaska(const StanMenu& s);
