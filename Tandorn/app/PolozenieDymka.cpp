#include "Tandorn/app/PolozenieDymka.h"

#include <algorithm>

QPoint polozenieDymka(const QRect& kotwica, const QSize& rozmiar, const QRect& ekran, int odstep) {
    const int w = rozmiar.width();
    const int h = rozmiar.height();
    int x = kotwica.x() + (kotwica.width() - w) / 2;
    const int nad = kotwica.top() - odstep - h;
    const int pod = kotwica.top() + kotwica.height() + odstep;
    int y = nad;
    if (nad < ekran.top()) {
        // No room above: below, unless there is even less room there.
        const int miejscePod = ekran.top() + ekran.height() - pod;
        const int miejsceNad = kotwica.top() - odstep - ekran.top();
        y = (miejscePod >= h || miejscePod >= miejsceNad) ? pod : nad;
    }
    // Kept on the screen; a popover larger than the screen shows its top left.
    x = std::max(ekran.left(), std::min(x, ekran.left() + ekran.width() - w));
    y = std::max(ekran.top(), std::min(y, ekran.top() + ekran.height() - h));
    return {x, y};
}
