#include "Ciaglosc.h"

#include "gracz/SzumOkresowy.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr double kFs = 48000;
constexpr std::size_t kOkno = 240; // 5 ms
constexpr long kOkres = kOkresSzumu;

struct Zrodlo {
    std::vector<float> probki; // two periods, so a window never wraps
    Zrodlo() {
        for (long n = 0; n < 2 * kOkres; ++n) {
            probki.push_back(probkaSzumu(static_cast<std::uint64_t>(n), 1.0));
        }
    }
};

const Zrodlo& zrodlo() {
    static const Zrodlo z;
    return z;
}

// Normalised correlation of a window with the source at `polozenie`.
double zgodnosc(const float* okno, long polozenie) {
    const float* z = zrodlo().probki.data() + polozenie;
    double iloczyn = 0;
    double e1 = 0;
    double e2 = 0;
    for (std::size_t i = 0; i < kOkno; ++i) {
        iloczyn += static_cast<double>(okno[i]) * z[i];
        e1 += static_cast<double>(okno[i]) * okno[i];
        e2 += static_cast<double>(z[i]) * z[i];
    }
    return e1 > 0 && e2 > 0 ? iloczyn / std::sqrt(e1 * e2) : 0;
}

long modulo(long a) {
    return ((a % kOkres) + kOkres) % kOkres;
}

// A distance along the period, known only up to whole periods: the one
// nearest to none.
long najblizej(long a) {
    const long m = modulo(a);
    return m > kOkres / 2 ? m - kOkres : m;
}

// The place in the period; near the expected one first (the recording
// mostly just goes on), else everywhere.
std::optional<long> znajdz(const float* okno, std::optional<long> oczekiwane) {
    // A window half a sample off (a rate held off nominal) still gives
    // about 0.64; another place in white noise gives about 0.07.
    constexpr double kProg = 0.5;
    if (oczekiwane) {
        for (long d = -4; d <= 4; ++d) {
            const long p = modulo(*oczekiwane + d);
            if (zgodnosc(okno, p) > kProg) {
                return p;
            }
        }
    }
    long najlepsze = 0;
    double wynik = 0;
    for (long p = 0; p < kOkres; ++p) {
        const double z = zgodnosc(okno, p);
        if (z > wynik) {
            wynik = z;
            najlepsze = p;
        }
    }
    return wynik > kProg ? std::optional<long>(najlepsze) : std::nullopt;
}

} // namespace

Ciaglosc ciagloscSzumu(const std::vector<float>& nagranie) {
    Ciaglosc c;
    std::size_t biezaca = 0;
    std::size_t najdluzsza = 0;
    for (std::size_t i = 0; i < nagranie.size(); ++i) {
        biezaca = std::fabs(nagranie[i]) < 1e-4f ? biezaca + 1 : 0;
        if (biezaca > najdluzsza) {
            najdluzsza = biezaca;
            c.gdzieCisza = static_cast<double>(i + 1) / kFs;
        }
    }
    c.najdluzszaCisza = static_cast<double>(najdluzsza) / kFs;

    std::vector<double> moce;
    for (std::size_t od = 0; od + kOkno <= nagranie.size(); od += kOkno) {
        double m = 0;
        for (std::size_t i = 0; i < kOkno; ++i) {
            m += static_cast<double>(nagranie[od + i]) * nagranie[od + i];
        }
        moce.push_back(m);
    }
    if (!moce.empty()) {
        std::vector<double> posortowane = moce;
        std::nth_element(posortowane.begin(), posortowane.begin() + posortowane.size() / 2,
                         posortowane.end());
        const double zwykla = posortowane[posortowane.size() / 2];
        for (const double m : moce) {
            c.podwojone += m > 1.5 * zwykla ? static_cast<double>(kOkno) / kFs : 0;
        }
    }

    std::size_t zgodneProbki = 0;   // recorded across the steps without a break
    std::optional<long> poprzednie; // place of the last located window
    std::size_t gdziePoprzednie = 0;
    std::size_t ciszaOd = 0;    // silent samples since it
    std::size_t niejasneOd = 0; // unmatched, not silent, samples since it
    for (std::size_t od = 0; od + kOkno <= nagranie.size(); od += kOkno) {
        const float* okno = nagranie.data() + od;
        std::size_t cicho = 0;
        for (std::size_t i = 0; i < kOkno; ++i) {
            cicho += std::fabs(okno[i]) < 1e-4f ? 1 : 0;
        }
        std::optional<long> oczekiwane;
        if (poprzednie) {
            oczekiwane = modulo(*poprzednie + static_cast<long>(od - gdziePoprzednie));
        }
        const auto p = cicho > kOkno / 2 ? std::nullopt : znajdz(okno, oczekiwane);
        if (!p) {
            (cicho > kOkno / 2 ? ciszaOd : niejasneOd) += kOkno;
            continue;
        }
        ++c.okna;
        if (oczekiwane) {
            // How far the source moved on, against how far the recording did.
            const long skok = najblizej(*p - *oczekiwane);
            if (std::labs(skok) > 4 || ciszaOd > 0 || niejasneOd > 0) {
                Przerwa b;
                b.gdzie = static_cast<double>(gdziePoprzednie + kOkno) / kFs;
                // Silence within the break counted to the sample.
                std::size_t zera = 0;
                std::size_t run = 0;
                for (std::size_t i = gdziePoprzednie; i < od + kOkno; ++i) {
                    run = std::fabs(nagranie[i]) < 1e-4f ? run + 1 : 0;
                    zera = std::max(zera, run);
                }
                b.cisza = static_cast<double>(zera) / kFs;
                // Of the skips a whole period apart, the one nearest to none:
                // a source that paused goes on where it stopped. (Taken from
                // the source's move alone, a silence longer than half the
                // period read as a period skipped.)
                b.pominiete = static_cast<double>(najblizej(skok + static_cast<long>(zera))) / kFs;
                b.niejasne = static_cast<double>(niejasneOd) / kFs;
                c.przerwy.push_back(b);
            } else {
                c.wyprzedzenie += static_cast<double>(skok);
                zgodneProbki += od - gdziePoprzednie;
            }
        }
        poprzednie = p;
        gdziePoprzednie = od;
        ciszaOd = 0;
        niejasneOd = 0;
    }
    c.probkiBezPrzerw = static_cast<double>(zgodneProbki);
    return c;
}

double Ciaglosc::tempoPpm() const {
    return probkiBezPrzerw > 0 ? wyprzedzenie / probkiBezPrzerw * 1e6 : 0;
}
