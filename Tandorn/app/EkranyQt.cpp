/*
 * Converts rectangles between Qt's y-down geometry and a y-up system based on the primary screen's
 * bottom-left corner. The one-argument forms look up the primary screen on each call, so they
 * follow a change of screens; ekrany() gathers the available areas already converted.
 */
#include "Tandorn/app/EkranyQt.h"

#include <QGuiApplication>
#include <QScreen>

namespace ekrany_qt {

// A rectangle's origin moves from its top edge to its bottom edge. With a primary screen 1080 high
// at (0, 0), y 30 and height 1000 give 1080 - 30 - 1000 = 50.
QRectF zQt(const QRectF& qt, const QRectF& glowny) {
    return {qt.x() - glowny.x(), glowny.y() + glowny.height() - qt.y() - qt.height(), qt.width(),
            qt.height()};
}

QRectF doQt(const QRectF& wGore, const QRectF& glowny) {
    // The same reflection: applying it twice gives the frame back.
    return {wGore.x() + glowny.x(), glowny.y() + glowny.height() - wGore.y() - wGore.height(),
            wGore.width(), wGore.height()};
}

QRectF geometriaGlownego() {
    const QScreen* glowny = QGuiApplication::primaryScreen();
    return glowny ? QRectF(glowny->geometry()) : zasady_okna::kEkranZastepczy;
}

QRectF zQt(const QRectF& qt) {
    return zQt(qt, geometriaGlownego());
}

QRect doQt(const QRectF& wGore) {
    return doQt(wGore, geometriaGlownego()).toRect();
}

QRectF widoczna(const QScreen& ekran) {
    return zQt(QRectF(ekran.availableGeometry()));
}

zasady_okna::Ekrany ekrany() {
    zasady_okna::Ekrany e;
    for (const QScreen* ekran : QGuiApplication::screens()) {
        e.widoczne.append(widoczna(*ekran));
    }
    if (const QScreen* glowny = QGuiApplication::primaryScreen()) {
        e.glowny = widoczna(*glowny);
    }
    return e;
}

} // namespace ekrany_qt
