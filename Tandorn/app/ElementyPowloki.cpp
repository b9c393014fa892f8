#include "Tandorn/app/ElementyPowloki.h"

#include "Tandorn/app/ElementStatusu.h"
#include "Tandorn/app/TacaSystemowa.h"
#include "Tandorn/nowplaying/Stan.h"

ElementyPowloki::ElementyPowloki(Stan& stan, Aktualizacje& aktualizacje,
                                 platforma::OtwieraczAdresow& adresy, const platforma::Zegar& zegar,
                                 DzialaniaPowloki dzialania, Popovery::Fabryka panele, bool zTaca,
                                 QObject* rodzic)
    : QObject(rodzic), stan_(stan), logowanie_(ElementLogowania::dlaProcesu()),
      popovery_(stan, std::move(panele)) {
    dzialania.pokazPanel = [this](QWidget* kotwica) { popovery_.pokazPanel(kotwica); };
    dzialania.pokazKorektor = [this](QWidget* kotwica) { popovery_.pokazKorektor(kotwica); };
    menu_ = std::make_unique<MenuPowloki>(stan.ustawienia(), stan, aktualizacje, logowanie_, adresy,
                                          std::move(dzialania));
    menu_->podlacz(menuTacy_);
    if (zTaca) {
        taca_ = std::make_unique<TacaSystemowa>(menuTacy_);
        status_ = std::make_unique<ElementStatusu>(*taca_, zegar, std::make_unique<OpoznienieQt>(),
                                                   std::make_unique<OpoznienieQt>());
    }
}

ElementyPowloki::~ElementyPowloki() = default;

void ElementyPowloki::odswiezPasek() {
    if (status_) {
        status_->odswiezPasek(WejsciePaska::z(stan_));
    }
}
