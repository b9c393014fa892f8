/*
 * Checks a timed caption on two levels: PrzebiegNapisu, which computes opacity from a time alone,
 * and the NapisEkranowy window that follows such a course. The window tests do not wait: they move
 * the test clock and then call krok(), which brings the window up to the new time. Whether there
 * are fades at all depends on the state of the Kompozytor the window was given.
 */
#include "Tandorn/app/NapisEkranowy.h"
#include "Tandorn/app/Kompozytor.h"
#include "tests/support/ZegarTestowy.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

// Starts at 10.0 and stays for 1.5 s with fades. The fade-in takes 0.12 s, so 10.06 is half way;
// the fade-out takes 0.3 s after 11.5, so 11.65 is half way and the end is 11.8. A fade includes
// its first moment and not its last: wRuchu is true at 11.5 and false at 11.8.
TEST(PrzebiegNapisu, FadesInStaysAndFadesOut) {
    const PrzebiegNapisu p{10.0, 1.5, true};
    const struct {
        double t;
        double alfa;
        bool wRuchu;
    } chwile[] = {
        {9.99, 0, false},   {10.0, 0, true},  {10.06, 0.5, true},
        {10.12, 1, false},  {11.0, 1, false}, {11.5, 1, true},
        {11.65, 0.5, true}, {11.8, 0, false}, {12.0, 0, false},
    };
    for (const auto& c : chwile) {
        EXPECT_NEAR(p.alfa(c.t), c.alfa, 1e-9) << c.t;
        EXPECT_EQ(p.wRuchu(c.t), c.wRuchu) << c.t;
    }
    EXPECT_DOUBLE_EQ(p.koniec(), 11.8);
    // In the steady part the next change is the start of the fade-out.
    EXPECT_DOUBLE_EQ(p.nastepnaZmiana(10.5), 11.5);
}

// Without fades nothing is added to the time: 10.0 + 4.0 ends at 14.0, and that moment already
// counts as finished.
TEST(PrzebiegNapisu, WithoutCompositorShowsAndHidesPlainly) {
    const PrzebiegNapisu p{10.0, 4.0, false};
    EXPECT_EQ(p.alfa(10.0), 1);
    EXPECT_EQ(p.alfa(13.99), 1);
    EXPECT_TRUE(p.skonczony(14.0));
    EXPECT_FALSE(p.wRuchu(10.0));
    EXPECT_DOUBLE_EQ(p.nastepnaZmiana(10.0), 14.0);
}

class NapisTest : public ::testing::Test {
protected:
    ZegarTestowy zegar;
    Kompozytor kompozytor;
    // Declared last, as it is built from the two members above.
    NapisEkranowy napis{zegar, kompozytor};
};

TEST_F(NapisTest, ShowsCentredForItsTimeThenHides) {
    napis.pokaz(QStringLiteral("Title"), QStringLiteral("Artist"), nullptr, 1.5);
    ASSERT_TRUE(napis.isVisible());
    EXPECT_EQ(napis.windowOpacity(), 0);
    const QRect ekran = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(napis.geometry().center(), ekran.center());
    EXPECT_TRUE(napis.zegarKrokow().isActive());

    zegar.przesun(0.06);
    napis.krok();
    EXPECT_NEAR(napis.windowOpacity(), 0.5, 0.02);
    zegar.przesun(0.1);
    napis.krok();
    EXPECT_NEAR(napis.windowOpacity(), 1, 0.01);
    // Fully shown: the next wake-up is the start of the fade-out, not a frame.
    EXPECT_GT(napis.zegarKrokow().remainingTime(), 1000);

    // Now 1.66 s in: 0.16 s of the 0.3 s fade-out have passed, leaving an opacity of about 0.47.
    // The next move, to 1.96 s, goes past the end at 1.8 s.
    zegar.przesun(1.5);
    napis.krok();
    EXPECT_TRUE(napis.isVisible());
    EXPECT_LT(napis.windowOpacity(), 0.9);
    zegar.przesun(0.3);
    napis.krok();
    EXPECT_FALSE(napis.isVisible());
    EXPECT_FALSE(napis.zegarKrokow().isActive());
}

TEST_F(NapisTest, ASecondCaptionRestartsAndTheFirstFadeNeverRuns) {
    napis.pokaz(QStringLiteral("One"), QStringLiteral("A"), nullptr, 1.5);
    zegar.przesun(1.0);
    napis.krok();
    napis.pokaz(QStringLiteral("Two"), QStringLiteral("B"), nullptr, 1.5);
    EXPECT_EQ(napis.gora(), QStringLiteral("Two"));
    EXPECT_EQ(napis.windowOpacity(), 0); // the fade-in starts again from transparent
    // 1.5 s after the first call the first caption would be fading: the second is not.
    zegar.przesun(0.7);
    // 1.7 s after the first call but 0.7 s after the second. The moves below bring the second to
    // 1.49 s, just before its fade-out, and to 1.81 s, just past its end.
    napis.krok();
    EXPECT_EQ(napis.windowOpacity(), 1);
    zegar.przesun(0.79);
    napis.krok();
    EXPECT_EQ(napis.windowOpacity(), 1);
    zegar.przesun(0.31 + 0.01);
    napis.krok();
    EXPECT_FALSE(napis.isVisible());
}

TEST_F(NapisTest, ACaptionDuringTheFadeOutIsNotCutShort) {
    napis.pokaz(QStringLiteral("One"), QStringLiteral("A"), nullptr, 1.5);
    zegar.przesun(1.6); // fading out
    napis.krok();
    napis.pokaz(QStringLiteral("Two"), QStringLiteral("B"), nullptr, 1.5);
    // 1.85 s after the first call, past its end at 1.8 s; the second is 0.25 s old and fully
    // shown.
    zegar.przesun(0.25); // the first fade would have ended here
    napis.krok();
    EXPECT_TRUE(napis.isVisible());
    EXPECT_EQ(napis.windowOpacity(), 1);
}

TEST_F(NapisTest, WithoutCompositorNoFades) {
    kompozytor.ustawDziala(false);
    napis.pokaz(QStringLiteral("Closed"), QStringLiteral("Where it went"), nullptr, 4);
    EXPECT_EQ(napis.windowOpacity(), 1);
    // Without a compositor the window cannot be translucent, so its shape is cut by a mask. The
    // mask goes when compositing returns, even while the caption is hidden.
    EXPECT_FALSE(napis.mask().isEmpty());
    zegar.przesun(3.99);
    napis.krok();
    EXPECT_TRUE(napis.isVisible());
    zegar.przesun(0.01);
    napis.krok();
    EXPECT_FALSE(napis.isVisible());
    kompozytor.ustawDziala(true);
    EXPECT_TRUE(napis.mask().isEmpty());
}

TEST_F(NapisTest, RendersTwoLinesOnADarkRoundedPanel) {
    napis.pokaz(QStringLiteral("Bohemian Rhapsody"),
                QStringLiteral("Queen — a long artist line that goes on and on and on and on "
                               "and does not fit in the caption at all"),
                nullptr, 1.5);
    QImage panel(NapisEkranowy::kRozmiar, QImage::Format_ARGB32_Premultiplied);
    panel.fill(Qt::transparent);
    // DrawChildren alone leaves out the window background, so what the caption does not paint
    // stays transparent.
    napis.render(&panel, QPoint(), QRegion(), QWidget::DrawChildren);
    // Over a desktop of one colour, as the compositor would show it.
    QImage obraz(NapisEkranowy::kRozmiar, QImage::Format_ARGB32_Premultiplied);
    obraz.fill(QColor(90, 140, 200));
    // The temporary painter ends with this statement, before the image is saved and read.
    QPainter(&obraz).drawImage(0, 0, panel);
    const QString katalog = qEnvironmentVariable("TANDORN_TEST_OUTPUT");
    QDir().mkpath(katalog);
    obraz.save(katalog + QStringLiteral("/napis_ekranowy.png"));
    // The corner shows what is behind; the middle is the dark panel.
    EXPECT_EQ(obraz.pixelColor(1, 1), QColor(90, 140, 200));
    EXPECT_LT(obraz.pixelColor(10, 43).lightness(), 80);
}

} // namespace
