#pragma once

#include "Tandorn/app/ElementLogowania.h"
#include "Tandorn/app/MenuPowloki.h"
#include "Tandorn/app/Popovery.h"
#include "Tandorn/panels/ModelKorektora.h"
#include "Tandorn/panels/ModelPanelu.h"

#include <QMenu>
#include <QObject>

#include <memory>

class Aktualizacje;
class Delegat;
class ElementStatusu;
class Stan;
class TacaSystemowa;

namespace platforma {
class OtwieraczAdresow;
class Zegar;
} // namespace platforma

// The shell's tray item, menu and popovers as one piece beside the delegate.
// podlacz() gives the delegate its hooks: the tray item is created at
// start-up step 3 and follows every state change, the widget's right click
// gets a fresh menu, its buttons open the popovers, and hiding the widget
// closes the open popover. Main thread only.
class ElementyPowloki : public QObject {
    Q_OBJECT
public:
    // `dzialania`: the rest of the shell, as the menu sees it (its pokazPanel
    // and pokazKorektor are filled in here). `panele`: builds the panels;
    // empty for the appearance and equalizer panels themselves.
    ElementyPowloki(Stan& stan, Aktualizacje& aktualizacje, platforma::OtwieraczAdresow& adresy,
                    const platforma::Zegar& zegar, DzialaniaPowloki dzialania,
                    Popovery::Fabryka panele = {}, QObject* rodzic = nullptr);
    ~ElementyPowloki() override;

    // The menu's view of the delegate.
    static DzialaniaPowloki dzialaniaDelegata(Delegat& delegat);
    // Installs the hooks in the delegate (before its start-up runs).
    void podlacz(Delegat& delegat);

    // The tray item with its menu (start-up step 3); once.
    void utworzElementStatusu();
    // The tray item follows the state (after every state change).
    void odswiezPasek();
    std::unique_ptr<QMenu> zbudujMenu() { return menu_->zbudujMenu(); }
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
    Popovery::Fabryka panele(Popovery::Fabryka dane, std::function<void(QSizeF)> ustawRozmiar);

    Stan& stan_;
    const platforma::Zegar& zegar_;
    // What the panels remember between showings, for this shell's life.
    ModelKorektora modelKorektora_;
    ModelPanelu modelPanelu_;
    QMenu menuTacy_;
    ElementLogowania logowanie_;
    Popovery popovery_;
    std::unique_ptr<MenuPowloki> menu_;
    std::unique_ptr<TacaSystemowa> taca_;
    std::unique_ptr<ElementStatusu> status_;
};
