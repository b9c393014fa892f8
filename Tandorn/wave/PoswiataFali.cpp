#include "Tandorn/wave/PoswiataFali.h"

#include <QPainter>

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

// One box blur of radius r along lines of `dlugosc` values `krok` apart; the
// outside counts as empty.
void pudelko(const quint8* z, quint8* c, int linie, int dlugosc, int krokLinii, int krok, int r) {
    const int szer = 2 * r + 1;
    for (int l = 0; l < linie; ++l) {
        const quint8* wej = z + l * krokLinii;
        quint8* wyj = c + l * krokLinii;
        int suma = 0;
        for (int k = 0; k <= std::min(r, dlugosc - 1); ++k) {
            suma += wej[k * krok];
        }
        for (int k = 0; k < dlugosc; ++k) {
            wyj[k * krok] = static_cast<quint8>((suma + szer / 2) / szer);
            const int dodaj = k + r + 1;
            const int odejmij = k - r;
            if (dodaj < dlugosc) {
                suma += wej[dodaj * krok];
            }
            if (odejmij >= 0) {
                suma -= wej[odejmij * krok];
            }
        }
    }
}

} // namespace

int PoswiataFali::zmniejszenie(double sigmaPx) {
    // Keep at least two small pixels per sigma so no steps show after scaling up.
    return std::clamp(static_cast<int>(std::floor(sigmaPx / 2)), 1, 8);
}

void PoswiataFali::maluj(QPainter& p, const Zrodlo& zrodlo, const QColor& barwa, double krycie,
                         double promien, double W, double H, double dpr) {
    if (zrodlo.sciezka == nullptr || zrodlo.sciezka->isEmpty() || krycie <= 0) {
        return;
    }
    const double sigmaPx = promien * dpr;
    const int d = zmniejszenie(sigmaPx);
    const double sigma = sigmaPx / d;
    const int margines = static_cast<int>(std::ceil(3 * sigma));
    const int szer = static_cast<int>(std::ceil(W * dpr / d)) + 2 * margines;
    const int wys = static_cast<int>(std::ceil(H * dpr / d)) + 2 * margines;
    if (maly_.width() != szer || maly_.height() != wys) {
        maly_ = QImage(szer, wys, QImage::Format_Alpha8);
        wynik_ = QImage(szer, wys, QImage::Format_ARGB32_Premultiplied);
        alfa_.assign(static_cast<size_t>(szer) * wys, 0);
        pomoc_.assign(alfa_.size(), 0);
    }
    maly_.fill(0);
    {
        QPainter m(&maly_);
        m.setRenderHint(QPainter::Antialiasing);
        m.translate(margines, margines);
        m.scale(dpr / d, dpr / d);
        m.translate(0, H);
        m.scale(1, -1);
        if (zrodlo.gruboscObrysu > 0) {
            m.strokePath(*zrodlo.sciezka, QPen(Qt::black, zrodlo.gruboscObrysu, Qt::SolidLine,
                                               Qt::RoundCap, Qt::RoundJoin));
        } else {
            m.fillPath(*zrodlo.sciezka, Qt::black);
        }
    }
    for (int y = 0; y < wys; ++y) {
        std::copy_n(maly_.constScanLine(y), szer, alfa_.data() + static_cast<size_t>(y) * szer);
    }
    rozmyj(sigma);

    // Colour it: premultiplied accent times the blurred coverage and the opacity.
    const QColor c = barwa.toRgb();
    const double a = std::clamp(krycie, 0.0, 1.0) * c.alphaF();
    const double r = c.redF() * a, g = c.greenF() * a, b = c.blueF() * a;
    for (int y = 0; y < wys; ++y) {
        auto* linia = reinterpret_cast<QRgb*>(wynik_.scanLine(y));
        const quint8* zrodloA = alfa_.data() + static_cast<size_t>(y) * szer;
        for (int x = 0; x < szer; ++x) {
            const int k = zrodloA[x];
            linia[x] = qRgba(static_cast<int>(r * k + 0.5), static_cast<int>(g * k + 0.5),
                             static_cast<int>(b * k + 0.5), static_cast<int>(a * k + 0.5));
        }
    }
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const double skala = static_cast<double>(d) / dpr;
    p.drawImage(QRectF(-margines * skala, -margines * skala, szer * skala, wys * skala), wynik_);
    p.restore();
}

void PoswiataFali::rozmyj(double sigma) {
    const int szer = maly_.width();
    const int wys = maly_.height();
    for (int w : pudelka(sigma)) {
        const int r = (w - 1) / 2;
        if (r <= 0) {
            continue;
        }
        pudelko(alfa_.data(), pomoc_.data(), wys, szer, szer, 1, r);
        pudelko(pomoc_.data(), alfa_.data(), szer, wys, 1, szer, r);
    }
}
