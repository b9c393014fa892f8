#pragma once

#include "Tandorn/app/OpisMenu.h"

#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class Aktualizacje;
class ElementLogowania;
class QMenu;
class QWidget;
class Stan;
class Ustawienia;

namespace platforma {
class OtwieraczAdresow;
}

// What the menu asks of the rest of the shell (the delegate fills these in).
struct DzialaniaPowloki {
    std::function<void()> poZmianieStanu;
    std::function<void()> ustawPierwszaSesja;    // the shell has shown the widget
    std::function<QWidget*()> widok;             // the widget view: the popovers' anchor
    std::function<QWidget*()> przyciskKorektora; // the widget's equalizer button while visible
    std::function<void(QWidget* kotwica)> pokazPanel;
    std::function<void(QWidget* kotwica)> pokazKorektor;
    std::function<void(QSizeF rozmiar)> ustawRozmiar;
    // Switches one-desktop mode: stores the new "jedenPulpit", takes the
    // window off, gives it the new desktop rule and runs poZmianieStanu.
    std::function<void()> przelaczJedenPulpit;
    std::function<void()> zakoncz;
};

// The shell's one menu: the tray item's menu, refilled each time it opens,
// and the widget's context menu, built afresh on each right click. Both show
// the entries of opisMenu for the moment of opening; choosing one runs its
// action on the settings, the store and the shell. Main thread only.
class MenuPowloki : public QObject {
    Q_OBJECT
public:
    MenuPowloki(Ustawienia& ustawienia, Stan& stan, Aktualizacje& aktualizacje,
                ElementLogowania& logowanie, platforma::OtwieraczAdresow& adresy,
                DzialaniaPowloki dzialania, QObject* rodzic = nullptr);

    // The state the menu shows, read now.
    StanMenu stanMenu() const;
    // A new menu, owned by the caller.
    std::unique_ptr<QMenu> zbudujMenu();
    // Empties `menu` and fills it afresh (the tray menu's aboutToShow).
    void wypelnij(QMenu& menu);
    // The tray item's menu, refilled every time it is about to show.
    void podlacz(QMenu& menu);

    // Runs one entry's action.
    void wykonaj(AkcjaMenu akcja, const QString& argument);

    // How programs are found and started (tests replace both).
    std::function<QString(const QString& nazwa)> znajdzProgram;
    std::function<bool(const QString& program, const QStringList& argumenty)> uruchomProgram;
    // Where the help file is looked for.
    QStringList katalogiPomocy;

private:
    void dodaj(QMenu& menu, const QList<PozycjaMenu>& opis);
    void przelaczLogowanie();
    void pokazZPanelem(bool korektor);

    Ustawienia& ustawienia_;
    Stan& stan_;
    Aktualizacje& aktualizacje_;
    ElementLogowania& logowanie_;
    platforma::OtwieraczAdresow& adresy_;
    DzialaniaPowloki d_;
};
