/*
 * Fits the size to the screen, picks a side of the anchor, then clamps the position.
 */
#include "Tandorn/app/PolozenieDymka.h"

#include <algorithm>

QRect miejsceDymka(const QRect& kotwica, const QSize& rozmiar, const QRect& ekran, int margines,
                   int odstep, int najmniejsza) {
    const QRect e = ekran.adjusted(margines, margines, -margines, -margines);
    const int w = std::max(1, std::min(rozmiar.width(), e.width()));
    int h = std::max(1, std::min(rozmiar.height(), e.height()));
    const int miejsceNad = kotwica.top() - odstep - e.top();
    // Uses top plus height because QRect::bottom() lies one pixel short of the true edge.
    const int miejscePod = e.top() + e.height() - (kotwica.top() + kotwica.height() + odstep);
    bool nad = true;
    if (h > miejsceNad) {
        if (h <= miejscePod) {
            nad = false;
        } else {
            nad = miejsceNad >= miejscePod;
            // With a wanted height of 500 and rooms of 300 and 200, it becomes 300; with rooms of
            // 100 and 150 it becomes 240, and the clamp below slides it over the anchor.
            h = std::max(std::max(miejsceNad, miejscePod), std::min(h, najmniejsza));
        }
    }
    int y = nad ? kotwica.top() - odstep - h : kotwica.top() + kotwica.height() + odstep;
    int x = kotwica.x() + (kotwica.width() - w) / 2;
    // On the screen; the left and top edges win should it still not fit.
    x = std::max(e.left(), std::min(x, e.left() + e.width() - w));
    y = std::max(e.top(), std::min(y, e.top() + e.height() - h));
    return {x, y, w, h};
}
