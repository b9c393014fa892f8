/*
 * Builds the equalizer panel once, then keeps its widgets matching the settings, the playback
 * state and the panel model. The three observed objects are registered with odswiezanie_, whose
 * callback is odswiez(); that method reads every shown value again through panel_. User actions go
 * the other way: the switch, the menu items and the reset button call panel_ and leave the
 * widgets' display to the next refresh. The preset menu is made anew for each opening, so it needs
 * no refreshing.
 */
#include "Tandorn/panels/WidokKorektora.h"

#include "Tandorn/nowplaying/Stan.h"
#include "Tandorn/panels/MenuPanelu.h"
#include "Tandorn/panels/ModelKorektora.h"
#include "Tandorn/panels/PrzelacznikPanelu.h"
#include "Tandorn/panels/PrzyciskMaly.h"
#include "Tandorn/panels/StylPaneli.h"
#include "Tandorn/panels/SuwakiKorektora.h"
#include "Tandorn/platform/Teksty.h"
#include "Tandorn/settings/Ustawienia.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMenu>

namespace {

// "&" is a mnemonic mark in menu titles; preset names show it as written.
QString bezSkrotu(QString tytul) {
    // A single "&" would vanish and underline the next letter: "R&B" becomes "R&&B", which Qt
    // draws as "R&B".
    return tytul.replace(u'&', QStringLiteral("&&"));
}

} // namespace

// odswiez() uses the child pointers without a check, so the header, the sliders and the status
// label must all exist before its first call. panel_ is initialised ahead of the body because the
// header takes its menu title from it.
WidokKorektora::WidokKorektora(Stan& stan, Ustawienia& ustawienia, ModelKorektora& model,
                               QWidget* rodzic)
    : QWidget(rodzic), panel_{stan, ustawienia, model}, odswiezanie_(*this, [this] { odswiez(); }) {
    stylPaneli::ustawCiemnyWyglad(*this);
    setFixedWidth(szerokosc);

    auto* uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(margines, margines, margines, margines);
    uklad->setSpacing(odstep);
    uklad->addWidget(zbudujNaglowek());
    suwaki_ = new SuwakiKorektora(panel_, this);
    uklad->addWidget(suwaki_);

    stanTekst_ = new QLabel(this);
    stanTekst_->setWordWrap(true);
    stanTekst_->setFont(stylPaneli::czcionka(11));
    // Starts from the label's own palette and replaces one role, so its other colours stay as they
    // were.
    QPalette paleta = stanTekst_->palette();
    paleta.setColor(QPalette::WindowText, stylPaneli::biel(0.55));
    stanTekst_->setPalette(paleta);
    stanTekst_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    uklad->addWidget(stanTekst_);

    odswiezanie_.obserwuj(stan);
    odswiezanie_.obserwuj(ustawienia);
    odswiezanie_.obserwuj(model);

    // The keys move a slider as soon as the panel opens; no focus mark until Tab.
    suwaki_->setFocus(Qt::OtherFocusReason);
    odswiez();
    // The height depends on the wrapped status text, so sizing comes after the first refresh. That
    // refresh resizes only a top-level window whose status text changed; this call covers the
    // other cases.
    resize(sizeHint());
}

// The returned widget is already a child of the panel and owns the controls, so callbacks
// capturing this do not outlast the panel's child tree.
QWidget* WidokKorektora::zbudujNaglowek() {
    auto* naglowek = new QWidget(this);
    auto* rzad = new QHBoxLayout(naglowek);
    rzad->setContentsMargins(0, 0, 0, 0);
    rzad->setSpacing(8);

    tytul_ = new QLabel(platforma::tekst(QStringLiteral("korektor.tytul")), naglowek);
    tytul_->setFont(stylPaneli::czcionka(14, QFont::Bold));
    QPalette paleta = tytul_->palette();
    paleta.setColor(QPalette::WindowText, stylPaneli::biel(0.92));
    tytul_->setPalette(paleta);
    rzad->addWidget(tytul_, 0, Qt::AlignVCenter);
    // Tops the row's spacing up to 8: nothing is added at the present 8, while a spacing of 6
    // would add 2.
    rzad->addSpacing(8 - rzad->spacing());
    rzad->addStretch(1);

    // Its label is hidden but still names it for accessibility.
    przelacznik_ = new PrzelacznikPanelu(QString(), false, naglowek);
    przelacznik_->setAccessibleName(platforma::tekst(QStringLiteral("korektor.tytul")));
    przelacznik_->setFixedSize(PrzelacznikPanelu::szerokoscSwitcha,
                               PrzelacznikPanelu::wysokoscSwitcha + 2);
    przelacznik_->naZmiane = [this](bool wlacz) { panel_.przelacz(wlacz); };
    rzad->addWidget(przelacznik_, 0, Qt::AlignVCenter);

    menu_ = new PrzyciskMaly(panel_.tytulMenu(), true, naglowek);
    menu_->akcja = [this] { pokazMenu(); };
    rzad->addWidget(menu_, 0, Qt::AlignVCenter);

    zeruj_ = new PrzyciskMaly(platforma::tekst(QStringLiteral("korektor.zeruj")), false, naglowek);
    // Reset applies the first preset through the same call as a menu choice, so the list must not
    // be empty and its order matters.
    zeruj_->akcja = [this] { panel_.wybierz(Konfig::korektorUstawienia().front()); };
    rzad->addWidget(zeruj_, 0, Qt::AlignVCenter);
    return naglowek;
}

// The check marks are a snapshot taken while the menu is built; the menu does not follow later
// changes.
QMenu* WidokKorektora::zbudujMenu(QWidget* rodzic) {
    QMenu* menu = menuPanelu(rodzic);
    for (const PanelKorektora::PozycjaMenu& p : panel_.pozycjeMenu()) {
        QAction* a = menu->addAction(bezSkrotu(p.tytul));
        a->setCheckable(true);
        a->setChecked(p.zaznaczona);
        // Chosen again or not, the item applies its preset.
        const UstawienieKorektora u = p.ustawienie;
        // The item keeps its own copy of the preset, since it can be triggered long after the loop
        // ends.
        connect(a, &QAction::triggered, this, [this, u] { panel_.wybierz(u); });
    }
    return menu;
}

// popup() returns at once, so the menu must outlive this method. Deleting it on close keeps old
// menus from piling up as children of the panel.
void WidokKorektora::pokazMenu() {
    QMenu* menu = zbudujMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(menu_->mapToGlobal(QPoint(0, menu_->height() + 2)));
}

void WidokKorektora::odswiez() {
    przelacznik_->setWybrany(panel_.stan.korektorWlaczony());
    const QString tytul = panel_.tytulMenu();
    // Comparing first spares a new layout pass when some unrelated value caused the refresh.
    if (tytul != menu_->text()) {
        menu_->setTytul(tytul);
        // The menu's width follows its title before the next paint.
        menu_->parentWidget()->layout()->activate();
    }
    suwaki_->pokaz({panel_.ustawienia.korektorDb(), panel_.stan.korektorWlaczony(),
                    panel_.model.aktywny(), std::nullopt});
    const QString tekst = panel_.tekstStanu();
    if (tekst != stanTekst_->text()) {
        stanTekst_->setText(tekst);
        // A status of more lines makes the panel taller; a window follows its content.
        if (isWindow() && height() != heightForWidth(szerokosc)) {
            // The test is for any difference, so the window also shrinks when a shorter status
            // returns. Inside another window the size is left to the host's layout.
            resize(sizeHint());
        }
    }
}

// The layout counts its margins in: at a width of 480 the content wraps at 480 - 2 * 16 = 448.
int WidokKorektora::heightForWidth(int w) const {
    return layout()->totalHeightForWidth(w);
}

QSize WidokKorektora::sizeHint() const {
    return {szerokosc, heightForWidth(szerokosc)};
}
