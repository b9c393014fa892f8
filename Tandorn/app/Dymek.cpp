#include "Tandorn/app/Dymek.h"

#include "Tandorn/app/PolozenieDymka.h"

#include <QPainter>
#include <QVBoxLayout>

Dymek::Dymek(int rodzaj, QWidget* panel)
    : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint), rodzaj_(rodzaj), panel_(panel) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(1, 1, 1, 1);
    uklad->setSpacing(0);
    // The window takes the panel's preferred size and follows it.
    uklad->setSizeConstraint(QLayout::SetFixedSize);
    uklad->addWidget(panel_);
    setFocusProxy(panel_);
}

void Dymek::pokazPrzy(const QRect& kotwica, const QRect& ekran) {
    kotwica_ = kotwica;
    ekran_ = ekran;
    adjustSize();
    uloz();
    show();
    raise();
    activateWindow();
    panel_->setFocus(Qt::PopupFocusReason);
}

void Dymek::uloz() {
    move(polozenieDymka(kotwica_, size(), ekran_));
}

void Dymek::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (kotwica_.isValid()) {
        uloz();
    }
}

void Dymek::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    if (!zgloszony_) {
        zgloszony_ = true;
        Q_EMIT zamkniety(this);
    }
}

void Dymek::paintEvent(QPaintEvent*) {
    // A thin edge around the panel, which paints its own background.
    QPainter p(this);
    p.setPen(QColor(255, 255, 255, 40));
    p.setBrush(QColor::fromRgbF(0.09f, 0.09f, 0.09f));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
