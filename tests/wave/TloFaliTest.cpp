#include "Tandorn/wave/TDWidokFali.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A window painting one colour, counting its paints, with a wave view over it.
class Tlo : public QWidget {
public:
    QColor barwa{200, 40, 40};
    int malowania = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        ++malowania;
        QPainter(this).fillRect(rect(), barwa);
    }
};

class TloFaliTest : public ::testing::Test {
protected:
    Tlo okno;
    TDWidokFali* fala = new TDWidokFali(&okno);
    double czas = 10;

    TloFaliTest() {
        okno.resize(300, 120);
        fala->setGeometry(20, 30, 200, 60);
        // A band across the middle half of the view: its top rows stay clear.
        fala->setZrodloPoziomow([](double, bool, float* p) { std::fill(p, p + 64, 0.5f); });
    }

    // Frames of the wave, each followed by the repaint Qt makes of it.
    void klatki(int ile) {
        for (int i = 0; i < ile; ++i) {
            fala->klatkaReczna(1.0 / 60, czas += 1.0 / 60);
            for (int k = 0; k < 3; ++k) {
                QCoreApplication::processEvents();
            }
        }
    }

    // A pixel of the window as it was last painted.
    QColor piksel(int x, int y) {
        return okno.screen()->grabWindow(okno.winId()).toImage().pixelColor(x, y);
    }
};

} // namespace

TEST_F(TloFaliTest, KlatkaMalujeSamaFaleNadZachowanymTlem) {
    okno.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&okno));
    klatki(5);
    const int przed = okno.malowania;
    klatki(20);
    // The window behind the wave was not painted again for the wave's frames...
    EXPECT_EQ(okno.malowania, przed);
    // ...and what it painted shows through where the wave draws nothing.
    EXPECT_EQ(piksel(100, 32), QColor(200, 40, 40));
    EXPECT_EQ(piksel(100, 5), QColor(200, 40, 40));
    EXPECT_NE(piksel(120, 60), QColor(200, 40, 40)); // the wave itself

    // A new background is taken up under the wave as well.
    okno.barwa = QColor(30, 60, 220);
    okno.update();
    klatki(3);
    EXPECT_EQ(piksel(100, 32), QColor(30, 60, 220));
    EXPECT_EQ(piksel(100, 5), QColor(30, 60, 220));
    const int poZmianie = okno.malowania;
    klatki(10);
    EXPECT_EQ(okno.malowania, poZmianie);
    EXPECT_EQ(piksel(100, 32), QColor(30, 60, 220));

    // So is one after the view moved.
    fala->move(40, 30);
    okno.barwa = QColor(20, 160, 60);
    okno.update();
    klatki(3);
    EXPECT_EQ(piksel(30, 32), QColor(20, 160, 60));
    EXPECT_EQ(piksel(230, 32), QColor(20, 160, 60));
}

TEST_F(TloFaliTest, KlatkaMalujeTylkoWierszeFali) {
    float poziom = 0.9f;
    fala->setZrodloPoziomow([&poziom](double, bool, float* p) { std::fill(p, p + 64, poziom); });
    std::vector<QRect> obszary;
    struct Podglad : QObject {
        std::vector<QRect>* obszary;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) {
                obszary->push_back(static_cast<QPaintEvent*>(e)->region().boundingRect());
            }
            return false;
        }
    } podglad;
    podglad.obszary = &obszary;
    fala->installEventFilter(&podglad);
    okno.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&okno));
    klatki(30);
    // A quiet wave: the frames repaint the rows about the centre line, and the
    // rows the loud one drew on are cleared back to the background.
    poziom = 0.1f;
    klatki(30);
    obszary.clear();
    for (int i = 0; i < 10; ++i) {
        poziom = i % 2 == 0 ? 0.1f : 0.15f;
        klatki(1);
    }
    ASSERT_FALSE(obszary.empty());
    for (const QRect& r : obszary) {
        EXPECT_LT(r.height(), 30) << r.y();
    }
    EXPECT_EQ(piksel(100, 32), QColor(200, 40, 40));
    EXPECT_EQ(piksel(100, 85), QColor(200, 40, 40));
    EXPECT_NE(piksel(120, 60), QColor(200, 40, 40));
}
