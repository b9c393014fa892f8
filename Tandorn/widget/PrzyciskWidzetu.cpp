#include "Tandorn/widget/PrzyciskWidzetu.h"

#include "Tandorn/platform/Symbole.h"
#include "Tandorn/widget/Dostepnosc.h"
#include "Tandorn/widget/Krycie.h"
#include "Tandorn/widget/TlaPrzyciskow.h"
#include "Tandorn/widget/WygladPrzycisku.h"

#include <QMouseEvent>
#include <QPainter>

namespace widzet {

namespace {

// The small look's accent dot reaches 2 points below the button's bottom edge.
double zapasDolu(RodzajPrzycisku rodzaj) {
    return rodzaj == RodzajPrzycisku::maly ? 2 : 0;
}

} // namespace

PrzyciskWidzetu::PrzyciskWidzetu(QWidget* rodzic) : KontrolkaWidzetu(rodzic) {
    zainstalujDostepnosc();
    setZapasDolu(zapasDolu(rodzaj_));
}

void PrzyciskWidzetu::setRodzaj(RodzajPrzycisku rodzaj) {
    if (rodzaj == rodzaj_) {
        return;
    }
    rodzaj_ = rodzaj;
    setZapasDolu(zapasDolu(rodzaj_));
    update();
}

void PrzyciskWidzetu::setSymbol(const QString& symbol) {
    if (symbol == symbol_) {
        return;
    }
    symbol_ = symbol;
    update();
}

void PrzyciskWidzetu::setWlaczony(bool wlaczony) {
    if (wlaczony == wlaczony_) {
        return;
    }
    wlaczony_ = wlaczony;
    update();
}

void PrzyciskWidzetu::setBarwaAkcentu(const QColor& barwa) {
    if (barwa == barwaAkcentu_) {
        return;
    }
    barwaAkcentu_ = barwa;
    update();
}

void PrzyciskWidzetu::nacisnijDostepnie() {
    if (akcja_) {
        const Akcja akcja = akcja_;
        akcja();
    }
}

void PrzyciskWidzetu::malujDo(QPainter& p, double dpr) const {
    const KluczRysunku klucz{rodzaj_,    granice(),  symbol_,  barwaAkcentu_.rgba(),
                             najechany_, wcisniety_, wlaczony_};
    pamiec_.maluj(p, size(), dpr, klucz, [&](QPainter& m) { rysuj(m, dpr); });
}

void PrzyciskWidzetu::rysuj(QPainter& p, double dpr) const {
    const QRectF g = granice();
    const WygladPrzycisku w =
        wygladPrzycisku(rodzaj_, g.size(), {najechany_, wcisniety_, wlaczony_}, barwaAkcentu_);
    p.save();
    p.drawImage(QPointF(0, 0), obrazTla(w.tlo, g, w.promien, w.barwaTla, dpr));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    if (w.kropka) {
        p.setBrush(barwaAkcentu_);
        p.drawEllipse(w.kropka->translated(g.topLeft()));
    }
    const QImage obraz = platforma::symbol(symbol_, w.punktySymbolu, w.barwaSymbolu, dpr);
    if (!obraz.isNull()) {
        p.drawImage(poczatekSymbolu(g, obraz.deviceIndependentSize()), obraz);
    }
    p.restore();
}

void PrzyciskWidzetu::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setOpacity(krycieWidzetu(this)); // the widget's dimming
    malujDo(p, devicePixelRatioF());
}

bool PrzyciskWidzetu::wewnatrz(QPointF punkt) const {
    const QRectF g = granice();
    return punkt.x() >= g.left() && punkt.x() < g.right() && punkt.y() >= g.top() &&
           punkt.y() < g.bottom();
}

void PrzyciskWidzetu::wejscie() {
    najechany_ = true;
    update();
}

void PrzyciskWidzetu::wyjscie() {
    najechany_ = false;
    wcisniety_ = false;
    update();
}

void PrzyciskWidzetu::enterEvent(QEnterEvent*) {
    wejscie();
}

void PrzyciskWidzetu::leaveEvent(QEvent*) {
    wyjscie();
}

void PrzyciskWidzetu::mousePressEvent(QMouseEvent* zdarzenie) {
    // The strip below the frame that holds the small look's dot belongs to the view behind.
    if (zdarzenie->button() != Qt::LeftButton || !wewnatrz(zdarzenie->position())) {
        zdarzenie->ignore();
        return;
    }
    wcisniety_ = true;
    update();
}

// While the button is held Qt sends no enter or leave; the pointer crossing the edge is
// followed here, so leaving cancels the press as it does without a grab.
void PrzyciskWidzetu::mouseMoveEvent(QMouseEvent* zdarzenie) {
    const bool wSrodku = wewnatrz(zdarzenie->position());
    if (wSrodku && !najechany_) {
        wejscie();
    } else if (!wSrodku && najechany_) {
        wyjscie();
    }
}

void PrzyciskWidzetu::mouseReleaseEvent(QMouseEvent* zdarzenie) {
    if (zdarzenie->button() != Qt::LeftButton) {
        zdarzenie->ignore();
        return;
    }
    if (!wcisniety_) {
        update();
        return;
    }
    const bool wSrodku = wewnatrz(zdarzenie->position());
    wcisniety_ = false;
    // The unpressed look is on screen before the action runs (it may open a panel or hide
    // the widget).
    if (isVisible()) {
        repaint();
    }
    if (wSrodku && akcja_) {
        const Akcja akcja = akcja_;
        akcja();
    }
}

} // namespace widzet
