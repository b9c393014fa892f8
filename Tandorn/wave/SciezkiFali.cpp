/*
 * Lays out one frame of the wave view in points and offers the same layout as painter paths. A
 * successful zbuduj replaces the scene s_ and lets one style method fill its points, bars or
 * cells; the path getters then build the paths on first use and keep them until the next scene.
 * The unlit LED grid lives apart in siatka_, with its own version number, because it changes far
 * less often than the levels. The getters return references to cached members, whose contents
 * change when they are rebuilt.
 */
#include "Tandorn/wave/SciezkiFali.h"

#include "Tandorn/wave/Krzywa.h"

#include <algorithm>

using namespace geometriaslupkow;

namespace {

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

// The closed band between the upper points and the lower ones taken backwards.
void pasMiedzy(QPainterPath& p, const QPointF* gora, const QPointF* dol, int n) {
    // The lower points run backwards so the outline goes round the band once: upper 1, 2, 3, then
    // lower 3, 2, 1. In the same order, the joining sides would cross. The fixed array needs n to
    // be at most maksPasm, which zbuduj ensures.
    krzywa(p, gora, n, true);
    std::array<QPointF, stylfali::maksPasm> wstecz;
    std::reverse_copy(dol, dol + n, wstecz.begin());
    krzywa(p, wstecz.data(), n, false);
    p.closeSubpath();
}

// The curve closed along the anchor edge between x0 and x1.
void doKrawedzi(QPainterPath& p, const QPointF* punkty, int n, double x0, double x1, double b) {
    krzywa(p, punkty, n, true);
    p.lineTo(x1, b);
    p.lineTo(x0, b);
    p.closeSubpath();
}

} // namespace

bool SciezkiFali::zbuduj(const pasmafali::StanPasm& pasma, int n, int styl,
                         const TDOpcjeFali& opcje, double W, double H, bool& siatkaNieaktualna) {
    // On failure the previous scene, its paths and the caller's grid flag all stay as they were.
    if (W < 4 || H < 4 || n <= 0) {
        return false;
    }
    // Starting from a fresh scene also resets the cap count, which slupki adds to.
    s_ = Scena{};
    s_.styl = styl;
    s_.n = std::min(n, stylfali::maksPasm);
    s_.kotwica = opcje.kotwica();
    s_.W = W;
    s_.H = H;
    s_.krawedz = s_.kotwica == 1 ? 0 : H;
    s_.maska = true;
    s_.poswiata = opcje.poswiata != 0 ? Poswiata::ksztalt : Poswiata::brak;
    sciezkiAktualne_ = false;
    switch (styl) {
    case stylfali::slupki:
    case stylfali::retro:
        slupki(pasma, opcje);
        break;
    case stylfali::linia:
        linia(pasma, opcje);
        break;
    case stylfali::led:
        led(pasma, opcje, siatkaNieaktualna);
        // Cleared only here, so a grid change flagged while another style is shown waits until LED
        // is drawn.
        siatkaNieaktualna = false;
        break;
    default:
        // An unknown style is recorded as fala, since the default branch of zbudujSciezki draws
        // bars and would not match these points.
        s_.styl = stylfali::fala;
        fala(pasma, opcje);
        break;
    }
    return true;
}

void SciezkiFali::fala(const pasmafali::StanPasm& pasma, const TDOpcjeFali& opcje) {
    const int n = s_.n;
    const double W = s_.W, H = s_.H;
    pasmafali::wygladzPrzestrzennie(pasma.v.data(), n, wygladzone_.data());
    for (int j = 0; j < n; ++j) {
        const double x = n > 1 ? j * W / (n - 1) : 0;
        // The half-point minimum keeps a thin strip visible in silence. With H = 100 and a level
        // of 0.4 the height is 40, so a centred band runs from 30 to 70, while an edge-anchored
        // one reaches 40 from its edge.
        const double h = std::max(wygladzone_[j] * H, 0.5);
        if (s_.kotwica == 0) {
            s_.gora[j] = QPointF(x, H / 2 + h / 2);
            s_.dol[j] = QPointF(x, H / 2 - h / 2);
        } else {
            s_.gora[j] = QPointF(x, s_.kotwica == 1 ? h : H - h);
        }
    }
    s_.obrys = opcje.obrys != 0;
    // At the centre the outline strokes the closed band; at an edge only the top edge.
    s_.obrysMaska = s_.kotwica == 0;
}

void SciezkiFali::linia(const pasmafali::StanPasm& pasma, const TDOpcjeFali& opcje) {
    const int n = s_.n;
    const double W = s_.W, H = s_.H;
    pasmafali::wygladzPrzestrzennie(pasma.v.data(), n, wygladzone_.data());
    s_.grubosc = szerokoscLinii(opcje);
    const double pol = s_.grubosc / 2;
    for (int j = 0; j < n; ++j) {
        // Points are inset by half the stroke so its sides stay in view: for W = 100, a 4-point
        // stroke and three bands, x is 2, 50 and 98.
        const double x = (n > 1 ? j * (W - s_.grubosc) / (n - 1) : 0) + pol;
        const double h = wygladzone_[j] * H;
        if (s_.kotwica == 0) {
            const double u = std::min(h / 2, H / 2 - pol);
            s_.gora[j] = QPointF(x, H / 2 + u);
            s_.dol[j] = QPointF(x, H / 2 - u);
        } else {
            // The same inset applies vertically: with H = 40 and a half stroke of 2, silence lies
            // 2 points from the edge and full level stops at 38.
            const double y = std::min(std::max(h, pol), H - pol);
            s_.gora[j] = QPointF(x, s_.kotwica == 2 ? H - y : y);
        }
    }
    // For a line the mask is just the optional fill, so this overrides the true set by zbuduj, and
    // the glow moves from the shape to the line.
    s_.maska = opcje.wypelnienie != 0;
    s_.linia = true;
    if (s_.poswiata != Poswiata::brak) {
        s_.poswiata = Poswiata::linia;
    }
}

void SciezkiFali::slupki(const pasmafali::StanPasm& pasma, const TDOpcjeFali& opcje) {
    const bool retro = s_.styl == stylfali::retro;
    const UkladSlupkow u = ukladSlupkow(retro, s_.n, s_.W, opcje.przerwa);
    const bool szczyty = opcje.szczyty != 0;
    for (int i = 0; i < s_.n; ++i) {
        s_.slupki[i] = slupek(u, i, pasma.v[i], s_.H, s_.kotwica, retro, opcje.zaokraglenie);
        if (szczyty) {
            // Caps are packed one after another: each call writes from the first free slot, and
            // the returned count moves that slot on.
            s_.liczbaKapsli += geometriaslupkow::kapsle(u, i, pasma.szczytW[i], s_.H, s_.kotwica,
                                                        &s_.kapsle[s_.liczbaKapsli]);
        }
    }
    s_.kapsleWidac = szczyty;
}

void SciezkiFali::led(const pasmafali::StanPasm& pasma, const TDOpcjeFali& opcje, bool siatka) {
    s_.led = ukladLed(s_.n, s_.W, s_.H, opcje);
    // The lit cells follow the new layout each frame, while the grid keeps a copy that is renewed
    // on request. Raising wersja is what makes siatka() rebuild its path.
    if (siatka) {
        siatka_.jest = true;
        siatka_.uklad = s_.led;
        siatka_.n = s_.n;
        siatka_.kotwica = s_.kotwica;
        siatka_.W = s_.W;
        siatka_.H = s_.H;
        ++siatka_.wersja;
    }
    const bool szczyty = opcje.szczyty != 0;
    const int rzedy = s_.led.rzedy;
    for (int c = 0; c < s_.n; ++c) {
        const int zapalone = zapaloneLed(pasma.v[c], rzedy);
        s_.zapalone[c] = zapalone > 0 ? std::max(std::min(rzedy, zapalone), 1) : 0;
        s_.szczyt[c] = -1;
        if (szczyty) {
            const int p = szczytLed(pasma.szczytW[c], rzedy);
            // Both values count rows from the anchor, so the peak's index is one less. With 5 lit
            // and a peak of 8, row 7 is shown; a peak of 5 is already among the lit rows and stays
            // -1.
            if (p > zapalone) {
                s_.szczyt[c] = p - 1;
            }
        }
    }
}

void SciezkiFali::segmentLed(QPainterPath& p, const UkladLed& u, int kotwica, int rzad, double H,
                             double x) {
    QRectF komorki[2];
    // One row can yield up to two cells, hence the array of two and the returned count.
    const int ile = komorkiLed(u, kotwica, rzad, H, x, komorki);
    for (int k = 0; k < ile; ++k) {
        dodajProstokat(p, komorki[k], u.promien);
    }
}

// Although const, this fills cached members, so that a frame drawn without paths never pays for
// them. All four are cleared first, because a style fills only some of them.
void SciezkiFali::zbudujSciezki() const {
    if (sciezkiAktualne_) {
        return;
    }
    sciezkiAktualne_ = true;
    for (QPainterPath* p : {&maska_, &linia_, &obrys_, &kapsle_}) {
        p->clear();
        // Overlapping pieces fill as one (non-zero winding), like a shape layer.
        p->setFillRule(Qt::WindingFill);
    }
    const Scena& s = s_;
    const int n = s.n;
    switch (s.styl) {
    case stylfali::fala:
        if (s.kotwica == 0) {
            pasMiedzy(maska_, s.gora.data(), s.dol.data(), n);
        } else {
            // The fill closes along the anchor edge, but the outline is kept as an open curve;
            // stroking the mask would also draw the sides and the base.
            doKrawedzi(maska_, s.gora.data(), n, 0, s.W, s.krawedz);
            krzywa(obrys_, s.gora.data(), n, true);
        }
        break;
    case stylfali::linia:
        krzywa(linia_, s.gora.data(), n, true);
        if (s.kotwica == 0) {
            krzywa(linia_, s.dol.data(), n, true);
        }
        if (s.maska) {
            const double pol = s.grubosc / 2;
            if (s.kotwica == 0) {
                pasMiedzy(maska_, s.gora.data(), s.dol.data(), n);
            } else {
                // The fill's sides stand at pol and W - pol, the x of the first and last points,
                // so they drop straight to the edge.
                doKrawedzi(maska_, s.gora.data(), n, pol, s.W - pol, s.krawedz);
            }
        }
        break;
    case stylfali::led:
        for (int c = 0; c < n; ++c) {
            for (int r = 0; r < s.zapalone[c]; ++r) {
                segmentLed(maska_, s.led, s.kotwica, r, s.H, s.led.x(c));
            }
            if (s.szczyt[c] >= 0) {
                segmentLed(maska_, s.led, s.kotwica, s.szczyt[c], s.H, s.led.x(c));
            }
        }
        break;
    // Bars and retro share this branch. Caps go into a path of their own so they can be painted
    // apart from the bars.
    default:
        for (int i = 0; i < n; ++i) {
            dodajProstokat(maska_, s.slupki[i].prostokat, s.slupki[i].promien);
        }
        for (int k = 0; k < s.liczbaKapsli; ++k) {
            kapsle_.addRect(s.kapsle[k]);
        }
        break;
    }
}

const QPainterPath& SciezkiFali::maska() const {
    zbudujSciezki();
    return maska_;
}

const QPainterPath& SciezkiFali::linia() const {
    zbudujSciezki();
    return linia_;
}

const QPainterPath& SciezkiFali::obrys() const {
    zbudujSciezki();
    // In the centred wave obrys_ stays empty and the closed band itself serves as the outline.
    return s_.obrysMaska ? maska_ : obrys_;
}

const QPainterPath& SciezkiFali::kapsle() const {
    zbudujSciezki();
    return kapsle_;
}

const QPainterPath& SciezkiFali::siatka() const {
    // Compared by version rather than by sciezkiAktualne_, so new levels alone do not rebuild the
    // cells of the whole grid.
    if (wersjaSciezkiSiatki_ != siatka_.wersja) {
        wersjaSciezkiSiatki_ = siatka_.wersja;
        siatkaSciezka_.clear();
        siatkaSciezka_.setFillRule(Qt::WindingFill);
        if (siatka_.jest) {
            for (int c = 0; c < siatka_.n; ++c) {
                for (int r = 0; r < siatka_.uklad.rzedy; ++r) {
                    segmentLed(siatkaSciezka_, siatka_.uklad, siatka_.kotwica, r, siatka_.H,
                               siatka_.uklad.x(c));
                }
            }
        }
    }
    return siatkaSciezka_;
}
