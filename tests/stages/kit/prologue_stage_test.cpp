// The kit's prologue stage hands over to the stage layer once a visit, however many ways ask
// (a prologue's end and its skip can both arrive): one start of play, one removal.
#include "support/stage_game.h"

#include "game/stages/kit/prologue_stage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class TwoWays;

struct Counts {
    int shows = 0, removes = 0;
};

struct TestPrologue {
    TestPrologue(TwoWays& scene, game::StageVisit&);
    void remove() { ++counts->removes; }
    Counts* counts;
};

struct TestLayer {
    TestLayer(TwoWays& scene, game::StageVisit&);
    void show() { ++counts->shows; }
    Counts* counts;
};

// A stage whose prologue keeps two ways to the stage: its end and its skip.
class TwoWays : public game::kit::PrologueStage<TwoWays, TestPrologue, TestLayer> {
public:
    TwoWays() : PrologueStage(options(), game::kit::shellHooks()) {}
    static game::StageOptions options() {
        game::StageOptions o;
        o.stageId = "gomibako1";
        return o;
    }
    Counts counts;
    std::function<void()> end, skip;

protected:
    void startPrologue(game::StageVisit& v) override {
        end = whenPrologueEnds(v);
        skip = whenPrologueEnds(v);
    }
};

TestPrologue::TestPrologue(TwoWays& scene, game::StageVisit&) : counts(&scene.counts) {}
TestLayer::TestLayer(TwoWays& scene, game::StageVisit&) : counts(&scene.counts) {}

TEST(PrologueStage, TheEndAndTheSkipTogetherStartPlayOnce) {
    test::StageGame w("gomibako1");
    w.composer().removeScene(w.sceneName());  // the world's own stage scene goes for this one
    w.composer().registerScene(w.sceneName(), [] { return std::make_unique<TwoWays>(); });
    w.play();
    auto* scene = w.sceneAs<TwoWays>();
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(scene->end && scene->skip);
    scene->skip();
    scene->end();
    EXPECT_EQ(scene->counts.shows, 1);
    EXPECT_EQ(scene->counts.removes, 1);
}

} // namespace
