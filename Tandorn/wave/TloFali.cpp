#include "Tandorn/wave/TloFali.h"

#include <QBackingStore>
#include <QEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <cstring>

TloFali::TloFali(QWidget& widok) : QObject(&widok), widok_(widok) {
    widok_.installEventFilter(this);
}

void TloFali::obserwuj() {
    for (const QPointer<QWidget>& w : obserwowane_) {
        if (w) {
            w->removeEventFilter(this);
        }
    }
    obserwowane_.clear();
    // Every ancestor, and the siblings of the view and of each ancestor that lie
    // under it (children are stacked in the order of their list).
    const QWidget* dziecko = &widok_;
    for (QWidget* rodzic = widok_.parentWidget(); rodzic != nullptr;
         dziecko = rodzic, rodzic = rodzic->parentWidget()) {
        obserwowane_.emplace_back(rodzic);
        for (QObject* o : rodzic->children()) {
            if (o == dziecko) {
                break;
            }
            if (o->isWidgetType()) {
                obserwowane_.emplace_back(static_cast<QWidget*>(o));
            }
        }
        if (rodzic->isWindow()) {
            break;
        }
    }
    for (const QPointer<QWidget>& w : obserwowane_) {
        w->installEventFilter(this);
    }
}

bool TloFali::eventFilter(QObject* obiekt, QEvent* e) {
    if (obiekt == &widok_) {
        switch (e->type()) {
        case QEvent::Show:
        case QEvent::ParentChange:
            obserwuj();
            nieaktualne();
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::ZOrderChange:
            nieaktualne();
            break;
        default:
            break;
        }
        return false;
    }
    switch (e->type()) {
    case QEvent::Paint: {
        // Only a paint that spans some of the view's place changes what lies behind
        // it (Qt leaves an opaque view's place out of the region itself, so the
        // region's bounds are compared: a control repainted beside the view is not
        // behind it, a background repainted as a whole is).
        auto* w = static_cast<QWidget*>(obiekt);
        const QWidget* okno = widok_.window();
        const QRect miejsce(widok_.mapTo(okno, QPoint(0, 0)), widok_.size());
        const QRect obszar = static_cast<QPaintEvent*>(e)->region().boundingRect().translated(
            w == okno ? QPoint(0, 0) : w->mapTo(okno, QPoint(0, 0)));
        if (miejsce.intersects(obszar)) {
            nieaktualne();
        }
        break;
    }
    case QEvent::ChildAdded:
    case QEvent::ChildRemoved:
    case QEvent::ZOrderChange:
        if (!odswiezenieCzeka_) {
            // Children come and go during paints too; the list is made again later.
            odswiezenieCzeka_ = true;
            QMetaObject::invokeMethod(
                this, [this] { odswiez(); }, Qt::QueuedConnection);
        }
        break;
    default:
        break;
    }
    return false;
}

void TloFali::nieaktualne() {
    if (!zachowane_) {
        return;
    }
    zachowane_ = false;
    // Not during a paint: the view turns translucent once the current one is done.
    if (!odswiezenieCzeka_) {
        odswiezenieCzeka_ = true;
        QMetaObject::invokeMethod(
            this, [this] { odswiez(); }, Qt::QueuedConnection);
    }
}

void TloFali::odswiez() {
    odswiezenieCzeka_ = false;
    obserwuj();
    zachowane_ = false;
    if (widok_.testAttribute(Qt::WA_OpaquePaintEvent)) {
        widok_.setAttribute(Qt::WA_OpaquePaintEvent, false);
        widok_.update();
    }
}

void TloFali::przedMalowaniem(QPainter& p, const QRegion& obszar, double dpr) {
    if (widok_.testAttribute(Qt::WA_OpaquePaintEvent)) {
        // Qt painted nothing behind the view: the kept pixels (perhaps a frame old
        // while a change is on its way) go under it.
        if (obraz_.devicePixelRatio() != dpr) {
            nieaktualne();
        }
        const QPainter::CompositionMode tryb = p.compositionMode();
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(QPointF(0, 0), obraz_);
        p.setCompositionMode(tryb);
        return;
    }
    if (odswiezenieCzeka_ || !QRegion(widok_.rect()).subtracted(obszar).isEmpty()) {
        return;
    }
    if (chwyc(p, dpr)) {
        zachowane_ = true;
        widok_.setAttribute(Qt::WA_OpaquePaintEvent, true);
    }
}

bool TloFali::chwyc(QPainter& p, double dpr) {
    // What Qt has painted so far in this pass is in the window's backing store.
    QBackingStore* magazyn = widok_.window()->backingStore();
    QPaintDevice* cel = p.paintEngine() != nullptr ? p.paintEngine()->paintDevice() : nullptr;
    if (magazyn == nullptr || cel == nullptr || cel != magazyn->paintDevice() ||
        cel->devType() != QInternal::Image) {
        return false;
    }
    const auto& piksele = *static_cast<const QImage*>(cel);
    const double skala = piksele.devicePixelRatio();
    const QPoint w = widok_.mapTo(widok_.window(), QPoint(0, 0));
    const QRect r(qRound(w.x() * skala), qRound(w.y() * skala), qRound(widok_.width() * skala),
                  qRound(widok_.height() * skala));
    if (skala != dpr || !piksele.rect().contains(r)) {
        return false;
    }
    if (obraz_.size() != r.size() || obraz_.format() != piksele.format()) {
        obraz_ = QImage(r.size(), piksele.format());
    }
    obraz_.setDevicePixelRatio(dpr);
    const auto bajty = static_cast<size_t>(r.width()) * static_cast<size_t>(piksele.depth() / 8);
    for (int y = 0; y < r.height(); ++y) {
        std::memcpy(obraz_.scanLine(y),
                    piksele.constScanLine(r.top() + y) +
                        static_cast<size_t>(r.left()) * static_cast<size_t>(piksele.depth() / 8),
                    bajty);
    }
    return true;
}
