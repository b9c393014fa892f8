#pragma once

#include "Tandorn/engine/RdzenSilnika.h"
#include "Tandorn/engine/SilnikFali.h"
#include "tests/engine/SymulowanySprzet.h"
#include "tests/support/ZegarTestowy.h"

#include <cmath>
#include <numbers>
#include <vector>

// Shared pieces of the engine tests: signals, scripted blocks and an engine
// on the simulated hardware with a standing test clock.
namespace pomoc {

using Bufor = SymulowanySprzet::Bufor;
using Blok = SymulowanySprzet::Blok;

inline std::vector<float> sinus(int klatki, double hz, double amplituda, double fs = 48000,
                                std::uint64_t od = 0) {
    std::vector<float> v(static_cast<std::size_t>(klatki));
    for (int i = 0; i < klatki; ++i) {
        v[static_cast<std::size_t>(i)] = static_cast<float>(
            amplituda * std::sin(2 * std::numbers::pi * hz * static_cast<double>(od + i) / fs));
    }
    return v;
}

// Interleaves channels of equal length.
inline std::vector<float> przeplot(const std::vector<std::vector<float>>& kanaly) {
    std::vector<float> v;
    for (std::size_t i = 0; i < kanaly.front().size(); ++i) {
        for (const auto& k : kanaly) {
            v.push_back(k[i]);
        }
    }
    return v;
}

inline std::vector<float> rampa(int klatki, float start, float krok) {
    std::vector<float> v(static_cast<std::size_t>(klatki));
    for (int i = 0; i < klatki; ++i) {
        v[static_cast<std::size_t>(i)] = start + krok * static_cast<float>(i);
    }
    return v;
}

inline Bufor bufor(std::uint32_t kanaly, std::vector<float> dane) {
    Bufor b;
    b.kanaly = kanaly;
    b.dane = std::move(dane);
    return b;
}

// An output buffer of a shape only.
inline Bufor ksztalt(std::uint32_t kanaly, std::uint32_t klatki, bool bezDanych = false) {
    Bufor b;
    b.kanaly = kanaly;
    b.bajty = kanaly * klatki * 4;
    b.bezDanych = bezDanych;
    return b;
}

inline platforma::ZnacznikCzasu
znacznik(double sekundy, std::uint32_t flagi = platforma::ZnacznikCzasu::flagaCzasHosta) {
    platforma::ZnacznikCzasu z;
    z.czasHosta = static_cast<std::uint64_t>(std::llround(sekundy * 1e9));
    z.flagi = flagi;
    return z;
}

inline Blok blokStereo(const std::vector<float>& l, const std::vector<float>& p) {
    Blok b;
    b.wejscie.push_back(bufor(2, przeplot({l, p})));
    return b;
}

// An engine on the simulated hardware; the test clock stands at 1000 s.
struct SilnikNaSymulacji {
    ZegarTestowy zegar;
    SymulowanySprzet sprzet;
    TDSilnik silnik{&sprzet, zegar};

    SilnikNaSymulacji() {
        silnik.ustawPlanowanie([this](double s, std::function<void()> praca) {
            zaplanowane.push_back({s, std::move(praca)});
        });
    }
    silnik::Rdzen& rdzen() { return silnik.rdzen(); }
    silnik::Pierscien& pierscien() { return silnik.rdzen().pierscien; }

    // Starts in equalizer mode with one player process.
    void uruchomKorektor() {
        sprzet.procesy[7] = QStringLiteral("com.spotify.client");
        silnik.setKorektor(true);
        silnik.uruchom();
    }

    std::vector<std::pair<double, std::function<void()>>> zaplanowane;
};

} // namespace pomoc
