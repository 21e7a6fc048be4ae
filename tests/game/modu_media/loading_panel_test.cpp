/*
 * Checks the loading panels: where they sit, that a new one replaces the old, whether their
 * background lets taps through, and how their spinner and dots change with time. A full-screen
 * rectangle under the panels counts the taps that get past them. Pictures are looked for by path
 * among the visible objects, so a test needs no access to a panel's inside.
 */
#include "game/modu/loading_panel.h"

#include "engine/display/transform.h"
#include "engine/host/display_query.h"
#include "game/app.h"
#include "media_fixture.h"
#include "support/test_host.h"

#include <gtest/gtest.h>

namespace {

class LoadingPanelTest : public ::testing::Test {
protected:
    LoadingPanelTest() {
        for (const char* name : {"accountEdit/loadingIcon.png", "image/loadingBg.png", "image/loadingDot.png",
                                 "image/loadingDot2.png"}) {
            host.writeResource(std::string("images/") + name, media_test::pngBytes(16, 16));
        }
        below = host.engine().display().newRect({}, 320, 568, 640, 1136);
        below->addTapListener([this](const eng::TapEvent&) { return ++tapsBelow, true; });
    }
    std::vector<const eng::VisibleObject*> pictures(std::string_view suffix) {
        // The pointers returned point into shownNow, which the next call replaces, so a caller
        // must be finished with one result before asking for another. Objects faded out to alpha 0
        // are skipped.
        shownNow = eng::visibleObjects(*host.engine().root());
        std::vector<const eng::VisibleObject*> found;
        for (const auto& v : shownNow) {
            if (eng::picturePath(*v.object).ends_with(suffix) && v.object->alpha > 0) found.push_back(&v);
        }
        return found;
    }

    test::TestHost host;
    eng::Ref<eng::Rect> below;
    int tapsBelow = 0;
    std::vector<eng::VisibleObject> shownNow;
};

// x and y cancel out: the whole panel sits on (x1, y1).
TEST_F(LoadingPanelTest, ThePanelSitsOnItsPointWhateverXAndY) {
    auto panel = game::loadingModal(320, 568, {}, 300, 400, 640, 1136, false, 1);
    ASSERT_TRUE(panel);
    EXPECT_TRUE(host.seesText("Loading"));
    auto spinner = pictures("accountEdit/loadingIcon.png");
    ASSERT_EQ(spinner.size(), 1u);
    EXPECT_DOUBLE_EQ(spinner[0]->centre().x, 300);
    EXPECT_DOUBLE_EQ(spinner[0]->centre().y, 400 - 32);
    // The entry found above can still be read after this because pictures() has not been called
    // again.
    host.advance(1000);
    EXPECT_NEAR(spinner[0]->object->rotation, 180, 1);  // half a turn a second
}

TEST_F(LoadingPanelTest, OneSlotForAllPanels) {
    auto first = game::loadingModal(0, 0, {}, 320, 568, 640, 1136, false, 1);
    auto second = game::loadingModal(0, 0, {}, 320, 568, 640, 1136, false, 1);
    EXPECT_FALSE(first.get());
    EXPECT_TRUE(second.get());
    // A panel of another kind uses the same slot, so it drives out the second panel as well.
    game::loadingModal2({});
    EXPECT_FALSE(second.get());
    EXPECT_EQ(pictures("image/loadingBg.png").size(), 1u);
    game::removeLoadingModal();
    game::removeLoadingModal();  // with no panel: nothing
    EXPECT_TRUE(pictures("image/loadingBg.png").empty());
    EXPECT_FALSE(host.seesText("Loading"));
}

// touchFoucs 1 lets a tap on the background reach what lies below; any other value stops it.
TEST_F(LoadingPanelTest, TheBackgroundSwallowsTapsUnlessTouchFoucsIs1) {
    // No removal is needed between rounds, since each new panel replaces the last. The value 2
    // shows that the setting is not read as plain true or false.
    for (int touchFoucs : {1, 0, 2}) {
        tapsBelow = 0;
        game::loadingModal(320, 568, {}, 320, 568, 640, 1136, false, touchFoucs);
        host.tap(40, 40);
        EXPECT_EQ(tapsBelow, touchFoucs == 1 ? 1 : 0) << touchFoucs;
    }
    game::loadingModal1({.width = 640, .height = 1136, .touchFoucs = 0});
    host.tap(5, 5);  // the background is centred on the origin
    EXPECT_EQ(tapsBelow, 0);
    // The panel reaches 320 across and 568 down from the origin, so this point lies outside it and
    // the tap goes through even with touchFoucs 0.
    host.tap(600, 1000);
    EXPECT_EQ(tapsBelow, 1);
}

TEST_F(LoadingPanelTest, TheDotsCountOneTwoThreeAndStopWithTheirPanel) {
    game::loadingModal2({});
    auto dots = [&] { return pictures("image/loadingDot.png").size() + pictures("image/loadingDot2.png").size(); };
    EXPECT_EQ(dots(), 0u);
    // With steps at 500, 1000, 1500 ms and on, the samples below fall at 750, 1250, 1750, 2250 and
    // 2750. The fourth step starts again at one dot.
    host.advance(250);  // between the steps at 500 ms intervals, each step's fade done
    const std::size_t expected[] = {1, 2, 3, 1, 2};
    for (std::size_t count : expected) {
        host.advance(500);
        EXPECT_EQ(dots(), count);
    }
    const std::size_t timers = host.engine().timers().count();
    game::removeLoadingModal();
    // 600 ms spans a whole 500 ms interval, so a step has fallen due since the removal, and
    // exactly one timer must be gone.
    host.advance(600);
    EXPECT_EQ(host.engine().timers().count(), timers - 1);
}

} // namespace
