/*
 * Checks the order of children within groups, the moves between groups and the basic properties of
 * shapes. Most order checks give the children one-letter names and read a group from back to front
 * as a string, so each move shows as a changed word. Refused inserts are checked by their false
 * result and by the target group staying empty.
 */
#include "engine/core/engine.h"

#include <gtest/gtest.h>

#include <string>

using namespace eng;

namespace {

struct GroupTest : ::testing::Test {
    VirtualClock clock;
    Engine engine{clock};
    Display& d = engine.display();

    std::string order(const Group& g) {
        std::string s;
        for (auto* c : g.children()) s += c->name;
        return s;
    }
    Ref<Rect> named(Ref<Group> parent, std::string n) {
        auto r = d.newRect(parent, 0, 0, 1, 1);
        r->name = n;
        return r;
    }
};

} // namespace

TEST_F(GroupTest, InsertOrderFrontBackAndReparent) {
    auto layer = d.newGroup();
    layer->name = "L";
    auto g = d.newGroup();
    auto a = named(g, "a");
    auto b = named(g, "b");
    named(g, "c");
    EXPECT_EQ(order(*g), "abc");
    a->toFront();
    EXPECT_EQ(order(*g), "bca");
    a->toBack();
    EXPECT_EQ(order(*g), "abc");
    auto z = named({}, "z");
    g->insertAt(1, z);  // moved from the root
    // Positions count from 0, so index 1 puts z between a and b, and the root loses it.
    EXPECT_EQ(order(*g), "azbc");
    EXPECT_EQ(z->parent(), g.get());
    // An index past the end means the end, also for a child already in the group.
    g->insertAt(99, z);
    EXPECT_EQ(order(*g), "abcz");
    layer->insert(b);  // reparent keeps it alive
    EXPECT_TRUE(b);
    EXPECT_EQ(order(*g), "acz");
    EXPECT_EQ(order(*layer), "b");
    // Objects made without a parent go above everything in the root, the layer included.
    auto later = named({}, "top");
    EXPECT_EQ(engine.root()->indexOf(later.get()), static_cast<int>(engine.root()->numChildren()) - 1);
    EXPECT_EQ(engine.root()->indexOf(layer.get()), 0);
}

TEST_F(GroupTest, InsertsThatWouldBreakTheTreeAreRefused) {
    auto outer = d.newGroup();
    auto inner = d.newGroup(outer);
    EXPECT_FALSE(inner->insert(outer));  // a loop
    EXPECT_FALSE(outer->insert(outer));
    EXPECT_FALSE(outer->insert(engine.root()));
    auto dead = d.newRect({}, 0, 0, 1, 1);
    // The Ref is null after removal, so the plain pointer is what offers the dead object to
    // insert.
    Rect* raw = dead.get();
    dead->removeSelf();
    EXPECT_FALSE(outer->insert(raw));
    Group* rawInner = inner.get();
    inner->removeSelf();
    // Here the group is the dead one and the child is alive: a removed group takes no children.
    EXPECT_FALSE(rawInner->insert(d.newRect({}, 0, 0, 1, 1)));
    EXPECT_EQ(outer->numChildren(), 0u);
}

TEST_F(GroupTest, FillColourClampsAndShapesKeepStroke) {
    auto r = d.newRoundedRect({}, 0, 0, 350, 150, 10);
    r->setFillColor(2, 0.5, -1);
    // Out of range parts are brought into 0 to 1, so 2 becomes 1 and -1 becomes 0; alpha, not
    // given, is 1.
    EXPECT_EQ(r->fillColor(), (Color{1, 0.5, 0, 1}));
    r->setStrokeColor(0, 0, 0, 0.5);
    r->strokeWidth = 2;
    EXPECT_EQ(r->strokeColor().a, 0.5);
    r->setSize(100, 50);
    EXPECT_EQ(r->width(), 100);
    auto line = d.newLine({}, 10, 10, 110, 10);
    EXPECT_EQ(line->x, 10);
    // Points are kept relative to the line's start: 110 - 10 = 100.
    EXPECT_EQ(line->points()[1].x, 100);
    EXPECT_EQ(line->width(), 101);  // stroke 1 included
}
