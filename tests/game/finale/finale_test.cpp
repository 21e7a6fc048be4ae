// The all-clear finale: the two ends with their animations and music, the popup chain to the
// start screen, the replays from the collection, the share popup's requests.
#include "finale_world.h"

#include "engine/skeleton/animation_state.h"
#include "game/app.h"
#include "game/views/share_popup.h"

#include <gtest/gtest.h>

using finale_test::World;
using game::ClearFinaleScene;

namespace {

// Gives the name on track 0, or an empty string when the animation is null, stopped or has no
// entry there. Comparing the result with a name therefore checks two things at once: that the
// animation runs, and which one it is.
std::string playing(const game::SkeloAnimationPtr& anim) {
    if (!anim || !anim->isAnimationStarted()) return "";
    auto entry = anim->state().current(0);
    return entry ? entry->animationName() : "";
}

std::string music(World& w) { return w.host->app().sound.bgmFile(); }

// The waits below are sums of these plus a small margin. The TRUE end needs 12000 + 10000 = 22000
// ms before its share popup, the normal end 12000 + 4000 = 16000 ms, so a change in the art's
// lengths has to be carried over here.
constexpr double kEnding = 12000, kTheEnd = 4000, kTrueEnding = 10000;  // ms, as the art makes them

} // namespace

// Walks the whole TRUE road in order: "ending", "true_ending", share popup, enquete, review, start
// screen. Each step is reached by closing the one before, so a failed tap stops the test with
// ASSERT instead of giving misleading failures further down.
TEST(Finale, TrueEndPlaysBothAnimationsAndEndsOnTheStartScreenWithoutTheTutorial) {
    World w;
    w.enter("true");
    auto* f = w.finale();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(w.count("resume off"), 1);
    EXPECT_EQ(w.count("idle off"), 1);
    EXPECT_EQ(playing(f->normalEndAnim()), "ending");
    EXPECT_EQ(music(w), "audio/bgm/3end.mp3");
    EXPECT_FALSE(f->trueEndAnim()->group()->isVisible);

    w.advance(kEnding + 100);
    EXPECT_FALSE(f->normalEndAnim()->isAnimationStarted());  // stopped on its last pose
    EXPECT_TRUE(f->normalEndAnim()->group()->isVisible);
    EXPECT_EQ(playing(f->trueEndAnim()), "true_ending");
    EXPECT_EQ(music(w), "audio/bgm/23end_orgel.mp3");
    // The share popup has to wait for the second animation; seeing it here would mean that the
    // first one's end had already opened it.
    EXPECT_FALSE(w.sees("ui/clear/share/true/bg.jpg"));

    w.advance(kTrueEnding + 100);
    EXPECT_FALSE(f->trueEndAnim()->isAnimationStarted());
    ASSERT_TRUE(w.sees("ui/clear/share/true/bg.jpg"));
    ASSERT_TRUE(w.tapImage("ui/clear/share/close.png"));
    w.advance(20);
    EXPECT_FALSE(w.sees("ui/clear/kokuchi/bg.jpg"));  // never after the TRUE end
    ASSERT_TRUE(w.sees("ui/enquete/popup.jpg"));
    auto views = w.host->platform().native().web().views();
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0]->page.url, w.host->app().settings.urlBase + "enquete/form.html");
    EXPECT_EQ(views[0]->x, 320);
    EXPECT_EQ(views[0]->y, 568 + 80);
    EXPECT_EQ(views[0]->width, 540);
    EXPECT_EQ(views[0]->height, 640);

    ASSERT_TRUE(w.tapImage("ui/enquete/close.png"));
    w.advance(250);  // the black cover's fade
    // The form is a native web view and not part of the drawn scene, so its removal is checked on
    // the platform's own list of views.
    EXPECT_TRUE(w.host->platform().native().web().views().empty());
    ASSERT_TRUE(w.sees("ui/clear/review/bg.jpg"));
    ASSERT_TRUE(w.tapImage("ui/clear/review/close.png"));
    w.advance(50);
    EXPECT_EQ(w.composer().currentSceneName(), "scenes.start");
    ASSERT_EQ(w.start()->shown.size(), 1u);
    EXPECT_EQ(w.start()->shown[0], (eng::SceneParams{{"tutorial", false}}));
    // Both were switched off once on entering, so one "on" each shows that leaving the finale
    // restores them, and does so a single time.
    EXPECT_EQ(w.count("resume on"), 1);
    EXPECT_EQ(w.count("idle on"), 1);
    EXPECT_EQ(music(w), "audio/bgm/23end_orgel.mp3");  // the start screen replaces it

    // The launch picture lies over the start screen and goes by itself.
    EXPECT_TRUE(w.sees("Default-568h@2x.png"));
    // Bounds the picture's stay from both sides: still there after 3000 ms more, gone after 3600
    // ms.
    w.advance(3000);
    EXPECT_TRUE(w.sees("Default-568h@2x.png"));
    w.advance(600);
    EXPECT_FALSE(w.sees("Default-568h@2x.png"));
}

TEST(Finale, NormalEndPlaysTheEndAndShowsTheTrueEndNoticeThenTheTutorial) {
    World w;
    w.enter("normal");
    auto* f = w.finale();
    w.advance(1100);  // past "ojigi"
    EXPECT_FALSE(w.host->app().sound.trackedChannels().empty());
    // Takes off the 1100 ms already spent, so the clock stands at 12100 ms after the entry, just
    // past "ending", and "the_end" has only begun.
    w.advance(kEnding - 1100 + 100);
    EXPECT_EQ(playing(f->normalEndAnim()), "the_end");
    EXPECT_FALSE(f->trueEndAnim()->isAnimationStarted());
    w.advance(700);  // its event "the_end"
    EXPECT_EQ(music(w), "audio/bgm/23end_orgel.mp3");
    // 12100 + 700 + 4000 = 16800 ms in all, past the 16000 ms that the two animations take
    // together. The share popup must not depend on the exact frame, hence the slack.
    w.advance(kTheEnd);
    ASSERT_TRUE(w.sees("ui/clear/share/normal/bg.jpg"));
    ASSERT_TRUE(w.tapImage("ui/clear/share/close.png"));
    // This notice stands between share and enquete after the normal end. The enquete must wait for
    // its OK button, which the next check makes sure of before the tap.
    ASSERT_TRUE(w.sees("ui/clear/kokuchi/bg.jpg"));
    EXPECT_FALSE(w.sees("ui/enquete/popup.jpg"));
    ASSERT_TRUE(w.tapImage("ui/clear/kokuchi/ok.png"));
    ASSERT_TRUE(w.sees("ui/enquete/popup.jpg"));
    ASSERT_TRUE(w.tapImage("ui/enquete/close.png"));
    w.advance(250);
    ASSERT_TRUE(w.tapImage("ui/clear/review/close.png"));
    w.advance(50);
    ASSERT_NE(w.start(), nullptr);
    ASSERT_EQ(w.start()->shown.size(), 1u);
    // The one difference in what the start screen receives: true after the normal end, false after
    // the TRUE end.
    EXPECT_EQ(w.start()->shown[0], (eng::SceneParams{{"tutorial", true}}));
}

// Puts the popup on a bare group with no finale around it, so the counter hears the popup's own
// callback and nothing else. Closing leaves the popup in place, which means that its button can be
// hit again and has to ignore the second tap.
TEST(Finale, ShareCloseLeadsOnOnce) {
    World w;
    int closes = 0;
    auto layer = w.host->engine().display().newGroup({});
    game::SharePopup::create(layer, "true", [&] { ++closes; });
    ASSERT_TRUE(w.tapImage("ui/clear/share/close.png"));
    ASSERT_TRUE(w.tapImage("ui/clear/share/close.png"));  // still there, beneath what follows
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(w.sees("ui/clear/share/true/bg.jpg"));
}

TEST(Finale, ShareRequestsCarryTheEndsPicture) {
    // "other" stands for an end type that is neither of the two known ones; it falls back to the
    // normal end's picture, 16-1.jpg.
    for (auto [endType, file] : {std::pair{"normal", "images/stages/clear/sns/16-1.jpg"},
                                 std::pair{"true", "images/stages/clear/sns/16-2.jpg"},
                                 std::pair{"other", "images/stages/clear/sns/16-1.jpg"}}) {
        SCOPED_TRACE(endType);
        World w;
        auto r = game::SharePopup::shareRequest(endType);
        EXPECT_EQ(r.type, "end_roll");
        EXPECT_EQ(r.service, "twitter");
        EXPECT_EQ(r.url, w.host->app().settings.urlBase + "store.php");
        EXPECT_EQ(r.message, w.host->app().settings.defaultMessage);
        ASSERT_TRUE(r.image);
        EXPECT_EQ(r.image->filename, file);
        EXPECT_EQ(r.image->dir, eng::BaseDir::Resource);
    }
    World w;
    w.host->platform().native().setCanOpenScheme("twitter", true);
    w.enter("true");
    // 12000 + 10000 + 300 = 22300 ms runs through both animations in one go, up to the share
    // popup.
    w.advance(kEnding + kTrueEnding + 300);
    ASSERT_TRUE(w.tapImage("ui/clear/share/twitter.png"));
    auto* open = w.host->platform().native().share().open();
    ASSERT_NE(open, nullptr);
    ASSERT_EQ(open->images.size(), 1u);
    EXPECT_EQ(open->images[0].filename, "images/stages/clear/sns/16-2.jpg");
    EXPECT_TRUE(w.sees("ui/clear/share/true/bg.jpg"));  // the popup stays
}

// A replay plays the one end alone and hides the overlay at its end or at a skip; the scene
// beneath hears of it once.
TEST(Finale, ReplaysPlayOneEndAloneAndHide) {
    struct Case {
        const char* animId;
        const char* animation;
        double length;
        bool skip;
    };
    for (const Case& c : {Case{ClearFinaleScene::kNormalEnd, "ending", kEnding, false},
                          Case{ClearFinaleScene::kTrueEnd, "true_ending", kTrueEnding, false},
                          Case{ClearFinaleScene::kNormalEnd, "ending", kEnding, true}}) {
        SCOPED_TRACE(std::string(c.animId) + (c.skip ? " skipped" : ""));
        World w;
        w.replay(c.animId);
        auto* f = w.finale();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(w.composer().overlaySceneName(), ClearFinaleScene::kName);
        // The animation's name picks which of the two objects must play; the other one must stay
        // still, since a replay does not run on from one end into the next.
        auto anim = std::string(c.animation) == "ending" ? f->normalEndAnim() : f->trueEndAnim();
        auto other = std::string(c.animation) == "ending" ? f->trueEndAnim() : f->normalEndAnim();
        EXPECT_EQ(playing(anim), c.animation);
        EXPECT_FALSE(other->isAnimationStarted());
        EXPECT_EQ(music(w), std::string(c.animation) == "ending" ? "audio/bgm/3end.mp3" : "audio/bgm/23end_orgel.mp3");
        EXPECT_TRUE(w.sees("ui/stage/skip.png"));
        if (c.skip) {
            ASSERT_TRUE(w.tapImage("ui/stage/skip.png"));
            w.advance(20);
        } else {
            // Brackets the end of the replay: with "ending" the overlay still stands after 11800
            // ms and is gone after 12100 ms. A skip, in the branch above, needs no more than 20
            // ms.
            w.advance(c.length - 200);
            EXPECT_EQ(w.composer().overlaySceneName(), ClearFinaleScene::kName);
            w.advance(300);
        }
        EXPECT_EQ(w.composer().overlaySceneName(), "");
        EXPECT_EQ(w.beneath()->resumes, 1);
        // Waits 5000 ms more, longer than "the_end" lasts, so that a popup or a second resume
        // arriving late would still be caught by the checks below.
        w.advance(kTheEnd + 1000);
        EXPECT_FALSE(w.sees("ui/clear/share/normal/bg.jpg"));  // no popups after a replay
        EXPECT_FALSE(w.sees("ui/clear/share/true/bg.jpg"));
        EXPECT_EQ(w.beneath()->resumes, 1);
        EXPECT_EQ(w.composer().currentSceneName(), "scenes.collection_test");
    }
}

// With an id that selects neither animation there is no end to wait for, so the modal overlay must
// close by itself or it would cover the collection for good. It has 40 ms for that: 20 inside
// replay and 20 here.
TEST(Finale, AReplayOfAnUnknownEndHidesAtOnce) {
    World w;
    w.replay("ゴミ箱から見つけた！");
    w.advance(20);
    EXPECT_EQ(w.composer().overlaySceneName(), "");
    EXPECT_EQ(w.beneath()->resumes, 1);
}

TEST(Finale, DebugBuildsInTheSimulatorPlayTwentyTimesFaster) {
    for (bool fast : {false, true}) {
        SCOPED_TRACE(fast);
        World w(fast);
        w.enter("true");
        // 22000 / 20 + 200 = 1300 ms. At twenty times the speed both animations are over after
        // 1100 ms and the popup is up; at normal speed "ending" has hardly begun, so the same wait
        // tells the two builds apart.
        w.advance((kEnding + kTrueEnding) / 20 + 200);
        EXPECT_EQ(w.sees("ui/clear/share/true/bg.jpg"), fast);
    }
}
