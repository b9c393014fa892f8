/*
 * Measures what a sink plays: the level of a tone, the longest silence, where a process's streams
 * go and when sounds begin, with an optional load on the processor. The recorder's callback mixes
 * each block to mono and appends it to two buffers under one mutex. Reading empties the first,
 * while the second keeps the whole recording so that onsets can be dated from block capture times.
 * Recording has to be started with uruchom before nagraj can gather samples.
 */
#include "Pomiary.h"

#include "Tandorn/platform/pulse/ZapytaniaPulse.h"

#include <algorithm>
#include <cmath>

namespace {

double amplitudaOkna(const float* probki, std::size_t ile, double hz, double fs) {
    const double w = 2 * M_PI * hz / fs;
    double re = 0;
    double im = 0;
    for (std::size_t i = 0; i < ile; ++i) {
        re += probki[i] * std::cos(w * static_cast<double>(i));
        im -= probki[i] * std::sin(w * static_cast<double>(i));
    }
    // A sine of amplitude a correlates to about a * ile / 2 over whole periods, whatever its
    // phase, hence the factor 2 / ile.
    return 2 * std::hypot(re, im) / static_cast<double>(ile);
}

} // namespace

double amplitudaTonu(const std::vector<float>& probki, double hz, double fs) {
    if (probki.empty()) {
        return 0;
    }
    // The median over 50 ms windows: a single dropped or repeated block on a
    // loaded machine breaks the tone's phase, which would halve a measurement
    // over the whole recording although the level is right.
    const auto okno = static_cast<std::size_t>(fs / 20);
    // At 48000 Hz a window is 2400 samples, so fewer than 7200 are measured as one piece.
    if (probki.size() < 3 * okno) {
        return amplitudaOkna(probki.data(), probki.size(), hz, fs);
    }
    std::vector<double> amplitudy;
    // Only full windows count: 8000 samples give three, and the last 800 are left out.
    for (std::size_t od = 0; od + okno <= probki.size(); od += okno) {
        amplitudy.push_back(amplitudaOkna(probki.data() + od, okno, hz, fs));
    }
    std::nth_element(amplitudy.begin(), amplitudy.begin() + amplitudy.size() / 2, amplitudy.end());
    return amplitudy[amplitudy.size() / 2];
}

double mediana(std::vector<double> v) {
    if (v.empty()) {
        return 0;
    }
    std::sort(v.begin(), v.end());
    // For an even count this is the upper of the two middle values: the third of four.
    return v[v.size() / 2];
}

double najdluzszaCisza(const std::vector<float>& probki, double fs) {
    std::size_t najdluzsza = 0;
    std::size_t biezaca = 0;
    for (const float v : probki) {
        biezaca = std::fabs(v) < 1e-4f ? biezaca + 1 : 0;
        najdluzsza = std::max(najdluzsza, biezaca);
    }
    return static_cast<double>(najdluzsza) / fs;
}

bool wszystkieNa(platforma::pulse::PetlaPulse& petla, qint64 pid, const QString& nazwa,
                 std::size_t ile) {
    const auto w = platforma::pulse::wejscia(petla);
    const auto o = platforma::pulse::odbiorniki(petla);
    // A failed query gives the same false as a stream on another sink.
    if (!w || !o) {
        return false;
    }
    std::size_t znalezione = 0;
    for (const auto& s : *w) {
        if (s.pid != pid) {
            continue;
        }
        ++znalezione;
        for (const auto& k : *o) {
            if (k.indeks == s.odbiornik && k.nazwa != nazwa) {
                return false;
            }
        }
    }
    return znalezione == ile;
}

Nagrywarka::Nagrywarka() = default;

Nagrywarka::~Nagrywarka() {
    przechwyt_.zatrzymaj();
}

bool Nagrywarka::uruchom(const QString& zrodlo) {
    if (petla_.polacz() != 0) {
        return false;
    }
    // The 48000 here is also assumed by nagraj and poczatki when they turn samples into seconds.
    return przechwyt_.uruchom(zrodlo, 48000, QString(), &Nagrywarka::naBlok, this) == 0;
}

void Nagrywarka::naBlok(void* dane, const platforma::pulse::Blok& blok) {
    auto* n = static_cast<Nagrywarka*>(dane);
    std::lock_guard lock(n->m_);
    // Zero means no block has come yet, so the first one sets no gap.
    if (n->ostatniBlok_ > 0) {
        n->najdluzszaPrzerwa_ = std::max(n->najdluzszaPrzerwa_, blok.teraz - n->ostatniBlok_);
    }
    n->ostatniBlok_ = blok.teraz;
    // Taken before the append, the size is the index of this block's first sample.
    n->czasy_.emplace_back(n->wszystkie_.size(), blok.czasWejscia);
    for (std::size_t i = 0; i < blok.klatki; ++i) {
        n->probki_.push_back(0.5f * (blok.wejscie[2 * i] + blok.wejscie[2 * i + 1]));
        n->wszystkie_.push_back(n->probki_.back());
    }
}

std::vector<float> Nagrywarka::zabierz() {
    std::lock_guard lock(m_);
    return std::exchange(probki_, {});
}

double Nagrywarka::najdluzszaPrzerwa() {
    std::lock_guard lock(m_);
    return std::exchange(najdluzszaPrzerwa_, 0.0);
}

std::vector<double> Nagrywarka::poczatki(float prog) {
    std::lock_guard lock(m_);
    std::vector<double> wynik;
    std::size_t cisza = 0;
    std::size_t blok = 0;
    for (std::size_t i = 0; i < wszystkie_.size(); ++i) {
        // With blocks starting at samples 0 and 480, sample 500 belongs to the second, 20 / 48000
        // s after its capture time.
        while (blok + 1 < czasy_.size() && czasy_[blok + 1].first <= i) {
            ++blok;
        }
        if (std::fabs(wszystkie_[i]) >= prog) {
            // Sound present from the very start is no onset, nor are the brief dips at a wave's
            // zero crossings.
            if (cisza >= 4800) {
                wynik.push_back(czasy_[blok].second +
                                static_cast<double>(i - czasy_[blok].first) / 48000.0);
            }
            cisza = 0;
        } else {
            ++cisza;
        }
    }
    return wynik;
}

std::vector<float> Nagrywarka::nagraj(double sekundy) {
    zabierz();
    const auto potrzeba = static_cast<std::size_t>(sekundy * 48000);
    std::vector<float> wynik;
    // On timeout, 6 s for a 2 s request, the result is simply shorter; whole blocks can also make
    // it longer.
    static_cast<void>(QTest::qWaitFor(
        [&] {
            auto nowe = zabierz();
            wynik.insert(wynik.end(), nowe.begin(), nowe.end());
            return wynik.size() >= potrzeba;
        },
        static_cast<int>(sekundy * 1000) + 4000));
    return wynik;
}

Obciazenie::Obciazenie() {
    // The core count may be reported as 0 when unknown.
    const unsigned rdzenie = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < rdzenie; ++i) {
        watki_.emplace_back([this] {
            // Volatile keeps the compiler from dropping the arithmetic.
            volatile double x = 1;
            while (!dosc_.load(std::memory_order_relaxed)) {
                x = x * 1.0000001 + 1e-9;
            }
        });
    }
}

Obciazenie::~Obciazenie() {
    // Set before joining, since the threads spin until they see it.
    dosc_.store(true);
    for (auto& w : watki_) {
        w.join();
    }
}
