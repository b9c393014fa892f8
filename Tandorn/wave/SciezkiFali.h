#pragma once

#include "Tandorn/wave/GeometriaSlupkow.h"
#include "Tandorn/wave/PasmaFali.h"
#include "Tandorn/wave/TDOpcjeFali.h"

#include <QPainterPath>

#include <array>

// The shapes of one frame of the wave view in y-up points. Every frame they
// are rebuilt into fixed arrays (points, bar rectangles, lit LED rows), which
// is all the painter reads; the same shapes are available as paths, built
// only when asked for. The LED grid is rebuilt only when it is stale.
class SciezkiFali {
public:
    enum class Poswiata { brak, ksztalt, linia };

    // What the frame holds.
    struct Scena {
        int styl = 0;
        int n = 0;
        int kotwica = 0;
        double W = 0, H = 0;
        // wave and line: the curve's points (upper and lower at the centre anchor)
        std::array<QPointF, stylfali::maksPasm> gora{}, dol{};
        double krawedz = 0; // the anchor edge's y that closes the shape
        double grubosc = 2; // line width
        // bars and retro
        std::array<geometriaslupkow::Slupek, stylfali::maksPasm> slupki{};
        std::array<QRectF, 2 * stylfali::maksPasm> kapsle{};
        int liczbaKapsli = 0;
        // led: lit rows per column and the row of a peak segment (-1 none)
        geometriaslupkow::UkladLed led;
        std::array<int, stylfali::maksPasm> zapalone{}, szczyt{};
        // what is shown
        bool maska = false, linia = false, obrys = false, obrysMaska = false, kapsleWidac = false;
        Poswiata poswiata = Poswiata::brak;
    };

    // The LED grid as last rebuilt; `wersja` changes with every rebuild.
    struct Siatka {
        bool jest = false;
        geometriaslupkow::UkladLed uklad;
        int n = 0;
        int kotwica = 0;
        double W = 0, H = 0;
        unsigned wersja = 0;
    };

    // Rebuilds the shapes of `styl` from the smoothed bands. Returns false, changing
    // nothing, when the size is below 4 points either way. Rebuilds the grid (and
    // clears `siatkaNieaktualna`) when it is stale in the led style.
    bool zbuduj(const pasmafali::StanPasm& pasma, int n, int styl, const TDOpcjeFali& opcje,
                double W, double H, bool& siatkaNieaktualna);

    const Scena& scena() const { return s_; }
    const Siatka& siatkaLed() const { return siatka_; }

    // The same shapes as paths (built on demand).
    const QPainterPath& maska() const;
    bool maMaske() const { return s_.maska; }
    const QPainterPath& linia() const;
    bool maLinie() const { return s_.linia; }
    double gruboscLinii() const { return s_.grubosc; }
    const QPainterPath& obrys() const;
    bool maObrys() const { return s_.obrys; }
    const QPainterPath& kapsle() const;
    bool maKapsle() const { return s_.kapsleWidac; }
    const QPainterPath& siatka() const;
    Poswiata poswiata() const { return s_.poswiata; }

    // Appends the cells of LED row `rzad` in column `c` (two at the centre anchor).
    static void segmentLed(QPainterPath& p, const geometriaslupkow::UkladLed& u, int kotwica,
                           int rzad, double H, double x);

private:
    void fala(const pasmafali::StanPasm& pasma, const TDOpcjeFali& opcje);
    void linia(const pasmafali::StanPasm& pasma, const TDOpcjeFali& opcje);
    void slupki(const pasmafali::StanPasm& pasma, const TDOpcjeFali& opcje);
    void led(const pasmafali::StanPasm& pasma, const TDOpcjeFali& opcje, bool siatka);
    void zbudujSciezki() const;

    Scena s_;
    Siatka siatka_;
    std::array<double, stylfali::maksPasm> wygladzone_{};

    // Paths derived from the scene on demand.
    mutable QPainterPath maska_, linia_, obrys_, kapsle_, siatkaSciezka_;
    mutable bool sciezkiAktualne_ = false;
    mutable unsigned wersjaSciezkiSiatki_ = ~0u;
};
