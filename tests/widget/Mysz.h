#pragma once

// Mouse events sent straight to a widget, at a point of its own and the matching point on
// the screen, so tests drive hover, zones and drags without a real pointer.

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QWidget>

namespace mysz {

inline void zdarzenie(QWidget* w, QEvent::Type typ, QPointF punkt, Qt::MouseButton przycisk,
                      Qt::MouseButtons wcisniete) {
    const QPointF globalny = w->mapToGlobal(punkt);
    QMouseEvent e(typ, punkt, punkt, globalny, przycisk, wcisniete, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

inline void ruch(QWidget* w, QPointF punkt, Qt::MouseButtons wcisniete = Qt::NoButton) {
    zdarzenie(w, QEvent::MouseMove, punkt, Qt::NoButton, wcisniete);
}
inline void wcisnij(QWidget* w, QPointF punkt, Qt::MouseButton przycisk = Qt::LeftButton) {
    zdarzenie(w, QEvent::MouseButtonPress, punkt, przycisk, przycisk);
}
inline void pusc(QWidget* w, QPointF punkt, Qt::MouseButton przycisk = Qt::LeftButton) {
    zdarzenie(w, QEvent::MouseButtonRelease, punkt, przycisk, Qt::NoButton);
}
inline void dwuklik(QWidget* w, QPointF punkt) {
    wcisnij(w, punkt);
    pusc(w, punkt);
    zdarzenie(w, QEvent::MouseButtonDblClick, punkt, Qt::LeftButton, Qt::LeftButton);
    pusc(w, punkt);
}
inline void wejdz(QWidget* w, QPointF punkt) {
    QEnterEvent e(punkt, punkt, w->mapToGlobal(punkt));
    QApplication::sendEvent(w, &e);
}
inline void wyjdz(QWidget* w) {
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(w, &e);
}

} // namespace mysz
