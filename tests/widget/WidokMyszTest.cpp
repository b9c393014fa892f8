/*
 * Sends mouse events straight to the view of a shown track and checks cursor, opacity, window
 * geometry and stored settings right after each step. Most tests start from a 520 x 180 window at
 * (400, 300) and an undimmed or dimmed state set by enter and leave events. Nothing animated
 * finishes by itself: a test moves the clock or calls dokonczAnimacje, and calls przetworz where a
 * change arrives through the event loop. A drag stays open after przeciagnij, with the left button
 * held, until skonczPrzeciaganie releases it. The last test compares rendered pixels before and
 * after the fade.
 */
#include "Tandorn/platform/MagazynUstawien.h"
#include "Tandorn/widget/UchwytyRogow.h"
#include "tests/widget/Mysz.h"
#include "tests/widget/WidokFixture.h"

#include <QMenu>
#include <QScreen>

using namespace widzet;

namespace {

// Turns a rectangle into a tuple, so that a failed comparison prints its four numbers.
auto r(const QRect& x) {
    return std::make_tuple(x.x(), x.y(), x.width(), x.height());
}

class WidokMysz : public WidokTest {
protected:
    void SetUp() override { pokazUtwor(); }
    // One drag of the pointer from a point of the view by (dx, dy) on the screen (y down).
    void przeciagnij(QPointF od, QPointF o) {
        // The start is fixed on the screen before the press, and the target is mapped back into
        // the view only for the move. The offset therefore stays a screen distance wherever the
        // view stands.
        const QPointF globalny = widok->mapToGlobal(od);
        mysz::wcisnij(widok, od);
        const QPointF cel = globalny + o;
        mysz::ruch(widok, widok->mapFromGlobal(cel), Qt::LeftButton);
    }
    // The release point lies inside even the smallest results of the drags below, 320 wide or 110
    // high.
    void skonczPrzeciaganie() { mysz::pusc(widok, QPointF(260, 90)); }
};

TEST_F(WidokMysz, ZonesSetTheCursorAndTheActiveCorner) {
    // Corners count clockwise from the top left: 0, 1, 2, 3. A corner reaches further in than a
    // bare edge point suggests: (505, 170) is 15 from the right and 10 from the bottom and still
    // belongs to corner 2, while (19, 100) is already the plain middle.
    const struct {
        QPointF p;
        Qt::CursorShape kursor;
        std::optional<int> rog;
    } punkty[] = {
        {{5, 100}, Qt::SizeHorCursor, {}},    {{19, 100}, Qt::ArrowCursor, {}},
        {{15, 15}, Qt::SizeFDiagCursor, 0},   {{515, 175}, Qt::SizeFDiagCursor, 2},
        {{505, 170}, Qt::SizeFDiagCursor, 2}, {{260, 175}, Qt::SizeVerCursor, {}},
        {{510, 10}, Qt::SizeBDiagCursor, 1},  {{10, 170}, Qt::SizeBDiagCursor, 3},
    };
    for (const auto& p : punkty) {
        mysz::ruch(widok, p.p);
        EXPECT_EQ(widok->cursor().shape(), p.kursor) << p.p.x() << ", " << p.p.y();
        EXPECT_EQ(widok->uchwyty()->aktywny(), p.rog) << p.p.x() << ", " << p.p.y();
    }
}

// Two opacities are followed here: alfa is the target and changes at once, krycie is the drawn
// value that moves towards it on the clock.
TEST_F(WidokMysz, HoverUndimsAtOnceAndDimsOnlyAfterTheDelay) {
    EXPECT_EQ(widok->alfa(), 0.55) << "dimmed while the pointer is away";
    mysz::wejdz(widok, {260, 90});
    EXPECT_TRUE(widok->myszNad());
    EXPECT_TRUE(widok->uchwyty()->widoczne());
    EXPECT_EQ(widok->alfa(), 1.0);
    EXPECT_EQ(widok->fala()->kryciaTla(), 1.0);
    dokonczAnimacje();
    EXPECT_EQ(widok->krycie(), 1.0);

    mysz::wyjdz(widok);
    // Leaving only starts the delay. Until it runs out the view still counts the pointer as over
    // it and keeps its target at 1.0.
    EXPECT_TRUE(widok->myszNad());
    EXPECT_EQ(widok->alfa(), 1.0);
    ASSERT_TRUE(widok->odroczonePrzygaszenie().czeka());
    EXPECT_DOUBLE_EQ(widok->odroczonePrzygaszenie().opoznienie(), 0.8);

    // Coming back within the delay cancels the fade.
    mysz::wejdz(widok, {260, 90});
    EXPECT_FALSE(widok->odroczonePrzygaszenie().czeka());
    EXPECT_EQ(widok->alfa(), 1.0);

    mysz::wyjdz(widok);
    widok->odroczonePrzygaszenie().wykonajTeraz(); // the 0.8 s have passed
    EXPECT_FALSE(widok->myszNad());
    EXPECT_FALSE(widok->uchwyty()->widoczne());
    EXPECT_EQ(widok->uchwyty()->aktywny(), std::nullopt);
    EXPECT_EQ(widok->alfa(), 0.55);
    EXPECT_EQ(widok->fala()->kryciaTla(), 0.55) << "the wave takes the opacity as its background's";
    // The fade runs 0.25 s on the clock.
    EXPECT_EQ(widok->krycie(), 1.0);
    EXPECT_TRUE(widok->animacjaTrwa());
    zegar.przesun(0.125);
    // Half of the 0.25 s has passed, so the value is halfway between 1.0 and 0.55: (1.0 + 0.55) /
    // 2 = 0.775.
    EXPECT_NEAR(widok->krycie(), 0.775, 1e-9);
    zegar.przesun(0.125);
    EXPECT_EQ(widok->krycie(), 0.55);
}

TEST_F(WidokMysz, NeverDimmedWithDimmingOffOrAPanelOpen) {
    ustawienia.setPrzygaszanie(Przygaszanie::nigdy);
    widok->odswiez();
    EXPECT_EQ(widok->alfa(), 1.0);
    ustawienia.setPrzygaszanie(Przygaszanie::auto_);
    widok->odswiez();
    EXPECT_EQ(widok->alfa(), 0.55);
    // The panel overrides automatic dimming although the pointer is still away. Unlike the
    // settings above, which are followed by an explicit odswiez, this change reaches the view
    // through the event loop.
    stan->ustawPanelOtwarty(true);
    przetworz();
    EXPECT_EQ(widok->alfa(), 1.0);
}

TEST_F(WidokMysz, EdgeDragsResizeTheWindowLive) {
    struct Przypadek {
        const char* nazwa;
        QPointF od;
        QPointF o;
        QRect wynik; // y down, on the screen
    };
    // The edge opposite the dragged one stays put. Dragging the left edge by 100 moves x from 400
    // to 500 and cuts the width to 420, so the right edge remains at 920. By 300 the width would
    // be 220; it stops at 320, and x stops at 920 - 320 = 600 instead of pushing the window along.
    const Przypadek przypadki[] = {
        {"left edge 100 right", {4, 90}, {100, 0}, {500, 300, 420, 180}},
        {"left edge 300 right: minimum", {4, 90}, {300, 0}, {600, 300, 320, 180}},
        {"right edge 60 right", {516, 90}, {60, 0}, {400, 300, 580, 180}},
        {"top edge up 40", {260, 3}, {0, -40}, {400, 260, 520, 220}},
        {"bottom edge down 40", {260, 177}, {0, 40}, {400, 300, 520, 220}},
        {"bottom edge up 100: minimum", {260, 177}, {0, -100}, {400, 300, 520, 110}},
        {"top-left corner", {10, 10}, {-20, -30}, {380, 270, 540, 210}},
        {"bottom-right corner", {510, 170}, {30, 20}, {400, 300, 550, 200}},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // Each case starts from the same geometry, since the previous drag left the window
        // resized.
        okno->setGeometry(400, 300, 520, 180);
        przeciagnij(p.od, p.o);
        EXPECT_TRUE(widok->zmianaRozmiaru());
        EXPECT_EQ(r(okno->geometry()), r(p.wynik));
        // The view follows the window at once.
        EXPECT_EQ(widok->size(), p.wynik.size());
        EXPECT_EQ(widok->uklad().W, p.wynik.width());
        skonczPrzeciaganie();
        EXPECT_FALSE(widok->zmianaRozmiaru());
    }
}

TEST_F(WidokMysz, AResizeKeepsFullOpacityAndTheLayoutModeChangesLive) {
    EXPECT_EQ(widok->alfa(), 0.55);
    // No enter event comes first, so the full opacity is due to the resize alone and ends with it,
    // without the leaving delay. The height grows from 180 to 380, which is enough for another
    // layout mode while the button is still down.
    przeciagnij({260, 177}, {0, 200});
    EXPECT_EQ(widok->alfa(), 1.0);
    EXPECT_EQ(widok->uklad().tryb, TrybUkladu::duzy);
    skonczPrzeciaganie();
    EXPECT_EQ(widok->alfa(), 0.55);
}

TEST_F(WidokMysz, ADragInTheMiddleMovesTheWindow) {
    // The offscreen platform has no window manager to move it: the view does.
    przeciagnij({200, 90}, {-50, 25});
    EXPECT_EQ(r(okno->geometry()), r(QRect(350, 325, 520, 180)));
    EXPECT_FALSE(widok->zmianaRozmiaru());
    skonczPrzeciaganie();
}

TEST_F(WidokMysz, DoubleClickSwitchesToFullSizeAndBack) {
    mysz::dwuklik(widok, {260, 90});
    // The old size is stored at the click, before the animation changes the window.
    EXPECT_EQ(ustawienia.d().stringForKey(QStringLiteral("poprzedniRozmiar")),
              QStringLiteral("{520, 180}"));
    EXPECT_TRUE(widok->animacjaTrwa());
    dokonczAnimacje();
    // Around the old centre (660, 390), 8 points inside the 1440 x 875 screen.
    EXPECT_EQ(r(okno->geometry()), r(QRect(160, 130, 1000, 520)));
    przetworz();
    EXPECT_EQ(widok->uklad().tryb, TrybUkladu::pelny);

    mysz::dwuklik(widok, {500, 260});
    dokonczAnimacje();
    EXPECT_EQ(r(okno->geometry()), r(QRect(400, 300, 520, 180)));
    EXPECT_EQ(widok->uklad().tryb, TrybUkladu::standard);
    // Going back does not overwrite the stored size with 1000 x 520.
    EXPECT_EQ(ustawienia.d().stringForKey(QStringLiteral("poprzedniRozmiar")),
              QStringLiteral("{520, 180}"));
}

TEST_F(WidokMysz, DoubleClickDoesNothingInWaveOnlyMode) {
    ustawienia.setTryb(Tryb::samaFala);
    przetworz();
    mysz::dwuklik(widok, {260, 90});
    EXPECT_EQ(r(okno->geometry()), r(QRect(400, 300, 520, 180)));
    // The missing key matters as much as the geometry: an accepted double click stores the size at
    // once, while its animation might not have moved the window yet.
    EXPECT_FALSE(ustawienia.d().stringForKey(QStringLiteral("poprzedniRozmiar")));
}

TEST_F(WidokMysz, SetSizeClampsAndKeepsTheWindowOnScreen) {
    // The positions and limits expected below are worked out from this screen area.
    ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 1440, 875));
    widok->ustawRozmiar({2000, 2000});
    dokonczAnimacje();
    // Left and bottom edges 8 points inside; the top reaches past the screen.
    EXPECT_EQ(r(okno->geometry()), r(QRect(8, 875 - 8 - 875, 1440, 875)));
    widok->ustawRozmiar({100, 50});
    dokonczAnimacje();
    EXPECT_EQ(okno->size(), QSize(320, 110));
    EXPECT_EQ(widok->rozmiarMin(), QSizeF(320, 110));
    EXPECT_EQ(WidokWidzetu::rozmiarMaks(nullptr), QSizeF(1440, 875));
}

TEST_F(WidokMysz, RightClickShowsTheShellsMenuOnlyWhenThereIsOne) {
    mysz::wcisnij(widok, {260, 90}, Qt::RightButton); // no menu: nothing happens
    QPointer<QMenu> pokazane;
    widok->menuKontekstowe = [&] {
        auto menu = std::make_unique<QMenu>();
        menu->addAction(QStringLiteral("Quit"));
        // A guarded pointer is kept because ownership goes to the view with the return; it turns
        // null when the menu is destroyed.
        pokazane = menu.get();
        return menu;
    };
    mysz::wcisnij(widok, {260, 90}, Qt::RightButton);
    ASSERT_TRUE(pokazane);
    EXPECT_TRUE(pokazane->isVisible());
    pokazane->close();
    przetworz();
    // Deferred deletions are delivered explicitly, so the check does not depend on when the event
    // loop gets to them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(pokazane) << "the view deletes the menu once it closes";
}

} // namespace

namespace {

TEST_F(WidokMysz, TheFadeDimsEveryPartButTheWave) {
    mysz::wejdz(widok, {260, 90});
    dokonczAnimacje();
    const QImage jasny = obraz();
    mysz::wyjdz(widok);
    widok->odroczonePrzygaszenie().wykonajTeraz();
    dokonczAnimacje();
    ASSERT_EQ(widok->krycie(), 0.55);
    const QImage ciemny = obraz("przygaszony");
    // Inside the play button's white circle, above its symbol (2 device pixels a point).
    const QPointF graj = widok->uklad().przyciski[6].r.center() - QPointF(0, 11);
    // The button was picked by its place in the layout's list, so its identity is checked before
    // its pixels are.
    ASSERT_EQ(widok->uklad().przyciski[6].id, IdPrzycisku::graj);
    const QPoint p = (graj * 2).toPoint();
    EXPECT_EQ(jasny.pixelColor(p).alpha(), 255);
    // With circle and background each at 0.55, the alpha would be 1 - 0.45 * 0.45, about 203 of
    // 255, which is well under the limit.
    EXPECT_LT(ciemny.pixelColor(p).alpha(), 230);
    // The middle of the wave stays opaque.
    const QPoint f = (widok->uklad().fala->center() * 2).toPoint();
    EXPECT_EQ(ciemny.pixelColor(f).alpha(), 255);
    // The background itself is dimmed.
    EXPECT_NEAR(ciemny.pixelColor(2 * 260, 2 * 190 / 2).alphaF(), 0.55, 0.02);
}

} // namespace
