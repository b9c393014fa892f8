// A stand-in music player for the sound tests: plays a sine into the default
// sink under a given application name until killed. Each line "+" on standard
// input opens one more stream of the same process (players open new streams
// over time). Arguments: <application name> <frequency Hz> <amplitude>.
// Frequency 0: clicks instead of a tone, 10 ms of a 1 kHz sine every 0.5 s;
// frequency -1: periodic noise (SzumOkresowy.h).
#include "SzumOkresowy.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kRate = 48000;

void graj(const char* nazwa, double czestotliwosc, double amplituda, int numer) {
    const pa_sample_spec spec{PA_SAMPLE_FLOAT32NE, kRate, 2};
    pa_buffer_attr bufor{};
    bufor.maxlength = UINT32_MAX;
    bufor.tlength = 4096 * 8;
    bufor.prebuf = UINT32_MAX;
    bufor.minreq = UINT32_MAX;
    bufor.fragsize = UINT32_MAX;
    int blad = 0;
    const std::string strumien = "sine " + std::to_string(numer);
    pa_simple* s = pa_simple_new(nullptr, nazwa, PA_STREAM_PLAYBACK, nullptr, strumien.c_str(),
                                 &spec, nullptr, &bufor, &blad);
    if (!s) {
        std::fprintf(stderr, "gracz: %s\n", pa_strerror(blad));
        std::exit(2);
    }
    std::printf("stream %d\n", numer);
    std::fflush(stdout);
    std::vector<float> blok(2 * 480);
    uint64_t n = 0;
    for (;;) {
        for (std::size_t i = 0; i < blok.size() / 2; ++i, ++n) {
            const bool klik = czestotliwosc == 0;
            const bool cicho = klik && n % (kRate / 2) >= kRate / 100;
            const float v =
                czestotliwosc < 0 ? probkaSzumu(n, amplituda)
                : cicho           ? 0.0f
                                  : static_cast<float>(amplituda *
                                             std::sin(2 * M_PI * (klik ? 1000 : czestotliwosc) *
                                                                static_cast<double>(n) / kRate));
            blok[2 * i] = blok[2 * i + 1] = v;
        }
        if (pa_simple_write(s, blok.data(), blok.size() * sizeof(float), &blad) < 0) {
            std::exit(3);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        return 1;
    }
    const char* nazwa = argv[1];
    const double czestotliwosc = std::atof(argv[2]);
    const double amplituda = std::atof(argv[3]);
    std::vector<std::thread> watki;
    watki.emplace_back(graj, nazwa, czestotliwosc, amplituda, 1);
    std::string linia;
    int numer = 1;
    while (std::getline(std::cin, linia)) {
        if (linia == "+") {
            watki.emplace_back(graj, nazwa, czestotliwosc, amplituda, ++numer);
        }
    }
    // Standard input closed: keep playing until killed.
    for (auto& w : watki) {
        w.join();
    }
}
