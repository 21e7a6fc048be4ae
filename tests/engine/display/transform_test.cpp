/*
 * Checks the conversion between an object's own coordinates and content coordinates, and what is
 * built on it. The tests set position, rotation, scale and anchor on small trees, then compare
 * points or bounds with values worked out by hand, or convert there and back. Moving an object
 * between groups is checked the same way, by its content position before and after.
 */
#include "engine/core/engine.h"
#include "engine/display/transform.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

struct TransformTest : ::testing::Test {
    VirtualClock clock;
    Engine engine{clock};
    Display& d = engine.display();
};

// Rotation goes through sines and cosines, so results are compared within 1e-9 instead of exactly.
void expectNear(Point a, Point b) {
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
}

} // namespace

TEST_F(TransformTest, ContentToLocalRoundTripThroughRotationScaleAndMirror) {
    auto outer = d.newGroup();
    outer->x = 320;
    outer->y = 568;
    outer->rotation = 30;
    outer->xScale = 2;
    auto inner = d.newGroup(outer);
    inner->x = -40;
    inner->y = 15;
    inner->rotation = -75;
    inner->xScale = -1;  // mirrored
    inner->yScale = 0.5;
    for (Point p : {Point{0, 0}, Point{10, -20}, Point{-333.5, 1000}}) {
        Point c = localToContent(*inner, p);
        expectNear(contentToLocal(*inner, c), p);
    }
    // Known case: a group turned 90 degrees clockwise sends local +x to content +y.
    auto turned = d.newGroup();
    turned->x = 100;
    turned->rotation = 90;
    expectNear(localToContent(*turned, {10, 0}), {100, 10});
    expectNear(contentToLocal(*turned, {100, 10}), {10, 0});
}

TEST_F(TransformTest, AnchorsPlaceTheBoxAndContentBoundsFollowTransforms) {
    auto r = d.newRect({}, 100, 200, 40, 20);
    // The default anchor is the centre: x runs from 100 - 20 to 100 + 20, and y starts at 200 -
    // 10.
    Bounds b = contentBounds(*r);
    EXPECT_EQ(b.xMin, 80);
    EXPECT_EQ(b.xMax, 120);
    EXPECT_EQ(b.yMin, 190);
    r->anchorX = 0;
    r->anchorY = 1;  // placed by its bottom-left corner
    b = contentBounds(*r);
    EXPECT_EQ(b.xMin, 100);
    EXPECT_EQ(b.yMax, 200);
    // The turn is about the anchor, the bottom-left corner at 100, 200. The 40 wide side now
    // points down, to y 240, and the 20 high side points right, to x 120.
    r->rotation = 90;
    b = contentBounds(*r);
    EXPECT_NEAR(b.xMin, 100, 1e-9);
    EXPECT_NEAR(b.xMax, 120, 1e-9);
    EXPECT_NEAR(b.yMin, 200, 1e-9);
    EXPECT_NEAR(b.yMax, 240, 1e-9);

    auto g = d.newGroup();
    g->x = 10;
    g->xScale = 2;
    d.newRect(g, 0, 0, 10, 10);
    d.newRect(g, 100, 0, 10, 10);
    // The children span -5 to 105 in the group; doubled and moved by 10, that is 0 to 220.
    b = contentBounds(*g);
    EXPECT_EQ(b.xMin, 0);
    EXPECT_EQ(b.xMax, 220);
    EXPECT_EQ(g->width(), 110);  // in its own units
    auto empty = d.newGroup();
    empty->x = 7;
    // With no children, the bounds shrink to a point at the group's own position.
    b = contentBounds(*empty);
    EXPECT_EQ(b.xMin, 7);
    EXPECT_EQ(b.width(), 0);
}

TEST_F(TransformTest, MoveKeepingPlaceKeepsTheContentPosition) {
    auto from = d.newGroup();
    from->x = 100;
    from->y = 50;
    auto to = d.newGroup();
    to->x = -30;
    to->y = 400;
    to->xScale = 2;
    auto r = d.newRect(from, 10, 20, 5, 5);
    Point before = localToContent(*r, {0, 0});
    // r lies at content 110, 70, so under the new parent it needs x (110 + 30) / 2 = 70 and y 70 -
    // 400 = -330.
    EXPECT_TRUE(moveKeepingPlace(*r, *to));
    EXPECT_EQ(r->parent(), to.get());
    expectNear(localToContent(*r, {0, 0}), before);
    EXPECT_FALSE(moveKeepingPlace(*to, *to));
}
