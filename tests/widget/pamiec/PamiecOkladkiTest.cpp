// The cover's memory: a picture of any shape is cropped before it is scaled, so painting it
// never asks for more than the frame's own pixels, however long or thin the picture is.
#include "Tandorn/widget/WidokObrazu.h"
#include "tests/widget/PomocKontrolek.h"
#include "tests/widget/pamiec/LicznikPamieci.h"

#include <gtest/gtest.h>

using namespace widzet;

namespace {

// A dark grey picture with a patch of `srodek` over its middle eighth on each axis (at
// least three pixels), so a crop of the wrong part shows.
QImage obrazZeSrodkiem(int w, int h, QColor srodek) {
    QImage obraz(w, h, QImage::Format_RGB32);
    obraz.fill(QColor(20, 20, 20));
    const int pw = std::min(w, std::max(3, w / 8));
    const int ph = std::min(h, std::max(3, h / 8));
    QPainter p(&obraz);
    p.fillRect((w - pw) / 2, (h - ph) / 2, pw, ph, srodek);
    return obraz;
}

TEST(PamiecOkladki, KazdyKsztaltKosztujeNajwyzejPikseleRamki) {
    if (!licznik_pamieci::dostepny()) {
        GTEST_SKIP() << "the allocator is the sanitizer's";
    }
    struct Przypadek {
        int w;
        int h;
        double dpr;
    };
    const Przypadek przypadki[] = {
        {1024, 1, 1}, {1024, 1, 2},    {1, 1024, 1},    {1, 1024, 2},   {1024, 2, 1}, {1024, 4, 1},
        {1024, 4, 2}, {1024, 1024, 1}, {1024, 1024, 2}, {1024, 300, 2}, {3, 7, 2},
    };
    const QColor czerwony(220, 30, 40);
    const double bok = 400;
    pomoc::Arkusz arkusz;
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(testing::Message() << p.w << "x" << p.h << " at " << p.dpr << "x");
        WidokObrazu w;
        w.ustawRamke(QRectF(0, 0, bok, bok));
        w.setObraz(obrazZeSrodkiem(p.w, p.h, czerwony));
        QImage cel(QSize(bok, bok) * p.dpr, QImage::Format_ARGB32_Premultiplied);
        cel.setDevicePixelRatio(p.dpr);
        cel.fill(Qt::transparent);
        licznik_pamieci::Pomiar pomiar;
        {
            QPainter malarz(&cel);
            licznik_pamieci::zacznij();
            w.malujDo(malarz, p.dpr);
            pomiar = licznik_pamieci::zakoncz();
        }
        const std::size_t bajtyRamki =
            static_cast<std::size_t>(bok * p.dpr) * static_cast<std::size_t>(bok * p.dpr) * 4;
        // The kept picture of the frame and the scaled part of the cover: each one the
        // frame's pixels, with a little for the painter's own bookkeeping.
        EXPECT_LE(pomiar.najwiekszy, bajtyRamki);
        EXPECT_LE(pomiar.razem, 2 * bajtyRamki + 256 * 1024);
        // The middle of the picture is what fills the middle of the frame.
        EXPECT_EQ(pomoc::piksel(cel, bok / 2, bok / 2), czerwony);
        QImage maly = cel.scaled(QSize(100, 100), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        maly.setDevicePixelRatio(1);
        arkusz.dodaj(QStringLiteral("%1x%2 at %3x").arg(p.w).arg(p.h).arg(p.dpr), maly);
    }
    arkusz.zapisz(QStringLiteral("okladki-ksztalty"), 6);
}

} // namespace
