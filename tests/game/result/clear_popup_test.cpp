/*
 * Creates the all-clear popup directly on a test host and checks what it unlocks, what it lets
 * through and when it makes room for the next. The popup is game-wide state: while one is showing,
 * create() gives back an empty handle and does nothing else. Tapping done or removing the parent
 * ends that state, and done also runs the completion callback. Pictures are found by the end of
 * their path and tapped at their centre, so the cases depend on the generated art being in place
 * first.
 */
#include "engine/host/display_query.h"
#include "game/app.h"
#include "game/models/ending.h"
#include "game/models/progress.h"
#include "game/views/clear_popup.h"
#include "support/test_host.h"
#include "support/test_stage.h"

#include <gtest/gtest.h>

namespace {

struct PopupWorld {
    PopupWorld() { test::useGeneratedArt(host); }
    test::TestHost host;

    bool unlocked(const char* id) { return host.app().progress().endings().findById(id)->isUnlocked(); }
    // The result points into `seen`, which the next call replaces, so it must not be kept across
    // two lookups.
    const eng::VisibleObject* find(const std::string& suffix) {
        seen = eng::visibleObjects(*host.engine().root());
        return eng::topmostPicture(seen, suffix);
    }
    // Returns false when no such picture is visible. True says only that a tap was sent to its
    // centre; something lying above may still take it.
    bool tap(const std::string& suffix) {
        auto* v = find(suffix);
        if (!v) return false;
        host.tap(v->centre().x, v->centre().y);
        return true;
    }
    std::vector<eng::VisibleObject> seen;
};

} // namespace

TEST(ClearPopup, UnlocksTheGameWideEndsOfItsTypeAndCompletesOnDone) {
    // "normal" unlocks clear1 alone, while "true" unlocks both.
    struct Case {
        std::string endType;
        bool clear1, clear2;
    } cases[] = {{"normal", true, false}, {"true", true, true}};
    for (const auto& c : cases) {
        PopupWorld w;
        int completions = 0;
        auto popup = game::ClearPopup::create({}, c.endType, [&] { ++completions; });
        ASSERT_TRUE(popup.get()) << c.endType;
        EXPECT_TRUE(game::ClearPopup::isShowing());
        // The unlocking happens on creation, before the player taps anything.
        EXPECT_EQ(w.unlocked("clear1"), c.clear1) << c.endType;
        EXPECT_EQ(w.unlocked("clear2"), c.clear2) << c.endType;
        EXPECT_TRUE(w.find("ui/clear/" + c.endType + "/popup.png"));
        w.host.advance(20);
        // Time alone does not complete the popup; only the tap on done does, and once.
        EXPECT_EQ(completions, 0);
        ASSERT_TRUE(w.tap("ui/clear/" + c.endType + "/done.png"));
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(game::ClearPopup::isShowing());
        EXPECT_FALSE(w.find("popup.png"));
    }
}

// A play that completes every ending and the last stage asks for "true" first: the "normal"
// request that follows must not unlock or show anything.
TEST(ClearPopup, OnlyOneAtATime) {
    PopupWorld w;
    auto first = game::ClearPopup::create({}, "true");
    ASSERT_TRUE(first.get());
    bool secondCompleted = false;
    // The refused popup gives back an empty handle, and its callback is dropped for good: it does
    // not run when the first popup is done.
    EXPECT_FALSE(game::ClearPopup::create({}, "normal", [&] { secondCompleted = true; }).get());
    EXPECT_FALSE(w.find("ui/clear/normal/popup.png"));
    ASSERT_TRUE(w.tap("ui/clear/true/done.png"));
    EXPECT_FALSE(secondCompleted);
    EXPECT_TRUE(game::ClearPopup::create({}, "normal").get());  // free again after done
}

TEST(ClearPopup, RemovedWithItsParentFreesTheNextOne) {
    PopupWorld w;
    auto layer = w.host.engine().display().newGroup({});
    ASSERT_TRUE(game::ClearPopup::create(layer, "normal").get());
    // Removing the parent skips done, yet the showing state must still be cleared, or no further
    // popup could ever open.
    layer->removeSelf();
    EXPECT_FALSE(game::ClearPopup::isShowing());
    EXPECT_TRUE(game::ClearPopup::create({}, "normal").get());
}

TEST(ClearPopup, TapsOutsideDoneStopAtItsVeil) {
    PopupWorld w;
    auto below = w.host.engine().display().newRect({}, 320, 568, 640, 1136);
    int reached = 0;
    below->addTapListener([&](const eng::TapEvent&) { return ++reached, true; });
    bool completed = false;
    game::ClearPopup::create({}, "normal", [&] { completed = true; });
    // Two points near opposite corners, both well away from done, with a full-screen rectangle
    // beneath to catch anything that gets past.
    w.host.tap(20, 20);
    w.host.tap(620, 1100);
    EXPECT_EQ(reached, 0);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(game::ClearPopup::isShowing());
}
