/*
 * Drives the shell's menu as a user would: it sets up settings and state, builds a QMenu, triggers
 * an entry, then looks at what the settings, the store and the doubles recorded. stanMenu() gives
 * the state of the moment, opisMenu() turns it into a list of entries, and the QMenu must match
 * that list position by position. The tests rely on this match to find the action for an
 * AkcjaMenu. Calls to the shell are read from powloka.wywolania in the order they came, so it is
 * cleared before the calls of a later choice are compared.
 */
#include "Tandorn/app/MenuPowloki.h"
#include "Tandorn/platform/Teksty.h"
#include "Tandorn/settings/Konfig.h"
#include "Tandorn/settings/WartosciUstawien.h"
#include "tests/app/PowlokaTestowa.h"
#include "tests/support/PrzechwytDziennika.h"

#include <QFile>
#include <QMenu>

#include <memory>

namespace {

// The base class holds the settings, state and services handed to the menu. It outlives menu_,
// because a derived class's members are destroyed first.
class MenuTest : public PowlokaTest {
protected:
    // Builds the menu on first use and returns the same one afterwards, so a test can set
    // katalogiPomocy or znajdzProgram on it before choosing an entry. The launcher is replaced by
    // one that only notes the command line, program and arguments joined by spaces, and reports
    // success.
    MenuPowloki& menu() {
        if (!menu_) {
            menu_ = std::make_unique<MenuPowloki>(ustawienia, stan, *aktualizacje, logowanie,
                                                  adresy, powloka.dzialania());
            menu_->uruchomProgram = [this](const QString& p, const QStringList& a) {
                uruchomione << (QStringList{p} + a).join(u' ');
                return true;
            };
        }
        return *menu_;
    }

    // Chooses the entry with this action (and argument) in a freshly built menu.
    void wybierz(AkcjaMenu akcja, const QString& argument = {}) {
        // Nothing changes the settings between building the menu and taking its description, so
        // both show the same state.
        std::unique_ptr<QMenu> m = menu().zbudujMenu();
        const QList<PozycjaMenu> opis = opisMenu(menu().stanMenu());
        // The assertion stands here and not in the search, since a fatal gtest assertion needs a
        // function returning void.
        ASSERT_TRUE(wybierzW(*m, opis, akcja, argument)) << static_cast<int>(akcja);
    }

    // Searches depth first with one index for both lists: entry i of the description is action i
    // of the menu. False means that nothing fitted, so the caller goes on with the entries after
    // that submenu.
    static bool wybierzW(QMenu& m, const QList<PozycjaMenu>& opis, AkcjaMenu akcja,
                         const QString& argument) {
        const QList<QAction*> akcje = m.actions();
        for (int i = 0; i < opis.size(); ++i) {
            const PozycjaMenu& p = opis[i];
            if (!p.podmenu.isEmpty()) {
                if (wybierzW(*akcje[i]->menu(), p.podmenu, akcja, argument)) {
                    return true;
                }
            } else if (p.akcja == akcja && p.argument == argument) {
                // Action and argument must both fit, as the entries of a group share the action:
                // stylPaska "led" and stylPaska "none" differ only in the argument.
                akcje[i]->trigger();
                return true;
            }
        }
        return false;
    }

    std::unique_ptr<MenuPowloki> menu_;
    QStringList uruchomione;
};

// The QMenu shows exactly the description: titles, marks, enabled states, submenus.
void porownaj(const QMenu& m, const QList<PozycjaMenu>& opis) {
    const QList<QAction*> akcje = m.actions();
    // Fatal, since the loop below uses one index for both lists.
    ASSERT_EQ(akcje.size(), opis.size());
    for (int i = 0; i < opis.size(); ++i) {
        const PozycjaMenu& p = opis[i];
        QAction* a = akcje[i];
        SCOPED_TRACE(p.tytul.toStdString());
        EXPECT_EQ(a->isSeparator(), p.separator);
        if (p.separator) {
            continue;
        }
        // A single & in an action's text marks a mnemonic, so a literal one is doubled there: "A
        // && B" is compared as "A & B".
        EXPECT_EQ(a->text().replace(QStringLiteral("&&"), QStringLiteral("&")), p.tytul);
        EXPECT_EQ(a->isCheckable(), p.zaznaczalna);
        EXPECT_EQ(a->isChecked(), p.zaznaczona);
        EXPECT_EQ(a->isEnabled(), p.wlaczona);
        EXPECT_TRUE(a->shortcut().isEmpty());
        // A submenu must exist exactly where the description has entries for one. Fatal, so the
        // recursion only meets pairs that agree on it.
        ASSERT_EQ(a->menu() != nullptr, !p.podmenu.isEmpty());
        if (a->menu()) {
            porownaj(*a->menu(), p.podmenu);
        }
    }
}

TEST_F(MenuTest, BuiltMenuShowsTheDescriptionOfTheMoment) {
    // All three are set before the build, as the menu is a picture of the state at the time it is
    // made.
    znanaAktualizacja();
    ustawienia.setStylPaska(QStringLiteral("none"));
    ustawienia.setWidoczny(false);
    std::unique_ptr<QMenu> m = menu().zbudujMenu();
    const StanMenu s = menu().stanMenu();
    EXPECT_EQ(s.wersjaAktualizacji, QStringLiteral("2.0.0"));
    EXPECT_FALSE(s.widoczny);
    EXPECT_EQ(s.stylPaska, Styl::none);
    porownaj(*m, opisMenu(s));
}

// podlacz() ties the filling to aboutToShow. The signal is emitted by hand, so the menu is filled
// without being shown.
TEST_F(MenuTest, TrayMenuIsRefilledEachTimeItOpens) {
    QMenu taca;
    menu().podlacz(taca);
    Q_EMIT taca.aboutToShow();
    porownaj(taca, opisMenu(menu().stanMenu()));
    // The count after the first fill is the measure for the second: submenus left behind would
    // make it grow.
    const int podmenu = static_cast<int>(taca.findChildren<QMenu*>().size());

    ustawienia.setWidoczny(false);
    Q_EMIT taca.aboutToShow();
    porownaj(taca, opisMenu(menu().stanMenu()));
    // No release is known here, so show/hide is entry 0; with one it would be entry 2, after the
    // release and a separator.
    EXPECT_EQ(taca.actions()[0]->text(), platforma::tekst(QStringLiteral("menu.pokaz")));
    // The old submenus went with the old entries.
    EXPECT_EQ(taca.findChildren<QMenu*>().size(), podmenu);
}

// Hiding reports only the changed state; showing reports pierwszaSesja first. The store is read as
// well, so the choice is known to be written and not only held in memory.
TEST_F(MenuTest, ShowHideTogglesTheSettingAndMarksTheSession) {
    ASSERT_TRUE(ustawienia.widoczny());
    wybierz(AkcjaMenu::widocznosc);
    EXPECT_FALSE(ustawienia.widoczny());
    EXPECT_EQ(powloka.wywolania, QStringList{"poZmianieStanu"});
    EXPECT_FALSE(magazyn.boolForKey(KluczeUstawien::widoczny));

    powloka.wywolania.clear();
    wybierz(AkcjaMenu::widocznosc);
    EXPECT_TRUE(ustawienia.widoczny());
    EXPECT_EQ(powloka.wywolania, (QStringList{"pierwszaSesja", "poZmianieStanu"}));
}

TEST_F(MenuTest, PanelsShowAHiddenWidgetFirstAndAnchorToIt) {
    ustawienia.setWidoczny(false);
    wybierz(AkcjaMenu::wyglad);
    EXPECT_TRUE(ustawienia.widoczny());
    EXPECT_EQ(powloka.wywolania, (QStringList{"pierwszaSesja", "poZmianieStanu", "pokazPanel"}));
    EXPECT_EQ(powloka.kotwica, &powloka.widok);

    powloka.wywolania.clear();
    // The widget is visible by now, yet the same two calls are expected before the popover opens.
    wybierz(AkcjaMenu::korektor);
    EXPECT_EQ(powloka.wywolania, (QStringList{"pierwszaSesja", "poZmianieStanu", "pokazKorektor"}));
    EXPECT_EQ(powloka.kotwica, &powloka.przycisk);

    // Without a visible equalizer button the popover goes to the widget.
    powloka.przyciskWidoczny = false;
    wybierz(AkcjaMenu::korektor);
    EXPECT_EQ(powloka.kotwica, &powloka.widok);
}

// Each size gives exactly one call to the shell, with that size's w and h. Unlike the panel
// entries, it must leave a hidden widget hidden.
TEST_F(MenuTest, SizesResizeTheWidgetWithoutShowingIt) {
    ustawienia.setWidoczny(false);
    for (const Rozmiar& r : Konfig::rozmiary()) {
        SCOPED_TRACE(r.id.toStdString());
        powloka.wywolania.clear();
        wybierz(AkcjaMenu::rozmiar, r.id);
        EXPECT_EQ(powloka.wywolania, QStringList{"ustawRozmiar"});
        EXPECT_EQ(powloka.rozmiar, QSizeF(r.w, r.h));
    }
    EXPECT_FALSE(ustawienia.widoczny());
}

// These entries write settings and leave the shell alone, which the empty call list at the end
// confirms. ustawienia and magazyn are checked for the chosen value, stan for the style in effect.
TEST_F(MenuTest, StatusBarEntriesWriteTheirSettings) {
    wybierz(AkcjaMenu::stylPaska, QStringLiteral("led"));
    EXPECT_EQ(magazyn.stringForKey(KluczeUstawien::stylPaska), QStringLiteral("led"));
    EXPECT_EQ(stan.stylPaska(), Styl::led);
    wybierz(AkcjaMenu::stylPaska, QStringLiteral("widzet"));
    EXPECT_EQ(ustawienia.stylPaska(), QStringLiteral("widzet"));
    wybierz(AkcjaMenu::barwyPaska, QStringLiteral("widzet"));
    EXPECT_EQ(ustawienia.barwyPaska(), BarwyPaska::widzet);
    EXPECT_EQ(magazyn.stringForKey(KluczeUstawien::barwyPaska), QStringLiteral("widzet"));
    wybierz(AkcjaMenu::szerokoscPaska, QStringLiteral("waska"));
    EXPECT_EQ(ustawienia.szerokoscPaska(), SzerokoscPaska::waska);
    EXPECT_EQ(magazyn.stringForKey(KluczeUstawien::szerokoscPaska), QStringLiteral("waska"));
    // Chosen last: with this style in effect the colour and width entries are disabled.
    wybierz(AkcjaMenu::stylPaska, QStringLiteral("none"));
    EXPECT_EQ(stan.stylPaska(), Styl::none);
    EXPECT_TRUE(powloka.wywolania.isEmpty());
}

// The double only records the request, so the stored mode is still false after it. Once the key is
// written, the next stanMenu() shows it.
TEST_F(MenuTest, OneDesktopAsksTheShellAndShowsTheStoredMode) {
    wybierz(AkcjaMenu::jedenPulpit);
    EXPECT_EQ(powloka.wywolania, QStringList{"przelaczJedenPulpit"});
    EXPECT_FALSE(menu().stanMenu().jedenPulpit);
    magazyn.setBool(true, QStringLiteral("jedenPulpit"));
    EXPECT_TRUE(menu().stanMenu().jedenPulpit);
}

// With no shell action given, the menu changes the key itself. Two runs prove a toggle: false to
// true, then back to false.
TEST_F(MenuTest, WithoutAShellOneDesktopStillFlipsTheStoredKey) {
    MenuPowloki sam(ustawienia, stan, *aktualizacje, logowanie, adresy, DzialaniaPowloki{});
    sam.wykonaj(AkcjaMenu::jedenPulpit, {});
    EXPECT_TRUE(magazyn.boolForKey(QStringLiteral("jedenPulpit")));
    sam.wykonaj(AkcjaMenu::jedenPulpit, {});
    EXPECT_FALSE(magazyn.boolForKey(QStringLiteral("jedenPulpit")));
}

TEST_F(MenuTest, UpdateEntriesReachTheVersionCheck) {
    ASSERT_TRUE(aktualizacje->wlaczone());
    wybierz(AkcjaMenu::aktualizacje);
    EXPECT_FALSE(aktualizacje->wlaczone());
    EXPECT_FALSE(magazyn.boolForKey(QStringLiteral("aktualizacje.wlaczone")));

    // A release can be known, and its entry chosen, even though the check was just turned off.
    znanaAktualizacja();
    wybierz(AkcjaMenu::aktualizacja);
    EXPECT_EQ(pobrania, QList<QUrl>{QUrl(QStringLiteral("https://tandorn.app/download/2.0.0"))});
}

TEST_F(MenuTest, HelpOpensTheReadmeWhenThereIsOne) {
    // The first folder does not exist and the second has no README yet, so the first choice opens
    // nothing. The folders are looked through again on the next choice.
    menu().katalogiPomocy = {katalog.filePath(QStringLiteral("brak")), katalog.path()};
    wybierz(AkcjaMenu::pomoc);
    EXPECT_TRUE(adresy.otwarte.empty());

    QFile plik(katalog.filePath(QStringLiteral("README.md")));
    ASSERT_TRUE(plik.open(QIODevice::WriteOnly));
    plik.close();
    wybierz(AkcjaMenu::pomoc);
    ASSERT_EQ(adresy.otwarte.size(), 1u);
    EXPECT_EQ(adresy.otwarte[0], QUrl::fromLocalFile(plik.fileName()));
    EXPECT_EQ(adresy.otwarte[0].scheme(), QStringLiteral("file"));
}

TEST_F(MenuTest, SoundSettingsStartTheInstalledProgramOrNothing) {
    // An empty path means that the program is not installed.
    menu().znajdzProgram = [](const QString&) { return QString(); };
    wybierz(AkcjaMenu::prywatnosc);
    EXPECT_TRUE(uruchomione.isEmpty());
    menu().znajdzProgram = [](const QString& n) {
        return n == QLatin1String("gnome-control-center") ? QStringLiteral("/usr/bin/") + n
                                                          : QString();
    };
    wybierz(AkcjaMenu::prywatnosc);
    EXPECT_EQ(uruchomione, QStringList{"/usr/bin/gnome-control-center sound"});
}

TEST_F(MenuTest, QuitAsksTheShell) {
    wybierz(AkcjaMenu::zakoncz);
    EXPECT_EQ(powloka.wywolania, QStringList{"zakoncz"});
}

TEST_F(MenuTest, OpenAtLoginTogglesTheEntryAndLogsAFailure) {
    EXPECT_FALSE(menu().stanMenu().logowanie);
    wybierz(AkcjaMenu::logowanie);
    EXPECT_TRUE(QFile::exists(logowanie.sciezka()));
    EXPECT_TRUE(menu().stanMenu().logowanie);
    wybierz(AkcjaMenu::logowanie);
    EXPECT_FALSE(QFile::exists(logowanie.sciezka()));

    // A file where the autostart folder should be: the change fails, one log line.
    QFile blokada(katalog.filePath(QStringLiteral("config/autostart")));
    // A file cannot take the name of an existing folder, so the folder goes first.
    ASSERT_TRUE(QDir(blokada.fileName()).removeRecursively());
    ASSERT_TRUE(blokada.open(QIODevice::WriteOnly));
    blokada.close();
    // Capturing starts just before the choice, so the single line counted comes from the failed
    // change.
    PrzechwytDziennika dziennik;
    wybierz(AkcjaMenu::logowanie);
    ASSERT_EQ(dziennik.linie().size(), 1);
    EXPECT_TRUE(
        dziennik.linie()[0].startsWith(QStringLiteral("Tandorn: otwieranie przy logowaniu: ")))
        << dziennik.linie()[0].toStdString();
    EXPECT_FALSE(menu().stanMenu().logowanie);
}

// While the builder lives, entries such as show/hide and quit each leave a call. An empty list
// therefore shows that the actions' links ended with it, though the test still owns the menu.
TEST_F(MenuTest, ActionsOfAMenuOutlivingItsBuilderDoNothing) {
    std::unique_ptr<QMenu> m = menu().zbudujMenu();
    menu_.reset();
    for (QAction* a : m->actions()) {
        a->trigger();
    }
    EXPECT_TRUE(powloka.wywolania.isEmpty());
}

} // namespace
