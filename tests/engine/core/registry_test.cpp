/*
 * Checks the lifetime of display objects and what the references to them report. Objects are made
 * through the display, removed, and then looked at through their Refs, the registry's counts and
 * the root's list of children. Removal takes effect at once for Refs and the tree, while the
 * memory goes only when a later frame runs, so the tests look both before and after advancing the
 * engine.
 */
#include "engine/core/engine.h"

#include <gtest/gtest.h>

#include <unordered_map>
#include <unordered_set>

using namespace eng;

namespace {

struct RegistryTest : ::testing::Test {
    VirtualClock clock;
    Engine engine{clock};
    Display& d = engine.display();
};

} // namespace

TEST_F(RegistryTest, RemoveKillsWholeSubtreeAtOnceAndFreesAtFrameEnd) {
    auto outer = d.newGroup();
    auto inner = d.newGroup(outer);
    auto rect = d.newRect(inner, 0, 0, 10, 10);
    auto other = d.newRect({}, 0, 0, 10, 10);
    // Taken with all four objects alive, so the removal of outer, inner and rect must lower it by
    // exactly 3.
    std::size_t before = engine.registry().liveCount();

    outer->removeSelf();
    EXPECT_FALSE(outer);
    EXPECT_FALSE(inner);
    EXPECT_FALSE(rect);
    EXPECT_TRUE(other);
    EXPECT_EQ(engine.registry().liveCount(), before - 3);
    EXPECT_EQ(engine.root()->indexOf(other.get()), 0);
    EXPECT_EQ(engine.root()->numChildren(), 1u);
    EXPECT_EQ(engine.registry().pendingFreeCount(), 3u);

    // 17 ms is just over one frame at 60 per second (16.67 ms), so one free step runs.
    engine.advance(17);
    EXPECT_EQ(engine.registry().pendingFreeCount(), 0u);
    // Slots are reused with a new generation: the old Refs stay null.
    auto fresh = d.newRect({}, 0, 0, 1, 1);
    EXPECT_TRUE(fresh);
    EXPECT_FALSE(rect);
    EXPECT_FALSE(outer);
}

TEST_F(RegistryTest, RemovedObjectCanBeRemovedAgainAndRootCannot) {
    auto g = d.newGroup();
    // The Ref turns null on removal, so a second call needs the plain pointer, valid only until
    // the next frame.
    Group* raw = g.get();
    g->removeSelf();
    raw->removeSelf();  // still allocated until the free step: harmless
    engine.root()->removeSelf();
    EXPECT_TRUE(engine.root());
    // One entry, for g: neither its second removal nor the root's refused one queues anything.
    EXPECT_EQ(engine.registry().pendingFreeCount(), 1u);
}

TEST_F(RegistryTest, CreatingIntoRemovedParentFailsInsteadOfLandingOnRoot) {
    auto g = d.newGroup();
    g->removeSelf();
    // An empty Ref as parent means the root, but a Ref whose object is gone must not be taken for
    // one.
    EXPECT_FALSE(d.newRect(g, 0, 0, 5, 5));
    EXPECT_FALSE(d.newGroup(g));
    EXPECT_EQ(engine.root()->numChildren(), 0u);
}

TEST_F(RegistryTest, RefCastChecksTheType) {
    Ref<DisplayObject> any = d.newRect({}, 0, 0, 1, 1);
    EXPECT_TRUE(refCast<Rect>(any));
    EXPECT_FALSE(refCast<Group>(any));
}

TEST_F(RegistryTest, PropertyBagHoldsTypedValues) {
    auto r = d.newRect({}, 0, 0, 1, 1);
    r->data().set("originX", 12.5);
    r->data().set<std::string>("status", "idle");
    EXPECT_EQ(*r->data().get<double>("originX"), 12.5);
    EXPECT_EQ(r->data().get<int>("originX"), nullptr);  // other type reads as null
    EXPECT_EQ(r->data().valueOr<std::string>("status", ""), "idle");
    EXPECT_EQ(r->data().get<double>("missing"), nullptr);
}

TEST_F(RegistryTest, RefsAndHandlesWorkAsHashKeys) {
    std::unordered_map<Ref<DisplayObject>, int> seen;
    auto a = d.newRect({}, 0, 0, 1, 1);
    auto b = d.newRect({}, 0, 0, 1, 1);
    seen[a] = 1;
    seen[b] = 2;
    // A Ref built afresh from the same object must hash and compare equal to the stored key.
    EXPECT_EQ(seen.at(Ref<DisplayObject>(a.get())), 1);
    std::unordered_set<TimerHandle> handles{engine.timers().after(1, [](const TimerEvent&) {})};
    EXPECT_EQ(handles.size(), 1u);
}
