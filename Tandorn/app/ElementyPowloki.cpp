/*
 * Builds the tray item, the menu and the popovers, and wires them to the delegate in both
 * directions. dzialaniaDelegata() wraps the delegate as callbacks the menu can use, and podlacz()
 * hands the delegate callbacks into this object. State changes reach the tray through
 * odswiezPasek(), which reads a fresh snapshot of the state each time. The tray item does not
 * exist until utworzElementStatusu() runs; the menu and popovers are ready from construction.
 */
#include "Tandorn/app/ElementyPowloki.h"

#include "Tandorn/app/Delegat.h"
#include "Tandorn/app/ElementStatusu.h"
#include "Tandorn/app/TacaSystemowa.h"
#include "Tandorn/nowplaying/Stan.h"
#include "Tandorn/panels/ModelKorektora.h"
#include "Tandorn/panels/ModelPanelu.h"
#include "Tandorn/panels/PanelWygladu.h"
#include "Tandorn/panels/WidokKorektora.h"
#include "Tandorn/settings/Ustawienia.h"
#include "Tandorn/widget/WidokWidzetu.h"

#include <QPointer>

ElementyPowloki::ElementyPowloki(Stan& stan, Aktualizacje& aktualizacje,
                                 platforma::OtwieraczAdresow& adresy, const platforma::Zegar& zegar,
                                 DzialaniaPowloki dzialania, Popovery::Fabryka fabryka,
                                 QObject* rodzic)
    : QObject(rodzic), stan_(stan), zegar_(zegar), modelPanelu_(stan.ustawienia().d()),
      logowanie_(ElementLogowania::dlaProcesu()),
      popovery_(stan, panele(std::move(fabryka), dzialania.ustawRozmiar)) {
    // These two must be set before dzialania is moved into the menu below. The panel factory took
    // its own copy of ustawRozmiar in the initializer list, so the move does not affect it.
    dzialania.pokazPanel = [this](QWidget* kotwica) { popovery_.pokazPanel(kotwica); };
    dzialania.pokazKorektor = [this](QWidget* kotwica) { popovery_.pokazKorektor(kotwica); };
    menu_ = std::make_unique<MenuPowloki>(stan.ustawienia(), stan, aktualizacje, logowanie_, adresy,
                                          std::move(dzialania));
    menu_->podlacz(menuTacy_);
}

// Defined here because the header only forward-declares the types held by taca_ and status_, and
// deleting them needs the full types.
ElementyPowloki::~ElementyPowloki() = default;

Popovery::Fabryka ElementyPowloki::panele(Popovery::Fabryka dane,
                                          std::function<void(QSizeF)> ustawRozmiar) {
    if (dane) {
        return dane;
    }
    // The models are passed by reference and belong to this object, so a panel built later finds
    // what an earlier one left in them. The panel is created without a parent.
    return [this, ustawRozmiar](RodzajPanelu rodzaj) -> QWidget* {
        if (rodzaj == RodzajPanelu::korektor) {
            return new WidokKorektora(stan_, stan_.ustawienia(), modelKorektora_);
        }
        auto naRozmiar = [ustawRozmiar](const Rozmiar& r) {
            if (ustawRozmiar) {
                ustawRozmiar(QSizeF(r.w, r.h));
            }
        };
        return new PanelWygladu(stan_, stan_.ustawienia(), naRozmiar, modelPanelu_);
    };
}

// After the delegate is gone, the actions do nothing and the widget getters return null.
DzialaniaPowloki ElementyPowloki::dzialaniaDelegata(Delegat& delegat) {
    // The delegate lives for the whole process; these hold it weakly anyway.
    const QPointer<Delegat> d(&delegat);
    DzialaniaPowloki dz;
    dz.poZmianieStanu = [d] {
        if (d) {
            d->poZmianieStanu();
        }
    };
    dz.ustawPierwszaSesja = [d] {
        if (d) {
            d->oznaczPierwszaSesje();
        }
    };
    dz.widok = [d]() -> QWidget* { return d ? d->widok() : nullptr; };
    dz.przyciskKorektora = [d]() -> QWidget* {
        // The cast gives null both for a missing widget and for one of another class, so callers
        // must expect no button.
        const auto* widok = qobject_cast<widzet::WidokWidzetu*>(d ? d->widok() : nullptr);
        return widok ? widok->przyciskKorektora() : nullptr;
    };
    dz.ustawRozmiar = [d](QSizeF r) {
        if (d) {
            d->ustawRozmiar(r);
        }
    };
    dz.przelaczJedenPulpit = [d] {
        if (d) {
            d->przelaczJedenPulpit();
        }
    };
    return dz;
}

// The hooks hold this object weakly, so the delegate may outlive it.
void ElementyPowloki::podlacz(Delegat& delegat) {
    const QPointer<ElementyPowloki> e(this);
    delegat.czesci.utworzElementStatusu = [e] {
        if (e) {
            e->utworzElementStatusu();
        }
    };
    delegat.czesci.odswiezPasek = [e] {
        if (e) {
            e->odswiezPasek();
        }
    };
    delegat.czesci.pokazPanel = [e](QWidget* kotwica) {
        if (e) {
            e->pokazPanel(kotwica);
        }
    };
    delegat.czesci.pokazKorektor = [e](QWidget* kotwica) {
        if (e) {
            e->pokazKorektor(kotwica);
        }
    };
    // Without this object the hook still returns a menu, an empty one, so the delegate does not
    // get a null pointer.
    delegat.czesci.zbudujMenu = [e] { return e ? e->zbudujMenu() : std::make_unique<QMenu>(); };
    delegat.czesci.zamknijPopover = [e] {
        if (e) {
            e->zamknijPopover();
        }
    };
}

void ElementyPowloki::utworzElementStatusu() {
    // A second call keeps the existing tray item; replacing taca_ would leave status_ with a
    // reference to a destroyed object.
    if (taca_) {
        return;
    }
    taca_ = std::make_unique<TacaSystemowa>(menuTacy_);
    // Each deferral gets its own object, so cancelling a held-back frame does not cancel the
    // return to the icon. status_ refers to taca_ and is declared after it, so it is destroyed
    // first.
    status_ = std::make_unique<ElementStatusu>(*taca_, zegar_, std::make_unique<OdroczenieGlowne>(),
                                               std::make_unique<OdroczenieGlowne>());
    status_->ustawZrodloPoziomow([this](double czas, bool pomocniczy, float* poziomy) {
        stan_.poziomyFali(czas, pomocniczy, poziomy);
    });
}

// Does nothing before the tray item is created, so state changes during early start-up are
// harmless here.
void ElementyPowloki::odswiezPasek() {
    if (status_) {
        status_->odswiezPasek(WejsciePaska::z(stan_));
    }
}
