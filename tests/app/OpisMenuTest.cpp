/*
 * Checks the menu as plain data, without a QMenu: a StanMenu goes into opisMenu() or
 * opisMenuPaska() and a list of PozycjaMenu comes out. For whole menus, plasko() turns the nested
 * list into lines of text, so order, marks and depth are compared at once, and glowne() keeps the
 * top level of it. The status bar submenu is walked entry by entry instead, as its marks and its
 * enabled states follow different fields of the state.
 */
#include "Tandorn/app/OpisMenu.h"
#include "Tandorn/platform/Teksty.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// One line per entry: the action and its argument, "[x]" checked, "[ ]" a
// toggle not checked, "(-)" disabled; "--" a separator; a submenu's entries
// follow it indented.
QStringList plasko(const QList<PozycjaMenu>& opis, const QString& wciecie = {}) {
    // Indexed by the number of the AkcjaMenu value, so the order must be that of the enum. A new
    // action needs its name at the same place, or lines get the wrong name or the index runs past
    // the end.
    static const char* const nazwy[] = {
        "brak",        "aktualizacja", "widocznosc", "wyglad",         "korektor",
        "rozmiar",     "stylPaska",    "barwyPaska", "szerokoscPaska", "logowanie",
        "jedenPulpit", "aktualizacje", "pomoc",      "prywatnosc",     "zakoncz"};
    QStringList linie;
    for (const PozycjaMenu& p : opis) {
        if (p.separator) {
            linie << wciecie + QStringLiteral("--");
            continue;
        }
        QString l = wciecie + QString::fromLatin1(nazwy[static_cast<int>(p.akcja)]);
        if (!p.argument.isEmpty()) {
            l += u':' + p.argument;
        }
        // An entry that is not checkable gets no mark at all, which tells it from an unchecked
        // toggle: "pomoc" against "logowanie [ ]".
        if (p.zaznaczalna) {
            l += p.zaznaczona ? QStringLiteral(" [x]") : QStringLiteral(" [ ]");
        }
        if (!p.wlaczona) {
            l += QStringLiteral(" (-)");
        }
        linie << l;
        // Each level adds two spaces. An entry without a submenu adds nothing here, as the list is
        // empty.
        linie += plasko(p.podmenu, wciecie + QStringLiteral("  "));
    }
    return linie;
}

// The top-level lines only: plasko() indents everything inside a submenu, so a leading space tells
// the two apart.
QStringList glowne(const StanMenu& s) {
    QStringList linie;
    for (const QString& l : plasko(opisMenu(s))) {
        if (!l.startsWith(u' ')) {
            linie << l;
        }
    }
    return linie;
}

TEST(OpisMenu, EntriesInOrderWithNothingKnown) {
    // Entries that only open a submenu show as "brak". The sizes carry no mark, so they are
    // commands and not choices that stay checked.
    const QStringList oczekiwane{"widocznosc",
                                 "wyglad",
                                 "korektor",
                                 "brak",
                                 "  rozmiar:mini",
                                 "  rozmiar:standard",
                                 "  rozmiar:large",
                                 "  rozmiar:full",
                                 "  rozmiar:vertical",
                                 "brak",
                                 "  stylPaska:widzet [ ]",
                                 "  stylPaska:none [ ]",
                                 "  --",
                                 "  stylPaska:wave [x]",
                                 "  stylPaska:bars [ ]",
                                 "  stylPaska:retro [ ]",
                                 "  stylPaska:line [ ]",
                                 "  stylPaska:led [ ]",
                                 "  --",
                                 "  barwyPaska:widzet [ ]",
                                 "  barwyPaska:jednobarwna [x]",
                                 "  --",
                                 "  szerokoscPaska:waska [ ]",
                                 "  szerokoscPaska:zwykla [x]",
                                 "  szerokoscPaska:szeroka [ ]",
                                 "--",
                                 "logowanie [ ]",
                                 "jedenPulpit [ ]",
                                 "aktualizacje [x]",
                                 "--",
                                 "pomoc",
                                 "prywatnosc",
                                 "--",
                                 "zakoncz"};
    StanMenu s;
    // The only field set; the other marks expected above come from the defaults of StanMenu, such
    // as update checks on and the single colour.
    s.stylPaskaUstawiony = QStringLiteral("wave");
    EXPECT_EQ(plasko(opisMenu(s)), oczekiwane);
}

TEST(OpisMenu, KnownReleaseComesFirstWithASeparator) {
    StanMenu s;
    s.wersjaAktualizacji = QStringLiteral("2.0.0");
    const QList<PozycjaMenu> opis = opisMenu(s);
    ASSERT_GE(opis.size(), 3);
    EXPECT_EQ(opis[0].akcja, AkcjaMenu::aktualizacja);
    EXPECT_TRUE(opis[0].tytul.contains(QStringLiteral("2.0.0"))) << opis[0].tytul.toStdString();
    // The placeholder in the text must have been replaced by the version.
    EXPECT_FALSE(opis[0].tytul.contains(QStringLiteral("%1")));
    EXPECT_TRUE(opis[1].separator);
    EXPECT_EQ(opis[2].akcja, AkcjaMenu::widocznosc);
    // Skips the release entry and its separator; what remains must equal the top level of a menu
    // without a release.
    EXPECT_EQ(glowne(s).mid(2), glowne(StanMenu{}));
}

TEST(OpisMenu, ShowOrHideFollowsTheSetting) {
    StanMenu s;
    s.widoczny = true;
    EXPECT_EQ(opisMenu(s)[0].tytul, platforma::tekst(QStringLiteral("menu.ukryj")));
    s.widoczny = false;
    EXPECT_EQ(opisMenu(s)[0].tytul, platforma::tekst(QStringLiteral("menu.pokaz")));
}

// Each value is the opposite of its default, so a mark that ignored the state would fail here.
TEST(OpisMenu, TogglesFollowTheirState) {
    StanMenu s;
    s.logowanie = true;
    s.jedenPulpit = true;
    s.aktualizacje = false;
    const QStringList l = glowne(s);
    EXPECT_TRUE(l.contains(QStringLiteral("logowanie [x]")));
    EXPECT_TRUE(l.contains(QStringLiteral("jedenPulpit [x]")));
    EXPECT_TRUE(l.contains(QStringLiteral("aktualizacje [ ]")));
}

// One case of the status bar submenu. ustawiony is the stored choice and wSkutku the style it
// leads to; the two differ when the choice is to follow the widget.
struct PrzypadekPaska {
    const char* nazwa;
    const char* ustawiony;
    Styl wSkutku;
    QStringList zaznaczone; // the checked style entries
    bool wlaczone;          // colour and width entries enabled
};

// The check mark follows the stored choice, the enabled state the style in effect. With "widzet"
// stored and bars in effect, only "widzet" is checked and bars is not; with "widzet" stored and
// none in effect, "widzet" stays checked but colours and widths are disabled.
TEST(OpisMenu, StatusBarSubmenuChecksAndEnabledStates) {
    const PrzypadekPaska przypadki[] = {
        {"following the widget shows only its own mark", "widzet", Styl::bars, {"widzet"}, true},
        {"a chosen style is marked", "retro", Styl::retro, {"retro"}, true},
        {"the icon disables colours and widths", "none", Styl::none, {"none"}, false},
        {"following a widget without a wave is the icon too",
         "widzet",
         Styl::none,
         {"widzet"},
         false},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        StanMenu s;
        s.stylPaskaUstawiony = QString::fromLatin1(p.ustawiony);
        s.stylPaska = p.wSkutku;
        QStringList zaznaczone;
        for (const PozycjaMenu& e : opisMenuPaska(s)) {
            if (e.akcja == AkcjaMenu::stylPaska && e.zaznaczona) {
                zaznaczone << e.argument;
            }
            if (e.akcja == AkcjaMenu::barwyPaska || e.akcja == AkcjaMenu::szerokoscPaska) {
                EXPECT_EQ(e.wlaczona, p.wlaczone) << e.argument.toStdString();
            }
            if (e.akcja == AkcjaMenu::stylPaska) {
                // Style entries stay enabled in every case, so another style can still be chosen
                // when none is in effect.
                EXPECT_TRUE(e.wlaczona);
            }
        }
        EXPECT_EQ(zaznaczone, p.zaznaczone);
    }
}

TEST(OpisMenu, ColourAndWidthMarksFollowTheSettings) {
    StanMenu s;
    s.barwyPaska = BarwyPaska::widzet;
    s.szerokoscPaska = SzerokoscPaska::szeroka;
    QStringList zaznaczone;
    for (const PozycjaMenu& e : opisMenuPaska(s)) {
        // Style entries are left out because they use the argument "widzet" too; the one expected
        // below is the colour entry.
        if (e.zaznaczona && e.akcja != AkcjaMenu::stylPaska) {
            zaznaczone << e.argument;
        }
    }
    // In menu order: the colour entries come before the widths.
    EXPECT_EQ(zaznaczone, (QStringList{"widzet", "szeroka"}));
}

// Asks for each key in both languages by name, so the result does not hang on the language in use.
// The keys are listed by hand: a new menu text is covered only once its key is added here.
TEST(OpisMenu, EveryTitleHasAText) {
    StanMenu s;
    s.wersjaAktualizacji = QStringLiteral("2.0.0");
    for (const QString& jezyk : {QStringLiteral("en"), QStringLiteral("pl")}) {
        for (const char* k : {"menu.aktualizacja", "menu.ukryj", "menu.pokaz", "menu.wyglad",
                              "menu.korektor", "menu.rozmiar", "menu.pasek", "menu.pasek.jakWidzet",
                              "menu.pasek.ikona", "menu.pasek.widzet", "menu.pasek.jednobarwna",
                              "menu.logowanie", "menu.jedenPulpit", "menu.aktualizacje",
                              "menu.pomoc", "menu.prywatnosc", "menu.zakoncz", "adres.pomoc"}) {
            EXPECT_TRUE(platforma::maTekst(QString::fromLatin1(k), jezyk))
                << jezyk.toStdString() << " " << k;
        }
    }
}

} // namespace
