#include "Tandorn/app/ElementStatusu.h"
#include "Tandorn/app/PowierzchniaPaska.h"
#include "Tandorn/wave/FalaPaska.h"
#include "tests/app/CzasTestowy.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The tray item as a record of what it was told.
class PasekTestowy final : public PowierzchniaPaska {
public:
    std::optional<int> dlugosc() const override { return dlugosc_; }
    void ustawDlugosc(std::optional<int> s) override {
        dlugosc_ = s;
        ++zmianyDlugosci;
    }
    int wysokosc() const override { return 22; }
    double skala() const override { return 2; }
    void pokazIkone() override {
        ikona = true;
        ++ikony;
    }
    void pokazObraz(const QImage& o) override {
        ikona = false;
        ostatni = o;
        ++obrazy;
    }

    std::optional<int> dlugosc_;
    int zmianyDlugosci = 0;
    bool ikona = false;
    int ikony = 0;
    int obrazy = 0;
    QImage ostatni;
};

// Levels that move every frame, as music does.
void muzyka(double t, bool, float* poziomy) {
    for (int i = 0; i < 64; ++i) {
        poziomy[i] = static_cast<float>(0.5 + 0.45 * std::sin(t * 9.0 + i * 0.7));
    }
}

class StatusTest : public ::testing::Test {
protected:
    static WejsciePaska fala(bool gra, Styl styl = Styl::bars,
                             SzerokoscPaska s = SzerokoscPaska::zwykla) {
        WejsciePaska w;
        w.styl = styl;
        w.szerokosc = s;
        w.gra = gra;
        return w;
    }
    static WejsciePaska ikona() { return WejsciePaska{}; }

    using S = ElementStatusu::Stan3;

    PasekTestowy pasek;
    CzasTestowy czas;
    ElementStatusu element{pasek, czas, czas.opoznienie(), czas.opoznienie()};
};

TEST_F(StatusTest, LaunchWithAWaveStyleAndNoSoundShowsTheIcon) {
    element.odswiezPasek(fala(false));
    EXPECT_EQ(element.stan(), S::ikona);
    ASSERT_NE(element.falaPaska(), nullptr);
    EXPECT_FALSE(element.falaPaska()->fala()->aktywny());
    EXPECT_EQ(pasek.dlugosc(), 34);
    EXPECT_EQ(pasek.obrazy, 0);
    czas.przesun(5);
    EXPECT_EQ(element.stan(), S::ikona);
}

TEST_F(StatusTest, SoundShowsTheWaveAndSilenceReturnsToTheIconAfterSixTenths) {
    element.odswiezPasek(fala(true));
    EXPECT_EQ(element.stan(), S::fala);
    EXPECT_TRUE(element.falaPaska()->fala()->aktywny());
    EXPECT_EQ(pasek.obrazy, 1);
    EXPECT_FALSE(pasek.ikona);

    element.odswiezPasek(fala(false));
    EXPECT_EQ(element.stan(), S::powrot);
    EXPECT_FALSE(element.falaPaska()->fala()->aktywny());
    // Repeated announcements do not push the return back.
    czas.przesun(0.3);
    element.odswiezPasek(fala(false));
    czas.przesun(0.29);
    EXPECT_EQ(element.stan(), S::powrot);
    EXPECT_FALSE(pasek.ikona);
    czas.przesun(0.02);
    EXPECT_EQ(element.stan(), S::ikona);
    EXPECT_TRUE(pasek.ikona);
    ASSERT_NE(element.falaPaska(), nullptr); // hidden behind the icon, kept
}

TEST_F(StatusTest, APauseShorterThanTheReturnNeverShowsTheIcon) {
    element.odswiezPasek(fala(true));
    const int ikony = pasek.ikony;
    for (double przerwa : {0.1, 0.3, 0.59}) {
        SCOPED_TRACE(przerwa);
        element.odswiezPasek(fala(false));
        czas.przesun(przerwa);
        element.odswiezPasek(fala(true));
        EXPECT_EQ(element.stan(), S::fala);
        czas.przesun(2);
        EXPECT_EQ(element.stan(), S::fala);
    }
    EXPECT_EQ(pasek.ikony, ikony);
}

TEST_F(StatusTest, StyleNoneShowsTheIconAtOnceAndDropsTheWave) {
    element.odswiezPasek(fala(true));
    element.odswiezPasek(ikona());
    EXPECT_EQ(element.stan(), S::ikona);
    EXPECT_TRUE(pasek.ikona);
    EXPECT_EQ(element.falaPaska(), nullptr);
    EXPECT_EQ(pasek.dlugosc(), std::nullopt);
    // Also from the returning state: the pending return is gone.
    element.odswiezPasek(fala(true));
    ASSERT_NE(element.falaPaska(), nullptr);
    element.odswiezPasek(fala(false));
    element.odswiezPasek(ikona());
    const int ikony = pasek.ikony;
    czas.przesun(1);
    EXPECT_EQ(pasek.ikony, ikony);
    EXPECT_EQ(element.stan(), S::ikona);
}

TEST_F(StatusTest, WidthSetsTheItemAndTheBandCount) {
    const struct {
        SzerokoscPaska s;
        int w;
    } przypadki[] = {
        {SzerokoscPaska::waska, 24}, {SzerokoscPaska::zwykla, 34}, {SzerokoscPaska::szeroka, 54}};
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.w);
        for (Styl styl : {Styl::wave, Styl::bars, Styl::led}) {
            WejsciePaska w = fala(true, styl, p.s);
            w.opcje.gestosc = 1.5;
            element.odswiezPasek(w);
            EXPECT_EQ(pasek.dlugosc(), p.w);
            EXPECT_EQ(element.falaPaska()->size(), QSize(p.w, 22));
            const int numer = static_cast<int>(styl);
            EXPECT_EQ(element.falaPaska()->fala()->stalaLiczbaPasm(),
                      FalaPaska::pasma(numer, p.w - 8, 1.5));
            EXPECT_EQ(element.falaPaska()->fala()->styl(), numer);
        }
    }
    // The width holds while the icon shows between tracks.
    element.odswiezPasek(fala(false, Styl::bars, SzerokoscPaska::szeroka));
    czas.przesun(1);
    EXPECT_EQ(element.stan(), S::ikona);
    EXPECT_EQ(pasek.dlugosc(), 54);
}

TEST_F(StatusTest, OnlyWhatDiffersIsChanged) {
    element.odswiezPasek(fala(true));
    FalaPaska* widok = element.falaPaska();
    const int zmiany = pasek.zmianyDlugosci;
    for (int i = 0; i < 5; ++i) {
        element.odswiezPasek(fala(true));
    }
    EXPECT_EQ(pasek.zmianyDlugosci, zmiany);
    EXPECT_EQ(element.falaPaska(), widok);
    EXPECT_EQ(pasek.obrazy, 1);
}

TEST_F(StatusTest, OptionsGapIsNarrowedAndColoursApplied) {
    WejsciePaska w = fala(true);
    w.opcje.przerwa = 2;
    w.opcje.czulosc = 1.3;
    w.barwy = QList<QColor>{QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255)};
    element.odswiezPasek(w);
    const TDWidokFali* f = element.falaPaska()->fala();
    EXPECT_DOUBLE_EQ(f->opcje().przerwa, 1.2);
    EXPECT_DOUBLE_EQ(f->opcje().czulosc, 1.3);
    EXPECT_EQ(f->barwy(), *w.barwy);
    EXPECT_EQ(f->barwaSzczytow(), QColor(0, 255, 0));
}

TEST_F(StatusTest, ImagesAreCappedAtThirtyASecondAndTheLastFrameArrives) {
    element.ustawZrodloPoziomow(muzyka);
    element.odswiezPasek(fala(true));
    const int naPoczatku = pasek.obrazy;
    TDWidokFali* f = element.falaPaska()->fala();
    // 120 frames a second for two seconds.
    for (int i = 0; i < 240; ++i) {
        czas.przesun(1.0 / 120);
        f->klatka();
    }
    const int wyslane = pasek.obrazy - naPoczatku;
    EXPECT_LE(wyslane, 61);
    EXPECT_GE(wyslane, 55);
    // The frame held back at the end goes when its turn comes.
    czas.przesun(0.1);
    EXPECT_EQ(pasek.obrazy - naPoczatku, wyslane + 1);
    EXPECT_EQ(element.wyslaneObrazy(), pasek.obrazy);
    EXPECT_EQ(pasek.ostatni.size(), QSize(34, 22) * 2); // the item's size at 2 pixels a point

    // Frames that come slower than the cap all go at once.
    const int przed = pasek.obrazy;
    for (int i = 0; i < 10; ++i) {
        czas.przesun(0.05);
        f->klatka();
    }
    EXPECT_EQ(pasek.obrazy - przed, 10);
}

// The tray's own frame clock runs on whole milliseconds, its frames 33 and
// 34 ms apart: each goes to the tray as it is made, none waits for a turn.
TEST_F(StatusTest, FramesOfTheTraysOwnClockGoAtOnce) {
    element.ustawZrodloPoziomow(muzyka);
    element.odswiezPasek(fala(true));
    TDWidokFali* f = element.falaPaska()->fala();
    czas.przesun(0.034);
    for (int i = 0; i < 60; ++i) {
        const int przed = pasek.obrazy;
        czas.przesun(i % 3 == 2 ? 0.034 : 0.033);
        f->klatka();
        ASSERT_EQ(pasek.obrazy, przed + 1) << "frame " << i;
    }
}

// A wave that stands still gives the tray the same picture frame after frame:
// only a changed picture is handed over, and the first after the icon always.
TEST_F(StatusTest, AnUnchangedPictureIsNotHandedOverAgain) {
    bool rusza = false;
    element.ustawZrodloPoziomow([&rusza](double t, bool, float* poziomy) {
        for (int i = 0; i < 64; ++i) {
            poziomy[i] =
                rusza ? static_cast<float>(0.5 + 0.45 * std::sin(t * 9.0 + i * 0.7)) : 0.4f;
        }
    });
    element.odswiezPasek(fala(true));
    TDWidokFali* f = element.falaPaska()->fala();
    const auto klatki = [&](int ile) {
        const int przed = pasek.obrazy;
        // Slower than the cap, so every changed frame goes at once.
        for (int i = 0; i < ile; ++i) {
            czas.przesun(0.05);
            f->klatka();
        }
        return pasek.obrazy - przed;
    };
    // A held tone: the bands settle, and then nothing more is sent.
    klatki(90);
    EXPECT_EQ(klatki(30), 0);
    const QImage staly = pasek.ostatni;
    // Music: every frame differs and goes.
    rusza = true;
    EXPECT_EQ(klatki(30), 30);
    // Still again; through the icon and back, the same still picture is shown anew.
    rusza = false;
    klatki(90);
    EXPECT_EQ(klatki(30), 0);
    EXPECT_EQ(pasek.ostatni, staly);
    element.odswiezPasek(fala(false));
    czas.przesun(1);
    ASSERT_TRUE(pasek.ikona);
    element.odswiezPasek(fala(true));
    EXPECT_FALSE(pasek.ikona);
    EXPECT_EQ(pasek.ostatni, staly);
    EXPECT_EQ(element.wyslaneObrazy(), pasek.obrazy);
}

TEST_F(StatusTest, NoImagesReachTheIconAndAHeldFrameIsDroppedWithIt) {
    element.odswiezPasek(fala(true));
    TDWidokFali* f = element.falaPaska()->fala();
    Q_EMIT f->poKlatce(); // held back: the first picture went a moment ago
    element.odswiezPasek(ikona());
    czas.przesun(1);
    EXPECT_EQ(pasek.obrazy, 1);
    EXPECT_TRUE(pasek.ikona);

    element.odswiezPasek(fala(true));
    f = element.falaPaska()->fala();
    element.odswiezPasek(fala(false));
    czas.przesun(0.6);
    ASSERT_EQ(element.stan(), S::ikona);
    const int obrazy = pasek.obrazy;
    Q_EMIT f->poKlatce();
    czas.przesun(1);
    EXPECT_EQ(pasek.obrazy, obrazy);
    EXPECT_TRUE(pasek.ikona);
}

} // namespace
