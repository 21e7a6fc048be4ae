// The beach scene on its own: entered by its name with a stage record of its own outside the
// catalogue, its layers in order, the prologue built and removed unseen, a retry that starts as a
// first entry does, and the hide that leaves nothing of the visit running.
#include "sea2_world.h"

#include "engine/host/display_query.h"
#include "game/models/progress.h"
#include "game/models/stage_model.h"
#include "game/stages/sea2/prologue_layer.h"

#include <gtest/gtest.h>

namespace {

using sea2_test::kFrame;
using sea2_test::World;

TEST(Sea2Scene, IsReachedOnlyByItsNameWithARecordOutsideTheCatalogue) {
    World w;
    auto& stages = w.app().progress().stages();
    // Both ways into the catalogue are tried, the lookup by id and the walk through the list. This
    // comes before play(), so it shows the state before the scene has built its own record.
    EXPECT_EQ(stages.findById("sea2"), nullptr);
    for (auto* s : stages.getList()) EXPECT_NE(s->stageId, "sea2");
    w.play();
    ASSERT_EQ(w.composer().currentSceneName(), World::kScene);
    // The record comes from the scene itself, since the catalogue lookup above found nothing under
    // this id. Its endings are empty, so a result here has no ending of the stage to unlock.
    auto* record = w.scene()->resultStage();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->stageId, "sea2");
    EXPECT_TRUE(record->endings.empty());
    EXPECT_EQ(w.scene()->menuList()->title()->text(), "浜辺");
    EXPECT_TRUE(w.sees("stages/hamabe/kanojo/run_1a.png"));
}

TEST(Sea2Scene, LaysItsLayersBackToFrontWithTheTapFilterOnTop) {
    World w;
    w.play();
    auto* s = w.scene();
    auto& views = s->visit()->views();
    auto root = s->view();
    // Gives a view's position among the root's direct children, where a later child is drawn over
    // an earlier one. It returns -1 when the view lies elsewhere in the tree, and views.at throws
    // for a key that was not registered.
    auto indexOf = [&](const char* key) {
        for (std::size_t i = 0; i < root->numChildren(); ++i)
            if (root->child(i) == views.at(key).get()) return static_cast<int>(i);
        return -1;
    };
    EXPECT_LT(indexOf("bgLayer"), indexOf("stageLayer"));
    EXPECT_LT(indexOf("stageLayer"), indexOf("frontLayer"));
    EXPECT_GT(indexOf("tapFilter"), indexOf("frontLayer"));
    EXPECT_FALSE(s->tapFilter()->isBlocking());
    // The ending skeletons lie in the front layer, behind the item bar.
    auto front = s->frontLayer();
    // The same search inside the front layer. It takes raw pointers because the skeletons' groups
    // and the item bar are compared there as siblings, without keys in the views map.
    auto frontIndex = [&](eng::DisplayObject* o) {
        for (std::size_t i = 0; i < front->numChildren(); ++i)
            if (front->child(i) == o) return static_cast<int>(i);
        return -1;
    };
    const int bar = frontIndex(s->itemList()->group().get());
    for (const char* name : {"dolphinEnd", "takoEnd", "sharkEnd"}) {
        auto skelo = w.layer().endingSkeleton(name);
        EXPECT_LT(frontIndex(skelo->group().get()), bar) << name;
        // Each ending skeleton is built along with the stage but stays still until its ending
        // starts it, while the background runs from the first frame of play.
        EXPECT_FALSE(skelo->isAnimationStarted()) << name;
    }
    EXPECT_TRUE(s->bg()->isAnimationStarted());
    EXPECT_TRUE(s->itemList()->group()->isVisible);
    EXPECT_TRUE(w.layer().layer()->isVisible);
}

TEST(Sea2Scene, BuildsThePrologueAtEveryShowAndRemovesItUnstarted) {
    World w;
    game::SkeloAnimationPtr opening;
    // loadScene hands back the scene without entering it, so the listener is in place before the
    // first show and catches the "will" phase of both visits.
    w.composer().loadScene(World::kScene)->addEventListener("show", [&](const eng::SceneEvent& e) {
        if (e.phase != "will") return;
        opening = w.scene()->visit()->skeleton("opening");
        // An ASSERT inside a lambda leaves just the lambda. The test body therefore checks the
        // pointer again after enter() returns.
        ASSERT_TRUE(opening);
        EXPECT_FALSE(opening->group()->parent()->isVisible);
    });
    for (int visit = 0; visit < 2; ++visit) {
        // Cleared before each entry, so that a skeleton kept from the first visit cannot pass for
        // one built by the second, which is a retry.
        opening.reset();
        w.enter({{"retry", visit == 1}});
        ASSERT_TRUE(opening) << visit;
        EXPECT_FALSE(opening->isAnimationStarted());
        EXPECT_EQ(opening->group().get(), nullptr); // removed with its layer
        EXPECT_EQ(w.scene()->visit()->views().count("prologueLayer"), 0u);
    }
}

// Where things stand after the same time of play: a retry is a first entry again.
struct Snapshot {
    // One x for each timetable entry, in timetable order, then the background layer's x last. The
    // defaulted comparison is exact, with no tolerance, so two runs must agree to the last bit.
    std::vector<double> xs;
    bool fishVisible;
    bool operator==(const Snapshot&) const = default;
};
Snapshot snapshot(World& w) {
    Snapshot s{{}, w.object("魚")->isVisible};
    for (const auto& p : game::sea2::timetable()) s.xs.push_back(w.object(p.key)->x);
    s.xs.push_back(w.scene()->bgLayer()->x);
    return s;
}

TEST(Sea2Scene, ARetryStartsPlayExactlyAsTheFirstEntry) {
    World w;
    w.play();
    // advanceTo counts from the latest show "did", and enter() resets that mark. Both snapshots
    // are thus taken after 14000 ms of play, however long the scene change took.
    w.advanceTo(14000);
    const Snapshot first = snapshot(w);
    w.enter({{"retry", true}});
    // Checked straight after the retry, before any time passes: the bar is empty and the heroine
    // has no rod.
    EXPECT_EQ(w.filledSlots(), 0);
    EXPECT_FALSE(w.layer().heroine().hasTurizao);
    w.advanceTo(14000);
    EXPECT_EQ(snapshot(w), first);
}

TEST(Sea2Scene, ItsHideStopsAndRemovesEverythingOfTheVisit) {
    World w;
    w.play();
    w.advanceTo(9000);
    auto* s = w.scene();
    // The layer, background and skeletons are held from here, because after the hide the scene's
    // own pointers are null and could not be asked what became of them.
    auto layer = w.layer().layer();
    auto bg = s->bg();
    std::vector<game::SkeloAnimationPtr> skelos;
    for (const char* name : {"dolphinEnd", "takoEnd", "sharkEnd"}) skelos.push_back(w.layer().endingSkeleton(name));
    skelos.front()->startAnimation(); // an ending skeleton still running when the scene goes
    EXPECT_FALSE(s->transitions().empty());
    auto& tweens = w.host->engine().tweens();
    std::vector<eng::TweenHandle> held;
    // Pausing by tag is used here to collect the handles of the running tweens. They are resumed
    // at once, so the hide meets them in motion and not paused.
    tweens.pauseTag(game::sea2::Beach::kPassersTag, &held);
    tweens.resumeTag(game::sea2::Beach::kPassersTag);
    // With no handles collected, the isActive loop below would pass without checking anything.
    ASSERT_FALSE(held.empty());

    w.app().shell().sceneChange.gotoScene("scenes.stage_list");
    w.host->advance(1000);
    ASSERT_EQ(w.composer().currentSceneName(), "scenes.stage_list");
    // The scene object outlives its visit, so s can still be read here; what it drops is the
    // visit, the stage and the transitions.
    EXPECT_EQ(s->visit(), nullptr);
    EXPECT_EQ(s->stage(), nullptr);
    EXPECT_TRUE(s->transitions().empty());
    EXPECT_EQ(layer.get(), nullptr);
    EXPECT_FALSE(bg->isAnimationStarted());
    for (const auto& k : skelos) EXPECT_FALSE(k->isAnimationStarted());
    for (auto h : held) EXPECT_FALSE(tweens.isActive(h));
    // pauseTag returns how many tweens it caught, so 0 for each of the scene's tags means that
    // nothing was left behind, including tweens not among the held handles.
    for (const auto& tag : game::sea2::Sea2Scene::tags()) EXPECT_EQ(tweens.pauseTag(tag), 0) << tag;
    EXPECT_EQ(tweens.pauseTag(World::kScene), 0);
    // The next visit builds afresh, every flag unset.
    w.play();
    EXPECT_FALSE(w.layer().beach().stopedBg());
    EXPECT_FALSE(w.layer().ending());
    EXPECT_EQ(w.layer().item("turizao")->isVisible, false);
}

} // namespace
