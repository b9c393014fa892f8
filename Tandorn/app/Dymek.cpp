/*
 * A popup frame that holds a given panel in a scroll area and keeps it placed by its anchor.
 * pokazPrzy() stores the anchor, and uloz() works out size and position from it. Event filters on
 * the panel, the anchor and the anchor's window call uloz() again when one of them changes. Hiding
 * ends the tracking and reports zamkniety; a press outside closes the popover and is passed on to
 * the widget beneath.
 */
#include "Tandorn/app/Dymek.h"

#include "Tandorn/app/PolozenieDymka.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// The thin edge around the panel.
constexpr int kKrawedz = 1;
const QColor kTlo = QColor::fromRgbF(0.09f, 0.09f, 0.09f);

} // namespace

Dymek::Dymek(int rodzaj, QWidget* panel)
    : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint), rodzaj_(rodzaj), panel_(panel),
      przewijanie_(new QScrollArea(this)) {
    // Closing only hides the object, so the receiver of zamkniety gets a pointer that is still
    // valid.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(kKrawedz, kKrawedz, kKrawedz, kKrawedz);
    uklad->setSpacing(0);
    przewijanie_->setFrameShape(QFrame::NoFrame);
    przewijanie_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    przewijanie_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QPalette paleta = przewijanie_->palette();
    paleta.setColor(QPalette::Window, kTlo);
    przewijanie_->setPalette(paleta);
    przewijanie_->viewport()->setPalette(paleta);
    // The panel keeps its own size (it sets it from its content); the
    // popover follows it through the filter below.
    if (!panel_->testAttribute(Qt::WA_Resized)) {
        // Qt sets WA_Resized once a widget has been given an explicit size, so this runs just for
        // a panel without one.
        panel_->adjustSize();
    }
    // The scroll area takes ownership of the panel, which is destroyed together with the popover.
    przewijanie_->setWidget(panel_);
    uklad->addWidget(przewijanie_);
    panel_->installEventFilter(this);
    setFocusProxy(panel_);
}

Dymek::~Dymek() {
    sledz(false);
}

void Dymek::pokazPrzy(QWidget* kotwica, const QRect& miejsce) {
    kotwica_ = kotwica;
    oknoKotwicy_ = kotwica ? kotwica->window() : nullptr;
    miejsce_ = miejsce;
    // Set before uloz(), which does nothing without it. Placing comes before show(), so the
    // popover does not appear elsewhere first.
    pokazany_ = true;
    uloz();
    sledz(true);
    show();
    raise();
    activateWindow();
    panel_->setFocus(Qt::PopupFocusReason);
}

void Dymek::sledz(bool wlacz) {
    // The window is tracked too, because moving it sends no move event to the anchor inside it.
    for (QWidget* w : {kotwica_.data(), oknoKotwicy_.data()}) {
        if (w) {
            w->removeEventFilter(this);
            if (wlacz) {
                w->installEventFilter(this);
            }
        }
    }
}

void Dymek::uloz() {
    if (!pokazany_) {
        return;
    }
    // The place is taken from the visible anchor, else from its visible window, else from the
    // rectangle given to pokazPrzy().
    QRect k = miejsce_;
    const QScreen* ekran = nullptr;
    if (kotwica_ && kotwica_->isVisible()) {
        k = QRect(kotwica_->mapToGlobal(QPoint(0, 0)), kotwica_->size());
        ekran = kotwica_->screen();
    } else if (oknoKotwicy_ && oknoKotwicy_->isVisible()) {
        k = oknoKotwicy_->frameGeometry();
        ekran = oknoKotwicy_->screen();
    } else {
        ekran = QGuiApplication::screenAt(k.center());
    }
    if (!ekran) {
        ekran = QGuiApplication::primaryScreen();
    }
    const QRect obszar = ekran ? ekran->availableGeometry() : QRect(0, 0, 1440, 900);
    const QSize krawedzie(2 * kKrawedz, 2 * kKrawedz);
    const QSize pelny = panel_->size() + krawedzie;
    QRect r = miejsceDymka(k, pelny, obszar);
    if (r.height() < pelny.height()) {
        // Cut: room for the scroll bar beside the panel.
        const int pasek = przewijanie_->verticalScrollBar()->sizeHint().width();
        // A panel of 300 by 500 asks for 302 by 502. If only 400 of height is granted and the bar
        // is 14 wide, the second request is 316 by 502. Without the extra width the bar would
        // cover the panel's right side, which cannot be scrolled into view sideways.
        r = miejsceDymka(k, pelny + QSize(pasek, 0), obszar);
    }
    setFixedSize(r.size());
    move(r.topLeft());
}

bool Dymek::eventFilter(QObject* obiekt, QEvent* zdarzenie) {
    const auto typ = zdarzenie->type();
    // Scrolling also moves the panel and lands here, but uloz() uses only the panel's size, so the
    // result is the same.
    if ((typ == QEvent::Move || typ == QEvent::Resize || typ == QEvent::Show ||
         typ == QEvent::Hide) &&
        (obiekt == panel_ || obiekt == kotwica_ || obiekt == oknoKotwicy_)) {
        uloz();
    }
    return QWidget::eventFilter(obiekt, zdarzenie);
}

void Dymek::mousePressEvent(QMouseEvent* e) {
    // An open popup also receives presses made outside it, with positions beyond its own
    // rectangle.
    if (rect().contains(e->position().toPoint())) {
        QWidget::mousePressEvent(e);
        return;
    }
    const QPoint globalnie = e->globalPosition().toPoint();
    // Copied because close() emits zamkniety, whose receiver may delete this object; the code
    // after it uses locals only.
    const QPointer<QWidget> kotwica = kotwica_;
    e->accept();
    close();
    // X11 gives the press to the popup that holds the pointer, and the
    // release that follows reaches no one; the user meant a click on what lies
    // beneath, so it gets the whole click. The anchor's own button only
    // closes its panel.
    const QPointer<QWidget> pod = QApplication::widgetAt(globalnie);
    // Nothing is passed on when the point is over no widget of this program or another popup is
    // still open.
    if (!pod || pod == kotwica || QApplication::activePopupWidget()) {
        return;
    }
    const QPointF wPod(pod->mapFromGlobal(globalnie));
    QMouseEvent wcisniecie(QEvent::MouseButtonPress, wPod, e->globalPosition(), e->button(),
                           e->buttons(), e->modifiers(), e->pointingDevice());
    QApplication::sendEvent(pod, &wcisniecie);
    // The press handler may have deleted the widget, which the QPointer shows.
    if (pod) {
        // A release no longer lists its own button: a plain left press carries left, its release
        // none.
        QMouseEvent puszczenie(QEvent::MouseButtonRelease, wPod, e->globalPosition(), e->button(),
                               e->buttons() & ~e->button(), e->modifiers(), e->pointingDevice());
        QApplication::sendEvent(pod, &puszczenie);
    }
}

void Dymek::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // Rounded corners, with or without a compositor.
    QPainterPath sciezka;
    sciezka.addRoundedRect(QRectF(rect()), kPromien, kPromien);
    // The mask fits one size only, so it is rebuilt at each resize.
    setMask(QRegion(sciezka.toFillPolygon().toPolygon()));
}

void Dymek::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    sledz(false);
    pokazany_ = false;
    // The flag is set before the signal, so a slot that hides the popover again causes no second
    // report.
    if (!zgloszony_) {
        zgloszony_ = true;
        Q_EMIT zamkniety(this);
    }
}

void Dymek::paintEvent(QPaintEvent*) {
    // A thin edge around the panel, which paints its own background.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(255, 255, 255, 40));
    p.setBrush(kTlo);
    // The pen is centred on the outline, so the half-pixel inset puts the edge on whole pixels: at
    // a width of 302 it runs from 0.5 to 301.5.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kPromien, kPromien);
}
