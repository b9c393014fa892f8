/*
 * Shows a row of gain sliders and turns mouse, keyboard and assistive input into gains. `panel_`
 * supplies the geometry and takes the gains, while `malarz_` paints the picture held in `obraz_`.
 * pokaz() brings a new picture and odswiezFokus() changes its ring; both go through zmien(), which
 * announces changed gains and repaints. The last argument of panel_.ustaw() is false while a drag
 * runs, and true at its end and for keys and assistive tools.
 */
#include "Tandorn/panels/SuwakiKorektora.h"

#include "Tandorn/platform/Teksty.h"
#include "Tandorn/settings/Ustawienia.h"

#include <QAccessible>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

QStringList etykietySuwakow(const PanelKorektora& panel) {
    QStringList etykiety;
    for (int i = 0; i < GeometriaKorektora::liczbaSuwakow; ++i) {
        etykiety << panel.etykieta(i);
    }
    return etykiety;
}

} // namespace

SuwakiKorektora::SuwakiKorektora(const PanelKorektora& panel, QWidget* rodzic)
    : QWidget(rodzic), panel_(panel),
      malarz_(etykietySuwakow(panel), panel.zielony, panel.niebieski) {
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(static_cast<int>(std::ceil(geometria().H())));
    zarejestrujDostepnosc();
}

SuwakiKorektora::~SuwakiKorektora() = default;

QString SuwakiKorektora::nazwa(int i) const {
    // Slider 0 has a whole name of its own; the others put their label into a shared pattern.
    if (i == 0) {
        return platforma::tekst(QStringLiteral("korektor.wstepneNazwa"));
    }
    return platforma::tekst(QStringLiteral("korektor.pasmoNazwa")).arg(panel_.etykieta(i));
}

void SuwakiKorektora::ustawZDostepnosci(int i, double v) {
    panel_.ustaw(i, v, true);
}

GeometriaKorektora SuwakiKorektora::geometria() const {
    return panel_.geometria(width());
}

QSize SuwakiKorektora::sizeHint() const {
    return QSize(448, static_cast<int>(std::ceil(panel_.geometria(448).H())));
}

void SuwakiKorektora::pokaz(ObrazSuwakow obraz) {
    // The keyboard's ring is this view's own.
    obraz.fokus = obraz_.fokus;
    zmien(std::move(obraz));
}

void SuwakiKorektora::zmien(ObrazSuwakow obraz) {
    // An equal picture causes neither announcements nor a repaint, so callers may pass one as
    // often as they like.
    if (obraz == obraz_) {
        return;
    }
    // This has to come before `obraz_` is replaced, because the old gains are what the new ones
    // are compared with. A gain the old picture lacks counts as 0.
    if (QAccessible::isActive()) {
        for (int i = 0; i < obraz.db.size(); ++i) {
            if (obraz.db[i] != obraz_.db.value(i)) {
                ogloszZmianeWartosci(i, obraz.db[i]);
            }
        }
    }
    obraz_ = std::move(obraz);
    update();
}

double SuwakiKorektora::wzmocnienie(int i) const {
    // The stored gain, not the one shown: keys may repeat faster than the view refreshes.
    const QList<double>& db = panel_.ustawienia.korektorDb();
    return i < db.size() ? db[i] : 0.0;
}

void SuwakiKorektora::paintEvent(QPaintEvent*) {
    QPainter p(this);
    malarz_.rysuj(p, geometria(), obraz_);
}

void SuwakiKorektora::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) {
        return;
    }
    const GeometriaKorektora g = geometria();
    // Empty when the press hits no slider; moves and the release are then ignored until the next
    // press.
    przeciagany_ = g.suwakPod(e->position());
    podwojne_ = false;
    if (przeciagany_) {
        // The keyboard's slider follows the mouse, so arrow keys pressed after a click act on the
        // slider just used.
        klawiatura_ = *przeciagany_;
        odswiezFokus();
        panel_.ustaw(*przeciagany_, g.v(e->position().y()), false);
    }
}

void SuwakiKorektora::mouseMoveEvent(QMouseEvent* e) {
    if (przeciagany_) {
        panel_.ustaw(*przeciagany_, geometria().v(e->position().y()), false);
    }
}

void SuwakiKorektora::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !przeciagany_) {
        // Releasing another button in the middle of a drag does not end it.
        return;
    }
    const int i = *przeciagany_;
    przeciagany_.reset();
    panel_.ustaw(i, geometria().v(e->position().y()), true);
    // The double click acts after the drag's own end, so it leaves 0 dB.
    if (podwojne_) {
        podwojne_ = false;
        panel_.ustaw(i, 0, true);
    }
}

void SuwakiKorektora::mouseDoubleClickEvent(QMouseEvent* e) {
    // The second press of a double click: a drag like the first, and 0 dB at its end.
    mousePressEvent(e);
    // Set after mousePressEvent(), which clears the flag; a double click beside the sliders leaves
    // it false.
    podwojne_ = przeciagany_.has_value();
}

void SuwakiKorektora::keyPressEvent(QKeyEvent* e) {
    const int ostatni = GeometriaKorektora::liczbaSuwakow - 1;
    double zmiana = 0;
    switch (e->key()) {
    case Qt::Key_Up:
        zmiana = krokKlawisza;
        break;
    case Qt::Key_Down:
        zmiana = -krokKlawisza;
        break;
    case Qt::Key_PageUp:
        zmiana = krokStrony;
        break;
    case Qt::Key_PageDown:
        zmiana = -krokStrony;
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
        // Left and Right only choose the slider and write no gain; at the first and last one the
        // choice stays put.
        klawiatura_ = std::clamp(klawiatura_ + (e->key() == Qt::Key_Left ? -1 : 1), 0, ostatni);
        fokusZKlawiatury_ = true;
        odswiezFokus();
        return;
    default:
        QWidget::keyPressEvent(e);
        return;
    }
    // After a click the ring is hidden; the first key that acts on a slider brings it out.
    fokusZKlawiatury_ = true;
    odswiezFokus();
    panel_.ustaw(klawiatura_, wzmocnienie(klawiatura_) + zmiana, true);
}

void SuwakiKorektora::focusInEvent(QFocusEvent* e) {
    // A ring only for the keyboard: a click shows where it went by itself.
    fokusZKlawiatury_ = e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason;
    odswiezFokus();
    QWidget::focusInEvent(e);
}

void SuwakiKorektora::focusOutEvent(QFocusEvent* e) {
    // Qt has already moved the focus when this event arrives, so hasFocus() is false and the ring
    // goes.
    odswiezFokus();
    QWidget::focusOutEvent(e);
}

void SuwakiKorektora::odswiezFokus() {
    // Works on a copy: with `obraz_` changed in place, zmien() would find the two equal and skip
    // the repaint.
    ObrazSuwakow o = obraz_;
    o.fokus = hasFocus() && fokusZKlawiatury_ ? std::optional<int>(klawiatura_) : std::nullopt;
    zmien(std::move(o));
}
