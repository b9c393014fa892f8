#include "Tandorn/wave/PoswiataFali.h"

#include "Tandorn/wave/Wektorowo.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Widths of three box blurs whose succession approximates a Gaussian of sigma.
std::array<int, 3> pudelka(double sigma) {
    const int n = 3;
    const double idealna = std::sqrt(12 * sigma * sigma / n + 1);
    int wl = static_cast<int>(std::floor(idealna));
    if (wl % 2 == 0) {
        --wl;
    }
    const int wu = wl + 2;
    const double mIdealne = (12 * sigma * sigma - n * wl * wl - 4 * n * wl - 3 * n) / (-4 * wl - 4);
    const int m = static_cast<int>(std::lround(mIdealne));
    std::array<int, 3> wynik{};
    for (int i = 0; i < n; ++i) {
        wynik[i] = std::max(i < m ? wl : wu, 1);
    }
    return wynik;
}

// A box blur of radius r along each row; the outside counts as empty.
void pudelkoPoziomo(const std::uint8_t* z, std::uint8_t* c, int szer, int wys, int r) {
    const int okno = 2 * r + 1;
    for (int y = 0; y < wys; ++y) {
        const std::uint8_t* wej = z + static_cast<ptrdiff_t>(y) * szer;
        std::uint8_t* wyj = c + static_cast<ptrdiff_t>(y) * szer;
        int suma = 0;
        for (int k = 0; k <= std::min(r, szer - 1); ++k) {
            suma += wej[k];
        }
        for (int k = 0; k < szer; ++k) {
            wyj[k] = static_cast<std::uint8_t>((suma + okno / 2) / okno);
            if (k + r + 1 < szer) {
                suma += wej[k + r + 1];
            }
            if (k - r >= 0) {
                suma -= wej[k - r];
            }
        }
    }
}

// Adds (or with `znak` −1 takes away) a row to the running column sums.
TANDORN_WEKTOROWO void dodajWiersz(int* sumy, const std::uint8_t* wiersz, int n, int znak) {
    for (int x = 0; x < n; ++x) {
        sumy[x] += znak * wiersz[x];
    }
}

TANDORN_WEKTOROWO void srednia(std::uint8_t* wyj, const int* sumy, int n, int okno) {
    for (int x = 0; x < n; ++x) {
        wyj[x] = static_cast<std::uint8_t>((sumy[x] + okno / 2) / okno);
    }
}

// Mixes two scaled-up rows with the weight of the second (0..256).
TANDORN_WEKTOROWO void mieszaj(std::uint8_t* wyj, const std::uint16_t* a, const std::uint16_t* b,
                               std::uint32_t wy, int n) {
    for (int i = 0; i < n; ++i) {
        wyj[i] = static_cast<std::uint8_t>((a[i] * (256 - wy) + b[i] * wy + (1u << 15)) >> 16);
    }
}

// The same down each column, walking the rows in order with one running sum per
// column (memory is read row by row).
void pudelkoPionowo(const std::uint8_t* z, std::uint8_t* c, int szer, int wys, int r,
                    std::vector<int>& sumy) {
    const int okno = 2 * r + 1;
    sumy.assign(static_cast<size_t>(szer), 0);
    int* s = sumy.data();
    for (int y = 0; y <= std::min(r, wys - 1); ++y) {
        dodajWiersz(s, z + static_cast<ptrdiff_t>(y) * szer, szer, 1);
    }
    for (int y = 0; y < wys; ++y) {
        srednia(c + static_cast<ptrdiff_t>(y) * szer, s, szer, okno);
        if (y + r + 1 < wys) {
            dodajWiersz(s, z + static_cast<ptrdiff_t>(y + r + 1) * szer, szer, 1);
        }
        if (y - r >= 0) {
            dodajWiersz(s, z + static_cast<ptrdiff_t>(y - r) * szer, szer, -1);
        }
    }
}

} // namespace

int PoswiataFali::zmniejszenie(double sigmaPx) {
    // At least one and a half small pixels per sigma, so no steps show after
    // scaling up.
    return std::clamp(static_cast<int>(std::floor(sigmaPx / 1.5)), 1, 8);
}

rasterfali::Odwzorowanie PoswiataFali::przygotuj(double promien, double W, double H, double dpr,
                                                 int szerPx, int wysPx) {
    const double sigmaPx = promien * dpr;
    d_ = zmniejszenie(sigmaPx);
    sigma_ = sigmaPx / d_;
    margines_ = static_cast<int>(std::ceil(3 * sigma_));
    const int szer = static_cast<int>(std::ceil(W * dpr / d_)) + 2 * margines_;
    const int wys = static_cast<int>(std::ceil(H * dpr / d_)) + 2 * margines_;
    maly_.przygotuj(szer, wys);
    if (szerPx != szerPx_ || static_cast<int>(kolumna_.size()) != szerPx ||
        pomoc_.size() != static_cast<size_t>(szer) * wys) {
        szerPx_ = szerPx;
        pomoc_.assign(static_cast<size_t>(szer) * wys, 0);
        kolumna_.resize(static_cast<size_t>(szerPx));
        wagaKolumny_.resize(static_cast<size_t>(szerPx));
    }
    wysPx_ = wysPx;
    // Frame column i maps to small column (i + 0.5) / d + margin − 0.5.
    for (int i = 0; i < szerPx; ++i) {
        const double u = std::clamp((i + 0.5) / d_ + margines_ - 0.5, 0.0, szer - 1.0);
        const int k = std::min(static_cast<int>(u), szer - 2);
        kolumna_[static_cast<size_t>(i)] = std::max(k, 0);
        wagaKolumny_[static_cast<size_t>(i)] = static_cast<int>((u - k) * 256 + 0.5);
    }
    rasterfali::Odwzorowanie o;
    o.skala = dpr / d_;
    o.dx = margines_;
    o.dy = margines_;
    o.H = H;
    return o;
}

void PoswiataFali::rozmyj() {
    const int szer = maly_.szerokosc();
    const int wys = maly_.wysokosc();
    // The whole buffer takes part: the blur spreads into rows that were empty.
    maly_.dotknij(0, wys - 1);
    std::uint8_t* dane = maly_.wiersz(0);
    for (int w : pudelka(sigma_)) {
        const int r = (w - 1) / 2;
        if (r <= 0) {
            continue;
        }
        pudelkoPoziomo(dane, pomoc_.data(), szer, wys, r);
        pudelkoPionowo(pomoc_.data(), dane, szer, wys, r, sumy_);
    }
    // Each small row scaled up to the frame's width once; frame rows then only
    // mix two of them.
    pustyWiersz_.resize(static_cast<size_t>(wys));
    poziome_.resize(static_cast<size_t>(wys) * szerPx_);
    zera_.assign(static_cast<size_t>(szerPx_), 0);
    for (int y = 0; y < wys; ++y) {
        const std::uint8_t* w = maly_.wiersz(y);
        const bool pusty = std::all_of(w, w + szer, [](std::uint8_t a) { return a == 0; });
        pustyWiersz_[static_cast<size_t>(y)] = pusty ? 1 : 0;
        if (pusty) {
            continue;
        }
        std::uint16_t* cel = poziome_.data() + static_cast<size_t>(y) * szerPx_;
        for (int i = 0; i < szerPx_; ++i) {
            const int k = kolumna_[static_cast<size_t>(i)];
            const int wx = wagaKolumny_[static_cast<size_t>(i)];
            cel[i] = static_cast<std::uint16_t>(w[k] * (256 - wx) + w[k + 1] * wx);
        }
    }
}

bool PoswiataFali::wiersz(int j, std::uint8_t* wyjscie) const {
    const int wys = maly_.wysokosc();
    const double v = std::clamp((j + 0.5) / d_ + margines_ - 0.5, 0.0, wys - 1.0);
    const int r0 = std::min(static_cast<int>(v), std::max(wys - 2, 0));
    const int r1 = std::min(r0 + 1, wys - 1);
    if (pustyWiersz_[static_cast<size_t>(r0)] && pustyWiersz_[static_cast<size_t>(r1)]) {
        return false;
    }
    const std::uint32_t wy = static_cast<std::uint32_t>((v - r0) * 256 + 0.5);
    // An empty small row was not scaled up; a row of zeros stands in.
    auto wierszMaly = [this](int r) {
        return pustyWiersz_[static_cast<size_t>(r)]
                   ? zera_.data()
                   : poziome_.data() + static_cast<size_t>(r) * szerPx_;
    };
    mieszaj(wyjscie, wierszMaly(r0), wierszMaly(r1), wy, szerPx_);
    return true;
}
