/*
 * Computes byte coverage directly from how far a shape overlaps each pixel. Profil reduces a curve
 * to one height per column; pas, kreska and pionowaKreska turn their shapes into vertical
 * intervals that kolumna fills, while prostokat goes row by row to handle its corners. All of them
 * draw into a Pokrycie that must have been sized by przygotuj, and report the rows they reach
 * through dotknij, because clearing relies on that range. Profiles have to be sampled with the
 * same mapping and column grid as the buffer they are drawn into.
 */
#include "Tandorn/wave/RasterFali.h"

#include "Tandorn/wave/Krzywa.h"

#include <algorithm>
#include <cmath>

namespace rasterfali {

namespace {

// Length of [a, b] inside the pixel [i, i + 1].
inline double zakladka(double a, double b, int i) {
    // Disjoint intervals give a negative difference, which the clamp turns into 0. For example,
    // [1.5, 2.25] covers 0.25 of pixel 2.
    return std::clamp(std::min(b, i + 1.0) - std::max(a, static_cast<double>(i)), 0.0, 1.0);
}

// With 100 stored and 128 arriving, maks gives 128, suma 228 and nad 178. Coverage that rounds to
// 0 leaves the pixel as it was, and results stop at 255 instead of wrapping round.
inline void polacz(std::uint8_t& d, double pokrycie, Laczenie laczenie) {
    const int c = static_cast<int>(pokrycie * 255 + 0.5);
    if (c <= 0) {
        return;
    }
    if (laczenie == Laczenie::maks) {
        d = static_cast<std::uint8_t>(std::max<int>(d, std::min(c, 255)));
    } else if (laczenie == Laczenie::suma) {
        d = static_cast<std::uint8_t>(std::min(255, d + c));
    } else {
        d = static_cast<std::uint8_t>(std::min(255, d + c - d * c / 255));
    }
}

// Adds coverage of the vertical interval [gora, dol] (pixels, y down) to column i,
// scaled by `waga`.
void kolumna(Pokrycie& p, int i, double gora, double dol, double waga, Laczenie laczenie) {
    // Callers may pass the ends in either order: two profiles can cross, and flipping y reverses
    // the ends of a vertical stroke.
    if (dol < gora) {
        std::swap(gora, dol);
    }
    // Rounding dol up and stepping back one leaves out a row that the interval merely touches.
    // From 2.25 to 5.5 the rows are 2 to 5: row 2 gets 0.75, rows 3 and 4 are whole, and row 5
    // gets 0.5.
    const int j0 = std::max(static_cast<int>(std::floor(gora)), 0);
    const int j1 = std::min(static_cast<int>(std::ceil(dol)), p.wysokosc()) - 1;
    if (j1 < j0 || waga <= 0) {
        return;
    }
    p.dotknij(j0, j1);
    // Only the two end pixels are partly covered; the rows between take `waga` whole.
    polacz(p.wiersz(j0)[i], zakladka(gora, dol, j0) * waga, laczenie);
    // When both ends lie in one pixel, its overlap is already complete; going on would count it
    // twice under suma and nad.
    if (j1 == j0) {
        return;
    }
    polacz(p.wiersz(j1)[i], zakladka(gora, dol, j1) * waga, laczenie);
    const int c = std::min(static_cast<int>(waga * 255 + 0.5), 255);
    if (c <= 0) {
        return;
    }
    const int w = p.szerokosc();
    std::uint8_t* d = p.wiersz(j0 + 1) + i;
    // The mode is chosen once outside the loops, so the long inner run of a column does no
    // branching on it per pixel.
    if (laczenie == Laczenie::maks) {
        for (int j = j0 + 1; j < j1; ++j, d += w) {
            *d = static_cast<std::uint8_t>(std::max<int>(*d, c));
        }
    } else if (laczenie == Laczenie::suma) {
        for (int j = j0 + 1; j < j1; ++j, d += w) {
            *d = static_cast<std::uint8_t>(std::min(255, *d + c));
        }
    } else {
        for (int j = j0 + 1; j < j1; ++j, d += w) {
            *d = static_cast<std::uint8_t>(std::min(255, *d + c - *d * c / 255));
        }
    }
}

constexpr int kKrokiOdcinka = 8;

} // namespace

void Pokrycie::przygotuj(int szerokosc, int wysokosc) {
    szerokosc = std::max(szerokosc, 0);
    wysokosc = std::max(wysokosc, 0);
    if (szerokosc != w_ || wysokosc != h_) {
        w_ = szerokosc;
        h_ = wysokosc;
        d_.assign(static_cast<size_t>(w_) * h_, 0);
        // An empty range is kept as first = height and last = -1, so the min and max in dotknij
        // work from the first call on.
        yMin_ = h_;
        yMax_ = -1;
        return;
    }
    wyczysc();
}

void Pokrycie::wyczysc() {
    // Only the rows that were drawn on need clearing.
    if (yMax_ >= yMin_) {
        std::fill(d_.begin() + static_cast<ptrdiff_t>(yMin_) * w_,
                  d_.begin() + static_cast<ptrdiff_t>(yMax_ + 1) * w_, 0);
    }
    yMin_ = h_;
    yMax_ = -1;
}

// The range only grows until the next clear, and its ends are clamped to the buffer because
// wyczysc uses them as fill bounds. Writing to rows without reporting them here would leave old
// coverage behind in the next frame.
void Pokrycie::dotknij(int y0, int y1) {
    yMin_ = std::min(yMin_, std::max(y0, 0));
    yMax_ = std::max(yMax_, std::min(y1, h_ - 1));
}

void Profil::zKrzywej(const QPointF* punkty, int k, const Odwzorowanie& o, int kolumny) {
    y_.resize(static_cast<size_t>(std::max(kolumny, 0)));
    lamana_.clear();
    if (k <= 0) {
        std::fill(y_.begin(), y_.end(), 0.0);
        return;
    }
    auto wPiksele = [&o](QPointF p) { return QPointF(o.px(p.x()), o.py(p.y())); };
    lamana_.push_back(wPiksele(punkty[0]));
    // The same cubic segments as krzywa(), flattened into short straight pieces.
    for (int i = 0; i + 1 < k; ++i) {
        const QPointF p1 = punkty[i];
        const QPointF p2 = punkty[i + 1];
        const auto [c1, c2] = odcinekKrzywej(punkty, k, i);
        // Starts at 1 because t = 0 is the point already stored as the end of the previous piece.
        // Three points therefore give 2 × 8 + 1 = 17 vertices.
        for (int s = 1; s <= kKrokiOdcinka; ++s) {
            const double t = static_cast<double>(s) / kKrokiOdcinka;
            const double u = 1 - t;
            const QPointF q =
                u * u * u * p1 + 3 * u * u * t * c1 + 3 * u * t * t * c2 + t * t * t * p2;
            lamana_.push_back(wPiksele(q));
        }
    }
    x0_ = lamana_.front().x();
    x1_ = lamana_.back().x();
    yPocz_ = lamana_.front().y();
    yKon_ = lamana_.back().y();
    // The points run left to right, so one walk fills every column.
    size_t s = 0;
    for (int i = 0; i < kolumny; ++i) {
        const double xc = i + 0.5;
        if (xc <= x0_) {
            y_[static_cast<size_t>(i)] = yPocz_;
            continue;
        }
        if (xc >= x1_) {
            y_[static_cast<size_t>(i)] = yKon_;
            continue;
        }
        // The index s never moves back, since column centres only increase; this needs points
        // whose x does not decrease.
        while (s + 1 < lamana_.size() && lamana_[s + 1].x() < xc) {
            ++s;
        }
        const QPointF a = lamana_[s];
        const QPointF b = lamana_[std::min(s + 1, lamana_.size() - 1)];
        const double dx = b.x() - a.x();
        // Linear between the two vertices: from (10, 4) to (12, 8), the centre 10.5 gets 5. A
        // piece with almost no width takes its end height, which avoids dividing by zero.
        y_[static_cast<size_t>(i)] =
            dx > 1e-12 ? a.y() + (b.y() - a.y()) * (xc - a.x()) / dx : b.y();
    }
}

void Profil::prosta(double y, double x0, double x1, const Odwzorowanie& o, int kolumny) {
    // Every column gets the height, even outside the line; x0_ and x1_ are what limit drawing in
    // pas and kreska.
    y_.assign(static_cast<size_t>(std::max(kolumny, 0)), o.py(y));
    x0_ = o.px(x0);
    x1_ = o.px(x1);
    yPocz_ = yKon_ = o.py(y);
}

void prostokat(Pokrycie& p, const Odwzorowanie& o, const QRectF& r, double promien, double krycie) {
    const double x0 = o.px(r.left());
    const double x1 = o.px(r.right());
    const double y0 = o.py(r.bottom()); // the top edge in pixels (y down)
    const double y1 = o.py(r.top());
    const double rad = std::max(promien, 0.0) * o.skala;
    const int i0 = std::max(static_cast<int>(std::floor(x0)), 0);
    const int i1 = std::min(static_cast<int>(std::ceil(x1)), p.szerokosc()) - 1;
    const int j0 = std::max(static_cast<int>(std::floor(y0)), 0);
    const int j1 = std::min(static_cast<int>(std::ceil(y1)), p.wysokosc()) - 1;
    if (i1 < i0 || j1 < j0) {
        return;
    }
    p.dotknij(j0, j1);
    // Columns strictly inside both edges are covered whole horizontally; only the
    // rows that cross the corners need the per-pixel distance.
    const int srodekOd = std::max(static_cast<int>(std::ceil(x0)), i0);
    const int srodekDo = std::min(static_cast<int>(std::floor(x1)), i1 + 1);
    // In the rows that cross the corners, the columns clear of the corner squares.
    const int srodekRoguOd = std::max(static_cast<int>(std::ceil(x0 + rad)), i0);
    const int srodekRoguDo = std::min(static_cast<int>(std::floor(x1 - rad)), i1 + 1);
    for (int j = j0; j <= j1; ++j) {
        const double cy = zakladka(y0, y1, j) * krycie;
        const double yc = j + 0.5;
        const bool wRoguY = rad > 0 && (yc < y0 + rad || yc > y1 - rad);
        std::uint8_t* w = p.wiersz(j);
        auto piksel = [&](int i) {
            double c = zakladka(x0, x1, i) * cy;
            const double xc = i + 0.5;
            if (wRoguY && (xc < x0 + rad || xc > x1 - rad)) {
                // Inside a corner square: coverage from the distance to the corner's circle.
                const double dx = xc - (xc < x0 + rad ? x0 + rad : x1 - rad);
                const double dy = yc - (yc < y0 + rad ? y0 + rad : y1 - rad);
                const double d = std::sqrt(dx * dx + dy * dy);
                // A pixel centred on the circle counts as half covered, and one half a pixel
                // further in as full. The minimum with the box overlap keeps the straight edges
                // from gaining coverage.
                c = std::min(c, std::clamp(rad - d + 0.5, 0.0, 1.0) * krycie);
            }
            polacz(w[i], c, Laczenie::suma);
        };
        // These limits split i0..i1 into three runs that never overlap, even when a narrow bar has
        // no middle. Each column must be visited once, since suma would add a second visit.
        const int od = std::min(wRoguY ? srodekRoguOd : srodekOd, i1 + 1);
        const int doo = std::max(wRoguY ? srodekRoguDo : srodekDo, od);
        for (int i = i0; i < od; ++i) {
            piksel(i);
        }
        // A saturating byte add, written so that it vectorizes.
        const auto c = static_cast<std::uint8_t>(std::min(255.0, cy * 255 + 0.5));
        // Comparing against 255 - c first avoids overflow in the byte add: with c = 100 the limit
        // is 155, so 120 becomes 220 and 200 becomes 255.
        const auto granica = static_cast<std::uint8_t>(255 - c);
        for (int i = od; i < doo; ++i) {
            w[i] = w[i] > granica ? std::uint8_t{255} : static_cast<std::uint8_t>(w[i] + c);
        }
        for (int i = doo; i <= i1; ++i) {
            piksel(i);
        }
    }
}

void pas(Pokrycie& p, const Profil& a, const Profil& b, double x0, double x1, const Odwzorowanie& o,
         double krycie) {
    // The span is cut to where both profiles exist. Its fractional ends become the weight of the
    // outer columns, so the sides are antialiased too.
    const double px0 = std::max({o.px(x0), a.x0(), b.x0()});
    const double px1 = std::min({o.px(x1), a.x1(), b.x1()});
    const int i0 = std::max(static_cast<int>(std::floor(px0)), 0);
    const int i1 =
        std::min({static_cast<int>(std::ceil(px1)), p.szerokosc(), a.kolumny(), b.kolumny()}) - 1;
    for (int i = i0; i <= i1; ++i) {
        kolumna(p, i, a.y(i), b.y(i), zakladka(px0, px1, i) * krycie, Laczenie::maks);
    }
}

void kreska(Pokrycie& p, const Profil& k, double grubosc, bool okragleKonce, const Odwzorowanie& o,
            Laczenie laczenie, double krycie) {
    const double pol = grubosc * o.skala / 2;
    const int n = std::min(k.kolumny(), p.szerokosc());
    const double zasieg = okragleKonce ? pol : 0;
    const int i0 = std::max(static_cast<int>(std::floor(k.x0() - zasieg)), 0);
    const int i1 = std::min(static_cast<int>(std::ceil(k.x1() + zasieg)), n) - 1;
    for (int i = i0; i <= i1; ++i) {
        const double xc = i + 0.5;
        if (xc < k.x0() || xc > k.x1()) {
            if (!okragleKonce) {
                continue;
            }
            // A round cap: the chord of the end's disc at this column.
            const QPointF koniec = xc < k.x0() ? k.poczatek() : k.koniec();
            const double dx = std::abs(xc - koniec.x());
            if (dx >= pol) {
                continue;
            }
            // With a half width of 5 and a column 3 pixels past the end, the chord reaches 4
            // pixels up and down.
            const double h = std::sqrt(pol * pol - dx * dx);
            kolumna(p, i, koniec.y() - h, koniec.y() + h, krycie, laczenie);
            continue;
        }
        // The vertical extent of a band `grubosc` wide across a curve of this slope.
        const double lewy = k.y(std::max(i - 1, 0));
        const double prawy = k.y(std::min(i + 1, n - 1));
        // A slanting band is taller in a column than it is wide, so a constant height would thin
        // the steep parts. At slope 0.75 the factor is 1.25, and a half width of 2 becomes 2.5.
        const double nachylenie = (prawy - lewy) / 2;
        const double h = pol * std::sqrt(1 + nachylenie * nachylenie);
        const double y = k.y(i);
        // With round caps the end column is whole because the cap continues past it; a flat end
        // fades by its overlap.
        const double waga = okragleKonce ? 1.0 : zakladka(k.x0(), k.x1(), i);
        kolumna(p, i, y - h, y + h, waga * krycie, laczenie);
    }
}

void pionowaKreska(Pokrycie& p, double x, double y0, double y1, double grubosc,
                   const Odwzorowanie& o, double krycie) {
    const double pol = grubosc * o.skala / 2;
    const double xc = o.px(x);
    // A stroke off the pixel grid spreads over its neighbours: one pixel wide at x = 3, it gives
    // columns 2 and 3 half coverage each.
    const int i0 = std::max(static_cast<int>(std::floor(xc - pol)), 0);
    const int i1 = std::min(static_cast<int>(std::ceil(xc + pol)), p.szerokosc()) - 1;
    for (int i = i0; i <= i1; ++i) {
        kolumna(p, i, o.py(y0), o.py(y1), zakladka(xc - pol, xc + pol, i) * krycie, Laczenie::maks);
    }
}

} // namespace rasterfali
