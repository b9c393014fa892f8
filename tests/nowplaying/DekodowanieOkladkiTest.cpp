// Covers are decoded within bounds: a small file that describes a huge
// picture is refused before its pixels are allocated, and a large cover is
// brought down to at most 1024 px a side.
#include "Tandorn/platform/PobieranieObrazow.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A one-bit picture of the given size as PNG: a few kilobytes on the wire.
QByteArray pngJednobitowy(int w, int h) {
    QImage obraz(w, h, QImage::Format_Mono);
    obraz.fill(1);
    QByteArray dane;
    QBuffer bufor(&dane);
    bufor.open(QIODevice::WriteOnly);
    obraz.save(&bufor, "PNG");
    return dane;
}

TEST(DekodowanieOkladki, RozmiarOgraniczonyAOlbrzymOdrzucony) {
    struct Przypadek {
        int w, h;
        std::optional<QSize> wynik;
    };
    const Przypadek przypadki[] = {
        {300, 300, QSize(300, 300)},     // within the bound: as it is
        {2000, 1000, QSize(1024, 512)},  // scaled down, proportions kept
        {1000, 3000, QSize(341, 1024)},  // tall
        {4000, 4000, QSize(1024, 1024)}, // 61 MB at full size: still allowed
        {5600, 5600, std::nullopt},      // 120 MB at full size: refused
        {60000, 40, std::nullopt},       // a side over the decoder's limits
    };
    for (const auto& p : przypadki) {
        const QByteArray dane = pngJednobitowy(p.w, p.h);
        const auto obraz = platforma::obrazZDanych(dane);
        ASSERT_EQ(obraz.has_value(), p.wynik.has_value()) << p.w << "x" << p.h;
        if (obraz) {
            EXPECT_EQ(obraz->size(), *p.wynik) << p.w << "x" << p.h;
        }
    }
}

TEST(DekodowanieOkladki, NieObrazNicNieDaje) {
    EXPECT_FALSE(platforma::obrazZDanych({}));
    EXPECT_FALSE(platforma::obrazZDanych("to nie jest obraz"));
    // A PNG header that promises a huge picture and then ends.
    QByteArray obciety = pngJednobitowy(5600, 5600).left(64);
    EXPECT_FALSE(platforma::obrazZDanych(obciety));
}

// A cover still being decoded when what it was for has gone (the players'
// list, closed with the program): the picture is dropped, and the pool's
// thread never reaches for the object that went. (It took hold of it only
// once decoded, on the freed memory: a crash in the pool's thread.)
TEST(DekodowanieOkladki, ObrazDlaTegoCoZniknelo) {
    const QByteArray dane = pngJednobitowy(4000, 4000); // tens of ms to decode
    for (const bool zostaje : {true, false}) {
        SCOPED_TRACE(zostaje ? "guard kept" : "guard gone");
        auto straznik = std::make_unique<QObject>();
        std::optional<QSize> dotarl;
        platforma::zdekodujWTle(
            dane, [&](std::optional<QImage> obraz) { dotarl = obraz ? obraz->size() : QSize(); },
            straznik.get());
        if (!zostaje) {
            straznik.reset();
        }
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        EXPECT_EQ(dotarl.has_value(), zostaje);
        if (dotarl) {
            EXPECT_EQ(*dotarl, QSize(1024, 1024));
        }
    }
}

} // namespace
