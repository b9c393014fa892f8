/*
 * Composes the wave's frame in software and keeps it for repainting. maluj() asks aktualna() for
 * the image, which calls klatka() only when version, scale or pixel size differ. klatka() first
 * turns the scene into coverage buffers (shape, extras, LED grid, glow), then gradient() prepares
 * the colours and sklej() blends the layers row by row into obraz_. The profiles gora_ and dol_
 * are shared between steps, so the order inside klatka() matters.
 */
#include "Tandorn/wave/MalarzFali.h"

#include "Tandorn/wave/StylFali.h"
#include "Tandorn/wave/Wektorowo.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

using rasterfali::Laczenie;
using rasterfali::Odwzorowanie;
using rasterfali::Pokrycie;

namespace {

// A premultiplied ARGB pixel of a colour at an opacity.
QRgb premnoz(const QColor& c, double krycie = 1) {
    // Opacity is multiplied in before scaling, so no colour channel exceeds alpha, as
    // premultiplied pixels require. White at 0.06 becomes 15 in all four channels.
    const double a = std::clamp(c.alphaF() * krycie, 0.0, 1.0);
    return qRgba(static_cast<int>(c.redF() * a * 255 + 0.5),
                 static_cast<int>(c.greenF() * a * 255 + 0.5),
                 static_cast<int>(c.blueF() * a * 255 + 0.5), static_cast<int>(a * 255 + 0.5));
}

// Every channel of a premultiplied pixel times a/255, two channels at a time.
inline QRgb razy(QRgb x, std::uint32_t a) {
    // Each product is at most 255 * 255 = 65025 and fits its 16-bit lane, so the two channels
    // never disturb each other. Adding the high byte and 128 before the shift divides by 255 with
    // rounding: 200 at a = 128 gives 100, and a = 255 returns the channel unchanged.
    std::uint32_t t = (x & 0xff00ffu) * a;
    t = ((t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8) & 0xff00ffu;
    std::uint32_t u = ((x >> 8) & 0xff00ffu) * a;
    u = (u + ((u >> 8) & 0xff00ffu) + 0x800080u) & 0xff00ff00u;
    return u | t;
}

// `zrodlo` (premultiplied) scaled by coverage m, laid over `cel`.
inline QRgb nad(QRgb cel, QRgb zrodlo, std::uint32_t m) {
    const QRgb s = razy(zrodlo, m);
    // The sum cannot carry into the next channel: s holds at most its own alpha, and the scaled
    // background at most 255 minus that alpha. Zero coverage leaves the background exactly as it
    // was.
    return s + razy(cel, 255 - (s >> 24));
}

// One layer over a row: a colour through a coverage row. Branch-free, so the
// loops vectorize.
TANDORN_WEKTOROWO void warstwa(QRgb* cel, const std::uint8_t* pokrycie, QRgb barwa, int n) {
    for (int i = 0; i < n; ++i) {
        cel[i] = nad(cel[i], barwa, pokrycie[i]);
    }
}

// The same with a colour per pixel (a horizontal gradient).
TANDORN_WEKTOROWO void warstwa(QRgb* cel, const std::uint8_t* pokrycie, const QRgb* barwy, int n) {
    for (int i = 0; i < n; ++i) {
        cel[i] = nad(cel[i], barwy[i], pokrycie[i]);
    }
}

} // namespace

void MalarzFali::maluj(QPainter& p, const WygladFali& wyglad, const SciezkiFali& sciezki, double W,
                       double H, double dpr, unsigned wersja) {
    const QImage& obraz = aktualna(wyglad, sciezki, W, H, dpr, wersja);
    if (!obraz.isNull()) {
        p.drawImage(QPointF(0, 0), obraz);
    }
}

const QImage& MalarzFali::aktualna(const WygladFali& wyglad, const SciezkiFali& sciezki, double W,
                                   double H, double dpr, unsigned wersja) {
    // The small subtraction absorbs floating-point noise: 100 * 1.1 comes out slightly above 110
    // and would otherwise round up to 111. klatka() must compute the size the same way, or the
    // comparison below would fail and every paint would compose again.
    const int szer = std::max(static_cast<int>(std::ceil(W * dpr - 1e-9)), 0);
    const int wys = std::max(static_cast<int>(std::ceil(H * dpr - 1e-9)), 0);
    const bool aktualny = obrazGotowy_ && wersja == wersjaObrazu_ && dpr == dprObrazu_ &&
                          obraz_.width() == szer && obraz_.height() == wys;
    if (!aktualny) {
        klatka(wyglad, sciezki, W, H, dpr);
        obrazGotowy_ = true;
        wersjaObrazu_ = wersja;
        dprObrazu_ = dpr;
    }
    return obraz_;
}

const QImage& MalarzFali::klatka(const WygladFali& wyglad, const SciezkiFali& sciezki, double W,
                                 double H, double dpr) {
    const int szer = std::max(static_cast<int>(std::ceil(W * dpr - 1e-9)), 0);
    const int wys = std::max(static_cast<int>(std::ceil(H * dpr - 1e-9)), 0);
    if (obraz_.width() != szer || obraz_.height() != wys) {
        obraz_ = QImage(szer, wys, QImage::Format_ARGB32_Premultiplied);
    }
    obraz_.setDevicePixelRatio(dpr);
    // An empty image has no rows to draw, and gradient() divides by both sizes.
    if (szer == 0 || wys == 0) {
        return obraz_;
    }
    Odwzorowanie o;
    o.skala = dpr;
    o.H = H;
    const SciezkiFali::Scena& s = sciezki.scena();
    // A view that has not drawn yet shows only its background. After a resize the
    // last shapes stay where they were, measured from the bottom left, until the
    // next frame rebuilds them.
    const bool maScene = s.n > 0;

    // Both buffers are prepared even without a scene, because sklej() asks them for their row
    // ranges on every frame.
    maska_.przygotuj(szer, wys);
    dodatek_.przygotuj(szer, wys);
    if (maScene) {
        rasteryzuj(maska_, s, o, wyglad.alfaMaski, false);
        // Must follow the mask, whose rasterizing fills gora_ and dol_ for the outline, and
        // precede the glow, which refills them at its own scale.
        dodatki(wyglad, s, o);
    }
    const bool zSiatka = wyglad.siatka && sciezki.siatkaLed().jest;
    if (zSiatka) {
        siatka(sciezki.siatkaLed(), o, szer, wys);
    }
    const bool zPoswiata = maScene && wyglad.poswiata && s.poswiata != SciezkiFali::Poswiata::brak;
    if (zPoswiata) {
        const Odwzorowanie mala = poswiata_.przygotuj(promienPoswiaty(H), W, H, dpr, szer, wys);
        // The glow is given full opacity here, so its strength does not depend on alfaMaski.
        rasteryzuj(poswiata_.bufor(), s, mala, 1, true);
        poswiata_.rozmyj();
    }
    gradient(wyglad, szer, wys);
    sklej(wyglad, zSiatka, zPoswiata);
    return obraz_;
}

// Draws the scene's shape into any coverage buffer; klatka() uses it for the mask and again for
// the glow, with a different mapping. For the wave and line styles it leaves the edge profiles
// behind in gora_ and, with the centre anchor, dol_.
void MalarzFali::rasteryzuj(Pokrycie& cel, const SciezkiFali::Scena& s, const Odwzorowanie& o,
                            double alfaMaski, bool poswiata) {
    const int kolumny = cel.szerokosc();
    const int n = s.n;
    switch (s.styl) {
    case stylfali::fala:
    case stylfali::linia: {
        const bool linia = s.styl == stylfali::linia;
        gora_.zKrzywej(s.gora.data(), n, o, kolumny);
        if (s.kotwica == 0) {
            dol_.zKrzywej(s.dol.data(), n, o, kolumny);
        }
        if (linia && poswiata) {
            // The line glows as its stroke.
            rasterfali::kreska(cel, gora_, s.grubosc, true, o, Laczenie::maks);
            if (s.kotwica == 0) {
                rasterfali::kreska(cel, dol_, s.grubosc, true, o, Laczenie::maks);
            }
            return;
        }
        // The line's fill is drawn in by half the stroke width at both ends.
        const double pol = linia ? s.grubosc / 2 : 0;
        if (s.maska) {
            const rasterfali::Profil* spod = &dol_;
            // Only the centre anchor has a second curve; otherwise the fill is closed by a
            // straight edge at s.krawedz.
            if (s.kotwica != 0) {
                krawedz_.prosta(s.krawedz, pol, s.W - pol, o, kolumny);
                spod = &krawedz_;
            }
            rasterfali::pas(cel, gora_, *spod, pol, s.W - pol, o, alfaMaski);
        }
        if (linia) {
            rasterfali::kreska(cel, gora_, s.grubosc, true, o, Laczenie::nad);
            if (s.kotwica == 0) {
                rasterfali::kreska(cel, dol_, s.grubosc, true, o, Laczenie::nad);
            }
        }
        return;
    }
    case stylfali::led: {
        QRectF komorki[2];
        auto segment = [&](int rzad, double x) {
            const int ile = geometriaslupkow::komorkiLed(s.led, s.kotwica, rzad, s.H, x, komorki);
            for (int k = 0; k < ile; ++k) {
                rasterfali::prostokat(cel, o, komorki[k], s.led.promien, alfaMaski);
            }
        };
        for (int c = 0; c < n; ++c) {
            for (int r = 0; r < s.zapalone[c]; ++r) {
                segment(r, s.led.x(c));
            }
            // Row 0 is a valid peak, so a negative number is what marks a column without one.
            if (s.szczyt[c] >= 0) {
                segment(s.szczyt[c], s.led.x(c));
            }
        }
        return;
    }
    default:
        for (int i = 0; i < n; ++i) {
            rasterfali::prostokat(cel, o, s.slupki[i].prostokat, s.slupki[i].promien, alfaMaski);
        }
        return;
    }
}

void MalarzFali::dodatki(const WygladFali& wyglad, const SciezkiFali::Scena& s,
                         const Odwzorowanie& o) {
    // The outline (wave only) and the peak caps (bars and retro only) never meet,
    // so they share one buffer drawn in one colour.
    if (wyglad.obrys && s.obrys && s.styl == stylfali::fala) {
        barwaDodatku_ = QColor::fromRgbF(1, 1, 1, 0.3f);
        // Reuses the profile left by rasteryzuj(), which is valid only for the same mapping o.
        rasterfali::kreska(dodatek_, gora_, 1, false, o, Laczenie::maks);
        if (s.kotwica == 0) {
            rasterfali::kreska(dodatek_, dol_, 1, false, o, Laczenie::maks);
            // The band's closing edges at both ends.
            rasterfali::pionowaKreska(dodatek_, 0, s.dol[0].y(), s.gora[0].y(), 1, o);
            rasterfali::pionowaKreska(dodatek_, s.W, s.dol[s.n - 1].y(), s.gora[s.n - 1].y(), 1, o);
        }
    } else if (wyglad.kapsle && s.kapsleWidac) {
        barwaDodatku_ = wyglad.barwaSzczytow;
        for (int k = 0; k < s.liczbaKapsli; ++k) {
            rasterfali::prostokat(dodatek_, o, s.kapsle[k], 0);
        }
    }
}

void MalarzFali::siatka(const SciezkiFali::Siatka& s, const Odwzorowanie& o, int szer, int wys) {
    // The grid is drawn again only after it was rebuilt or the pixels changed.
    if (s.wersja == wersjaSiatki_ && dprSiatki_ == o.skala && siatka_.szerokosc() == szer &&
        siatka_.wysokosc() == wys) {
        return;
    }
    wersjaSiatki_ = s.wersja;
    dprSiatki_ = o.skala;
    siatka_.przygotuj(szer, wys);
    QRectF komorki[2];
    for (int c = 0; c < s.n; ++c) {
        // Lit and unlit cells alike are drawn, since sklej() lays the shape over the grid. That
        // lets the grid stay the same while the levels change.
        for (int r = 0; r < s.uklad.rzedy; ++r) {
            const int ile =
                geometriaslupkow::komorkiLed(s.uklad, s.kotwica, r, s.H, s.uklad.x(c), komorki);
            for (int k = 0; k < ile; ++k) {
                rasterfali::prostokat(siatka_, o, komorki[k], s.uklad.promien);
            }
        }
    }
}

void MalarzFali::gradient(const WygladFali& wyglad, int szer, int wys) {
    const QPointF od = wyglad.od;
    const QPointF kierunek = wyglad.doPunktu - od;
    // Colours vary along one image axis only, the one the gradient leans towards, with a tie
    // counted as horizontal. The other coordinate is held at 0.5, so a gradient from (0, 0) to (1,
    // 1) runs from about a quarter to three quarters of its range.
    gradientPoziomy_ = std::abs(kierunek.x()) >= std::abs(kierunek.y());
    const int ile = gradientPoziomy_ ? szer : wys;
    // The colours change only with the looks or the size.
    if (wyglad.gradient == gradientDla_ && od == odDla_ && wyglad.doPunktu == doDla_ &&
        szer == szerDla_ && wys == wysDla_) {
        return;
    }
    gradientDla_ = wyglad.gradient;
    odDla_ = od;
    doDla_ = wyglad.doPunktu;
    szerDla_ = szer;
    wysDla_ = wys;
    // With no colours the entries stay transparent, and sklej() leaves the shape out.
    barwyGradientu_.assign(static_cast<size_t>(ile), 0);
    const qsizetype k = wyglad.gradient.size();
    if (k == 0) {
        return;
    }
    const double dlugosc2 = kierunek.x() * kierunek.x() + kierunek.y() * kierunek.y();
    for (int i = 0; i < ile; ++i) {
        // The pixel centre in the unit square, y up, projected onto the gradient's axis.
        const QPointF p =
            gradientPoziomy_ ? QPointF((i + 0.5) / szer, 0.5) : QPointF(0.5, 1 - (i + 0.5) / wys);
        const QPointF d = p - od;
        // Coinciding start and end points have no direction; the whole shape then takes the first
        // colour.
        double t = dlugosc2 > 0 ? (d.x() * kierunek.x() + d.y() * kierunek.y()) / dlugosc2 : 0;
        // With three colours, t = 0.75 becomes 1.5: halfway between colours 1 and 2. At t = 1 both
        // indices are 2, so nothing past the list is read.
        t = std::clamp(t, 0.0, 1.0) * static_cast<double>(k - 1);
        const qsizetype a = std::min(static_cast<qsizetype>(t), k - 1);
        const qsizetype b = std::min(a + 1, k - 1);
        const double f = t - static_cast<double>(a);
        const QColor& ca = wyglad.gradient[a];
        const QColor& cb = wyglad.gradient[b];
        QColor c;
        c.setRgbF(static_cast<float>(ca.redF() + (cb.redF() - ca.redF()) * f),
                  static_cast<float>(ca.greenF() + (cb.greenF() - ca.greenF()) * f),
                  static_cast<float>(ca.blueF() + (cb.blueF() - ca.blueF()) * f),
                  static_cast<float>(ca.alphaF() + (cb.alphaF() - ca.alphaF()) * f));
        // Premultiplied only after mixing, so the blend is made between the plain colours.
        barwyGradientu_[static_cast<size_t>(i)] = premnoz(c);
    }
}

void MalarzFali::sklej(const WygladFali& wyglad, bool zSiatka, bool zPoswiata) {
    const int szer = obraz_.width();
    const int wys = obraz_.height();
    QRgb tlo = 0;
    if (wyglad.tlo && wyglad.kryciaTla > 0) {
        tlo = premnoz(Qt::black, std::min(wyglad.kryciaTla, 1.0));
    }
    const QRgb bielSiatki = premnoz(Qt::white, 0.06);
    const QRgb swiatlo = premnoz(wyglad.akcent, 0.9);
    const QRgb dodatek = premnoz(barwaDodatku_);
    const bool maGradient = !barwyGradientu_.empty() && !wyglad.gradient.isEmpty();
    wierszPoswiaty_.resize(static_cast<size_t>(szer));
    // Starts as an empty range, first above last; the first row with content sets both ends.
    wierszeTresci_ = {wys, -1};

    for (int j = 0; j < wys; ++j) {
        auto* cel = reinterpret_cast<QRgb*>(obraz_.scanLine(j));
        const std::uint8_t* siatka = zSiatka ? siatka_.wiersz(j) : nullptr;
        // The glow row is expanded into wierszPoswiaty_ on demand, and a false result skips the
        // layer for this row.
        const bool poswiata = zPoswiata && poswiata_.wiersz(j, wierszPoswiaty_.data());
        const std::uint8_t* maska =
            maGradient && j >= maska_.pierwszyWiersz() && j <= maska_.ostatniWiersz()
                ? maska_.wiersz(j)
                : nullptr;
        const std::uint8_t* dod = j >= dodatek_.pierwszyWiersz() && j <= dodatek_.ostatniWiersz()
                                      ? dodatek_.wiersz(j)
                                      : nullptr;
        // A background or grid makes every row count as content, even rows that fall between grid
        // cells.
        if (tlo != 0 || siatka || poswiata || maska || dod) {
            wierszeTresci_.first = std::min(wierszeTresci_.first, j);
            wierszeTresci_.second = j;
        }
        // The layers in drawing order, one pass each over the row.
        std::fill(cel, cel + szer, tlo);
        if (siatka) {
            warstwa(cel, siatka, bielSiatki, szer);
        }
        if (poswiata) {
            warstwa(cel, wierszPoswiaty_.data(), swiatlo, szer);
        }
        if (maska) {
            // A horizontal gradient has one colour per column, a vertical one a single colour for
            // the whole row.
            if (gradientPoziomy_) {
                warstwa(cel, maska, barwyGradientu_.data(), szer);
            } else {
                warstwa(cel, maska, barwyGradientu_[static_cast<size_t>(j)], szer);
            }
        }
        if (dod) {
            warstwa(cel, dod, dodatek, szer);
        }
    }
}
