/*
 * Exercises the item bar through gives, popups and drags. A give takes the first free slot at
 * once; unless its popup is suppressed, the item is then shown large, and gives made meanwhile
 * wait in line for their own popups. While a popup is open the play's timers and tweens stand
 * still and the resume interstitial is off; closing it settles the item in its slot, calls its
 * onComplete and brings up the next. A drag asks the item's drop handler, whose answer decides
 * whether the item stays where it was dropped or returns.
 */
#include "support/test_stage.h"

#include "engine/host/display_query.h"
#include "game/modu/positions.h"
#include "game/views/item_list_view.h"

#include <gtest/gtest.h>

namespace {

using test::StageWorld;

game::StageOptions withBarTimers() {
    auto o = test::TestStage::defaultOptions();
    o.itemBarTimers = true;
    return o;
}

// The test stage entered for play, with its item bar (given the visit's timers) and a few item
// pictures.
class ItemListTest : public ::testing::Test {
protected:
    StageWorld w{withBarTimers()};
    void SetUp() override { w.enter({{"retry", true}}); }
    eng::Engine& engine() { return w.host.engine(); }
    game::ItemListView& bar() { return *w.stage()->itemList(); }
    // A new item starts out in the stage layer; only setItem brings it into the bar.
    eng::Ref<eng::Image> item(const std::string& name) { return game::newItemImage(w.stage()->stageLayer(), "item/" + name + ".png"); }
    const eng::VisibleObject* shown(std::string_view suffix) {
        // The returned pointer points into this list, which is why it is static. The next call
        // refills it, so do not keep a result across two calls.
        static std::vector<eng::VisibleObject> all;
        all = eng::visibleObjects(*engine().root());
        return eng::topmostPicture(all, suffix);
    }
    void closePopup() { w.host.tap(320, 700); }  // its close picture, 100 above its place
    int popupsShown() {
        int n = 0;
        for (const auto& v : eng::visibleObjects(*engine().root()))
            if (eng::picturePath(*v.object).ends_with("item_pop.png")) ++n;
        return n;
    }
    // The popup shows an item 250 wide and a slot at most 65, so 100 separates the two.
    static bool shownLarge(const eng::Ref<eng::Image>& it) { return it->isVisible && it->xScale * it->width() > 100; }
    // The last switch of the resume interstitial was to off.
    bool resumeSwitchedOff() const {
        // Walks back from the newest entry and stops at the first switch of either kind; with no
        // switch in the log the interstitial counts as on.
        for (auto c = w.frame.calls.rbegin(); c != w.frame.calls.rend(); ++c)
            if (*c == "resumeOff" || *c == "resumeOn") return *c == "resumeOff";
        return false;
    }
};

TEST_F(ItemListTest, FiveItemsFillTheSlotsInOrderAndASixthChangesNothing) {
    std::vector<eng::Ref<eng::Image>> items;
    for (const char* n : {"a", "b", "c", "d", "e"}) {
        items.push_back(item(n));
        // Suppressing the popup puts the item in its slot straight away, so the positions can be
        // checked without closing anything.
        bar().setItem(items.back(), true);
    }
    const double xs[] = {65, 200, 320, 440, 575};
    for (int i = 0; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(items[i]->x, xs[i]);
        EXPECT_DOUBLE_EQ(items[i]->y, test::kItemBarY);
        EXPECT_TRUE(bar().slots()[i].isFilled);
    }
    auto sixth = item("f");
    auto* before = sixth->parent();
    // The popup is allowed here, so its absence below shows that the full bar turned the item
    // away.
    bar().setItem(sixth, false);
    EXPECT_EQ(sixth->parent(), before);
    EXPECT_DOUBLE_EQ(sixth->xScale, 1);
    EXPECT_EQ(shown("item_pop.png"), nullptr);  // no popup either

    // More than a query: on a full bar it also puts up a notice, seen after 250 ms and gone by 250
    // + 1250 = 1500 ms.
    EXPECT_TRUE(bar().itemsAreFull());
    w.advance(250);
    ASSERT_NE(shown("full_item.png"), nullptr);
    w.advance(1250);
    EXPECT_EQ(shown("full_item.png"), nullptr);
    bar().removeItem(items[2]);
    EXPECT_FALSE(bar().itemsAreFull());
    EXPECT_FALSE(items[2]->isVisible);
}

TEST_F(ItemListTest, AnItemTwiceAsWideAsHighSitsSixtyFiveWide) {
    for (bool hidePopup : {true, false}) {
        auto key = item("key");
        bar().setItem(key, hidePopup);
        if (!hidePopup) {
            EXPECT_DOUBLE_EQ(key->width() * key->xScale, 250);  // large in the popup
            closePopup();
        }
        // Both ways of giving must end at the same size: the width is brought to 65 and the height
        // follows in proportion, 65 / 2 = 32.5.
        EXPECT_DOUBLE_EQ(key->width() * key->xScale, 65) << hidePopup;
        EXPECT_DOUBLE_EQ(key->height() * key->yScale, 32.5) << hidePopup;
    }
}

TEST_F(ItemListTest, DropsTakenRefusedAndCancelled) {
    struct Case {
        const char* what;
        bool take;
        bool cancel;
        double endX, endY;
    };
    // The cancelled case has a handler that would accept, so its return to x 65 shows that the
    // handler was not consulted.
    const Case cases[] = {
        {"refused", false, false, 65, test::kItemBarY},
        {"taken", true, false, 300, 500},
        {"cancelled", true, true, 65, test::kItemBarY},
    };
    for (const auto& c : cases) {
        StageWorld w2;
        w2.enter({{"retry", true}});
        auto& bar2 = *w2.stage()->itemList();
        auto a = game::newItemImage(w2.stage()->stageLayer(), "item/a.png");
        int asked = 0;
        game::setOnDrop(a, [&](eng::Ref<eng::Image> it) {
            ++asked;
            // The item already stands at the drop point when the handler is asked, so a handler
            // may judge by its position.
            EXPECT_DOUBLE_EQ(it->x, 300);
            return c.take;
        });
        bar2.setItem(a, true);
        auto& input = w2.host.engine().input();
        if (c.cancel) {
            // The phases are pushed by hand because this touch has to finish as Cancelled, not as
            // a normal release.
            input.pushTouch(eng::TouchPhase::Began, 0, 65, test::kItemBarY);
            input.pushTouch(eng::TouchPhase::Moved, 0, 300, 500);
            input.pushTouch(eng::TouchPhase::Cancelled, 0, 300, 500);
            w2.advance(20);
        } else {
            w2.host.drag(65, test::kItemBarY, 300, 500);
        }
        EXPECT_EQ(asked, c.cancel ? 0 : 1) << c.what;
        EXPECT_DOUBLE_EQ(a->x, c.endX) << c.what;
        EXPECT_DOUBLE_EQ(a->y, c.endY) << c.what;
        // Even a taken item keeps its slot; freeing it is left to removeItem.
        EXPECT_TRUE(bar2.slots()[0].isFilled) << c.what;
        if (c.take && !c.cancel) {  // a taken item is not dragged again
            w2.host.drag(300, 500, 100, 100);
            EXPECT_DOUBLE_EQ(a->x, 300);
            EXPECT_EQ(asked, 1);
        }
    }
}

// A stage takes an item out of the bar and gives it back later (a key put away and found
// again): once used, it is used, however often it went in and out.
TEST_F(ItemListTest, AnItemGivenAgainIsNotDraggedAfterItsUse) {
    // Both rounds matter: the item goes out of the bar and back in either untouched or after a
    // refused drag, and must have the same single use left.
    for (bool draggedBefore : {false, true}) {
        StageWorld w2;
        w2.enter({{"retry", true}});
        auto& bar2 = *w2.stage()->itemList();
        auto a = game::newItemImage(w2.stage()->stageLayer(), "item/a.png");
        int drops = 0;
        bool take = false;
        // The comma counts the call first and then returns the current value of take, which the
        // test changes between drags.
        game::setOnDrop(a, [&](eng::Ref<eng::Image>) { return ++drops, take; });
        bar2.setItem(a, true);
        if (draggedBefore) w2.host.drag(65, test::kItemBarY, 300, 500);  // refused, back in its slot
        bar2.removeItem(a);
        bar2.setItem(a, true);
        ASSERT_DOUBLE_EQ(a->x, 65) << draggedBefore;
        take = true;
        w2.host.drag(65, test::kItemBarY, 300, 500);
        // The count is kept so that the two drags below can show that the handler is not asked
        // again, whether they start at the item or at its old slot.
        const int used = drops;
        EXPECT_DOUBLE_EQ(a->x, 300) << draggedBefore;
        w2.host.drag(300, 500, 100, 100);
        EXPECT_DOUBLE_EQ(a->x, 300) << draggedBefore;
        EXPECT_EQ(drops, used) << draggedBefore;
        w2.host.drag(65, test::kItemBarY, 100, 100);  // its touch box still in the slot
        EXPECT_DOUBLE_EQ(a->x, 300) << draggedBefore;
        EXPECT_EQ(drops, used) << draggedBefore;
    }
}

TEST_F(ItemListTest, TwoGivesInOneTapFillTwoSlotsAndShowTheirPopupsInTurn) {
    auto a = item("a"), b = item("b");
    std::vector<std::string> done;
    bar().setItem(a, false, [&] { done.push_back("a"); });
    bar().setItem(b, false, [&] { done.push_back("b"); });
    // Both slots fill at once, before any popup closes; only the popups take turns.
    EXPECT_TRUE(bar().slots()[0].item == a);
    EXPECT_TRUE(bar().slots()[1].item == b);
    EXPECT_EQ(popupsShown(), 1);
    EXPECT_TRUE(shownLarge(a));
    closePopup();
    EXPECT_EQ(done, (std::vector<std::string>{"a"}));
    EXPECT_DOUBLE_EQ(a->x, 65);
    EXPECT_EQ(popupsShown(), 1);
    EXPECT_TRUE(shownLarge(b));
    // Closing a's popup must not leave the interstitial on or the tick running: b's popup holds
    // both, and they are released after the last one.
    EXPECT_TRUE(resumeSwitchedOff());  // b's popup is still open
    EXPECT_TRUE(engine().timers().isPaused(w.stage()->tickTimer));
    closePopup();
    EXPECT_EQ(done, (std::vector<std::string>{"a", "b"}));
    EXPECT_DOUBLE_EQ(b->x, 200);
    EXPECT_EQ(popupsShown(), 0);
    EXPECT_FALSE(resumeSwitchedOff());
    EXPECT_FALSE(engine().timers().isPaused(w.stage()->tickTimer));
}

// The next give from an item's onComplete, while another waits: the waiting one comes first.
TEST_F(ItemListTest, AGiveFromAnOnCompleteWaitsBehindTheGivesBeforeIt) {
    auto a = item("a"), b = item("b"), c = item("c");
    std::vector<std::string> done;
    bar().setItem(a, false, [&] {
        done.push_back("a");
        // This give happens while a's popup is closing and b is still waiting, so c has to join
        // the end of the line. Opening it at once would give a, c, b, or two popups together.
        bar().setItem(c, false, [&] { done.push_back("c"); });
    });
    bar().setItem(b, false, [&] { done.push_back("b"); });
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(popupsShown(), 1) << i;
        closePopup();
    }
    EXPECT_EQ(done, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_DOUBLE_EQ(c->x, 320);
    EXPECT_EQ(popupsShown(), 0);
}

TEST_F(ItemListTest, PopupResumesOnlyWhatItPaused) {
    auto& s = *w.stage();
    auto& timers = engine().timers();
    auto& tweens = engine().tweens();
    // Three things the popup must leave alone: this timer, paused earlier by the stage; a timer
    // that has already fired; and a tween paused before the popup came.
    auto own = s.visit()->after("paused by the stage", 100, [](const eng::TimerEvent&) {});
    timers.pause(own);
    auto soon = s.visit()->after("fired before", 10, [](const eng::TimerEvent&) {});
    w.advance(50);
    eng::TweenParams p;
    p.alpha = 0;
    p.time = 5000;
    auto pausedTween = tweens.to(s.actor, p);
    tweens.pause(pausedTween);

    bar().setItem(item("a"));
    EXPECT_TRUE(timers.isPaused(s.tickTimer));
    EXPECT_TRUE(tweens.isPaused(s.playTween));
    // The count is taken after the popup opened; 500 ms later it must not have moved.
    int ticks = s.ticks;
    w.advance(500);
    EXPECT_EQ(s.ticks, ticks);
    closePopup();
    EXPECT_FALSE(timers.isPaused(s.tickTimer));
    EXPECT_FALSE(tweens.isPaused(s.playTween));
    EXPECT_TRUE(timers.isPaused(own));
    EXPECT_TRUE(tweens.isPaused(pausedTween));
    // Resuming must not bring back a timer that was already spent when the popup opened.
    EXPECT_FALSE(timers.isPending(soon));
}

TEST_F(ItemListTest, PopupSwitchesTheResumeInterstitialOffUntilItGoesHoweverItGoes) {
    bar().setItem(item("a"));
    EXPECT_EQ(w.frame.count("resumeOff"), 1);
    closePopup();
    EXPECT_EQ(w.frame.count("resumeOn"), 1);
    bar().setItem(item("b"));
    w.composer->gotoScene(game::StageScene::kStageList);  // gone with its scene, never closed
    w.advance(50);
    // The second switch back on comes from the popup's removal with its scene, with no close tap.
    // Otherwise the interstitial would stay off for good.
    EXPECT_EQ(w.frame.count("resumeOn"), 2);
}

TEST_F(ItemListTest, RemovedWhileItsPopupIsOpenItStaysHidden) {
    auto a = item("a");
    bar().setItem(a);
    // The slot is freed while the item is still in the popup, so the close that follows must not
    // settle it back into the bar or show it again.
    bar().removeItem(a);
    closePopup();
    EXPECT_FALSE(a->isVisible);
    EXPECT_FALSE(bar().slots()[0].isFilled);
    EXPECT_FALSE(bar().itemsAreFull());
}

} // namespace
