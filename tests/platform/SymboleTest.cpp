/*
 * Draws symbols through `platforma::symbol` and checks what comes back: which names exist, how
 * large the image is, how it is tinted and when it is reused. The name list above the tests ties
 * the set of built-in symbols to the names asked for, so the two must change together. The size
 * and colour tests lean mostly on `circle.fill`, a square shape with a covered centre and empty
 * corners. The last test writes PNG sheets to disk, and its only automatic check is that they
 * could be saved.
 */
#include "Tandorn/platform/Symbole.h"

#include <QDir>
#include <QFont>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Every symbol name the widget, the panels and the tray ask for.
const QStringList kUzywane{
    "xmark",
    "paintpalette.fill",
    "circle.lefthalf.filled",
    "circle.fill",
    "slider.vertical.3",
    "shuffle",
    "backward.end.fill",
    "play.fill",
    "pause.fill",
    "forward.end.fill",
    "repeat",
    "speaker.wave.2.fill",
    "waveform",
    "chevron.down",
    "chevron.right",
};

// The folder comes from the environment, with the temporary directory as the fallback. mkpath also
// succeeds when the folder already exists. Its result is not looked at here, so a folder that
// cannot be made shows up later as a failed save.
QString folderWynikow() {
    const QString folder = qEnvironmentVariable("TANDORN_TEST_OUTPUT", QDir::tempPath());
    QDir().mkpath(folder);
    return folder;
}

TEST(Symbole, KazdaUzywanaNazwaMaObraz) {
    for (const QString& nazwa : kUzywane) {
        SCOPED_TRACE(nazwa.toStdString());
        EXPECT_TRUE(platforma::maSymbol(nazwa));
        const QImage obraz = platforma::symbol(nazwa, 13, Qt::white, 2);
        // A null image ends the whole test, so the names after it are not tried in that run.
        ASSERT_FALSE(obraz.isNull());
        // Something is drawn, and not the whole box: a shape, not a filled square.
        int kryte = 0;
        // A pixel counts as covered when it is more than half opaque, so faint antialiased edges
        // do not count.
        for (int y = 0; y < obraz.height(); ++y) {
            for (int x = 0; x < obraz.width(); ++x) {
                kryte += qAlpha(obraz.pixel(x, y)) > 128 ? 1 : 0;
            }
        }
        // The bounds scale with the image. For one of 26 by 26 pixels, 676 in all, integer
        // division gives limits of 67 and 608 covered pixels.
        EXPECT_GT(kryte, obraz.width() * obraz.height() / 10);
        EXPECT_LT(kryte, obraz.width() * obraz.height() * 9 / 10);
    }
    // The loop has shown that each listed name exists and the list repeats none, so equal counts
    // mean the set holds no further symbol. A symbol added to the program has to be added to the
    // list too.
    EXPECT_EQ(platforma::nazwySymboli().size(), kUzywane.size());
}

TEST(Symbole, NieznanaNazwaDajePustyObraz) {
    // Besides an empty and an unknown name, a relative path and a name with its file extension
    // must be refused: only the bare symbol name counts.
    for (const QString& nazwa : {QString(), QStringLiteral("no.such.symbol"),
                                 QStringLiteral("../teksty/en.txt"), QStringLiteral("xmark.svg")}) {
        EXPECT_FALSE(platforma::maSymbol(nazwa));
        EXPECT_TRUE(platforma::symbol(nazwa, 13, Qt::white, 1).isNull());
        EXPECT_TRUE(platforma::rozmiarSymbolu(nazwa, 13).isEmpty());
    }
    // A known name still gives a null image when the point size or the pixel density is zero.
    EXPECT_TRUE(platforma::symbol(QStringLiteral("xmark"), 0, Qt::white, 1).isNull());
    EXPECT_TRUE(platforma::symbol(QStringLiteral("xmark"), 13, Qt::white, 0).isNull());
}

TEST(Symbole, RozmiarNaturalnyRosnieZPunktamiIGestoscia) {
    // The natural height of this symbol equals the point size it is asked for, without any density
    // involved.
    const QSizeF przy13 = platforma::rozmiarSymbolu(QStringLiteral("circle.fill"), 13);
    EXPECT_DOUBLE_EQ(przy13.height(), 13);
    EXPECT_DOUBLE_EQ(platforma::rozmiarSymbolu(QStringLiteral("circle.fill"), 26).height(), 26);
    const QImage raz = platforma::symbol(QStringLiteral("circle.fill"), 13, Qt::white, 1);
    const QImage dwa = platforma::symbol(QStringLiteral("circle.fill"), 13, Qt::white, 2);
    // Pixels are points times density: 13 at density 1 gives 13, at density 2 gives 26. The second
    // image carries its ratio, so its size in device independent units is 26 / 2 = 13 again.
    EXPECT_EQ(raz.size(), QSize(13, 13));
    EXPECT_EQ(dwa.size(), QSize(26, 26));
    EXPECT_DOUBLE_EQ(dwa.devicePixelRatio(), 2);
    EXPECT_EQ(dwa.deviceIndependentSize(), QSizeF(13, 13));
    // A fractional size covers its last partial pixel.
    EXPECT_EQ(platforma::symbol(QStringLiteral("circle.fill"), 13.76, Qt::white, 1).size(),
              QSize(14, 14));
}

TEST(Symbole, BarwaJakPrzezSourceAtop) {
    // At 20 points the pixel (10, 10) lies well inside the circle and takes the pure tint, while
    // the corner (0, 0) lies outside it and stays transparent.
    const QImage pelna = platforma::symbol(QStringLiteral("circle.fill"), 20, QColor(255, 0, 0), 1);
    EXPECT_EQ(pelna.pixelColor(10, 10), QColor(255, 0, 0));
    EXPECT_EQ(qAlpha(pelna.pixel(0, 0)), 0);
    // White at 0.86 over the black drawing: an opaque grey of 0.86.
    const QImage szara =
        platforma::symbol(QStringLiteral("circle.fill"), 20, QColor::fromRgbF(1, 1, 1, 0.86), 1);
    const QColor srodek = szara.pixelColor(10, 10);
    // The alpha of the tint weakens the colour, not the coverage, so the centre stays fully
    // opaque. Its grey is 0.86 × 255 = 219.3, and the tolerance of 1 leaves room for rounding.
    EXPECT_EQ(srodek.alpha(), 255);
    EXPECT_NEAR(srodek.red(), 219, 1);
    EXPECT_EQ(srodek.red(), srodek.blue());
}

TEST(Symbole, TenSamKluczDajeTenSamObraz) {
    const QImage a = platforma::symbol(QStringLiteral("play.fill"), 13, Qt::white, 2);
    const QImage b = platforma::symbol(QStringLiteral("play.fill"), 13, Qt::white, 2);
    // QImage copies that share their pixels have the same cacheKey, so equal keys show that the
    // second call handed out the first image instead of drawing a new one. Another colour must not
    // hit the same entry.
    EXPECT_EQ(a.cacheKey(), b.cacheKey());
    const QImage inna = platforma::symbol(QStringLiteral("play.fill"), 13, Qt::black, 2);
    EXPECT_NE(a.cacheKey(), inna.cacheKey());
}

// A contact sheet of the whole set, for a person to look at: each symbol at the sizes the
// widget, the panels and the tray use, light on the widget's dark glass, dark on white, and
// in an accent colour.
TEST(Symbole, ArkuszKontaktowy) {
    const QStringList nazwy = platforma::nazwySymboli();
    const QList<double> rozmiary{8.5, 11, 13, 13.76, 19.32, 21.84};
    struct Tlo {
        QColor tlo;
        QColor barwa;
    };
    const QList<Tlo> tla{{QColor(38, 38, 44), QColor::fromRgbF(0.96, 0.96, 0.96)},
                         {QColor(38, 38, 44), QColor::fromRgbF(1, 1, 1, 0.86)},
                         {Qt::white, QColor::fromRgbF(0.07, 0.07, 0.07)},
                         {QColor(38, 38, 44), QColor(255, 159, 10)}};
    const int kolumna = 34;
    const int wiersz = 34;
    const int lewy = 150;
    for (const double dpr : {1.0, 2.0}) {
        // In logical units the sheet is 150 + 34 × 6 × 4 = 966 wide, with one row of 34 per
        // symbol. Multiplying by the density gives the pixel size.
        QImage arkusz(QSize(lewy + kolumna * rozmiary.size() * tla.size(), wiersz * nazwy.size()) *
                          dpr,
                      QImage::Format_ARGB32_Premultiplied);
        // Set before the painter opens, so that everything below is drawn in logical units at both
        // densities.
        arkusz.setDevicePixelRatio(dpr);
        arkusz.fill(QColor(60, 60, 66));
        QPainter p(&arkusz);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(11);
        p.setFont(font);
        for (int i = 0; i < nazwy.size(); ++i) {
            p.setPen(Qt::white);
            p.drawText(QRectF(4, i * wiersz, lewy - 8, wiersz), Qt::AlignVCenter, nazwy[i]);
            for (int t = 0; t < tla.size(); ++t) {
                for (int s = 0; s < rozmiary.size(); ++s) {
                    // Columns run through the sizes within each background: background 1, size 2
                    // is column 1 × 6 + 2 = 8, which starts at 150 + 8 × 34 = 422.
                    const QRectF pole(lewy + (t * rozmiary.size() + s) * kolumna, i * wiersz,
                                      kolumna, wiersz);
                    // The inset of one unit leaves the sheet's own grey visible as grid lines.
                    p.fillRect(pole.adjusted(1, 1, -1, -1), tla[t].tlo);
                    const QImage obraz =
                        platforma::symbol(nazwy[i], rozmiary[s], tla[t].barwa, dpr);
                    const QSizeF w = obraz.deviceIndependentSize();
                    // Rounded to whole units so that the 1× image lands on the pixel grid and is
                    // not blurred. A 13 wide image in the first cell would start at 167 - 6.5 =
                    // 160.5 and is moved to 161.
                    p.drawImage(QPointF(std::round(pole.center().x() - w.width() / 2),
                                        std::round(pole.center().y() - w.height() / 2)),
                                obraz);
                }
            }
        }
        // Drawing has to be finished before the sheet is saved and copied.
        p.end();
        EXPECT_TRUE(arkusz.save(folderWynikow() +
                                QStringLiteral("/symbole-%1x.png").arg(static_cast<int>(dpr))));
        if (dpr == 1) {
            // The light-on-dark columns at 1×, enlarged without smoothing, to judge the pixels.
            const QImage kolumny =
                arkusz.copy(0, 0, lewy + kolumna * rozmiary.size(), arkusz.height());
            EXPECT_TRUE(
                kolumny.scaled(kolumny.size() * 4, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                    .save(folderWynikow() + QStringLiteral("/symbole-1x-powiekszone.png")));
        }
    }
}

} // namespace
