// Listeners a stage puts on for one visit: taps (every time, once, passing on), tap tables and
// skeleton events and completions, none of which reaches the stage once the visit is over.
#include "game/plugin/skelo/skelo_helper.h"
#include "game/stages/kit/image_groups.h"
#include "game/stages/kit/menu_hold.h"
#include "game/stages/kit/skeleton_listeners.h"
#include "game/stages/kit/tap_once.h"
#include "game/stages/kit/tap_table.h"
#include "kit_fixture.h"
#include "support/test_stage.h"

#include <string>
#include <vector>

namespace {

// Answers from different targets go into the one list heard, so a test can compare their order as
// well as their number.
class TapListenersTest : public kit_test::KitTest {
protected:
    // A box made later at the same point lies above the earlier one, because it enters the layer
    // after it. The tests of passing taps rely on that order.
    eng::Ref<eng::Rect> box(double x, double y) {
        auto r = engine().display().newRect(layer, x, y, 100, 100);
        r->isHitTestable = true;
        return r;
    }
    std::vector<std::string> heard;
    // The text is copied into the closure, which runs long after the argument is gone. The fixture
    // is captured by pointer, so the closure must not be called after it is destroyed.
    std::function<void()> hear(std::string what) {
        return [this, what] { heard.push_back(what); };
    }
};

TEST_F(TapListenersTest, TapOnceAnswersTheFirstTapOnly) {
    game::kit::tapOnce(box(300, 300), *visit, hear("once"));
    game::kit::onTap(box(500, 300), *visit, hear("every"));
    // Six taps give four entries: the first round adds "once" and "every", the other two add
    // "every" alone.
    for (int i = 0; i < 3; ++i) {
        host.tap(300, 300);
        host.tap(500, 300);
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"once", "every", "every", "every"}));
}

TEST_F(TapListenersTest, ATapStopsAtItsTargetUnlessItPassesOn) {
    game::kit::onTap(box(300, 300), *visit, hear("below"));
    auto above = box(300, 300);
    auto id = game::kit::onTap(above, *visit, hear("above"));
    host.tap(300, 300);
    // If the first listener stayed, the box would carry both at the second tap, and the result
    // would no longer speak for the passing one alone.
    above->removeListener(id);
    game::kit::tapOnce(above, *visit, hear("above, passing"), true);
    host.tap(300, 300);
    EXPECT_EQ(heard, (std::vector<std::string>{"above", "above, passing", "below"}));
}

TEST_F(TapListenersTest, AnAnsweringTargetDecidesAtEachTapWhetherTheTapGoesBelow) {
    game::kit::onTap(box(300, 300), *visit, hear("below"));
    bool takes = false;
    // The flag is read at the time of the tap, through the reference: false sends the first tap on
    // to the box below, true keeps the second one here.
    game::kit::onTapAnswer(box(300, 300), *visit, [&] {
        heard.push_back(takes ? "above, taking" : "above, passing");
        return takes;
    });
    host.tap(300, 300);
    takes = true;
    host.tap(300, 300);
    visit->end();
    host.tap(300, 300);
    EXPECT_EQ(heard, (std::vector<std::string>{"above, passing", "below", "above, taking"}));
}

TEST_F(TapListenersTest, AnEndedVisitHearsNoTap) {
    game::kit::onTap(box(300, 300), *visit, hear("every"));
    game::kit::tapOnce(box(500, 300), *visit, hear("once"));
    // Both listeners are already in place when the visit ends, so this checks that existing ones
    // fall silent, not that new ones are turned down.
    visit->end();
    host.tap(300, 300);
    host.tap(500, 300);
    EXPECT_TRUE(heard.empty());
}

TEST_F(TapListenersTest, ATapTableMakesItsBoxesAndListensOnItsPictures) {
    const game::kit::ImageGroups groups("kit", art(), layer);
    // Both pictures of this group have the same place and size, so the one shown decides which of
    // them the tap at (200, 500) is meant for.
    groups.show("彼女", "normal");
    static const game::kit::TapRow rows[] = {
        {.picture = game::kit::PictureSpot{"彼女", "normal"}, .act = 1, .once = true},
        {.picture = game::kit::PictureSpot{"can", ""}, .act = 2},
        {.box = game::kit::TapBox{200, 900, 100, 100, false}, .act = 3},
    };
    std::vector<int> acts;
    auto targets = game::kit::addTaps(groups, layer, rows, *visit, [&](int act) { acts.push_back(act); });
    ASSERT_EQ(targets.size(), 3u);
    EXPECT_EQ(targets[0], groups.picture("彼女", "normal"));
    // The box made for the third row is invisible, yet it still has to answer the tap at (200,
    // 900).
    EXPECT_FALSE(targets[2]->isVisible);
    // Four taps give three acts: the second tap at (200, 500) finds the first row already used up
    // and adds nothing.
    for (auto p : {eng::Point{200, 500}, eng::Point{200, 500}, eng::Point{450, 600}, eng::Point{200, 900}}) host.tap(p.x, p.y);
    EXPECT_EQ(acts, (std::vector<int>{1, 2, 3}));
}

TEST_F(TapListenersTest, ATapTableRowOfUnknownArtOrOfNoTargetIsAnError) {
    const game::kit::ImageGroups groups("kit", art(), layer);
    const game::kit::TapRow unknown[] = {{.picture = game::kit::PictureSpot{"彼女", "smile"}, .act = 1}};
    const game::kit::TapRow neither[] = {{.act = 1}};
    // An empty callback is enough here, since both calls are expected to throw while the table is
    // being set up, before any tap.
    EXPECT_THROW(game::kit::addTaps(groups, layer, unknown, *visit, {}), game::kit::UnknownArt);
    EXPECT_THROW(game::kit::addTaps(groups, layer, neither, *visit, {}), std::logic_error);
}

// A skeleton of one second with the event "step" at 0.25 s.
constexpr const char* kAtlas = "dot.png\nsize: 4,4\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
                               "dot\n  rotate: false\n  xy: 0, 0\n  size: 4, 4\n  orig: 4, 4\n  offset: 0, 0\n"
                               "  index: -1\n";
// The last rotation key, at time 1, sets the length of the animation. Moving it or the event also
// means checking the waits of 100, 1200 and 2000 ms in the tests below.
constexpr const char* kJson = R"({
  "skeleton": {"spine": "3.8.99"},
  "bones": [{"name": "root"}],
  "slots": [{"name": "dot", "bone": "root", "attachment": "dot"}],
  "skins": {"default": {"dot": {"dot": {"width": 4, "height": 4}}}},
  "events": {"step": {}},
  "animations": {"walk": {"bones": {"root": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}},
                          "events": [{"time": 0.25, "name": "step"}]}}
})";

class SkeletonListenersTest : public TapListenersTest {
protected:
    // The three files have to exist before the load, and the listeners go on before any test
    // starts the animation, so not even an early event can be missed.
    SkeletonListenersTest() {
        host.writeResource("skelo_data/kit/dot.atlas", kAtlas);
        test::writePicture(host, "skelo_data/kit/dot.png", 4, 4);
        host.writeResource("skelo_data/kit/dot.json", kJson);
        skelo = game::SkeloHelper::load(
            {.dataDir = "skelo_data/kit", .atlasFile = "dot.atlas", .jsonFile = "dot.json", .animation = "walk"});
        game::kit::onSkeletonEvent(skelo, *visit, "step", hear("step"));
        game::kit::onSkeletonComplete(skelo, *visit, [this](const std::string& name) { heard.push_back("done " + name); });
    }
    game::SkeloAnimationPtr skelo;
};

TEST_F(SkeletonListenersTest, EventsAndTheCompletionReachTheVisit) {
    skelo->startAnimation();
    // 1200 ms takes in the event at 250 and the end at 1000, but stops before 1250, where a second
    // round would bring another "step".
    host.advance(1200);
    EXPECT_EQ(heard, (std::vector<std::string>{"step", "done walk"}));
}

TEST_F(SkeletonListenersTest, AFinishedVisitHearsNothingOfASkeletonStillRunning) {
    skelo->startAnimation();
    // 100 ms is short of the event at 250, so the list is still empty when the visit ends.
    host.advance(100);
    visit->end();
    skelo->startAnimation();  // a skeleton the visit did not stop (another owner runs it on)
    host.advance(1200);
    EXPECT_TRUE(heard.empty());
    // The skeleton still counts as started, which shows that the list is empty because the visit
    // ended and not because the animation stood still.
    EXPECT_TRUE(skelo->isAnimationStarted());
}

// The menu's and the hint's popups hold the skeleton still while open, and only while the visit
// lives.
TEST_F(SkeletonListenersTest, ThePopupsHoldTheSkeletonStillWhileOpen) {
    game::MenuListView::Button menu, hint;
    // This fills in the open and close callbacks of both buttons, which the test then calls by
    // hand in place of real popups.
    game::kit::holdUnderPopups(menu, hint, skelo, *visit);
    skelo->startAnimation();
    for (auto* b : {&menu, &hint}) {
        b->onOpen();
        EXPECT_FALSE(skelo->isAnimationStarted());
        // The wait is twice the length of the animation, so a skeleton that kept moving would have
        // been heard.
        host.advance(2000);
        EXPECT_TRUE(heard.empty());  // it stood still
        b->onClose();
        EXPECT_TRUE(skelo->isAnimationStarted());
    }
    // The clock has moved only while the skeleton was held, so the whole animation is still to
    // come and both entries arrive once.
    host.advance(1200);
    EXPECT_EQ(heard, (std::vector<std::string>{"step", "done walk"}));
    visit->end();
    // Started by hand so that opening the menu after the visit's end has a running skeleton to
    // leave alone.
    skelo->startAnimation();
    menu.onOpen();
    EXPECT_TRUE(skelo->isAnimationStarted());
    skelo.reset();
    hint.onClose();  // the skeleton gone: nothing to start
}

} // namespace
