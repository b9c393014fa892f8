#include "Tandorn/wave/TDWidokFali.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

const QColor kCzerwien(255, 0, 0);
const QColor kBlekit(0, 0, 255);
const QColor kKapsle(255, 255, 0);

// A 520×120 view in a style with a red-to-blue gradient, fed steady levels
// until its bands have settled: `poziom` at both ends rising to 0.9 in the middle.
struct Scena {
    TDWidokFali widok;
    std::array<float, 64> poziomy{};

    Scena(int styl, float poziom, const TDOpcjeFali& opcje = {}) {
        for (int k = 0; k < 64; ++k) {
            poziomy[k] = poziom + (0.9f - poziom) * static_cast<float>(std::sin(M_PI * k / 63));
        }
        widok.resize(520, 120);
        widok.setStyl(styl);
        widok.setBarwy({kCzerwien, kBlekit});
        widok.setBarwaSzczytow(kKapsle);
        widok.setOpcje(opcje);
        widok.setZrodloPoziomow(
            [this](double, bool, float* p) { std::copy(poziomy.begin(), poziomy.end(), p); });
        for (int i = 0; i < 120; ++i) {
            widok.klatkaReczna(1.0 / 60, 1000 + i / 60.0);
        }
    }

    QImage obraz(const char* nazwa) {
        QImage obraz(520, 120, QImage::Format_ARGB32_Premultiplied);
        obraz.fill(Qt::transparent);
        {
            QPainter p(&obraz);
            widok.malujDo(p, 1);
        }
        const QString folder = qEnvironmentVariable("TANDORN_TEST_OUTPUT", QDir::tempPath());
        QDir().mkpath(folder);
        obraz.save(folder + "/fala-" + nazwa + ".png");
        return obraz;
    }
};

// Pixel at (x, y) with y measured upwards from the bottom edge.
QColor piksel(const QImage& obraz, int x, int yWGore) {
    return obraz.pixelColor(x, obraz.height() - 1 - yWGore);
}

void oczekujBarwy(const QColor& c, const QColor& oczekiwana, int tolerancja = 40) {
    EXPECT_NEAR(c.red(), oczekiwana.red(), tolerancja) << c.name(QColor::HexArgb).toStdString();
    EXPECT_NEAR(c.green(), oczekiwana.green(), tolerancja) << c.name(QColor::HexArgb).toStdString();
    EXPECT_NEAR(c.blue(), oczekiwana.blue(), tolerancja) << c.name(QColor::HexArgb).toStdString();
    EXPECT_NEAR(c.alpha(), oczekiwana.alpha(), tolerancja) << c.name(QColor::HexArgb).toStdString();
}

} // namespace

TEST(ObrazyStylow, FalaPokazujeGradientOdLewejDoPrawej) {
    Scena s(stylfali::fala, 0.8f);
    const QImage o = s.obraz("wave");
    oczekujBarwy(piksel(o, 3, 60), kCzerwien);
    oczekujBarwy(piksel(o, 516, 60), kBlekit);
    // Transparent where nothing is drawn: above the band.
    EXPECT_EQ(piksel(o, 3, 117).alpha(), 0);
}

TEST(ObrazyStylow, SlupkiZKapslami) {
    TDOpcjeFali opcje;
    opcje.szczyty = 1;
    opcje.os = 1;
    Scena s(stylfali::slupki, 0.5f, opcje);
    const QImage o = s.obraz("bars");
    // The first bar reaches about 65 points; the cap (2 points) sits on its top in
    // its own colour.
    const int wierzch = static_cast<int>(s.widok.pasma().szczytW[0] * 120);
    oczekujBarwy(piksel(o, 3, 30), kCzerwien, 60);
    oczekujBarwy(piksel(o, 3, wierzch + 1), kKapsle, 10);
    EXPECT_EQ(piksel(o, 3, 100).alpha(), 0);
}

TEST(ObrazyStylow, SlupkiBezPrzerwySaJednolite) {
    // With no gap the bars touch; the edges they share inside a pixel show no seam.
    TDOpcjeFali opcje;
    opcje.przerwa = 0;
    opcje.zaokraglenie = 0;
    opcje.os = 1;
    Scena s(stylfali::slupki, 0.5f, opcje);
    const QImage o = s.obraz("bars-no-gap");
    for (int x = 0; x < 520; ++x) {
        ASSERT_EQ(piksel(o, x, 20).alpha(), 255) << x;
    }
}

TEST(ObrazyStylow, RetroNaCzarnymTle) {
    Scena s(stylfali::retro, 0.5f);
    const QImage o = s.obraz("retro");
    oczekujBarwy(piksel(o, 260, 117), QColor(0, 0, 0, 255), 2);
    oczekujBarwy(piksel(o, 2, 60), kCzerwien, 60);
    oczekujBarwy(piksel(o, 517, 60), kBlekit, 60);
}

TEST(ObrazyStylow, LiniaZPolprzezroczystymWypelnieniem) {
    TDOpcjeFali opcje;
    opcje.os = 1;
    Scena s(stylfali::linia, 0.5f, opcje);
    const QImage o = s.obraz("line");
    // Under the line the gradient shows at 22 %.
    EXPECT_NEAR(piksel(o, 4, 20).alpha(), 56, 4);
    EXPECT_GT(piksel(o, 4, 20).red(), piksel(o, 4, 20).blue());
    EXPECT_EQ(piksel(o, 4, 110).alpha(), 0);
}

TEST(ObrazyStylow, LedZNieoswietlonaSiatka) {
    TDOpcjeFali opcje;
    opcje.os = 1;
    Scena s(stylfali::led, 0.3f, opcje);
    const QImage o = s.obraz("led");
    // Lit segments low down, the faint grid (white at 6 %) high up.
    oczekujBarwy(piksel(o, 3, 3), kCzerwien, 60);
    const QColor siatka = piksel(o, 3, 112);
    EXPECT_NEAR(siatka.alpha(), 15, 3);
}

TEST(ObrazyStylow, PoswiataWKolorzeAkcentu) {
    TDOpcjeFali opcje;
    opcje.poswiata = 1;
    opcje.os = 1;
    Scena s(stylfali::slupki, 0.5f, opcje);
    s.widok.setBarwy({kCzerwien, QColor(0, 255, 0), kBlekit});
    const QImage o = s.obraz("bars-glow");
    // Just above the bars the glow shows the accent (the middle colour).
    const QColor c = piksel(o, 6, 63);
    EXPECT_GT(c.alpha(), 20);
    EXPECT_GT(c.green(), c.red());
    EXPECT_GT(c.green(), c.blue());
    EXPECT_EQ(piksel(o, 6, 118).alpha(), 0);
}

TEST(ObrazyStylow, FalaZPionowymOdbitymGradientemIPoswiata) {
    TDOpcjeFali opcje;
    opcje.kierunek = 1;
    opcje.poswiata = 1;
    Scena s(stylfali::fala, 0.5f, opcje);
    const QImage o = s.obraz("wave-glow");
    // Mirrored about the centre line: red in the middle, blue towards the edges.
    oczekujBarwy(piksel(o, 260, 60), kCzerwien, 40);
    const QColor brzeg = piksel(o, 260, 105);
    EXPECT_GT(brzeg.blue(), brzeg.red());
    // The outline (white at 30 %) lightens the band's top edge; the glow spreads
    // beyond it in the accent colour (the first of two colours: red).
    const QColor ponad = piksel(o, 3, 96);
    EXPECT_GT(ponad.alpha(), 0);
    EXPECT_GT(ponad.red(), ponad.blue());
}

TEST(ObrazyStylow, KazdaZmianaWygladuTrafiaNaObraz) {
    // Repaints reuse the composed frame only while nothing it shows has changed.
    Scena s(stylfali::retro, 0.5f);
    EXPECT_EQ(piksel(s.obraz("zmiany"), 260, 117).alpha(), 255);
    s.widok.setKryciaTla(0);
    EXPECT_EQ(piksel(s.obraz("zmiany"), 260, 117).alpha(), 0);
    s.widok.setBarwy({kBlekit});
    oczekujBarwy(piksel(s.obraz("zmiany"), 2, 60), kBlekit, 10);
    s.widok.setStyl(stylfali::fala);
    s.widok.klatkaReczna(1.0 / 60, 2000);
    EXPECT_EQ(piksel(s.obraz("zmiany"), 2, 115).alpha(), 0); // the band has fallen
}
