/*
 * Builds the shell's menu from a snapshot of the current state and carries out the chosen entries.
 * stanMenu gathers the values, opisMenu turns them into a list of entries, and dodaj makes Qt
 * actions from that list. Each action carries a code and a text argument back to wykonaj, which
 * changes the settings or calls the shell. A menu given to podlacz is refilled whenever it is
 * about to show, so its ticks follow changes made elsewhere.
 */
#include "Tandorn/app/MenuPowloki.h"

#include "Tandorn/app/Aktualizacje.h"
#include "Tandorn/app/ElementLogowania.h"
#include "Tandorn/app/Pomoc.h"
#include "Tandorn/app/Pozycja.h"
#include "Tandorn/nowplaying/Stan.h"
#include "Tandorn/platform/Dziennik.h"
#include "Tandorn/platform/MagazynUstawien.h"
#include "Tandorn/platform/OtwieranieAdresow.h"
#include "Tandorn/platform/Teksty.h"
#include "Tandorn/platform/UstawieniaDzwieku.h"
#include "Tandorn/settings/Konfig.h"
#include "Tandorn/settings/Ustawienia.h"

#include <QCoreApplication>
#include <QMenu>
#include <QProcess>
#include <QStandardPaths>

namespace {
const QString kJedenPulpit = QStringLiteral("jedenPulpit");

// Sets `f` only when it is empty. After the constructor has run this over the shell's actions, the
// other methods call them without checking.
template <typename F, typename G> void uzupelnij(F& f, G domyslna) {
    if (!f) {
        f = domyslna;
    }
}
} // namespace

MenuPowloki::MenuPowloki(Ustawienia& ustawienia, Stan& stan, Aktualizacje& aktualizacje,
                         ElementLogowania& logowanie, platforma::OtwieraczAdresow& adresy,
                         DzialaniaPowloki dzialania, QObject* rodzic)
    : QObject(rodzic), ustawienia_(ustawienia), stan_(stan), aktualizacje_(aktualizacje),
      logowanie_(logowanie), adresy_(adresy), d_(std::move(dzialania)) {
    // An action the shell did not provide does nothing.
    uzupelnij(d_.poZmianieStanu, [] {});
    uzupelnij(d_.ustawPierwszaSesja, [] {});
    // The defaults for widgets give null, so the functions that show a panel can receive a null
    // anchor.
    uzupelnij(d_.widok, []() -> QWidget* { return nullptr; });
    uzupelnij(d_.przyciskKorektora, []() -> QWidget* { return nullptr; });
    uzupelnij(d_.pokazPanel, [](QWidget*) {});
    uzupelnij(d_.pokazKorektor, [](QWidget*) {});
    uzupelnij(d_.ustawRozmiar, [](QSizeF) {});
    // Flips the stored flag, then reports the change through `poZmianieStanu`, which is already
    // filled in above. Capturing `this` is sound because the function lives in a member of this
    // object.
    uzupelnij(d_.przelaczJedenPulpit, [this] {
        ustawienia_.d().setBool(!ustawienia_.d().boolForKey(kJedenPulpit), kJedenPulpit);
        d_.poZmianieStanu();
    });
    uzupelnij(d_.zakoncz, [] { QCoreApplication::quit(); });
    // A detached program is not a child to wait for and keeps running after the application quits.
    uruchomProgram = [](const QString& program, const QStringList& argumenty) {
        return QProcess::startDetached(program, argumenty);
    };
    znajdzProgram = [](const QString& nazwa) { return QStandardPaths::findExecutable(nazwa); };
    katalogiPomocy = pomoc::katalogiPomocy();
}

StanMenu MenuPowloki::stanMenu() const {
    StanMenu s;
    // Without an available update the version keeps its default value.
    if (aktualizacje_.dostepna()) {
        s.wersjaAktualizacji = aktualizacje_.dostepna()->wersja;
    }
    s.widoczny = ustawienia_.widoczny();
    // The style saved in the settings and the style `stan_` reports are passed separately, as they
    // come from different objects.
    s.stylPaskaUstawiony = ustawienia_.stylPaska();
    s.stylPaska = stan_.stylPaska();
    s.barwyPaska = ustawienia_.barwyPaska();
    s.szerokoscPaska = ustawienia_.szerokoscPaska();
    s.logowanie = logowanie_.wlaczony();
    s.jedenPulpit = ustawienia_.d().boolForKey(kJedenPulpit);
    s.aktualizacje = aktualizacje_.wlaczone();
    return s;
}

// The caller owns the result, which shows the state at this moment and is not refreshed unless it
// is also given to podlacz.
std::unique_ptr<QMenu> MenuPowloki::zbudujMenu() {
    auto menu = std::make_unique<QMenu>();
    dodaj(*menu, opisMenu(stanMenu()));
    return menu;
}

void MenuPowloki::wypelnij(QMenu& menu) {
    menu.clear();
    // clear() drops the entries but not the submenus made for them.
    for (QMenu* podmenu : menu.findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) {
        // Without this, each refill would leave another set of submenus owned by the menu.
        // findChildren returns its own list, so deleting while looping does not disturb it.
        delete podmenu;
    }
    dodaj(menu, opisMenu(stanMenu()));
}

void MenuPowloki::podlacz(QMenu& menu) {
    QPointer<QMenu> m(&menu);
    connect(&menu, &QMenu::aboutToShow, this, [this, m] {
        if (m) {
            wypelnij(*m);
        }
    });
}

void MenuPowloki::dodaj(QMenu& menu, const QList<PozycjaMenu>& opis) {
    // A menu can outlive this object, since zbudujMenu gives it away; its entries then do nothing.
    const QPointer<MenuPowloki> slaby(this);
    for (const PozycjaMenu& p : opis) {
        if (p.separator) {
            menu.addSeparator();
            continue;
        }
        // An entry with a submenu only opens it: its own action, tick and enabled state are not
        // used. The entries below are added by the same method, to whatever depth the list has.
        if (!p.podmenu.isEmpty()) {
            QString tytul = p.tytul;
            // Qt reads a single & in a menu title as the mark of a shortcut letter, so "A & B" is
            // passed as "A && B".
            auto* podmenu = new QMenu(tytul.replace(u'&', QStringLiteral("&&")), &menu);
            dodaj(*podmenu, p.podmenu);
            menu.addMenu(podmenu);
            continue;
        }
        // The menu is the parent, so its clear() deletes these actions at the next refill.
        auto* pozycja = new Pozycja(
            p.tytul, p.zaznaczona,
            [slaby, akcja = p.akcja, argument = p.argument] {
                if (slaby) {
                    slaby->wykonaj(akcja, argument);
                }
            },
            &menu);
        pozycja->setCheckable(p.zaznaczalna);
        pozycja->setChecked(p.zaznaczona);
        pozycja->setEnabled(p.wlaczona);
        menu.addAction(pozycja);
    }
}

// `argument` matters only for the size, style, colours and width entries; the others ignore it.
void MenuPowloki::wykonaj(AkcjaMenu akcja, const QString& argument) {
    switch (akcja) {
    case AkcjaMenu::brak:
        return;
    case AkcjaMenu::aktualizacja:
        aktualizacje_.otworz();
        return;
    case AkcjaMenu::widocznosc:
        ustawienia_.setWidoczny(!ustawienia_.widoczny());
        // Read after the flip, so the first-session call is made only when the view has just been
        // turned on, not when it is hidden.
        if (ustawienia_.widoczny()) {
            d_.ustawPierwszaSesja();
        }
        d_.poZmianieStanu();
        return;
    case AkcjaMenu::wyglad:
        pokazZPanelem(false);
        return;
    case AkcjaMenu::korektor:
        pokazZPanelem(true);
        return;
    case AkcjaMenu::rozmiar:
        // An id that matches no known size changes nothing.
        for (const Rozmiar& r : Konfig::rozmiary()) {
            if (r.id == argument) {
                d_.ustawRozmiar(QSizeF(r.w, r.h));
            }
        }
        return;
    case AkcjaMenu::stylPaska:
        ustawienia_.setStylPaska(argument);
        return;
    case AkcjaMenu::barwyPaska:
        // Text that does not parse leaves the setting as it was; the width below follows the same
        // rule, while the style above is stored as given.
        if (const auto b = zTekstu<BarwyPaska>(argument)) {
            ustawienia_.setBarwyPaska(*b);
        }
        return;
    case AkcjaMenu::szerokoscPaska:
        if (const auto s = zTekstu<SzerokoscPaska>(argument)) {
            ustawienia_.setSzerokoscPaska(*s);
        }
        return;
    case AkcjaMenu::logowanie:
        przelaczLogowanie();
        return;
    case AkcjaMenu::jedenPulpit:
        d_.przelaczJedenPulpit();
        return;
    case AkcjaMenu::aktualizacje:
        aktualizacje_.ustawWlaczone(!aktualizacje_.wlaczone());
        return;
    case AkcjaMenu::pomoc:
        // When no help file is found, nothing is opened.
        if (const auto adres = pomoc::adresPliku(platforma::tekst(QStringLiteral("adres.pomoc")),
                                                 katalogiPomocy)) {
            adresy_.otworz(*adres);
        }
        return;
    case AkcjaMenu::prywatnosc:
        // Linux has no privacy pane for sound: the desktop's sound settings stand in.
        if (const auto program = platforma::programUstawienDzwieku(znajdzProgram)) {
            uruchomProgram(program->program, program->argumenty);
        }
        return;
    case AkcjaMenu::zakoncz:
        d_.zakoncz();
        return;
    }
}

// Makes the view visible and lets the shell react before asking for the anchor widget, so the
// anchor is the one in place after that change. The equalizer is anchored to its button when there
// is one, otherwise to the view.
void MenuPowloki::pokazZPanelem(bool korektor) {
    ustawienia_.setWidoczny(true);
    d_.ustawPierwszaSesja();
    d_.poZmianieStanu();
    QWidget* kotwica = d_.widok();
    if (korektor) {
        if (QWidget* przycisk = d_.przyciskKorektora()) {
            kotwica = przycisk;
        }
        d_.pokazKorektor(kotwica);
    } else {
        d_.pokazPanel(kotwica);
    }
}

// The current registration decides the direction: registered is undone, unregistered is made. A
// failure is only logged, and as the menu reads the real state when filled, its tick does not
// claim a change that failed.
void MenuPowloki::przelaczLogowanie() {
    const std::optional<QString> blad =
        logowanie_.wlaczony() ? logowanie_.wyrejestruj() : logowanie_.zarejestruj();
    if (blad) {
        platforma::loguj(QStringLiteral("Tandorn: otwieranie przy logowaniu: ") + *blad);
    }
}
