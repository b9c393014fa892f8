// The widget view driven through its window as the pointer drives it: events enter at the
// top-level window and Qt routes them to the view or to a child under the pointer.
#include "Tandorn/widget/PrzyciskWidzetu.h"
#include "Tandorn/widget/Strefa.h"
#include "Tandorn/widget/UchwytyRogow.h"
#include "Tandorn/widget/WidokObrazu.h"
#include "tests/widget/PomocKontrolek.h"
#include "tests/widget/WidokFixture.h"

#include <QEnterEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>

using namespace widzet;

namespace {

class WidokKrawedzie : public WidokTest {
protected:
    void SetUp() override {
        pokazUtwor();
        widok->menuKontekstowe = [this] {
            ++menu;
            auto m = std::make_unique<QMenu>();
            m->addAction(QStringLiteral("Quit"));
            return m;
        };
        widok->naZamknij = [this] { ++zamkniecia; };
    }
    QWindow* w() { return okno->windowHandle(); }
    // The pointer comes into the window (the platform's enter) and stops at a point.
    void wejdz(QPoint p) {
        const QPointF punkt(p);
        QEnterEvent e(punkt, punkt, w()->mapToGlobal(punkt));
        QCoreApplication::sendEvent(w(), &e);
        QTest::mouseMove(w(), p);
    }
    // A move of the pointer with no button held, whatever the test's own mouse state says:
    // a release that never arrived.
    void ruchBezPrzycisku(QPoint p) {
        QMouseEvent e(QEvent::MouseMove, QPointF(p), QPointF(p), w()->mapToGlobal(QPointF(p)),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w(), &e);
    }
    QPoint srodek(IdPrzycisku id) { return widok->przycisk(id)->geometry().center(); }

    int menu = 0;
    int zamkniecia = 0;
};

TEST_F(WidokKrawedzie, ZmianaRozmiaruTrzymaMyszDoPuszczeniaLewego) {
    struct Przypadek {
        const char* nazwa;
        Qt::MouseButton inny; // pressed and released during the drag
        bool nadPrzyciskiem;  // ... over the close button, else over the body
        QPoint puszczenie;    // where the left button goes up, in the window
        bool poza;            // that point is outside the resized widget
    };
    const Przypadek przypadki[] = {
        {"right press on the body, release inside", Qt::RightButton, false, {556, 90}, false},
        {"right press on a button, release inside", Qt::RightButton, true, {556, 90}, false},
        {"right press, release outside the window", Qt::RightButton, false, {700, 260}, true},
        {"middle press on a button", Qt::MiddleButton, true, {556, 90}, false},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        okno->setGeometry(400, 300, 520, 180);
        wejdz(QPoint(516, 90));
        QTest::mousePress(w(), Qt::LeftButton, {}, QPoint(516, 90));
        QTest::mouseMove(w(), QPoint(556, 90));
        ASSERT_TRUE(widok->zmianaRozmiaru());
        EXPECT_EQ(okno->width(), 560);
        const QPoint inny = p.nadPrzyciskiem ? srodek(IdPrzycisku::zamknij) : QPoint(260, 90);
        QTest::mousePress(w(), p.inny, {}, inny);
        QTest::mouseRelease(w(), p.inny, {}, inny);
        przetworz();
        EXPECT_EQ(menu, 0) << "no menu during a resize";
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_TRUE(widok->zmianaRozmiaru());
        QTest::mouseRelease(w(), Qt::LeftButton, {}, p.puszczenie);
        EXPECT_FALSE(widok->zmianaRozmiaru());
        // Ended away from the widget, it dims after the delay as leaving does.
        EXPECT_EQ(widok->odroczonePrzygaszenie().czeka(), p.poza);
        if (p.poza) {
            widok->odroczonePrzygaszenie().wykonajTeraz();
            EXPECT_EQ(widok->alfa(), 0.55);
        } else {
            EXPECT_EQ(widok->alfa(), 1.0);
        }
        // Later moves without a button move nothing.
        const QRect ramka = okno->geometry();
        QTest::mouseMove(w(), QPoint(300, 100));
        QTest::mouseMove(w(), QPoint(120, 60));
        EXPECT_EQ(okno->geometry(), ramka);
        EXPECT_EQ(zamkniecia, 0);
        // The menu opens again once the resize is over.
        QTest::mousePress(w(), Qt::RightButton, {}, QPoint(260, 90));
        EXPECT_EQ(menu, 1);
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
        }
        QTest::mouseRelease(w(), Qt::RightButton, {}, QPoint(260, 90));
        przetworz();
        menu = 0;
    }
}

TEST_F(WidokKrawedzie, RuchBezLewegoKonczyZmianeRozmiaru) {
    wejdz(QPoint(516, 90));
    QTest::mousePress(w(), Qt::LeftButton, {}, QPoint(516, 90));
    QTest::mouseMove(w(), QPoint(556, 90));
    ASSERT_EQ(okno->width(), 560);
    ruchBezPrzycisku(QPoint(500, 90));
    EXPECT_FALSE(widok->zmianaRozmiaru());
    EXPECT_EQ(okno->width(), 560);
    ruchBezPrzycisku(QPoint(300, 90));
    EXPECT_EQ(okno->width(), 560);
    QTest::mouseRelease(w(), Qt::LeftButton, {}, QPoint(300, 90));
    EXPECT_EQ(okno->width(), 560);
}

TEST_F(WidokKrawedzie, KursorIRogIdaZaWskaznikiemNadKazdymDzieckiem) {
    // From the top-right corner onto the close button.
    wejdz(QPoint(514, 6));
    EXPECT_EQ(widok->cursor().shape(), Qt::SizeBDiagCursor);
    EXPECT_EQ(widok->uchwyty()->aktywny(), std::optional<int>(1));
    ASSERT_EQ(widok->childAt(485, 30), widok->przycisk(IdPrzycisku::zamknij));
    QTest::mouseMove(w(), QPoint(485, 30));
    EXPECT_EQ(widok->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(widok->uchwyty()->aktywny(), std::nullopt);

    // Every child that takes the mouse, at its middle and at its four corners, after a
    // visit to a corner of the widget that lit something else.
    int sprawdzone = 0;
    for (QWidget* dziecko : widok->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (dziecko->isHidden() || dziecko->testAttribute(Qt::WA_TransparentForMouseEvents)) {
            continue;
        }
        const QRect r = dziecko->geometry();
        for (QPoint p : {r.center(), r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()}) {
            if (!widok->rect().contains(p) || widok->childAt(p) != dziecko) {
                continue;
            }
            SCOPED_TRACE(testing::Message()
                         << dziecko->metaObject()->className() << " at " << p.x() << ", " << p.y());
            QTest::mouseMove(w(), p.x() < 260 ? QPoint(515, 175) : QPoint(4, 4));
            QTest::mouseMove(w(), p);
            const auto z = strefa(QPointF(p), widok->size());
            EXPECT_EQ(widok->cursor().shape(), kursor(z));
            EXPECT_EQ(widok->uchwyty()->aktywny(), aktywnyRog(z));
            ++sprawdzone;
        }
    }
    EXPECT_GE(sprawdzone, 20);
}

class WidokPrzezroczystaOkladka : public WidokTest {};

TEST_F(WidokPrzezroczystaOkladka, ZostawiaSzaroscITloWidoku) {
    ustawienia.setPrzygaszanie(Przygaszanie::nigdy);
    gra(Zrodlo::spotify, piosenka());
    poll();
    ASSERT_FALSE(pobieracz.zadania.empty());
    QImage przezroczysta(200, 200, QImage::Format_ARGB32);
    przezroczysta.fill(Qt::transparent);
    pobieracz.odpowiedz(pobieracz.zadania.size() - 1, przezroczysta);
    chwila();
    ASSERT_TRUE(stan->okladka());
    zbuduj(1000, 520);
    przetworz();
    ASSERT_TRUE(widok->uklad().tlo);
    ASSERT_FALSE(widok->tloOkladki()->isHidden());
    const QImage obraz = this->obraz("okladka-przezroczysta", false);
    const QRectF okl = widok->uklad().okl;
    EXPECT_EQ(pomoc::piksel(obraz, okl.center().x(), okl.center().y()), QColor(36, 36, 36))
        << "the grey behind the picture";
    // Beside the cover the view's own dark background lies under the veiled blur: opaque.
    EXPECT_EQ(pomoc::piksel(obraz, okl.right() + 30, 500).alpha(), 255);
}

} // namespace
