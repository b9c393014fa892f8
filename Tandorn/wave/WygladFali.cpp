/*
 * Resolves a style, a colour list and options into plain values, with no painting and no stored
 * state. wygladFali converts the colours first and drops invalid ones, then pads or mirrors the
 * list, and last derives the flags from the style. The accent takes its own path: it is picked
 * from the list as the caller gave it.
 */
#include "Tandorn/wave/WygladFali.h"

#include "Tandorn/wave/StylFali.h"

#include <algorithm>

namespace {

std::optional<QColor> doSrgb(const QColor& c) {
    if (!c.isValid()) {
        return std::nullopt;
    }
    return c.toRgb();
}

} // namespace

QList<QColor> domyslneBarwyFali() {
    return {QColor::fromRgbF(0.24f, 0.88f, 0.66f), QColor::fromRgbF(0.16f, 0.78f, 0.91f)};
}

QColor domyslnaBarwaSzczytow() {
    return QColor::fromRgbF(0.85f, 0.85f, 0.88f);
}

WygladFali wygladFali(int styl, const QList<QColor>& barwy, const TDOpcjeFali& opcje,
                      double kryciaTla, const std::optional<QColor>& barwaSzczytow) {
    WygladFali w;
    QList<QColor> lista;
    for (const QColor& c : barwy) {
        if (auto s = doSrgb(c)) {
            lista.append(*s);
        }
    }
    // One colour is doubled, so the gradient has two ends and shows as a flat fill; an empty list
    // stays empty.
    if (lista.size() == 1) {
        lista.append(lista.front());
    }
    const int a = opcje.kotwica();
    const bool pionowo = opcje.kierunek == 1;
    // Three colours A, B, C become C, B, A, B, C: A stands once, in the centre.
    if (pionowo && a == 0 && !lista.isEmpty()) {
        // Mirrored about the centre line: n-1 .. 1, then 0 .. n-1.
        QList<QColor> lustro;
        for (qsizetype i = lista.size() - 1; i >= 1; --i) {
            lustro.append(lista[i]);
        }
        lustro.append(lista);
        lista = lustro;
    }
    w.gradient = lista;
    if (pionowo) {
        w.od = a == 2 ? QPointF(0.5, 1) : QPointF(0.5, 0);
        w.doPunktu = a == 2 ? QPointF(0.5, 0) : QPointF(0.5, 1);
    }
    w.tlo = styl == stylfali::retro;
    w.kryciaTla = kryciaTla;
    w.siatka = styl == stylfali::led;
    w.obrys = styl == stylfali::fala && opcje.obrys != 0;
    w.kapsle = (styl == stylfali::slupki || styl == stylfali::retro) && opcje.szczyty != 0;
    w.barwaSzczytow = barwaSzczytow.value_or(domyslnaBarwaSzczytow());
    w.alfaMaski = styl == stylfali::linia ? 0.22 : 1;
    w.poswiata = opcje.poswiata != 0;
    // Takes barwy rather than lista, since dropped or mirrored entries would shift the middle. If
    // the picked entry is invalid, the accent is white even when others are valid.
    w.akcent = akcentWidoku(barwy);
    return w;
}

QColor akcent(const QList<QColor>& barwy) {
    if (barwy.isEmpty()) {
        return Qt::white;
    }
    return barwy.size() >= 3 ? barwy[barwy.size() / 2] : barwy.front();
}

QColor akcentWidoku(const QList<QColor>& barwy) {
    return doSrgb(akcent(barwy)).value_or(QColor(Qt::white));
}

// H = 40 gives r = 2.8 and the floor 2; H = 100 gives 3.5; H = 300 gives 21, capped at 16, so 8.
double promienPoswiaty(double H) {
    const double r = 0.07 * H;
    return r < 4 ? 2 : std::min(r, 16.0) * 0.5;
}
