#include "engine/core/engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace eng;

namespace {

struct DispatchTest : ::testing::Test {
    VirtualClock clock;
    Engine engine{clock};
    Display& d = engine.display();
    std::vector<std::string> log;

    // A touch and a tap listener that log the object's name and return `stop`.
    void listen(Ref<DisplayObject> o, std::string name, bool stop) {
        o->name = name;
        o->addTouchListener([this, name, stop](const TouchEvent& e) {
            log.push_back(name + ":" + touchPhaseName(e.phase));
            return stop;
        });
        o->addTapListener([this, name, stop](const TapEvent&) {
            log.push_back(name + ":tap");
            return stop;
        });
    }
    void tap(double x, double y) {
        engine.input().pushTouch(TouchPhase::Began, 1, x, y);
        engine.input().pushTouch(TouchPhase::Ended, 1, x, y);
        engine.advance(17);
    }
};

} // namespace

// Three layers, bottom to top: a background, a middle group with an invisible hit-testable
// catcher and a hidden group, and a top picture-sized rect that lets events through.
TEST_F(DispatchTest, FrontToBackThroughThreeLayersWithInvisibleAndHiddenObjects) {
    auto back = d.newGroup();
    auto middle = d.newGroup();
    auto top = d.newGroup();
    auto bg = d.newRect(back, 100, 100, 200, 200);
    listen(bg, "bg", true);
    auto catcher = d.newRect(middle, 100, 100, 50, 50);
    catcher->isVisible = false;
    catcher->isHitTestable = true;
    listen(catcher, "catcher", false);
    auto ghost = d.newRect(middle, 100, 100, 50, 50);  // invisible, not hit-testable: skipped
    ghost->isVisible = false;
    listen(ghost, "ghost", true);
    auto hidden = d.newGroup(middle);
    hidden->isVisible = false;
    auto inHidden = d.newRect(hidden, 100, 100, 50, 50);
    inHidden->isHitTestable = true;  // children of a hidden group never take part
    listen(inHidden, "inHidden", true);
    auto clear = d.newRect(middle, 100, 100, 50, 50);  // transparent: only when hit-testable
    clear->alpha = 0;
    listen(clear, "clear", true);
    auto pass = d.newRect(top, 100, 100, 20, 20);
    listen(pass, "pass", false);
    d.newRect(top, 100, 100, 300, 300);  // no listener: never stops anything

    tap(100, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"pass:began", "catcher:began", "bg:began", "pass:ended",
                                             "catcher:ended", "bg:ended", "pass:tap", "catcher:tap", "bg:tap"}));

    // Outside the small objects only the background is hit; outside everything, nobody.
    log.clear();
    tap(20, 20);
    EXPECT_EQ(log, (std::vector<std::string>{"bg:began", "bg:ended", "bg:tap"}));
    log.clear();
    tap(500, 500);
    EXPECT_TRUE(log.empty());

    // The first true stops the rest.
    log.clear();
    listen(catcher, "catcher", true);  // a second listener on it, which stops
    tap(100, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"pass:began", "catcher:began", "catcher:began", "pass:ended",
                                             "catcher:ended", "catcher:ended", "pass:tap", "catcher:tap",
                                             "catcher:tap"}));
}

TEST_F(DispatchTest, GroupIsHitThroughItsChildrenAfterThem) {
    auto g = d.newGroup();
    listen(g, "group", false);
    auto child = d.newRect(g, 50, 50, 20, 20);
    listen(child, "child", false);
    tap(50, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"child:began", "group:began", "child:ended", "group:ended",
                                             "child:tap", "group:tap"}));
    log.clear();
    tap(200, 200);  // a group has no area of its own
    EXPECT_TRUE(log.empty());
}

TEST_F(DispatchTest, ListenerThatRemovesItsOwnObjectFinishesSafely) {
    auto below = d.newRect({}, 0, 0, 100, 100);
    listen(below, "below", true);
    auto g = d.newGroup();
    auto self = d.newRect(g, 0, 0, 100, 100);
    self->name = "self";
    Ref<Rect> me = self;
    self->addTapListener([&, me](const TapEvent& e) {
        g->removeSelf();          // the whole group, this object with it
        log.push_back(me ? "alive" : "dead");
        log.push_back(e.target == me ? "target-self" : "other");
        return false;             // lets the tap go on below
    });
    self->addTapListener([&](const TapEvent&) {
        log.push_back("second listener of a removed object");
        return true;
    });
    tap(0, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"below:began", "below:ended", "dead", "target-self", "below:tap"}));
    EXPECT_FALSE(me);
    EXPECT_EQ(engine.registry().pendingFreeCount(), 0u);
}

TEST_F(DispatchTest, RotatedAndScaledObjectsAreHitByTheirShape) {
    auto g = d.newGroup();
    g->x = 300;
    g->y = 300;
    g->rotation = 90;
    auto bar = d.newRect(g, 0, 0, 200, 20);  // horizontal bar, turned upright by the group
    listen(bar, "bar", true);
    tap(300, 380);  // inside the upright bar
    tap(380, 300);  // where the unrotated bar would be
    EXPECT_EQ(log, (std::vector<std::string>{"bar:began", "bar:ended", "bar:tap"}));

    log.clear();
    bar->xScale = -0.5;  // mirrored and shorter: spans 50 up and down
    tap(300, 340);
    tap(300, 360);
    EXPECT_EQ(log, (std::vector<std::string>{"bar:began", "bar:ended", "bar:tap"}));

    log.clear();
    auto circle = d.newCircle({}, 0, 0, 10);
    listen(circle, "circle", true);
    tap(9, 0);
    tap(8, 8);  // inside the box, outside the circle
    EXPECT_EQ(log, (std::vector<std::string>{"circle:began", "circle:ended", "circle:tap"}));
}

TEST_F(DispatchTest, ContainerMaskClipsItsChildren) {
    auto c = d.newContainer({}, 100, 100);
    c->x = 200;
    c->y = 200;
    auto big = d.newRect(c, 0, 0, 400, 400);
    listen(big, "big", true);
    tap(240, 240);
    tap(300, 300);  // on the child, outside the mask
    EXPECT_EQ(log, (std::vector<std::string>{"big:began", "big:ended", "big:tap"}));
}

TEST_F(DispatchTest, TapNeedsAShortTouch) {
    auto r = d.newRect({}, 100, 100, 400, 400);
    listen(r, "r", false);
    auto touch = [&](double x2, double ms) {
        engine.input().pushTouch(TouchPhase::Began, 3, 100, 100);
        engine.advance(ms);
        engine.input().pushTouch(TouchPhase::Moved, 3, x2, 100);
        engine.input().pushTouch(TouchPhase::Ended, 3, x2, 100);
        engine.advance(17);
    };
    struct Case {
        double x2, ms;
        bool tap;
    } cases[] = {{110, 100, true}, {111, 100, false}, {100, 450, true}, {100, 520, false}};
    for (const Case& c : cases) {
        log.clear();
        touch(c.x2, c.ms);
        bool tapped = !log.empty() && log.back() == "r:tap";
        EXPECT_EQ(tapped, c.tap) << c.x2 << " after " << c.ms << " ms";
    }
    // A cancelled touch makes no tap.
    log.clear();
    engine.input().pushTouch(TouchPhase::Began, 4, 100, 100);
    engine.input().pushTouch(TouchPhase::Cancelled, 4, 100, 100);
    engine.advance(17);
    EXPECT_EQ(log, (std::vector<std::string>{"r:began", "r:cancelled"}));
}

TEST_F(DispatchTest, FocusSendsLaterPhasesToOneObjectUntilTheTouchEnds) {
    auto under = d.newRect({}, 300, 300, 600, 600);
    listen(under, "under", false);
    auto item = d.newRect({}, 50, 50, 20, 20);
    item->name = "item";
    std::vector<std::string> seen;
    item->addTouchListener([&](const TouchEvent& e) {
        seen.push_back(std::string(touchPhaseName(e.phase)) + " " + std::to_string(int(e.x)) + " from " +
                       std::to_string(int(e.xStart)));
        if (e.phase == TouchPhase::Began) engine.input().setFocus(e.target);
        return true;
    });
    auto& in = engine.input();
    in.pushTouch(TouchPhase::Began, 0, 50, 50);
    in.pushTouch(TouchPhase::Moved, 0, 400, 400);  // far away: still the item
    in.pushTouch(TouchPhase::Ended, 0, 450, 450);
    engine.advance(17);
    EXPECT_EQ(seen, (std::vector<std::string>{"began 50 from 50", "moved 400 from 50", "ended 450 from 50"}));
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(in.focus());
    // Focus is gone with the touch: the next one is hit-tested again.
    in.pushTouch(TouchPhase::Began, 0, 400, 400);
    engine.advance(17);
    EXPECT_EQ(log, (std::vector<std::string>{"under:began"}));
}

TEST_F(DispatchTest, BackKeyAndSystemEvents) {
    std::vector<std::string> sys;
    engine.input().addSystemListener([&](const SystemEvent& e) { sys.push_back(e.type); });
    bool keep = true;
    auto id = engine.input().addKeyListener([&](const KeyEvent& e) {
        log.push_back(e.keyName + " " + e.phase);
        return keep;
    });
    engine.input().pushKey("back", "down");
    engine.input().pushSystem("applicationSuspend");
    engine.input().pushSystem("applicationResume");
    engine.advance(17);
    EXPECT_EQ(log, (std::vector<std::string>{"back down"}));
    EXPECT_EQ(sys, (std::vector<std::string>{"applicationSuspend", "applicationResume"}));
    EXPECT_FALSE(engine.input().exitRequested());
    engine.input().removeKeyListener(id);
    engine.input().pushKey("back", "up");
    engine.advance(17);
    EXPECT_FALSE(engine.input().exitRequested());
    engine.input().pushKey("back", "down");
    engine.advance(17);
    EXPECT_TRUE(engine.input().exitRequested());
}

TEST_F(DispatchTest, ThrowingListenerReachesErrorRouteAndDispatchGoesOn) {
    std::vector<std::string> errors;
    engine.errors().setListener([&](const UnhandledError& e) {
        errors.push_back(e.message);
        return true;
    });
    auto below = d.newRect({}, 0, 0, 100, 100);
    listen(below, "below", true);
    auto top = d.newRect({}, 0, 0, 100, 100);
    top->addTapListener([](const TapEvent&) -> bool { throw ScriptError("tap failed"); });
    tap(0, 0);
    EXPECT_EQ(errors, (std::vector<std::string>{"tap failed"}));
    EXPECT_EQ(log.back(), "below:tap");
}

// Mouse events reach the objects under the mouse that listen for them, front to back, an
// invisible hit-testable one included, until one returns true; touch listeners hear nothing.
TEST_F(DispatchTest, MouseEventsGoFrontToBackToTheirOwnListeners) {
    auto back = d.newRect({}, 50, 50, 100, 100);
    auto stopper = d.newRect({}, 50, 50, 20, 20);
    auto watcher = d.newRect({}, 50, 50, 100, 100);
    watcher->isVisible = false;
    watcher->isHitTestable = true;
    listen(watcher, "watcher", false);  // touch and tap listeners only
    std::vector<std::string> heard;
    auto hear = [&](Ref<Rect> r, std::string name, bool stop) {
        r->addMouseListener([&heard, name, stop](const MouseEvent& e) {
            heard.push_back(name + (e.isSecondaryButtonDown ? " right " : " ") + std::to_string(int(e.x)));
            return stop;
        });
    };
    hear(back, "back", false);
    hear(stopper, "stopper", true);
    hear(watcher, "watcher", false);
    engine.input().pushMouse(90, 90, false, true, false);  // off the stopper
    engine.input().pushMouse(50, 50, true, false, false);  // on it
    engine.advance(17);
    EXPECT_EQ(heard, (std::vector<std::string>{"watcher right 90", "back right 90", "watcher 50", "stopper 50"}));
    EXPECT_TRUE(log.empty());
}
