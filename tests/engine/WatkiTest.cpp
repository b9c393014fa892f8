#include "tests/engine/LicznikAlokacji.h"
#include "tests/engine/Pomocniki.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace pomoc;

namespace {

Blok blokCiagly(bool korektor) {
    const auto l = sinus(512, 1000, 0.5);
    const auto p = sinus(512, 250, 0.3);
    Blok b = blokStereo(l, p);
    b.czasWejscia = znacznik(999.99);
    b.czasWyjscia = znacznik(1000.01);
    if (korektor) {
        b.wyjscie = {ksztalt(2, 512)};
    }
    return b;
}

void czekajNaBloki(SilnikNaSymulacji& s, std::uint64_t ile) {
    const std::uint64_t przed = s.sprzet.blokowCiaglych();
    while (s.sprzet.blokowCiaglych() < przed + ile) {
        std::this_thread::yield();
    }
}

bool poziomyPoprawne(const float* v) {
    return std::all_of(v, v + 64, [](float x) { return x >= 0.0f && x <= 1.0f; });
}

// The device drives the callback from its own thread at full speed while
// the main thread asks for levels, hands equalizer bands over and restarts
// the capture. Run under ThreadSanitizer by the sanitizer build.
TEST(Watki, CallbackAtFullSpeedWhileTheMainThreadAnalyses) {
    SilnikNaSymulacji s;
    QList<double> db(11, 0.0);
    const QList<double> czest = {32, 64, 125, 250, 500, 1000, 2000, 4000, 8000, 16000};
    for (const bool korektor : {false, true, false}) {
        SCOPED_TRACE(korektor);
        if (korektor) {
            s.uruchomKorektor();
        } else {
            s.silnik.setKorektor(false);
            s.silnik.uruchom();
        }
        ASSERT_EQ(s.silnik.korektorDziala(), korektor);
        s.sprzet.uruchomCiagle(blokCiagly(korektor));
        czekajNaBloki(s, 16);
        for (int i = 0; i < 300; ++i) {
            s.zegar.przesun(0.04); // every hand-over recomputes at once
            const double t = s.zegar.monotoniczne();
            ASSERT_TRUE(poziomyPoprawne(s.silnik.poziomyDla(t)));
            ASSERT_TRUE(poziomyPoprawne(s.silnik.poziomyPomocniczeDla(t + 0.0005)));
            db[1 + i % 10] = (i % 7) - 3.0;
            s.silnik.ustawKorektorPasma(czest, 1.1, db);
            if (i == 150) {
                s.silnik.zatrzymaj(); // stops and waits for the device's thread
                s.silnik.uruchom();
                ASSERT_EQ(s.silnik.stan(), 1);
                s.sprzet.uruchomCiagle(blokCiagly(korektor));
                czekajNaBloki(s, 16);
            }
        }
        // The first block counted may have read the clock before the last
        // move and been held before counting; the second began after it.
        czekajNaBloki(s, 2);
        EXPECT_TRUE(s.silnik.slychac());
        s.silnik.zatrzymaj();
    }
    EXPECT_GT(s.pierscien().zapisano(), 3u * 16u * 512u);
}

// Counting operator new proves the callback and the analysis allocate nothing.
class Alokacje : public ::testing::Test {
protected:
    static std::int64_t policz(const std::function<void()>& praca) {
        const std::int64_t przed = licznik::alokacje.load();
        licznik::wlaczony = true;
        praca();
        licznik::wlaczony = false;
        return licznik::alokacje.load() - przed;
    }
};

TEST_F(Alokacje, TheCounterCounts) {
    static int* volatile wskaznik = nullptr;
    EXPECT_EQ(policz([] { wskaznik = new int(3); }), 1);
    delete wskaznik;
}

TEST_F(Alokacje, TheCallbackAllocatesNothingInEitherMode) {
    for (const bool korektor : {false, true}) {
        SCOPED_TRACE(korektor);
        SilnikNaSymulacji s;
        if (korektor) {
            s.uruchomKorektor();
            s.silnik.ustawKorektorPasma({100, 1000, 5000}, 1.1, {-3, 6, -6, 3});
        } else {
            s.silnik.uruchom();
        }
        s.sprzet.przedBlokiem = [] { licznik::wlaczony = true; };
        s.sprzet.poBloku = [] { licznik::wlaczony = false; };
        std::vector<Blok> bloki;
        bloki.push_back(blokCiagly(korektor));
        Blok duzy = blokStereo(sinus(10000, 440, 0.5), sinus(10000, 440, 0.5));
        duzy.wyjscie = {ksztalt(1, 10000), ksztalt(3, 10000)};
        bloki.push_back(duzy);
        Blok mono;
        mono.wejscie = {bufor(1, sinus(512, 440, 2.0)), bufor(1, sinus(512, 880, 0.1))};
        bloki.push_back(mono);
        Blok pusty;
        pusty.bezWejscia = true;
        bloki.push_back(pusty);
        const std::int64_t przed = licznik::alokacje.load();
        s.sprzet.odtworz(bloki);
        EXPECT_EQ(licznik::alokacje.load() - przed, 0);
        EXPECT_GT(s.pierscien().zapisano(), 0u);
    }
}

TEST_F(Alokacje, AnAnalysisAllocatesNothing) {
    SilnikNaSymulacji s;
    s.silnik.uruchom();
    s.sprzet.odtworz({blokStereo(sinus(48000, 440, 0.5), sinus(48000, 440, 0.5))});
    // Within a second of the start's latency read: analyses only, no platform reads.
    const std::int64_t ile = policz([&] {
        for (int i = 0; i < 10; ++i) {
            s.silnik.poziomyDla(1000.0 + i / 60.0);
            s.silnik.poziomyPomocniczeDla(1000.0 + i / 60.0 + 0.004);
        }
    });
    EXPECT_EQ(ile, 0);
    EXPECT_GE(s.rdzen().analiza.liczbaAnaliz(), 10);
}

} // namespace
