/*
 * Checks the order, position and alpha with which a walk over the scene hands objects to its
 * visitor. The test builds a small tree with hidden, fully transparent and clipped parts, walks it
 * from the root with a recording visitor, and compares the recorded lines as one list, so a
 * missing, extra or misplaced call fails.
 */
#include "engine/core/engine.h"
#include "engine/display/draw_walk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace eng;

namespace {

struct Recorder final : DrawVisitor {
    std::vector<std::string> seen;
    void draw(const DisplayObject& o, const DrawState& s) override {
        // World position is cut to whole numbers and alpha given in percent, so the lines compare
        // exactly.
        seen.push_back(o.name + "@" + std::to_string(int(s.world.tx)) + "," + std::to_string(int(s.world.ty)) +
                       " a" + std::to_string(int(s.alpha * 100)));
    }
    void pushClip(const Container& c, const DrawState&) override { seen.push_back("clip " + c.name); }
    void popClip(const Container& c) override { seen.push_back("unclip " + c.name); }
};

} // namespace

TEST(DrawWalk, DrawOrderTransformsAlphaAndSkips) {
    VirtualClock clock;
    Engine engine(clock);
    Display& d = engine.display();
    auto g = d.newGroup();
    g->x = 100;
    g->alpha = 0.5;
    auto a = d.newRect(g, 10, 0, 5, 5);
    a->name = "a";
    auto hidden = d.newRect(g, 0, 0, 5, 5);
    hidden->isVisible = false;
    hidden->isHitTestable = true;  // takes input, still not drawn
    auto clear = d.newRect(g, 0, 0, 5, 5);
    clear->alpha = 0;
    auto c = d.newContainer(g, 50, 50);
    c->name = "box";
    auto inC = d.newRect(c, 0, 20, 5, 5);
    inC->name = "in";
    inC->alpha = 0.5;
    auto top = d.newRect({}, 1, 2, 5, 5);
    top->name = "top";
    auto invisibleGroup = d.newGroup();
    d.newRect(invisibleGroup, 0, 0, 1, 1)->name = "never";
    invisibleGroup->isVisible = false;

    Recorder r;
    walkDrawOrder(engine.registry().root(), r);
    // Parents add up: a lies at 100 + 10, and "in" has alpha 0.5 x 0.5 = 25 percent. "never" is
    // visible itself but goes with its hidden group.
    EXPECT_EQ(r.seen, (std::vector<std::string>{"a@110,0 a50", "clip box", "in@100,20 a25", "unclip box",
                                                 "top@1,2 a100"}));
}
