/*
 * Checks the row of repeated pictures and the intro popup, each in a fresh world. The row is
 * judged by the positions of its children, the popup by what is seen and by the moments at which
 * its two callbacks run.
 */
#include "stage_list_world.h"

#include "game/app.h"
#include "game/models/stage.h"
#include "game/views/stage_select/icon.h"
#include "game/views/stage_select/intro_popup.h"

#include <gtest/gtest.h>

using stagelist_test::World;

// The stamp picture is 90 units wide: each next copy sits 45 + 12 + contentWidth further on.
TEST(Icon, CopiesInARowAfterHalfTheirWidthAndTwelve) {
    World w;
    auto& a = w.host->app();
    struct Case {
        int num;
        double contentWidth;
        // Three copies step by 45 + 12 = 57. A contentWidth of 10 makes the step 67, and num 0
        // still gives a row, but an empty one.
        std::vector<double> xs;
    } cases[] = {{3, 0, {0, 57, 114}}, {2, 10, {0, 67}}, {0, 0, {}}};
    for (const auto& c : cases) {
        auto icon = game::Icon::newImage({.parent = a.engine().root(),
                                          .image = a.settings.ImgDir + "ui/stage_select/stamp.png",
                                          .num = c.num,
                                          .x = 100,
                                          .y = 200,
                                          .contentWidth = c.contentWidth});
        ASSERT_EQ(icon.row()->numChildren(), c.xs.size());
        for (std::size_t i = 0; i < c.xs.size(); ++i) {
            EXPECT_DOUBLE_EQ(icon.row()->child(i)->x, c.xs[i]) << c.num << " " << i;
            EXPECT_DOUBLE_EQ(icon.row()->child(i)->y, 0);
        }
        EXPECT_DOUBLE_EQ(icon.group()->x, 100);
        EXPECT_DOUBLE_EQ(icon.group()->y, 200);
        // The reload replaces the row inside the same group, so the group keeps a single child,
        // also when the earlier row was empty.
        icon.reload(1);
        EXPECT_EQ(icon.group()->numChildren(), 1u);  // the old row is gone
        EXPECT_EQ(icon.row()->numChildren(), 1u);
    }
}

TEST(IntroPopup, OpensUnseenAndCloseRunsBeforeItsSound) {
    World w;
    auto& a = w.host->app();
    auto layer = a.engine().display().newGroup({});
    // Both start at values the checks below refuse, so a callback that never runs fails the test.
    bool seenAtOpen = true;
    std::size_t soundsAtClose = 99;
    game::IntroPopup::create(
        layer, a.progress().tutorial(), [&] { seenAtOpen = w.sees("ui/intro/popup.png"); },
        [&] { soundsAtClose = a.sound.trackedChannels().size(); });
    EXPECT_FALSE(seenAtOpen);
    w.advance(300);
    EXPECT_TRUE(w.sees("ui/intro/popup.png"));
    ASSERT_TRUE(w.tapImage("ui/intro/close.png"));
    // No channel was tracked while the close callback ran, and one is afterwards: the sound starts
    // only once the callback has returned.
    EXPECT_EQ(soundsAtClose, 0u);
    EXPECT_EQ(a.sound.trackedChannels().size(), 1u);
    EXPECT_FALSE(w.sees("ui/intro/popup.png"));
    EXPECT_TRUE(a.progress().tutorial().isCleared("chara"));
}
