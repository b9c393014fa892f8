/*
 * Checks how a point in the view is sorted for resizing: strefa turns it into the set of edges at
 * that point, or nothing, and kursor and aktywnyRog derive the pointer shape and the corner number
 * from that result alone. Points are y-down with the origin at the top left, unlike the y-up
 * frames used for the window itself.
 */
#include "Tandorn/widget/Strefa.h"

#include <gtest/gtest.h>

using namespace widzet;

namespace {

struct Punkt {
    double x;
    double y;
    std::optional<Strefa> z;
    Qt::CursorShape kursor;
    // Corners are numbered clockwise from the top left: 0 top left, 1 top right, 2 bottom right, 3
    // bottom left. It is empty on a plain edge as well as outside any zone.
    std::optional<int> rog;
};

// A 520 x 180 widget: 8-point edge bands, 20 x 20 corner squares, strict comparisons.
TEST(Strefa, EdgesCornersAndCursorsOfA520x180Widget) {
    const QSizeF rozmiar(520, 180);
    const Punkt punkty[] = {
        {5, 100, Strefa{true, false, false, false}, Qt::SizeHorCursor, {}},
        {19, 100, {}, Qt::ArrowCursor, {}},
        {15, 15, Strefa{true, false, true, false}, Qt::SizeFDiagCursor, 0},
        {505, 15, Strefa{false, true, true, false}, Qt::SizeBDiagCursor, 1},
        {515, 175, Strefa{false, true, false, true}, Qt::SizeFDiagCursor, 2},
        {15, 165, Strefa{true, false, false, true}, Qt::SizeBDiagCursor, 3},
        {260, 175, Strefa{false, false, false, true}, Qt::SizeVerCursor, {}},
        {260, 3, Strefa{false, false, true, false}, Qt::SizeVerCursor, {}},
        {517, 90, Strefa{false, true, false, false}, Qt::SizeHorCursor, {}},
        // Exactly on a band's or square's border is outside it.
        {8, 100, {}, Qt::ArrowCursor, {}},
        {512, 100, {}, Qt::ArrowCursor, {}},
        {260, 172, {}, Qt::ArrowCursor, {}},
        {20, 5, Strefa{false, false, true, false}, Qt::SizeVerCursor, {}},
        {20, 10, {}, Qt::ArrowCursor, {}},
        {5, 20, Strefa{true, false, false, false}, Qt::SizeHorCursor, {}},
        {19.9, 19.9, Strefa{true, false, true, false}, Qt::SizeFDiagCursor, 0},
        // Outside the view (a drag that left it) still counts as the edge beyond.
        {-3, 90, Strefa{true, false, false, false}, Qt::SizeHorCursor, {}},
    };
    for (const Punkt& p : punkty) {
        SCOPED_TRACE(testing::Message() << "(" << p.x << ", " << p.y << ")");
        const auto z = strefa({p.x, p.y}, rozmiar);
        EXPECT_EQ(z, p.z);
        EXPECT_EQ(kursor(z), p.kursor);
        EXPECT_EQ(aktywnyRog(z), p.rog);
    }
}

TEST(Strefa, AWindowNarrowerThanTwoBandsHasBothSides) {
    // The left band covers x < 8 and the right one x > 14 - 8 = 6, so 7 lies in both.
    const auto z = strefa({7, 30}, QSizeF(14, 64));
    ASSERT_TRUE(z);
    EXPECT_TRUE(z->lewa);
    EXPECT_TRUE(z->prawa);
}

} // namespace
