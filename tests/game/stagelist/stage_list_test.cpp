/*
 * Plays the stage list through taps, drags and simulated time, and checks what a player would see.
 * Each test builds a World, sets stage or tutorial flags where it needs them, and only then calls
 * openList, so that the list opens with them. A fresh World opens the list under the first-run
 * introduction, which keeps taps from the cards, so tests that go on to tap or drag close it or
 * mark "chara" cleared beforehand. After a page turn they advance the clock until the scroll has
 * ended, since taps do nothing before that.
 */
#include "stage_list_world.h"

#include "game/app.h"
#include "game/models/stage.h"
#include "game/views/stage_select/uncleared_popup.h"

#include <gtest/gtest.h>

using stagelist_test::World;

namespace {

// The card pictures: "stage_select/5.png" is not also the end of "15.png".
std::string card(int order) { return "stage_select/" + std::to_string(order) + ".png"; }

// The centre of a card picture on screen while its page is shown.
eng::Point cardCentre(World& w, int order) {
    // Pictures on pages not shown are missing from visible(), so a card of another page gives {-1,
    // -1}. Callers must have the card's page up before they use the point for a touch.
    auto all = w.visible();
    auto* v = eng::topmostPicture(all, card(order));
    return v ? v->centre() : eng::Point{-1, -1};
}

} // namespace

TEST(StageList, LockedPopupNamesTheGroupBeforeTheStagesOwn) {
    // Both ends of a group are tried, where an off-by-one would show: 5 and 8 both belong to 5〜8
    // and so name 1〜4, while 9 opens the next group and names 5〜8.
    struct Case {
        int order;
        const char* first;
    } cases[] = {{5, "1〜4ステージから"}, {8, "1〜4ステージから"}, {9, "5〜8ステージから"}, {12, "5〜8ステージから"},
                 {13, "9〜12ステージから"}};
    for (auto c : cases) EXPECT_EQ(game::UnclearedPopup::message(c.order).substr(0, std::string(c.first).size()), c.first) << c.order;

    World w;
    w.openList();
    ASSERT_TRUE(w.tapImage("ui/intro/close.png"));
    w.list()->turnTo(2);
    w.advance(500);
    for (int order = 5; order <= 8; ++order) {
        ASSERT_FALSE(w.stage(order).isUnlocked());
        ASSERT_TRUE(w.tapCard(order)) << order;
        EXPECT_TRUE(w.seesText("1〜4ステージから")) << order;
        EXPECT_TRUE(w.seesText("遊ぶことができます"));
        ASSERT_TRUE(w.tapImage("ui/uncleared/close.png"));
        // A part of a text is enough for seesText, so this shorter string would also find a popup
        // left open with another group's range.
        EXPECT_FALSE(w.seesText("ステージから"));
    }
    EXPECT_EQ(w.scene(), game::StageListScene::kName);
}

TEST(StageList, CardsShowTheirStateAndOpeningPageFollowsTheLastUnlockedStage) {
    World w;
    // Stage 9 the last unlocked one, stage 2 cleared.
    w.stage(9).setFlagsForDebug(true, false);
    // Stage 2 lies behind stage 9 and must not affect the opening page: with four cards to a page,
    // stage 9 gives (9 - 1) / 4 + 1 = 3.
    w.stage(2).setFlagsForDebug(true, true);
    w.stage(2).endings.at(1)->setUnlockedForDebug(true);
    w.openList();
    auto* list = w.list();
    EXPECT_EQ(list->pageCount(), 4);
    EXPECT_EQ(list->currentPage(), 3);
    EXPECT_TRUE(w.sees("ui/stage_select/page3.png"));
    EXPECT_TRUE(w.sees("ui/stage_select/next.png"));
    EXPECT_TRUE(w.sees("ui/stage_select/back.png"));
    // Locked cards at half brightness.
    auto tint = [&](int order) {
        // The card has to be on the page shown, because topmostPicture gives null for a picture it
        // does not find. Page 3 holds cards 9 to 12, so 9 and 10 both qualify.
        auto all = w.visible();
        return eng::topmostPicture(all, card(order))->object->fillColor().r;
    };
    EXPECT_DOUBLE_EQ(tint(9), 1);
    EXPECT_DOUBLE_EQ(tint(10), 0.5);
    // The stamp shows only on the cleared card: page 1 has one.
    auto stamps = [&] {
        int n = 0;
        for (auto& v : w.visible()) n += eng::picturePath(*v.object).ends_with("stage_select/stamp.png");
        return n;
    };
    // Page 3 is up and the cleared stage 2 is on page 1, so no stamp is in view until the turn
    // below.
    EXPECT_EQ(stamps(), 0);
    ASSERT_TRUE(w.tapImage("ui/intro/close.png"));
    w.list()->turnTo(1);
    w.advance(500);
    EXPECT_EQ(stamps(), 1);
}

// A drag of exactly 10 units turns no page, one of 11 does, either way; a short touch on a card
// is a tap; nothing goes past the first or the last page.
TEST(StageList, SwipesOfMoreThanTenUnitsTurnThePage) {
    World w;
    w.openList();
    ASSERT_TRUE(w.tapImage("ui/intro/close.png"));
    auto* list = w.list();
    ASSERT_EQ(list->currentPage(), 1);
    // The cases form one sequence: each starts on the page the one before it left, so reordering
    // or removing one changes what the later ones must expect. The second 11 on page 4 and the -11
    // on page 1 try the two ends.
    struct Case {
        double travel;  // start x minus end x
        int page;       // the page after the drag
    } cases[] = {{10, 1}, {-11, 1}, {11, 2}, {-10, 2}, {11, 3}, {11, 4}, {11, 4}, {-11, 3}, {30, 4}};
    for (auto c : cases) {
        // Four cards to a page: page 3 gives 4 * 3 - 3 = 9. The card is looked up again for each
        // case because the page may have changed.
        eng::Point at = cardCentre(w, 4 * list->currentPage() - 3);  // the page's first card
        ASSERT_GE(at.x, 0);
        w.host->drag(at.x + 100, at.y, at.x + 100 - c.travel, at.y, 200);
        w.advance(600);
        EXPECT_EQ(list->currentPage(), c.page) << c.travel;
        EXPECT_TRUE(w.sees("ui/stage_select/page" + std::to_string(c.page) + ".png")) << c.travel;
        // Pages lie side by side, 640 units each, and the content moves left under the view: page
        // 3 rests at -(3 - 1) * 640 = -1280. The 600 ms above let the scroll come to rest first.
        EXPECT_NEAR(list->pageView()->content()->x, -(c.page - 1) * 640.0, 0.01) << c.travel;
    }
    EXPECT_FALSE(w.sees("ui/stage_select/next.png"));
    // A touch that moves 5 units on a locked card still opens its popup.
    eng::Point at = cardCentre(w, 13);
    // The last case ended on page 4, whose first card is 13. Five units stay below the swipe
    // limit, so the touch counts as a tap.
    w.host->drag(at.x, at.y, at.x + 5, at.y, 100);
    w.advance(50);
    EXPECT_TRUE(w.seesText("9〜12ステージから"));
}

TEST(StageList, TapsAreSwallowedWhileThePageScrolls) {
    World w;
    w.openList();
    ASSERT_TRUE(w.tapImage("ui/intro/close.png"));
    auto* list = w.list();
    ASSERT_TRUE(w.tapImage("ui/stage_select/next.png"));
    // The page number changes as soon as the tap is taken, while the pictures are still moving;
    // tapsBlocked tells the two states apart.
    EXPECT_EQ(list->currentPage(), 2);
    EXPECT_TRUE(list->tapsBlocked());
    w.advance(100);
    // True here means only that the picture was found and touched. Had the tap counted, the page
    // below would be 3.
    ASSERT_TRUE(w.tapImage("ui/stage_select/next.png"));  // swallowed
    w.advance(500);
    EXPECT_EQ(list->currentPage(), 2);
    EXPECT_FALSE(list->tapsBlocked());
    EXPECT_TRUE(w.sees("ui/stage_select/page2.png"));
    ASSERT_TRUE(w.tapImage("ui/stage_select/back.png"));
    w.advance(500);
    EXPECT_EQ(list->currentPage(), 1);
    EXPECT_FALSE(w.sees("ui/stage_select/back.png"));
}

TEST(StageList, IntroductionCoversTheListOnceWithTheAdvertsHidden) {
    World w;
    w.openList();
    EXPECT_TRUE(w.sees("ui/intro/popup.png"));
    EXPECT_EQ(w.count("hide"), 1);
    EXPECT_EQ(w.count("idle off"), 1);
    EXPECT_EQ(w.count("resume off"), 1);
    // The veil keeps the cards from the player.
    eng::Point at = cardCentre(w, 1);
    w.host->tap(at.x, at.y);
    w.advance(50);
    EXPECT_FALSE(w.sees("ui/download/popup.png"));
    // Drops the calls made on opening, so that the comparison below covers just what closing the
    // popup asks for, in order.
    w.calls.clear();
    ASSERT_TRUE(w.tapImage("ui/intro/close.png"));
    EXPECT_FALSE(w.sees("ui/intro/popup.png"));
    EXPECT_TRUE(w.host->app().progress().tutorial().isCleared("chara"));
    std::vector<std::string> expected = {"show footer", "show native_ads", "display footer", "display native_ads",
                                         "resume on", "idle on"};
    EXPECT_EQ(w.calls, expected);
    // Leaves for another scene first, so that the next openList is a real second entry to the
    // list.
    w.composer->gotoScene("scenes.menu.collection");
    w.advance(50);
    w.openList();
    EXPECT_FALSE(w.sees("ui/intro/popup.png"));
}

TEST(StageList, BalloonOnlyWhenEveryStageIsClearedAndAnEndingIsLeft) {
    // With allEndings false each stage has only ending 1 unlocked, so endings are left and the
    // balloon shows; with true none is left and it stays away. The World after the loop covers the
    // other condition, stages not yet cleared.
    for (bool allEndings : {false, true}) {
        World w;
        w.host->app().progress().tutorial().clear("chara");
        for (auto* s : w.stages().getList()) {
            s->setFlagsForDebug(true, true);
            for (auto& [n, e] : s->endings) e->setUnlockedForDebug(allEndings || n == 1);
        }
        w.openList();
        EXPECT_EQ(w.sees("ui/tutorial/stage/hukidashi.png"), !allEndings);
    }
    World w;
    w.host->app().progress().tutorial().clear("chara");
    w.openList();
    EXPECT_FALSE(w.sees("ui/tutorial/stage/hukidashi.png"));
}

TEST(StageList, DebugButtonOnlyInDebugBuilds) {
    for (bool debug : {false, true}) {
        World w({.debug = debug});
        w.host->app().progress().tutorial().clear("chara");
        // World registers no such scene, so the debug button needs this empty one to lead to.
        w.composer->registerScene("scenes.cheat", [] { return std::make_unique<eng::Scene>(); });
        w.openList();
        // The same point, (50, 986), is tapped in both builds; without the debug flag nothing
        // there may change the scene.
        w.host->tap(50, 1136 - 150);
        w.advance(50);
        EXPECT_EQ(w.scene(), debug ? "scenes.cheat" : game::StageListScene::kName);
    }
}
