// The stage world itself, over gomibako1 (the stage every later one follows): an item given to the
// bar goes through its popup into a slot and is dragged from there onto a picture where it is
// now; places read through a scroll view; and each unlock is seen with the overlay and its
// parameters of that moment.
#include "support/stage_game.h"

#include "engine/core/engine.h"
#include "game/modu/positions.h"
#include "game/views/item_list_view.h"

#include <gtest/gtest.h>

namespace {

TEST(StageGame, AnItemGoesThroughItsPopupIntoASlotAndIsDraggedOntoAPicture) {
    test::StageGame w("gomibako1");
    w.retry();
    ASSERT_TRUE(w.closeTutorial());
    auto* bar = w.scene()->itemList();
    ASSERT_NE(bar, nullptr);
    auto lid = game::loadPositioned("2/futa_s.png", w.scene()->frontLayer());
    bar->setItem(lid);
    EXPECT_FALSE(w.dragItem(0, eng::Point{320, 500}));  // still in its popup
    ASSERT_TRUE(w.closeItemPopup());
    EXPECT_FALSE(w.closeItemPopup());
    EXPECT_EQ(w.slotOf(lid), 0);
    EXPECT_EQ(w.slotOf(game::loadPositioned("2/futa_s.png", w.scene()->frontLayer())), -1);  // never given

    std::vector<eng::Point> drops;
    game::setOnDrop(lid, [&](eng::Ref<eng::Image> item) {
        drops.push_back({item->x, item->y});
        return true;
    });
    auto target = w.app().engine().display().newRect(w.scene()->stageLayer(), 500, 300, 80, 80);
    target->x += 40;  // it moved: the drag goes where it is now
    ASSERT_TRUE(w.dragItem(0, target));
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_NEAR(drops[0].x, 540, 1);
    EXPECT_NEAR(drops[0].y, 300, 1);
    EXPECT_FALSE(w.dragItem(4, target));  // an empty slot
    bar->removeItem(lid);
    EXPECT_EQ(w.slotOf(lid), -1);
}

TEST(StageGame, PlacesAreReadWhereTheScrolledViewShowsThem) {
    test::StageGame w("gomibako1");
    w.retry();
    auto view = eng::ScrollView::create(w.app().engine(), w.scene()->stageLayer(),
                                        {.left = 0, .top = 0, .scrollWidth = 1280});
    auto pic = w.app().engine().display().newRect({}, 900, 400, 100, 100);
    view->insert(pic);
    w.scrollTo(view, -500, 0);
    EXPECT_NEAR(test::StageGame::placeOf(pic).x, 400, 1e-9);
    EXPECT_NEAR(test::StageGame::centreOf(pic).y, 400, 1e-9);
}

TEST(StageGame, AnUnlockIsSeenWithTheOverlayAndItsParametersOfThatMoment) {
    test::StageGame w("gomibako1");
    w.retry();
    w.closeTutorial();
    w.tap(304, 438);
    w.advance(16500);
    ASSERT_EQ(w.unlocks().size(), 1u);
    const auto& u = w.unlocks()[0];
    EXPECT_EQ(u.ending, 1);
    EXPECT_EQ(u.overlay, test::StageGame::kResult);
    EXPECT_EQ(u.resultParams, (eng::SceneParams{{"result", "clear"}, {"ending", 1}}));
    EXPECT_EQ(w.showDids(), 1);
}

} // namespace
