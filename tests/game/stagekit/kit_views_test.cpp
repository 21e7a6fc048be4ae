/*
 * Drives the small views of a stage through simulated taps and clock steps: the skip button, the
 * tap filters, the tap ripple and the drop area. The fixture enters the stage as a retry and lays
 * a counting tap area at 100, 300, so beneathTaps tells a blocked tap from one let through.
 * Pictures are looked up by the end of their path among the visible objects, so a hidden one
 * counts as not shown. The drop area test builds its own world, as it needs no tap target.
 */
#include "support/test_stage.h"

#include "engine/host/display_query.h"
#include "game/models/ending.h"
#include "game/models/stage.h"
#include "game/views/drop_area.h"
#include "game/views/tap_area.h"
#include "game/views/tap_effect.h"

#include <gtest/gtest.h>

namespace {

using test::StageWorld;

class KitViewsTest : public ::testing::Test {
protected:
    StageWorld w;
    int beneathTaps = 0;
    eng::Ref<eng::Rect> target;  // a tap area on the stage layer, where the play's taps go
    void SetUp() override {
        w.enter({{"retry", true}});
        target = game::TapArea::create(w.stage()->stageLayer(), 100, 300, 100, 100);
        target->addTapListener([this](const eng::TapEvent&) { return ++beneathTaps, true; });
    }
    eng::Engine& engine() { return w.host.engine(); }
    game::SkipBtn& skip() { return *w.stage()->skipBtn(); }
    bool shown(std::string_view suffix) {
        auto all = eng::visibleObjects(*engine().root());
        return eng::topmostPicture(all, suffix) != nullptr;
    }
};

TEST_F(KitViewsTest, SkipShowsOnlyForAnUnlockedEndingYetAlwaysBlocks) {
    // An empty animId means that no ending is tied to the skip, and then the picture shows without
    // an unlock.
    struct Case {
        const char* what;
        std::optional<int> animId;
        bool unlock;
        bool visible;
    };
    const Case cases[] = {{"locked ending", 2, false, false}, {"seen ending", 2, true, true}, {"no ending", {}, false, true}};
    for (const auto& c : cases) {
        beneathTaps = 0;
        // The unlock stays in the model for the rows after it. The locked row uses the same ending
        // 2, so it has to run first.
        if (c.unlock) w.model().endings.at(2)->setUnlockedForDebug(true);
        skip().show(c.animId, [] {});
        EXPECT_EQ(shown("ui/stage/skip.png"), c.visible) << c.what;
        w.host.tap(100, 300);
        // Zero in the locked row too, where no picture is seen: the block does not depend on the
        // picture.
        EXPECT_EQ(beneathTaps, 0) << c.what;
        skip().hide();
        w.host.tap(100, 300);
        EXPECT_EQ(beneathTaps, 1) << c.what;
    }
}

TEST_F(KitViewsTest, SkipTapRunsItsListenerOnceAndLetsTapsThrough) {
    int skips = 0, underSkip = 0;
    auto under = game::TapArea::create(w.stage()->stageLayer(), 560, 200, 40, 40);  // beneath the skip picture
    under->addTapListener([&](const eng::TapEvent&) { return ++underSkip, true; });
    skip().show({}, [&] { ++skips; });
    ASSERT_TRUE(shown("ui/stage/skip.png"));
    w.host.tap(560, 200);
    EXPECT_EQ(skips, 1);
    EXPECT_FALSE(shown("ui/stage/skip.png"));
    EXPECT_EQ(underSkip, 1);  // the skip's tap goes on to the stage, its filter off by then
    EXPECT_FALSE(skip().filter().noTap()->isVisible);
    EXPECT_FALSE(skip().filter().isAnim());
    // The same spot again: the button is gone, so skips stays at 1 while the area beneath counts
    // its second tap.
    w.host.tap(560, 200);
    EXPECT_EQ(skips, 1);
    EXPECT_EQ(underSkip, 2);
    w.host.tap(100, 300);
    EXPECT_EQ(beneathTaps, 1);
}

TEST_F(KitViewsTest, TapFilterBlocksWithOrWithoutItsSign) {
    auto& filter = *w.stage()->tapFilter();
    // With true the filter blocks but keeps its sign hidden; the call without an argument below
    // brings the sign up.
    filter.disableTap(true);
    w.host.tap(100, 300);
    EXPECT_EQ(beneathTaps, 0);
    EXPECT_FALSE(filter.noTap()->isVisible);
    filter.disableTap();
    EXPECT_TRUE(filter.noTap()->isVisible);
    filter.enableTap();
    EXPECT_FALSE(filter.noTap()->isVisible);
    w.host.tap(100, 300);
    EXPECT_EQ(beneathTaps, 1);
}

TEST_F(KitViewsTest, FlashingFilterBlinksTwiceAndASecondTapDoesNotRestartIt) {
    // Blocks from here on with the sign hidden; the first blocked tap is what starts the blinking.
    skip().showHidden();  // the skip button's filter is a flashing one
    const auto& sign = skip().filter().noTap();
    EXPECT_FALSE(sign->isVisible);
    w.host.tap(100, 300);
    EXPECT_TRUE(sign->isVisible);
    // The second tap falls at 1500 ms. Had it started the two seconds afresh, the sign would still
    // be blinking at 2100 ms, where the checks below expect it to be over.
    w.advance(1500);
    w.host.tap(100, 300);
    w.advance(600);  // 2 s after the first tap
    EXPECT_FALSE(sign->isVisible);
    EXPECT_FALSE(skip().filter().isAnim());
    EXPECT_EQ(beneathTaps, 0);
}

TEST_F(KitViewsTest, TapEffectRipplesWithoutTakingTheTap) {
    w.host.tap(100, 300);
    EXPECT_EQ(beneathTaps, 1);
    EXPECT_TRUE(shown("ui/tap_effect.png"));
    w.advance(550);
    EXPECT_FALSE(shown("ui/tap_effect.png"));
}

TEST(DropArea, EdgesCountAndOffsetsMoveIntoTheLayer) {
    StageWorld w;
    w.enter({{"retry", true}});
    auto area = game::DropArea::create(400, 500, 100, 60, w.stage()->stageLayer());
    struct Case {
        double x, y;
        std::optional<double> sx, sy;
        bool in;
    };
    // The area is 100 by 60 about 400, 500, so it spans x 350 to 450 and y 470 to 530, edges
    // included. An offset is subtracted: 100 - (-300) = 400 is inside, 400 - (-300) = 700 is not.
    const Case cases[] = {
        {350, 470, {}, {}, true},    // corner on the edge
        {450, 530, {}, {}, true},
        {450.5, 500, {}, {}, false},
        {100, 500, -300, 0, true},   // screen x 100 is layer x 400
        {400, 500, -300, 0, false},
    };
    auto probe = w.host.engine().display().newRect(w.stage()->stageLayer(), 0, 0, 1, 1);
    for (const auto& c : cases) {
        probe->x = c.x;
        probe->y = c.y;
        EXPECT_EQ(area.isDropped(*probe, c.sx, c.sy), c.in) << c.x << "," << c.y;
    }
    EXPECT_FALSE(area.rect->isVisible);  // not the desktop simulator
    EXPECT_TRUE(area.rect->isHitTestable);
}

} // namespace
