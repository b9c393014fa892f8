#include "Tandorn/widget/Uklad.h"

#include "Tandorn/widget/UkladTrybow.h"

namespace widzet {

namespace {

// Height limits of the mode choice; a player without a wave needs less height for each mode.
struct Progi {
    double mini;     // below: mini
    double pionowy;  // from here, when also taller than 1.05 x the width: pionowy
    double standard; // below: standard
    double duzy;     // below: duzy
};

constexpr Progi progiZFala{150, 460, 250, 400};
constexpr Progi progiBezFali{100, 400, 200, 340};

// Width limits shared by both: narrower than this is standard, from the other on pelny.
constexpr double szerokoscDuzego = 480;
constexpr double szerokoscPelnego = 700;

constexpr double minimalnaWysokoscFali = 16;

} // namespace

TrybUkladu Uklad::trybDla(double szerokosc, double wysokosc, bool bezFali) {
    const Progi& p = bezFali ? progiBezFali : progiZFala;
    if (wysokosc < p.mini) {
        return TrybUkladu::mini;
    }
    // Strictly taller: a height of exactly 1.05 x the width is not portrait.
    if (wysokosc >= p.pionowy && wysokosc > 1.05 * szerokosc) {
        return TrybUkladu::pionowy;
    }
    if (wysokosc < p.standard || szerokosc < szerokoscDuzego) {
        return TrybUkladu::standard;
    }
    if (wysokosc < p.duzy) {
        return TrybUkladu::duzy;
    }
    return szerokosc >= szerokoscPelnego ? TrybUkladu::pelny : TrybUkladu::duzy;
}

Uklad::Uklad(double szerokosc, double wysokosc, bool bezFali, bool samaFala)
    : W(szerokosc), H(wysokosc) {
    tryb = samaFala ? TrybUkladu::samaFala : trybDla(W, H, bezFali);
    przyciski.reserve(wszystkiePrzyciski.size());
    // The toolbar comes first so that przyciski lists it before the transport buttons.
    const double L = uklad::pasekNarzedzi(*this);
    QRectF f;
    switch (tryb) {
    case TrybUkladu::samaFala:
        f = uklad::samaFala(*this);
        break;
    case TrybUkladu::mini:
        f = uklad::mini(*this, L);
        break;
    case TrybUkladu::standard:
        f = uklad::standard(*this, L);
        break;
    case TrybUkladu::duzy:
        f = uklad::duzy(*this, bezFali);
        break;
    case TrybUkladu::pelny:
        f = uklad::pelny(*this);
        break;
    case TrybUkladu::pionowy:
        f = uklad::pionowy(*this, bezFali);
        break;
    }
    if (tryb == TrybUkladu::samaFala || !bezFali) {
        fala = QRectF(f.x(), f.y(), uklad::nieujemna(f.width()),
                      std::max(minimalnaWysokoscFali, uklad::nieujemna(f.height())));
    }
}

} // namespace widzet
