/*
 * Plays a test stage to a given ending and examines the result overlay that opens over it,
 * together with the announcement, hint, lock, download and all-clear popups it leads to. World
 * stands between the overlay and the app: adverts, scene changes and frame calls are logged as
 * strings such as "show:game_end", and the cases count them or look at their order. Earlier
 * progress, the play count and the advert service must be set before play(), because the overlay
 * settles its look and its notices as it opens. Many buttons ignore early taps, so time is usually
 * advanced by 400 ms first.
 */
#include "result_world.h"

#include "game/app.h"
#include "game/models/ending.h"
#include "game/models/progress.h"
#include "game/models/stage.h"
#include "game/views/clear_popup.h"
#include "game/views/cm_popup.h"
#include "game/plugin/ads/ads.h"
#include "game/views/hint_popup.h"

#include <gtest/gtest.h>

#include <algorithm>

using result_test::World;

namespace {

// The calls logged since the mark.
std::vector<std::string> since(World& w, std::size_t mark) {
    // The mark is a number of calls taken earlier. It is capped at the present size, so the range
    // can be empty but never starts past the end. The result is a copy and stays valid while the
    // log grows.
    const auto& c = w.frame().calls;
    return {c.begin() + static_cast<long>(std::min(mark, c.size())), c.end()};
}

bool has(const std::vector<std::string>& calls, const std::string& c) {
    return std::find(calls.begin(), calls.end(), c) != calls.end();
}

} // namespace

// Ending 1 clears the stage and ending 2 fails it. The two screens share one overlay but not their
// buttons: next exists only on the clear screen and hint only on the failure screen.
TEST(ResultOverlay, ClearAndFailureScreens) {
    struct Case {
        int ending;
        const char* result;
        bool clear;
        const char* centre;
    } cases[] = {{1, "clear", true, "ui/result/clear_next.png"}, {2, "miss", false, "ui/result/bad_retry.png"}};
    for (const auto& c : cases) {
        World w;
        w.play(c.ending);
        auto* o = w.overlay();
        EXPECT_EQ(o->isClear(), c.clear) << c.result;
        EXPECT_EQ(o->views().count("next"), c.clear ? 1u : 0u);
        EXPECT_EQ(o->views().count("hint"), c.clear ? 0u : 1u);
        EXPECT_TRUE(w.sees(c.centre)) << c.result;
        EXPECT_EQ(o->ending(), w.stage(test::TestStage::kStageId).endings.at(c.ending));
        EXPECT_TRUE(w.app().sound.bgmFile().find(c.clear ? "bgm/3end.mp3" : "bgm/21sippai2.mp3") != std::string::npos);
        const auto& logged = w.app().sdks.analytics.events();
        // The event list is checked first, because back() on an empty list is undefined.
        ASSERT_FALSE(logged.empty());
        EXPECT_EQ(logged.back().name, "result");
        EXPECT_EQ(logged.back().params->at("result"), c.result);
        EXPECT_EQ(logged.back().params->at("stageId"), test::TestStage::kStageId);
        EXPECT_EQ(w.count("remove:footer"), 1);
        EXPECT_EQ(w.count("resumeOff"), 1);
        EXPECT_EQ(w.frame().adOptions["game_end"], game::CmPopup::gameEndOption());
    }
}

// The stage's group unlock runs before its ending unlock, so a clear that opens the next
// group leaves next in colour.
TEST(ResultOverlay, NewEndingNoticeAndTheNextButtonsColour) {
    // sea1 opens once gomibako1, mario and denchu are all cleared. With the first two done
    // beforehand, this play completes the group; with gomibako1 alone it does not. In the replay
    // denchu was cleared before, so its ending is not new and no notice appears.
    struct Case {
        const char* name;
        std::vector<std::string> clearedBefore;
        bool notice;
        bool nextUnlocked;
        bool grey;
    } cases[] = {
        {"opens the next group", {"gomibako1", "mario"}, true, true, false},
        {"first clear, next locked", {"gomibako1"}, true, false, true},
        {"replay of a cleared stage", {"denchu"}, false, false, false},
    };
    for (const auto& c : cases) {
        World w("denchu");
        w.clearStages(c.clearedBefore);
        w.play(1);
        auto* o = w.overlay();
        EXPECT_EQ(o->views().at("icon")->isVisible, c.notice) << c.name;
        auto thumbs = o->views().at("thumbnail").image().group();
        // Without a new ending the thumbnail group is left empty, not merely hidden.
        ASSERT_EQ(thumbs->numChildren(), c.notice ? 1u : 0u) << c.name;
        if (c.notice) {
            EXPECT_TRUE(w.sees("ui/collection/thumbnail/4-1.png")) << c.name;
        }
        EXPECT_EQ(w.stage("sea1").isUnlocked(), c.nextUnlocked) << c.name;
        // A locked next is only tinted to half brightness; it stays on screen and can still be
        // tapped.
        const double r = o->views().at("next").image()["clear_next"]->fillColor().r;
        EXPECT_DOUBLE_EQ(r, c.grey ? 0.5 : 1.0) << c.name;
    }
}

TEST(ResultOverlay, FailureScreenAlsoNoticesANewEnding) {
    World w;
    w.play(2);
    EXPECT_TRUE(w.overlay()->views().at("icon")->isVisible);
    EXPECT_TRUE(w.sees("ui/collection/thumbnail/1-2.png"));
    auto thumb = w.picture("ui/collection/thumbnail/1-2.png");
    // The thumbnail is scaled to a fixed height whatever its own size, so the scaled height is
    // compared and not the picture's.
    EXPECT_NEAR(thumb->height() * thumb->yScale, game::ResultOverlay::kThumbnailHeight, 1e-9);
}

TEST(ResultOverlay, TheGameWideEndsOpenTheirAllClearPopup) {
    // Clearing the last stage asks for "normal" and unlocking the last ending asks for "true".
    // When one play does both, "true" wins and is the only popup to open.
    struct Case {
        const char* name;
        int ending;
        bool othersCleared;  // every other stage cleared
        bool othersUnlocked; // every other ending unlocked
        const char* endType;
    } cases[] = {
        {"last stage cleared", 1, true, false, "normal"},
        {"last ending, failure screen", 2, false, true, "true"},
        {"both at once", 1, true, true, "true"},
    };
    for (const auto& c : cases) {
        World w("yukiyama");
        std::vector<std::string> others;
        for (game::Stage* s : w.app().progress().stages().getList())
            if (s->stageId != "yukiyama") others.push_back(s->stageId);
        // The ending about to be played is left out, for example "yukiyama2" in the second case,
        // so that this play is the one that completes the set.
        if (c.othersUnlocked) w.unlockEndingsBut({"yukiyama" + std::to_string(c.ending)});
        if (c.othersCleared) w.clearStages(others);
        w.setPlayCount(7);  // an announcing opening: the all-clear removes the announcement
        w.play(c.ending);
        EXPECT_TRUE(game::ClearPopup::isShowing()) << c.name;
        EXPECT_TRUE(w.sees(std::string("ui/clear/") + c.endType + "/popup.png")) << c.name;
        EXPECT_EQ(w.overlay()->announcement(), nullptr) << c.name;
        // The advert's removal has to be the last call: a show after it would put the advert over
        // the popup.
        EXPECT_EQ(w.frame().calls.back(), "remove:game_end") << c.name;
        EXPECT_TRUE(w.app().sound.bgmFile().find("bgm/3end.mp3") != std::string::npos) << c.name;
        EXPECT_EQ(w.ending("clear2").isUnlocked(), std::string(c.endType) == "true") << c.name;
        w.advance(400);
        // Marked just before the tap, so only the scene change caused by done is found.
        const auto mark = w.frame().calls.size();
        ASSERT_TRUE(w.tap(std::string("ui/clear/") + c.endType + "/done.png")) << c.name;
        w.advance(50);
        EXPECT_TRUE(has(since(w, mark), "goto:scenes.menu.clear")) << c.name;
        EXPECT_EQ(w.scene(), "scenes.menu.clear") << c.name;
        EXPECT_EQ(w.w.composer->getScene("scenes.menu.clear")->params().value("endType", ""), c.endType) << c.name;
    }
}

// The eighth opening since start-up announces: the advert goes at 1300 ms, the notice is in at
// 1530 ms and the video is asked for 3 s later; a report puts the advert back.
TEST(CmPopup, TheEighthOpeningAnnouncesAndAReportGivesTheAdvertBack) {
    // The advert has to come back whether the video paid out or failed.
    for (const char* report : {"reward", "reward-failed"}) {
        World w;
        w.setPlayCount(7);
        w.play(2);
        const double opened = w.now();
        auto* cm = w.overlay()->announcement();
        ASSERT_TRUE(cm && cm->announces()) << report;
        EXPECT_EQ(w.count("show:game_end"), 1);
        w.advance(400);
        // tap() is true because the picture is visible, but the announcement's veil takes the
        // touch, so no scene change follows.
        ASSERT_TRUE(w.tap("ui/result/home.png"));  // past the tap guard, but under the veil
        EXPECT_EQ(w.count("goto:scenes.stage_list"), 0) << report;
        // Times are counted from the opening and approached from both sides. Some 400 ms have
        // passed, so this advances about 880 to reach 1280, and the next step of 40 ends at 1320.
        w.advance(1300 - (w.now() - opened) - 20);
        EXPECT_EQ(w.count("remove:game_end"), 0) << report;
        w.advance(40);
        EXPECT_EQ(w.count("remove:game_end"), 1) << report;
        // 4530 is the 1530 ms entry plus the 3 s wait; the checks fall at 4510 and 4550.
        w.advance(4530 - (w.now() - opened) - 20);
        EXPECT_EQ(w.count("show:rewardedVideo"), 0) << report;
        w.advance(40);
        EXPECT_EQ(w.count("show:rewardedVideo"), 1) << report;
        EXPECT_TRUE(w.sees("ui/ads/cm/popup.png"));
        w.frame().dispatchAd(report);
        EXPECT_EQ(w.overlay()->announcement(), nullptr) << report;
        EXPECT_EQ(w.count("show:game_end"), 2) << report;
        EXPECT_FALSE(w.sees("ui/ads/cm/popup.png"));
        // Runs past the 10 s mark to show that the report also stopped the announcement's own
        // timeout, which would otherwise cancel the video and show the advert again.
        w.advance(10000);
        EXPECT_EQ(w.count("cancel:rewardedVideo"), 0) << report;
        EXPECT_EQ(w.count("show:game_end"), 2) << report;
    }
}

TEST(CmPopup, OnlyEveryEighthOpeningAnnounces) {
    // The opening itself raises the count, so the rule applies to before + 1: 7, 15 and 23 become
    // 8, 16 and 24, which divide by 8.
    struct Case {
        int before;  // "playCount" before the opening
        bool announces;
    } cases[] = {{0, false}, {6, false}, {7, true}, {8, false}, {15, true}, {23, true}};
    for (const auto& c : cases) {
        World w;
        w.setPlayCount(c.before);
        w.play(1);
        EXPECT_EQ(w.app().composer().getVariable("playCount"), c.before + 1);
        auto* cm = w.overlay()->announcement();
        ASSERT_TRUE(cm);
        EXPECT_EQ(cm->announces(), c.announces) << c.before;
        // A quiet announcement object still exists but has already removed itself by the time
        // play() returns.
        EXPECT_EQ(cm->isRemoved(), !c.announces) << c.before;
        // A quiet opening shows "game_end" twice: the overlay's own, then the removal's.
        EXPECT_EQ(w.count("show:game_end"), c.announces ? 1 : 2) << c.before;
    }
}

// Without a report the announcement gives its video up at 10 s; a quiet opening cancels no
// video at all, so a hint video asked for between 10 and 20 s is not refused.
TEST(CmPopup, TheTenSecondCancelIsOnlyForTheAnnouncementsOwnVideo) {
    {
        World w;
        w.setPlayCount(7);
        w.play(2);
        // 9800 ms and then 400 more put the checks on either side of the 10 s limit.
        w.advance(9800);
        EXPECT_EQ(w.count("cancel:rewardedVideo"), 0);
        w.advance(400);
        EXPECT_EQ(w.count("cancel:rewardedVideo"), 1);
        EXPECT_EQ(w.overlay()->announcement(), nullptr);
        EXPECT_EQ(w.count("show:game_end"), 2);
    }
    World w;
    w.play(2);
    // At 12 s the quiet opening is in the stretch where a stray cancel would hurt. The hint video
    // is asked for here and rewarded 5 s later, at about 17 s.
    w.advance(12000);
    ASSERT_TRUE(w.tap("ui/result/bad_hint.png"));
    ASSERT_TRUE(game::HintPopup::isOpen());
    auto& hint1 = w.stage(test::TestStage::kStageId).endings.at(1)->hint;
    ASSERT_TRUE(w.tap("ui/hint/hint1.png"));
    EXPECT_EQ(w.count("show:rewardedVideo"), 1);
    w.advance(5000);
    w.frame().dispatchAd("reward");
    EXPECT_EQ(w.count("cancel:rewardedVideo"), 0);
    // The reward reaching the hint is the real proof: a cancelled video would have left it locked.
    EXPECT_TRUE(hint1.split().front().unlocked);
}

// The first tap falls right after the opening and must do nothing; the second comes at about 400
// ms, past the guard.
TEST(ResultOverlay, RetryAndHomeIgnoreTapsForTheFirst350ms) {
    struct Case {
        const char* button;
        std::string scene;
    } cases[] = {{"ui/result/bad_retry.png", "scenes.gomibako1"}, {"ui/result/home.png", "scenes.stage_list"}};
    for (const auto& c : cases) {
        World w;
        w.play(2);
        const auto mark = w.frame().calls.size();
        ASSERT_TRUE(w.tap(c.button));
        w.advance(100);
        EXPECT_FALSE(has(since(w, mark), "goto:" + c.scene)) << c.button;
        // The ignored tap must leave the overlay open and still holding its stage, which closing
        // sets to null.
        EXPECT_TRUE(w.overlay()->stage()) << c.button;
        w.advance(300);
        ASSERT_TRUE(w.tap(c.button));
        w.advance(50);
        auto after = since(w, mark);
        EXPECT_TRUE(has(after, "remove:game_end")) << c.button;
        EXPECT_TRUE(has(after, "goto:" + c.scene)) << c.button;
        EXPECT_EQ(w.overlay()->stage(), nullptr) << c.button;  // closed
    }
}

// While a change is still on its way the buttons stay on screen: retry acts once, home each time.
TEST(ResultOverlay, RetryWorksOnceHomeEachTime) {
    struct Case {
        const char* button;
        const char* change;
        int changes;
    } cases[] = {{"ui/result/bad_retry.png", "goto:scenes.gomibako1", 1},
                 {"ui/result/home.png", "goto:scenes.stage_list", 2}};
    for (const auto& c : cases) {
        World w;
        w.play(2);
        w.advance(400);
        // Holding the changes keeps the overlay up after the first tap, so the second tap still
        // finds the button.
        w.frame().holdChanges = true;
        ASSERT_TRUE(w.tap(c.button));
        ASSERT_TRUE(w.tap(c.button));
        EXPECT_EQ(w.count(c.change), c.changes) << c.button;
    }
}

TEST(ResultOverlay, RetryRestartsTheStageWithRetry) {
    World w;
    w.play(1);
    w.advance(400);
    ASSERT_TRUE(w.tap("ui/result/clear_retry.png"));
    w.advance(50);
    EXPECT_EQ(w.scene(), w.w.stageScene());
    // The stage can tell a retry from a first start only by this parameter.
    EXPECT_EQ(w.w.stage()->params().value("retry", false), true);
}

TEST(ResultOverlay, TheBackdropTakesTheTapsThatFallOnIt) {
    for (int ending : {1, 2}) {
        World w;
        w.play(ending);
        int reached = 0;
        auto actor = w.w.stage()->actor;
        // The listener goes on an object of the stage below after the overlay is up. The taps fall
        // on that object and near a corner, and neither may get through.
        actor->addTapListener([&](const eng::TapEvent&) { return ++reached, true; });
        w.w.host.tap(actor->x, actor->y);
        w.w.host.tap(20, 20);
        EXPECT_EQ(reached, 0) << ending;
    }
}

// Two worlds that differ only in the advert service are compared, so the offsets are checked
// without fixing the absolute layout. The shift is not uniform: the background moves by 50, next
// by 75, retry and home by 20.
TEST(ResultOverlay, AdmobMovesTheLayoutDown) {
    World plain;
    plain.play(1);
    World admob;
    admob.frame().services["game_end"] = "admob";
    admob.play(1);
    auto* a = plain.overlay();
    auto* b = admob.overlay();
    EXPECT_DOUBLE_EQ(b->background()->xScale, 1.25);
    EXPECT_DOUBLE_EQ(b->background()->y, a->background()->y + 50);
    struct Case {
        const char* key;
        double dy;
    } cases[] = {{"next", 75}, {"retry", 20}, {"home", 20}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(b->views().at(c.key)->y, a->views().at(c.key)->y + c.dy) << c.key;
}

// The stage and its endings outlive the overlay, so a listener left on them would later call into
// an overlay that is gone. The idle and resume settings must be handed back too.
TEST(ResultOverlay, ClosingTakesEverythingAlong) {
    World w;
    w.play(2);
    w.advance(400);
    ASSERT_TRUE(w.tap("ui/result/home.png"));
    w.advance(50);
    EXPECT_TRUE(w.frame().adListeners.empty());
    EXPECT_EQ(w.count("resumeOn"), 1);
    EXPECT_EQ(w.count("idleOn"), 1);
    EXPECT_FALSE(w.sees("ui/result/"));
    for (const auto& [n, e] : w.stage("gomibako1").endings) EXPECT_EQ(e->listenerCount("ending-unlock"), 0u) << n;
    EXPECT_EQ(w.stage("gomibako1").listenerCount("stage-clearAll"), 0u);
}

TEST(ResultOverlay, NextLeadsToTheNextStageItsDownloadOrItsLock) {
    enum class Next { Present, NotDownloaded, Locked };
    struct Case {
        const char* name;
        Next next;
    } cases[] = {{"present", Next::Present}, {"not downloaded", Next::NotDownloaded}, {"locked", Next::Locked}};
    for (const auto& c : cases) {
        World w;
        auto& mario = w.stage("mario");
        // The first flag is false only in the locked case.
        mario.setFlagsForDebug(c.next != Next::Locked, false);
        if (c.next == Next::Present) mario.stageData["dl"] = false;  // bundled: always present
        w.play(1);
        const auto mark = w.frame().calls.size();
        ASSERT_TRUE(w.tap("ui/result/clear_next.png")) << c.name;
        w.advance(300);
        auto after = since(w, mark);
        EXPECT_TRUE(has(after, "remove:game_end")) << c.name;
        switch (c.next) {
        case Next::Present:
            EXPECT_EQ(w.scene(), "scenes.stage_title") << c.name;
            EXPECT_EQ(w.w.composer->getScene("scenes.stage_title")->params().value("stage", ""), "mario");
            break;
        case Next::NotDownloaded:
            EXPECT_TRUE(w.sees("ui/download/popup.png")) << c.name;
            // The download popup opens over the result, so the stage remains the current scene.
            EXPECT_EQ(w.scene(), w.w.stageScene()) << c.name;
            break;
        case Next::Locked: {
            EXPECT_TRUE(w.sees("ui/uncleared/popup.png")) << c.name;
            // The advert has been shown before, so closing is measured as one more show than now.
            const auto shown = w.count("show:game_end");
            ASSERT_TRUE(w.tap("ui/uncleared/close.png"));
            EXPECT_EQ(w.count("show:game_end"), shown + 1) << c.name;
            EXPECT_FALSE(w.sees("ui/uncleared/popup.png"));
            break;
        }
        }
    }
}

TEST(ResultOverlay, TheLastStageHasNoNextButton) {
    World w("yukiyama");
    w.play(1);
    EXPECT_FALSE(w.overlay()->views().at("next")->isVisible);
    EXPECT_FALSE(w.sees("ui/result/clear_next.png"));
}

// The failure screen's hint shows the clear ending's hints, whatever ending was reached.
TEST(ResultOverlay, HintOpensTheClearEndingsHintsAndGivesTheAdvertBackOnClose) {
    World w;
    // Ending 3 is reached so that it differs from ending 1, whose hints must open; the two checks
    // after the reward tell them apart.
    w.play(3);
    ASSERT_TRUE(w.tap("ui/result/bad_hint.png"));
    EXPECT_TRUE(game::HintPopup::isOpen());
    // The advert goes as the hint opens, and the count at the end shows that closing brings it
    // back exactly once.
    EXPECT_EQ(w.frame().calls.back(), "remove:game_end");
    ASSERT_TRUE(w.tap("ui/hint/hint1.png"));
    w.frame().dispatchAd("reward");
    EXPECT_TRUE(w.stage("gomibako1").endings.at(1)->hint.split().front().unlocked);
    EXPECT_FALSE(w.stage("gomibako1").endings.at(3)->hint.split().front().unlocked);
    w.advance(2000);
    const auto shown = w.count("show:game_end");
    ASSERT_TRUE(w.tap("ui/hint/close.png"));
    EXPECT_FALSE(game::HintPopup::isOpen());
    EXPECT_EQ(w.count("show:game_end"), shown + 1);
}

// Without an `ending` the share file is ending 2's.
TEST(ResultOverlay, AMovieEndingSharesItsMovieExceptOnIOS) {
    struct Case {
        const char* platform;
        const char* file;
    } cases[] = {{"android", "1-2.mp4"}, {"ios", "1-2.jpg"}};
    for (const auto& c : cases) {
        World w;
        // The platform is set before the overlay opens and works out its share option.
        w.w.host.platform().info().platform = c.platform;
        w.stage("gomibako1").endings.at(2)->endingData["shareFile"] = "動画";
        w.w.enter();
        // Opened directly and not through play(), which would supply an ending.
        w.w.composer->showOverlay(game::ResultOverlay::kName, {.params = {{"result", "miss"}}});  // no ending
        const auto& image = w.overlay()->shareOption().image;
        ASSERT_TRUE(image) << c.platform;
        EXPECT_EQ(image->filename, std::string("images/stages/gomibako1/sns/") + c.file) << c.platform;
        EXPECT_EQ(image->dir, w.stage("gomibako1").baseDir);
    }
}

// A change of scene while the announcement is up (the developer screen's) takes "game_end"
// down with the overlay instead of leaving the announcement's give-back on screen.
TEST(CmPopup, ClosingDuringTheAnnouncementLeavesNoAdvertUp) {
    World w;
    w.setPlayCount(7);
    w.play(2);
    // At 2000 ms the announcement has taken the advert down and is on screen, but has not yet
    // asked for its video at 4530.
    w.advance(2000);
    w.w.composer->gotoScene(game::StageScene::kStageList);
    w.advance(50);
    EXPECT_EQ(w.overlay()->announcement(), nullptr);
    // Copied once, so that both searches run over the same sequence and their distances can be
    // compared.
    auto calls = w.frame().calls;
    auto lastShow = std::find(calls.rbegin(), calls.rend(), "show:game_end");
    auto lastRemove = std::find(calls.rbegin(), calls.rend(), "remove:game_end");
    // Distances are measured from the end of the log, so the smaller one is the later call: the
    // last removal must come after the last show. If nothing had been removed, its distance would
    // be the whole length and this would fail.
    EXPECT_LT(lastRemove - calls.rbegin(), lastShow - calls.rbegin());
    w.advance(10000);
    // The pending video request has to end with the overlay as well; 10 s more would have brought
    // it out.
    EXPECT_EQ(w.count("show:rewardedVideo"), 0);
}

// The couple's steps at 0, 3000, 4000 and 7000 ms, then their endless loop; the flashing pair
// swaps every 500 ms.
TEST(ResultOverlay, ClearAnimationStepsAndFlashing) {
    World w;
    w.play(1);
    auto* o = w.overlay();
    // Gives the name of the first visible child of a group, or an empty string when none is
    // visible.
    auto shown = [&](const char* key) {
        auto g = o->views().at(key).image().group();
        for (std::size_t i = 0; i < g->numChildren(); ++i)
            if (g->child(i)->isVisible) return g->child(i)->name;
        return std::string();
    };
    auto flashing = o->views().at("背景").image().group();
    ASSERT_EQ(flashing->numChildren(), 2u);
    // Both pictures are visible at the opening; the first swap leaves only the second, and from
    // then on they alternate.
    EXPECT_TRUE(flashing->child(0)->isVisible && flashing->child(1)->isVisible);
    const double opened = w.now();
    // Moves to a time counted from the opening, so delays do not add up from step to step. Calls
    // must go in rising order, as time cannot run backwards.
    auto at = [&](double ms) { w.advance(ms - (w.now() - opened)); };
    at(100);
    // rfind with position 0 matches only at the start, so this is a prefix test. Only the prefix
    // is fixed, which leaves the rest of the name free.
    EXPECT_EQ(shown("彼氏").rfind("kareshi1", 0), 0u);
    EXPECT_EQ(shown("ハート"), "");
    at(510);
    EXPECT_FALSE(flashing->child(0)->isVisible);
    EXPECT_TRUE(flashing->child(1)->isVisible);
    at(1010);
    EXPECT_TRUE(flashing->child(0)->isVisible);
    EXPECT_FALSE(flashing->child(1)->isVisible);
    at(3100);
    EXPECT_EQ(shown("彼氏").rfind("kareshi2", 0), 0u);
    EXPECT_EQ(shown("汗"), "");
    EXPECT_EQ(shown("怒る時のケムリ"), "");
    at(4100);
    EXPECT_EQ(shown("彼女").rfind("kanojo3", 0), 0u);
    EXPECT_EQ(shown("ハート"), "heart1");
    at(7100);
    EXPECT_EQ(shown("彼女").rfind("kanojo4", 0), 0u);
    EXPECT_EQ(shown("ハート"), "");  // the list's empty last name
    // Far beyond the last step, to show that its loop does not run out.
    at(20000);
    EXPECT_EQ(shown("彼女").rfind("kanojo4", 0), 0u);  // loops on
}

TEST(ResultOverlay, SharesTheResultToTwitterAndLine) {
    World w;
    auto& native = w.w.host.platform().native();
    // The devices' apps count as installed only once their schemes can be opened.
    native.setCanOpenScheme("twitter", true);
    native.setCanOpenScheme("line", true);
    w.play(1);
    ASSERT_TRUE(w.tap("ui/result/twitter.png"));
    const auto* shared = native.share().open();
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->message, w.app().settings.defaultMessage);
    ASSERT_EQ(shared->urls.size(), 1u);
    // The shared address carries a query value after "?s=", so only its start is compared.
    EXPECT_EQ(shared->urls[0].rfind(w.app().settings.urlBase + "store.php?s=", 0), 0u);
    ASSERT_EQ(shared->images.size(), 1u);
    EXPECT_EQ(shared->images[0].filename, "images/stages/gomibako1/sns/1-1.jpg");
    // Ends the first share before the other button is tapped.
    native.share().answer("cancelled");
    ASSERT_TRUE(w.tap("ui/result/line.png"));
    ASSERT_FALSE(native.openedURLs().empty());
    EXPECT_EQ(native.openedURLs().back().rfind("line://msg/text/", 0), 0u);
    EXPECT_EQ(w.overlay()->shareOption().url, w.app().settings.urlBase + "store.php");  // the record is unchanged
}

namespace {

// A preview screen beneath the overlay, as the developer screen is.
class PreviewScene : public eng::Scene, public game::ResultParent {
public:
    // Not owned, and null until the test sets it, which must happen before the overlay opens and
    // asks for it through resultStage().
    game::Stage* stage = nullptr;
    int overlayCalls = 0;
    game::Stage* resultStage() override { return stage; }
    // Counts the calls, so that the overlay can be seen to tell its parent once.
    void showOverlayScene() override { ++overlayCalls; }
};

} // namespace

TEST(ResultOverlay, OpensOverAPreviewScreenWithItsStage) {
    World w;
    w.w.composer->registerScene("scenes.preview_test", [] { return std::make_unique<PreviewScene>(); });
    w.w.composer->gotoScene("scenes.preview_test");
    w.advance(20);
    // The composer hands back the base type, and the cast gives access to the stage and the
    // counter.
    auto* preview = dynamic_cast<PreviewScene*>(w.w.composer->getScene("scenes.preview_test"));
    preview->stage = &w.stage("gomibako1");
    w.w.composer->showOverlay(game::ResultOverlay::kName, {.params = {{"result", "clear"}}});
    ASSERT_EQ(w.overlay()->stage(), preview->stage);
    // No ending was passed, so ending 2 is used, even though the result is "clear".
    EXPECT_EQ(w.overlay()->ending(), preview->stage->endings.at(2));
    EXPECT_EQ(preview->overlayCalls, 1);
    // The event is sent by hand to show that the overlay listens to the preview's stage and
    // answers with the "normal" popup.
    preview->stage->dispatchEvent({"stage-clearAll", preview->stage});
    EXPECT_TRUE(w.sees("ui/clear/normal/popup.png"));
}

// The overlay as the game registers it: its listener goes on the app's ad layer and comes off
// again with the overlay.
TEST(ResultOverlay, TheAppsOwnHooksReachTheAdLayer) {
    test::TestHost host;
    test::useGeneratedArt(host);
    test::writeStagePositions(host);
    auto& composer = host.app().composer();
    composer.registerScene("scenes.gomibako1", [] { return std::make_unique<test::TestStage>(); });
    composer.registerScene(game::ResultOverlay::kName, [] { return std::make_unique<game::ResultOverlay>(); });
    composer.gotoScene("scenes.gomibako1");
    host.advance(20);
    // Counted once the stage is up, so only the overlay's own listener makes the difference.
    const auto before = host.app().ads().listenerCount();
    composer.showOverlay(game::ResultOverlay::kName, {.params = {{"result", "clear"}, {"ending", 1}}});
    EXPECT_EQ(host.app().ads().listenerCount(), before + 1);
    composer.hideOverlay();
    // Time runs on before the count is taken again, so that the hiding can complete.
    host.advance(20);
    EXPECT_EQ(host.app().ads().listenerCount(), before);
}
