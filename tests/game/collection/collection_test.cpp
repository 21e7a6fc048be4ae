// The collection screen: pages of nine end cards, page turns, the TRUE-end card, the locked-card
// notice and the way back.
#include "collection_world.h"

#include "engine/display/text.h"
#include "game/models/ending_model.h"
#include "game/models/progress.h"
#include "game/models/stage.h"

#include <gtest/gtest.h>

using collection_test::World;
using collection_test::WorldOptions;
using game::CollectionScene;

namespace {

// The top of the page window on screen: the slide is 648 high around H / 2 - 140.
constexpr double kSlideTop = 1136.0 / 2 - 140 - 648.0 / 2;
// A line inside the window below the last row of cards, where a short drag taps nothing.
constexpr double kBelowCards = kSlideTop + 640;

// Fills the caller's vector and looks the picture up in it. The vector has to outlive the returned
// pointer, and passing the same one to a second call replaces what the first result pointed at.
const eng::VisibleObject* shown(World& w, const std::string& suffix, std::vector<eng::VisibleObject>& all) {
    all = w.visible();
    return eng::topmostPicture(all, suffix);
}

} // namespace

TEST(Collection, PagesHoldNineCardsEach) {
    struct Case {
        int stageEndings;
        int pages;
    };
    // The two game-wide ends add to the count: 7 + 2 = 9 cards still fit one page, 8 + 2 = 10 need
    // a second, 16 + 2 = 18 fill two exactly, and 17 + 2 = 19 need a third.
    for (Case c : {Case{7, 1}, Case{8, 2}, Case{16, 2}, Case{17, 3}}) {
        SCOPED_TRACE(c.stageEndings);
        World w({.stageEndings = c.stageEndings});
        w.open();
        auto* col = w.collection();
        ASSERT_NE(col, nullptr);
        EXPECT_EQ(col->pageCount(), c.pages);
        EXPECT_EQ(col->currentPage(), 1);
        EXPECT_EQ(col->views().at("next")->isVisible, c.pages > 1);
        EXPECT_FALSE(col->views().at("back")->isVisible);
    }
}

TEST(Collection, TenthCardOpensTheSecondPageAtTheFirstSlot) {
    World w({.stageEndings = 8});  // eight stage endings, the normal end ninth, the TRUE end tenth
    w.ending("clear1").unlock();     // so that the TRUE-end card shows
    w.open();
    ASSERT_EQ(w.ending("clear2").order, 10);
    std::vector<eng::VisibleObject> all;
    EXPECT_EQ(shown(w, "thumbnail/16-2.png", all), nullptr);  // beyond the window on page 1

    w.collection()->scrollToPage(2);
    // The page number changes at once but the slide takes time, so positions on screen are read
    // after it has come to rest.
    w.advance(600);
    EXPECT_EQ(w.collection()->currentPage(), 2);
    auto* thumb = shown(w, "thumbnail/16-2.png", all);
    ASSERT_NE(thumb, nullptr);
    // Card 10 is the first of page 2, so after a slide of one page width it stands where card 1
    // stood, at (110, 95) from the top left of the window.
    EXPECT_NEAR(thumb->centre().x, 110, 0.5);
    EXPECT_NEAR(thumb->centre().y, kSlideTop + 95, 0.5);
    EXPECT_FALSE(w.collection()->views().at("next")->isVisible);
    EXPECT_TRUE(w.collection()->views().at("back")->isVisible);
    EXPECT_TRUE(w.seesText("No.10"));
}

TEST(Collection, CardsStandInThreeColumnsAndThreeRows) {
    struct Case {
        int order;
        double x, y;
    };
    // Columns are 205 apart and rows 210. Order 5 is the fifth card of its page, so it takes the
    // middle column (110 + 205 = 315) of the middle row (95 + 210 = 305). Orders 10 and 18 repeat
    // the places of 1 and 9, since the count starts again on each page.
    for (Case c : {Case{1, 110, 95}, Case{3, 520, 95}, Case{5, 315, 305}, Case{9, 520, 515}, Case{10, 110, 95},
                   Case{18, 520, 515}}) {
        SCOPED_TRACE(c.order);
        auto p = CollectionScene::slotCentre(c.order);
        EXPECT_EQ(p.x, c.x);
        EXPECT_EQ(p.y, c.y);
    }
    EXPECT_EQ(CollectionScene::pageOf(9), 1);
    EXPECT_EQ(CollectionScene::pageOf(10), 2);
}

TEST(Collection, TrueEndCardWaitsForTheNormalEnd) {
    World w({.stageEndings = 4});
    w.open();
    auto& trueEnd = w.ending("clear2");
    auto& normal = w.ending("clear1");
    EXPECT_FALSE(w.collection()->card(trueEnd.order)->isVisible);
    // The normal end's card shows even while it is locked; just the TRUE end's card is held back.
    EXPECT_TRUE(w.collection()->card(normal.order)->isVisible);

    trueEnd.unlock();  // the TRUE end alone does not show its card
    w.open();
    EXPECT_FALSE(w.collection()->card(trueEnd.order)->isVisible);

    normal.unlock();
    w.open();
    EXPECT_TRUE(w.collection()->card(trueEnd.order)->isVisible);
    EXPECT_TRUE(w.collection()->card(normal.order)->isVisible);
}

TEST(Collection, FoundEndingsShowTheirThumbnailAndMissingOnesTheSecret) {
    World w({.stageEndings = 3});
    w.ending("gomibako12").unlock();
    w.open();
    // Finds the child by name, not by index, so the order in which a card is built doesn't matter.
    // If there is no such child, the added failure fails the test whatever the caller expects of
    // the returned false.
    auto secretOf = [&](int order) {
        auto card = w.collection()->card(order);
        for (std::size_t i = 0; i < card->numChildren(); ++i)
            if (card->child(i)->name == "secret") return card->child(i)->isVisible;
        ADD_FAILURE() << "no secret picture";
        return false;
    };
    EXPECT_TRUE(secretOf(1));
    EXPECT_FALSE(secretOf(2));
    // Cards 1 and 3 are still missing, yet they keep their numbers.
    EXPECT_TRUE(w.seesText("No.1"));
    EXPECT_TRUE(w.seesText("No.3"));
}

TEST(Collection, SwipesTurnPagesOnlyPastTenUnits) {
    World w({.stageEndings = 16});  // two pages
    w.open();
    auto* col = w.collection();
    struct Case {
        double dx;
        int page;
    };
    // The cases run in a row on one scene, so each starts on the page the last one left. Ten units
    // either way do nothing, -11 turns to page 2, -200 finds no page after it, 40 turns back to
    // page 1 and 60 finds no page before it.
    for (Case c : {Case{-10, 1}, Case{10, 1}, Case{-11, 2}, Case{-200, 2}, Case{40, 1}, Case{60, 1}}) {
        SCOPED_TRACE(c.dx);
        w.host->drag(320, kBelowCards, 320 + c.dx, kBelowCards);
        w.advance(600);
        EXPECT_EQ(col->currentPage(), c.page);
        // The content moves left by 640 a page, so it rests at 0 for page 1 and at -640 for page
        // 2.
        EXPECT_EQ(col->pageView()->content()->x, -640.0 * (c.page - 1));
        EXPECT_FALSE(col->tapsBlocked());
    }
    auto* text = dynamic_cast<eng::Text*>(col->views().at("pageText").get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "1");
}

TEST(Collection, APageScrollBlocksTapsWithoutTheSign) {
    World w({.stageEndings = 16});
    w.open();
    auto* col = w.collection();
    ASSERT_TRUE(w.tapImage("ui/collection/next.png"));
    EXPECT_EQ(col->currentPage(), 2);  // at once
    EXPECT_TRUE(col->tapsBlocked());
    EXPECT_FALSE(col->views().at("noTap")->isVisible);
    ASSERT_TRUE(w.tapImage("ui/collection/close.png"));  // held off while the page moves
    // The tap does land on the close picture, so tapImage() returns true; the missing scene change
    // is what shows that it was held off.
    EXPECT_EQ(w.count("goto scenes.stage_list"), 0);
    w.advance(600);
    EXPECT_FALSE(col->tapsBlocked());
    auto* text = dynamic_cast<eng::Text*>(col->views().at("pageText").get());
    EXPECT_EQ(text->text(), "2");
    col->scrollToPage(3);  // past the last page: ignored
    col->scrollToPage(0);
    EXPECT_EQ(col->currentPage(), 2);
    // A refused scroll starts no slide, so it must not leave taps blocked either.
    EXPECT_FALSE(col->tapsBlocked());
}

TEST(Collection, LockedStageNoticeNamesTheGroupBefore) {
    struct Case {
        int order;
        const char* first;
    };
    // Stages open in groups of four, and the notice names the group before the stage's own. Stage
    // 12 is the last of 9 to 12, so it names 5 to 8; stage 13 starts the next group and names 9 to
    // 12.
    for (Case c : {Case{5, "1〜4ステージから"}, Case{6, "1〜4ステージから"}, Case{12, "5〜8ステージから"},
                   Case{13, "9〜12ステージから"}}) {
        SCOPED_TRACE(c.order);
        EXPECT_EQ(CollectionScene::lockedStageNotice(c.order),
                  std::string(c.first) + "\n\n3ステージをクリアして\n\n遊ぶことができます");
    }
}

TEST(Collection, LockedCardsOpenTheNoticeAndItsCloseRemovesIt) {
    World w({.stageEndings = 16});  // the endings of the first four stages, then sea1's first
    w.open();
    auto& normal = w.ending("clear1");
    // The first four stages have 3 + 6 + 3 + 3 = 15 endings, so sea11 is card 16 and the normal
    // end card 17. Both are on page 2, and one scroll serves both taps.
    ASSERT_EQ(w.collection()->pageOf(normal.order), 2);

    w.collection()->scrollToPage(2);
    w.advance(600);
    ASSERT_TRUE(w.tapCard(normal));  // a locked game-wide end: its answer
    EXPECT_TRUE(w.seesText(normal.endingData["answer"].get<std::string>()));
    // The answer comes up in a popup of its own, so popup(), which holds the end-card popup, stays
    // null.
    EXPECT_EQ(w.collection()->popup(), nullptr);
    ASSERT_TRUE(w.tapImage("ui/uncleared/close.png"));
    w.advance(20);
    EXPECT_FALSE(w.sees("ui/uncleared/popup.png"));

    auto* sea1 = w.host->app().progress().stages().findById("sea1");
    ASSERT_FALSE(sea1->isUnlocked());
    auto& first = w.ending("sea11");
    ASSERT_TRUE(w.tapCard(first));  // an ending of a locked stage: how its stage opens
    EXPECT_TRUE(w.seesText("1〜4ステージから"));
    EXPECT_EQ(w.collection()->popup(), nullptr);
}

TEST(Collection, CloseLeadsBackAndHideTakesEverythingDown) {
    World w({.stageEndings = 4});
    w.open();
    EXPECT_EQ(w.count("show footer"), 1);
    EXPECT_TRUE(w.sees("ui/collection/bg.jpg"));
    EXPECT_TRUE(w.sees("ui/filter.png"));
    EXPECT_EQ(w.host->app().sound.bgmFile(), "audio/bgm/4menue.mp3");
    ASSERT_TRUE(w.tapImage("ui/collection/close.png"));
    w.advance(50);
    EXPECT_EQ(w.composer().currentSceneName(), "scenes.stage_list");
    EXPECT_EQ(w.count("remove footer"), 1);
    EXPECT_EQ(w.count("remove native_ads"), 1);
    EXPECT_FALSE(w.sees("ui/collection/bg.jpg"));
    // The scene object can still be found after the change, but the hide has emptied its views.
    EXPECT_TRUE(w.collection()->views().empty());
}
