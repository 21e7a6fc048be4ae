/*
 * Checks two display helpers: changeAnchor(), which moves an object's anchor without moving its
 * picture, and checkObj(), which tells whether an object is still on the display. The first is
 * judged by comparing the content bounds before and after the call, the second by objects in
 * different states of attachment.
 */
#include "game/modu/library_display.h"

#include "game/app.h"
#include "library_display_fixture.h"

namespace {

using namespace game;

using AnchorTest = library_test::LibraryDisplayTest;

TEST_F(AnchorTest, ChangeAnchorKeepsTheObjectWhereItIsOnScreen) {
    struct Case {
        const char* what;
        double startX, startY, xScale, yScale, toX, toY;
    };
    const Case cases[] = {
        {"centre to top-left", 0.5, 0.5, 1, 1, 0, 0},
        {"top-left to bottom-right", 0, 0, 1, 1, 1, 1},
        {"scaled", 0.5, 0.5, 2, 3, 0, 1},
        {"mirrored", 0.5, 0.5, -1, 1, 0, 0.25},
    };
    // Keeping the picture still means moving x and y along with the anchor, by an amount that
    // depends on size and scale. In the mirrored case xScale is -1, so going from anchor 0.5 to 0
    // on a width of 80 moves x from 200 to 240, to the right instead of the left.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto rect = host.engine().display().newRect({}, 200, 300, 80, 40);
        rect->anchorX = c.startX;
        rect->anchorY = c.startY;
        rect->xScale = c.xScale;
        rect->yScale = c.yScale;
        const auto before = eng::contentBounds(*rect);
        changeAnchor(rect, c.toX, c.toY);
        EXPECT_DOUBLE_EQ(rect->anchorX, c.toX);
        EXPECT_DOUBLE_EQ(rect->anchorY, c.toY);
        const auto after = eng::contentBounds(*rect);
        EXPECT_NEAR(after.xMin, before.xMin, 1e-9);
        EXPECT_NEAR(after.yMin, before.yMin, 1e-9);
        EXPECT_NEAR(after.xMax, before.xMax, 1e-9);
        EXPECT_NEAR(after.yMax, before.yMax, 1e-9);
    }
    auto rect = host.engine().display().newRect({}, 200, 300, 80, 40);
    changeAnchor(rect, 0, 0);
    // The 80 x 40 rectangle is centred at (200, 300), so its top-left corner is at 200 - 40 and
    // 300 - 20.
    EXPECT_DOUBLE_EQ(rect->x, 160);  // now the corner's place
    EXPECT_DOUBLE_EQ(rect->y, 280);
    changeAnchor({}, 0, 0);  // a missing object is left alone
}

TEST_F(AnchorTest, CheckObjIsTrueOnlyForObjectsOnTheDisplay) {
    auto& display = host.engine().display();
    auto group = display.newGroup();
    auto inside = display.newRect(group, 0, 0, 10, 10);
    auto removed = display.newRect({}, 0, 0, 10, 10);
    removed->removeSelf();
    EXPECT_TRUE(checkObj(group));
    EXPECT_TRUE(checkObj(inside));
    EXPECT_FALSE(checkObj(removed));
    EXPECT_FALSE(checkObj({}));
    EXPECT_FALSE(checkObj(display.root()));  // the top level itself has no parent
}

} // namespace
