#pragma once

#include "Tandorn/wave/PasmaFali.h"
#include "Tandorn/wave/TDOpcjeFali.h"

#include <QPainterPath>

// The paths of one frame of the wave view in y-up points, rebuilt every frame
// into the same path objects (their storage is reused); the LED grid only when
// it is stale. What each path shows is the painter's business.
class SciezkiFali {
public:
    enum class Poswiata { brak, ksztalt, linia };

    SciezkiFali();

    // Rebuilds the paths of `styl` from the smoothed bands. Returns false, changing
    // nothing, when the size is below 4 points either way. Rebuilds the grid (and
    // clears `siatkaNieaktualna`) when it is stale.
    bool zbuduj(const pasmafali::StanPasm& pasma, int n, int styl, const TDOpcjeFali& opcje,
                double W, double H, bool& siatkaNieaktualna);

    // The gradient's mask: the filled shape (none in the line style without fill).
    const QPainterPath& maska() const { return maska_; }
    bool maMaske() const { return maMaske_; }
    // The stroked line of the line style and its width.
    const QPainterPath& linia() const { return linia_; }
    bool maLinie() const { return maLinie_; }
    double gruboscLinii() const { return grubosc_; }
    // The outline: its own open path, or the mask shape when `obrysZMaski`.
    const QPainterPath& obrys() const { return obrysMaska_ ? maska_ : obrys_; }
    bool maObrys() const { return maObrys_; }
    const QPainterPath& kapsle() const { return kapsle_; }
    bool maKapsle() const { return maKapsle_; }
    const QPainterPath& siatka() const { return siatka_; }
    // What glows: the shape, the stroked line, or nothing.
    Poswiata poswiata() const { return poswiata_; }

private:
    void fala(const pasmafali::StanPasm& pasma, int n, const TDOpcjeFali& opcje, double W,
              double H);
    void linia(const pasmafali::StanPasm& pasma, int n, const TDOpcjeFali& opcje, double W,
               double H);
    void slupki(const pasmafali::StanPasm& pasma, int n, bool retro, const TDOpcjeFali& opcje,
                double W, double H);
    void led(const pasmafali::StanPasm& pasma, int n, const TDOpcjeFali& opcje, double W, double H,
             bool siatka);

    QPainterPath maska_, linia_, obrys_, kapsle_, siatka_;
    bool maMaske_ = false, maLinie_ = false, maObrys_ = false, obrysMaska_ = false;
    bool maKapsle_ = false;
    double grubosc_ = 2;
    Poswiata poswiata_ = Poswiata::brak;
    // Fixed working arrays: nothing here grows with time.
    std::array<double, stylfali::maksPasm> s_{};
    std::array<QPointF, stylfali::maksPasm> gora_{};
    std::array<QPointF, stylfali::maksPasm> dol_{};
};
