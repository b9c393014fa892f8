#pragma once

#include "Tandorn/app/ElementLogowania.h"
#include "Tandorn/app/MenuPowloki.h"
#include "Tandorn/app/Popovery.h"

#include <QMenu>
#include <QObject>

#include <memory>

class Aktualizacje;
class ElementStatusu;
class Stan;
class TacaSystemowa;
class Ustawienia;

namespace platforma {
class OtwieraczAdresow;
class Zegar;
} // namespace platforma

// The shell's tray item, menu and popovers, owned by the delegate as one
// piece. The delegate calls odswiezPasek after every state change, gives the
// widget zbudujMenu as its context menu and pokazPanel / pokazKorektor as its
// button actions, and closes the popover before hiding the widget.
class ElementyPowloki : public QObject {
    Q_OBJECT
public:
    // `dzialania` are the delegate's side of the menu; its pokazPanel and
    // pokazKorektor are filled in here. `zTaca` false leaves out the tray item
    // (tests of the menu and popovers).
    ElementyPowloki(Stan& stan, Aktualizacje& aktualizacje, platforma::OtwieraczAdresow& adresy,
                    const platforma::Zegar& zegar, DzialaniaPowloki dzialania,
                    Popovery::Fabryka panele, bool zTaca = true, QObject* rodzic = nullptr);
    ~ElementyPowloki() override;

    // The tray item follows the state (run at the end of every state change).
    void odswiezPasek();
    // The widget's context menu, afresh (it deletes itself when closed).
    QMenu* zbudujMenu() { return menu_->zbudujMenu(); }
    void pokazPanel(QWidget* kotwica) { popovery_.pokazPanel(kotwica); }
    void pokazKorektor(QWidget* kotwica) { popovery_.pokazKorektor(kotwica); }
    void zamknijPopover() { popovery_.zamknij(); }

    MenuPowloki& menu() { return *menu_; }
    QMenu& menuTacy() { return menuTacy_; }
    Popovery& popovery() { return popovery_; }
    ElementLogowania& logowanie() { return logowanie_; }
    TacaSystemowa* taca() const { return taca_.get(); }
    ElementStatusu* status() const { return status_.get(); }

private:
    Stan& stan_;
    QMenu menuTacy_;
    ElementLogowania logowanie_;
    Popovery popovery_;
    std::unique_ptr<MenuPowloki> menu_;
    std::unique_ptr<TacaSystemowa> taca_;
    std::unique_ptr<ElementStatusu> status_;
};
