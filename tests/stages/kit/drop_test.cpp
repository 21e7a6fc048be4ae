// Where a dragged item counts as dropped: areas that stay with a moving picture, the item's point
// read in the way a stage's tests read it (as it stands, less a scroll, less a layer's shift, or
// through the layer's whole transform), and drop tables played through the real item bar.
#include "engine/widget/scroll_view.h"
#include "game/stages/kit/anchored_area.h"
#include "game/stages/kit/drop_table.h"
#include "game/stages/kit/drop_target.h"
#include "game/stages/kit/image_groups.h"
#include "game/views/item_list_view.h"
#include "kit_fixture.h"
#include "support/test_stage.h"

namespace {

using game::kit::AnchoredArea;
using game::kit::DropTarget;
using game::kit::PointSpace;

class DropTest : public kit_test::KitTest {
protected:
    game::kit::ImageGroups groups{"kit", art(), layer};
    eng::Ref<eng::Image> girl = groups.picture("彼女", "normal");  // 100 x 200 at (200, 500)
};

TEST_F(DropTest, AnAnchoredAreaGoesWhereItsPictureGoes) {
    const AnchoredArea area(girl, {.dy = -50, .padX = 20, .padY = 40});  // 120 x 240 around (200, 450)
    EXPECT_TRUE(area.contains({140, 330}));   // corner, edges included
    EXPECT_FALSE(area.contains({139, 450}));
    girl->x = 400;
    girl->y = 700;
    EXPECT_FALSE(area.contains({200, 450}));
    EXPECT_TRUE(area.contains({400, 650}));
    EXPECT_TRUE(area.contains({460, 770}));
    girl->xScale = -2;  // mirrored and grown: the size follows the scale, not its sign
    EXPECT_TRUE(area.contains({510, 650}));
    girl->removeSelf();
    EXPECT_FALSE(area.box());
    EXPECT_FALSE(area.contains({400, 650}));
}

TEST_F(DropTest, AnAreaReadInItsLayerFollowsTheGroupItsPictureHopsWith) {
    auto& heroine = groups.group("彼女");
    const AnchoredArea inGroup(girl);
    const AnchoredArea inLayer(girl, {.in = layer});
    heroine->x = 300;  // the whole group walked
    heroine->y = -40;
    EXPECT_TRUE(inGroup.contains({200, 500}));  // in the group's own coordinates it never moved
    EXPECT_FALSE(inLayer.contains({200, 500}));
    EXPECT_TRUE(inLayer.contains({500, 460}));
    EXPECT_TRUE(inLayer.contains({550, 560}));
    layer->removeSelf();
    EXPECT_FALSE(inLayer.box());
}

TEST_F(DropTest, AFixedSizeAreaMovesButKeepsItsSize) {
    const AnchoredArea area(girl, {.width = 250, .height = 250});
    girl->x += 300;
    EXPECT_TRUE(area.contains({500 + 125, 500 - 125}));
    EXPECT_FALSE(area.contains({500 + 126, 500}));
}

// A layer scrolled by (-300, -100) inside a scroll view and zoomed 1.5: the item is released at
// content (200, 500). Each way of reading the point, and the point it gives.
TEST_F(DropTest, EachPointSpaceReadsTheReleasedItemAsItsStageSays) {
    auto view = eng::ScrollView::create(engine(), {}, {.left = 0, .top = 0, .scrollWidth = 1280, .scrollHeight = 1236});
    view->scrollToPosition({.x = -300, .y = -100, .time = 0});
    auto zoomed = engine().display().newGroup();
    view->insert(zoomed);
    zoomed->xScale = zoomed->yScale = 1.5;
    zoomed->x = -100;
    auto item = engine().display().newRect({}, 200, 500, 10, 10);

    struct Case {
        const char* name;
        PointSpace space;
        eng::Point expected;
    };
    const Case cases[] = {
        {"as it stands", PointSpace::asIs(), {200, 500}},
        // The scroll only: the layer's zoom and shift stay out, as the stages that ignore them want.
        {"less the scroll", PointSpace::lessScroll(view), {500, 600}},
        {"less the layer's shift", PointSpace::lessShift(zoomed), {300, 500}},
        {"through the layer", PointSpace::through(zoomed), {(500 + 100) / 1.5, 600 / 1.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const eng::Point p = c.space.of(*item);
        EXPECT_NEAR(p.x, c.expected.x, 1e-9);
        EXPECT_NEAR(p.y, c.expected.y, 1e-9);
    }
}

TEST_F(DropTest, ADropOnAScrolledSceneIsTestedInTheScenesOwnPlace) {
    // A drop area at (900, 600) of a scroll view's content, shown at screen (600, 600) once the
    // view has scrolled 300 to the right.
    auto view = eng::ScrollView::create(engine(), {}, {.left = 0, .top = 0, .scrollWidth = 1280});
    auto area = game::DropArea::create(900, 600, 100, 100, view->content());
    const DropTarget scrolled(area, PointSpace::lessScroll(view));
    const DropTarget unscrolled(area);
    auto item = engine().display().newRect({}, 600, 600, 10, 10);
    EXPECT_FALSE(scrolled.takes(*item));
    view->scrollToPosition({.x = -300, .time = 0});
    EXPECT_TRUE(scrolled.takes(*item));
    EXPECT_FALSE(unscrolled.takes(*item));
    item->x = 900;
    EXPECT_TRUE(unscrolled.takes(*item));
}

const game::kit::DropRow kRows[] = {{"key", "girl", 1}, {"key", "can", 2}, {"cola", "girl", 3}};

// The item bar below, an item in slot 1 and a drop table that sends it to the heroine (who walks
// away) or the can.
class DropTableTest : public DropTest {
protected:
    DropTableTest() {
        bar.emplace(engine().display().newGroup());
        key = game::newItemImage(engine().display().newGroup(), "item/key.png");
        bar->setItem(key, true);
        drops.addTarget("girl", AnchoredArea(girl));
        drops.addTarget("can", DropTarget(game::DropArea::create(450, 600, 80, 80, layer)));
        drops.watch("key", key);
    }
    // The item dragged from its slot to p; whether the bar let it go (false: it went back).
    bool dropAt(eng::Point p) {
        host.drag(65, test::kItemBarY, p.x, p.y);
        host.advance(500);  // a refused item flies back
        return key->x != 65 || key->y != test::kItemBarY;
    }

    std::optional<game::ItemListView> bar;
    eng::Ref<eng::Image> key;
    std::vector<int> acts;
    bool takes = true;
    game::kit::Drops drops{*visit, kRows, [this](int act, eng::Ref<eng::Image>) {
                               acts.push_back(act);
                               return takes;
                           }};
};

TEST_F(DropTableTest, TheFirstRowWhoseTargetTakesTheItemTellsItsAct) {
    girl->x = 100;  // she walked: the area went with her
    EXPECT_EQ(drops.actFor("key", *key), 0);
    EXPECT_FALSE(dropAt({200, 500}));
    EXPECT_TRUE(acts.empty());
    EXPECT_TRUE(dropAt({100, 500}));
    EXPECT_EQ(acts, std::vector<int>{1});
}

TEST_F(DropTableTest, ARefusedDropSendsTheItemBackAndAnEndedVisitTakesNothing) {
    takes = false;
    EXPECT_FALSE(dropAt({450, 600}));
    EXPECT_EQ(acts, std::vector<int>{2});
    takes = true;
    visit->end();
    EXPECT_FALSE(dropAt({450, 600}));
    EXPECT_EQ(acts, std::vector<int>{2});
}

TEST_F(DropTableTest, ATargetThatWentAwayRefusesUntilItComesBack) {
    drops.removeTarget("can");
    EXPECT_FALSE(dropAt({450, 600}));
    static const game::kit::DropRow rows[] = {{"key", "dog", 1}};
    game::kit::Drops away(*visit, rows, [](int, eng::Ref<eng::Image>) { return true; });
    away.removeTarget("dog");  // known from now on, though never given
    EXPECT_EQ(away.actFor("key", *key), 0);
    drops.addTarget("can", DropTarget(game::DropArea::create(450, 600, 80, 80, layer)));
    EXPECT_TRUE(dropAt({450, 600}));
    EXPECT_EQ(acts, std::vector<int>{2});
}

TEST_F(DropTableTest, ARowNamingATargetNeverGivenIsAnError) {
    static const game::kit::DropRow rows[] = {{"key", "dog", 1}};
    game::kit::Drops broken(*visit, rows, [](int, eng::Ref<eng::Image>) { return true; });
    EXPECT_THROW(broken.actFor("key", *key), std::logic_error);
}

} // namespace
