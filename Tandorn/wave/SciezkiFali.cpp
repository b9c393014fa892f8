#include "Tandorn/wave/SciezkiFali.h"

#include "Tandorn/wave/GeometriaSlupkow.h"
#include "Tandorn/wave/Krzywa.h"

#include <algorithm>

using namespace geometriaslupkow;

namespace {

// Reversed copy of the first k points into `cel` (for closing a mirrored band).
void odwroc(const QPointF* zrodlo, int k, QPointF* cel) {
    std::reverse_copy(zrodlo, zrodlo + k, cel);
}

void dodajProstokat(QPainterPath& p, const QRectF& r, double promien) {
    if (promien > 0) {
        p.addRoundedRect(r, promien, promien);
    } else {
        p.addRect(r);
    }
}

double szerokoscLinii(const TDOpcjeFali& opcje) {
    return opcje.grubosc < 0.5 ? 0.5 : std::min(opcje.grubosc, 12.0);
}

} // namespace

SciezkiFali::SciezkiFali() {
    // Shapes of overlapping pieces fill as one (non-zero winding), like a shape layer.
    for (QPainterPath* p : {&maska_, &linia_, &obrys_, &kapsle_, &siatka_}) {
        p->setFillRule(Qt::WindingFill);
    }
}

bool SciezkiFali::zbuduj(const pasmafali::StanPasm& pasma, int n, int styl,
                         const TDOpcjeFali& opcje, double W, double H, bool& siatkaNieaktualna) {
    if (W < 4 || H < 4 || n <= 0) {
        return false;
    }
    n = std::min(n, stylfali::maksPasm);
    for (QPainterPath* p : {&maska_, &linia_, &obrys_, &kapsle_}) {
        p->clear();
        p->setFillRule(Qt::WindingFill);
    }
    maMaske_ = true;
    maLinie_ = false;
    maObrys_ = false;
    obrysMaska_ = false;
    maKapsle_ = false;
    poswiata_ = opcje.poswiata != 0 ? Poswiata::ksztalt : Poswiata::brak;
    const bool szczyty = opcje.szczyty != 0;
    switch (styl) {
    case stylfali::slupki:
    case stylfali::retro:
        slupki(pasma, n, styl == stylfali::retro, opcje, W, H);
        maKapsle_ = szczyty;
        break;
    case stylfali::linia:
        linia(pasma, n, opcje, W, H);
        break;
    case stylfali::led:
        led(pasma, n, opcje, W, H, siatkaNieaktualna);
        siatkaNieaktualna = false;
        break;
    default:
        fala(pasma, n, opcje, W, H);
        break;
    }
    return true;
}

void SciezkiFali::fala(const pasmafali::StanPasm& pasma, int n, const TDOpcjeFali& opcje, double W,
                       double H) {
    pasmafali::wygladzPrzestrzennie(pasma.v.data(), n, s_.data());
    const int a = opcje.kotwica();
    for (int j = 0; j < n; ++j) {
        const double x = n > 1 ? j * W / (n - 1) : 0;
        const double h = std::max(s_[j] * H, 0.5);
        if (a == 0) {
            gora_[j] = QPointF(x, H / 2 + h / 2);
            dol_[j] = QPointF(x, H / 2 - h / 2);
        } else {
            gora_[j] = QPointF(x, a == 1 ? h : H - h);
        }
    }
    if (a == 0) {
        krzywa(maska_, gora_.data(), n, true);
        odwroc(dol_.data(), n, gora_.data());
        krzywa(maska_, gora_.data(), n, false);
        maska_.closeSubpath();
        // The outline strokes the closed band.
        obrysMaska_ = true;
    } else {
        const double b = a == 1 ? 0 : H;
        krzywa(maska_, gora_.data(), n, true);
        maska_.lineTo(W, b);
        maska_.lineTo(0, b);
        maska_.closeSubpath();
        // Only the top edge is outlined.
        krzywa(obrys_, gora_.data(), n, true);
    }
    maObrys_ = opcje.obrys != 0;
}

void SciezkiFali::linia(const pasmafali::StanPasm& pasma, int n, const TDOpcjeFali& opcje, double W,
                        double H) {
    pasmafali::wygladzPrzestrzennie(pasma.v.data(), n, s_.data());
    grubosc_ = szerokoscLinii(opcje);
    const double pol = grubosc_ / 2;
    const int a = opcje.kotwica();
    const bool wypelnij = opcje.wypelnienie != 0;
    for (int j = 0; j < n; ++j) {
        const double x = (n > 1 ? j * (W - grubosc_) / (n - 1) : 0) + pol;
        const double h = s_[j] * H;
        if (a == 0) {
            const double u = std::min(h / 2, H / 2 - pol);
            gora_[j] = QPointF(x, H / 2 + u);
            dol_[j] = QPointF(x, H / 2 - u);
        } else {
            double y = std::min(std::max(h, pol), H - pol);
            gora_[j] = QPointF(x, a == 2 ? H - y : y);
        }
    }
    if (a == 0) {
        krzywa(linia_, gora_.data(), n, true);
        krzywa(linia_, dol_.data(), n, true);
        if (wypelnij) {
            krzywa(maska_, gora_.data(), n, true);
            std::array<QPointF, stylfali::maksPasm> odwrocone;
            odwroc(dol_.data(), n, odwrocone.data());
            krzywa(maska_, odwrocone.data(), n, false);
            maska_.closeSubpath();
        }
    } else {
        krzywa(linia_, gora_.data(), n, true);
        if (wypelnij) {
            const double b = a == 1 ? 0 : H;
            krzywa(maska_, gora_.data(), n, true);
            maska_.lineTo(W - pol, b);
            maska_.lineTo(pol, b);
            maska_.closeSubpath();
        }
    }
    maMaske_ = wypelnij;
    maLinie_ = true;
    if (poswiata_ != Poswiata::brak) {
        poswiata_ = Poswiata::linia;
    }
}

void SciezkiFali::slupki(const pasmafali::StanPasm& pasma, int n, bool retro,
                         const TDOpcjeFali& opcje, double W, double H) {
    const UkladSlupkow u = ukladSlupkow(retro, n, W, opcje.przerwa);
    const int a = opcje.kotwica();
    const bool szczyty = opcje.szczyty != 0;
    QRectF kaps[2];
    for (int i = 0; i < n; ++i) {
        const Slupek s = slupek(u, i, pasma.v[i], H, a, retro, opcje.zaokraglenie);
        dodajProstokat(maska_, s.prostokat, s.promien);
        if (szczyty) {
            const int ile = geometriaslupkow::kapsle(u, i, pasma.szczytW[i], H, a, kaps);
            for (int k = 0; k < ile; ++k) {
                kapsle_.addRect(kaps[k]);
            }
        }
    }
}

void SciezkiFali::led(const pasmafali::StanPasm& pasma, int n, const TDOpcjeFali& opcje, double W,
                      double H, bool siatka) {
    const UkladLed u = ukladLed(n, W, H, opcje);
    const int a = opcje.kotwica();
    QRectF komorki[2];
    auto segment = [&](QPainterPath& p, int rzad, double x) {
        const int ile = komorkiLed(u, a, rzad, H, x, komorki);
        for (int k = 0; k < ile; ++k) {
            dodajProstokat(p, komorki[k], u.promien);
        }
    };
    if (siatka) {
        siatka_.clear();
        siatka_.setFillRule(Qt::WindingFill);
        for (int c = 0; c < n; ++c) {
            for (int r = 0; r < u.rzedy; ++r) {
                segment(siatka_, r, u.x(c));
            }
        }
    }
    const bool szczyty = opcje.szczyty != 0;
    for (int c = 0; c < n; ++c) {
        const int zapalone = zapaloneLed(pasma.v[c], u.rzedy);
        if (zapalone > 0) {
            const int ile = std::max(std::min(u.rzedy, zapalone), 1);
            for (int r = 0; r < ile; ++r) {
                segment(maska_, r, u.x(c));
            }
        }
        if (szczyty) {
            const int p = szczytLed(pasma.szczytW[c], u.rzedy);
            if (p > zapalone) {
                segment(maska_, p - 1, u.x(c));
            }
        }
    }
}
