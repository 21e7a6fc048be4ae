/*
 * Loads a tiny one-bone animation through the helper and checks loading, visibility, start and
 * stop, named listeners and changing the animation. The fixture writes the atlas, the JSON and the
 * picture into the test host's resources; each test loads from them and moves the host's clock.
 * The bone travels 100 units a second, so its x position tells how much time the animation has
 * really advanced. The first frame after a start advances by nothing, so tests that measure a
 * distance spend a 17 ms frame first.
 */
#include "game/plugin/skelo/skelo_helper.h"

#include "engine/core/error_route.h"
#include "support/test_host.h"

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using game::SkeloAnimationPtr;
namespace SkeloHelper = game::SkeloHelper;

// One bone that moves 100 units right over a second, with an event at half time.
constexpr const char* kAtlas = R"(
box.png
size: 16,16
format: RGBA8888
filter: Linear,Linear
repeat: none
box
  rotate: false
  xy: 0, 0
  size: 16, 16
  orig: 16, 16
  offset: 0, 0
  index: -1
)";

// "animation" is the one that plays when a test names none. "up" holds the bone at x 0 and y 50
// for its whole length, so after a change the position alone tells which animation is posing it.
// "miss" is declared but never fired by either.
constexpr const char* kJson = R"({
  "skeleton": {"spine": "3.8.99"},
  "bones": [{"name": "root"}, {"name": "b", "parent": "root"}],
  "slots": [{"name": "box", "bone": "b", "attachment": "box"}],
  "skins": {"default": {"box": {"box": {"width": 16, "height": 16}}}},
  "events": {"hit": {}, "miss": {}},
  "animations": {
    "animation": {"bones": {"b": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 100, "y": 0}]}},
                  "events": [{"time": 0.5, "name": "hit"}]},
    "up": {"bones": {"b": {"translate": [{"time": 0, "x": 0, "y": 50}, {"time": 1, "x": 0, "y": 50}]}}}
  }
})";

class SkeloHelperTest : public ::testing::Test {
protected:
    SkeloHelperTest() {
        host.writeResource("skelo_data/test/box.atlas", kAtlas);
        host.writeResource("skelo_data/test/box.json", kJson);
        // The picture is drawn here at 16 by 16 to agree with the page and region size in the
        // atlas text.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 200, 0, 255));
        IMG_SavePNG(s, (host.resourceDir() / "skelo_data/test/box.png").string().c_str());
        SDL_FreeSurface(s);
    }
    SkeloAnimationPtr loadBox(const std::string& dir = "skelo_data/test", bool loop = false) {
        return SkeloHelper::load({.dataDir = dir, .atlasFile = "box.atlas", .jsonFile = "box.json", .isLoop = loop});
    }
    double boneX(const SkeloAnimationPtr& a) { return a->skeleton().findBone("b")->worldX; }

    test::TestHost host;
};

TEST_F(SkeloHelperTest, LoadNeedsItsThreeKeysAndTakesTheFolderWithOrWithoutTheSlash) {
    struct Case {
        game::SkeloOptions options;
        const char* error;
    };
    // Each case leaves out one of the three keys and expects the error to name that key. The text
    // is compared in full, so a reworded message fails here.
    const Case cases[] = {
        {{.atlasFile = "box.atlas", .jsonFile = "box.json"}, "dataDirは必須です"},
        {{.dataDir = "skelo_data/test", .jsonFile = "box.json"}, "atlasFileは必須です"},
        {{.dataDir = "skelo_data/test", .atlasFile = "box.atlas"}, "jsonFileは必須です"},
    };
    for (const Case& c : cases) {
        try {
            SkeloHelper::load(c.options);
            ADD_FAILURE() << "no error for " << c.error;
        } catch (const eng::ScriptError& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
    }
    for (const char* dir : {"skelo_data/test", "skelo_data/test/"}) {
        SkeloAnimationPtr a = loadBox(dir);
        EXPECT_EQ(a->group()->name, "box.json");
        EXPECT_EQ(a->group()->x, 320);
        EXPECT_EQ(a->group()->y, 568);
        EXPECT_GT(a->group()->numChildren(), 0u) << dir;
    }
}

TEST_F(SkeloHelperTest, InvisibleUntilStartedAndHidingLastsOneFrameWhileStarted) {
    SkeloAnimationPtr a = loadBox();
    host.advance(100);
    EXPECT_FALSE(a->group()->isVisible);
    EXPECT_FALSE(a->isAnimationStarted());
    a->startAnimation();
    // Starting does not show the group by itself; the next frame's update does. That update sets
    // visibility every frame while started, which is why hiding the group below lasts only until
    // the next one.
    EXPECT_FALSE(a->group()->isVisible);
    host.advance(17);
    EXPECT_TRUE(a->group()->isVisible);
    a->group()->isVisible = false;
    host.advance(17);
    EXPECT_TRUE(a->group()->isVisible);

    SkeloAnimationPtr shown = loadBox();
    shown->show();
    EXPECT_TRUE(shown->group()->isVisible);
    host.advance(100);
    EXPECT_EQ(boneX(shown), 0);  // show() does not advance
}

TEST_F(SkeloHelperTest, ShowPosesAtTheCurrentTimeNotAtTheStart) {
    SkeloAnimationPtr a = loadBox();
    a->startAnimation();
    host.advance(17);
    host.advance(400);
    a->stopAnimation();
    const double at = boneX(a);
    // About 400 ms of movement gives an x near 40. The bound of 30 only makes sure the bone is
    // well away from 0, where a pose at the start would put it.
    ASSERT_GT(at, 30);
    a->group()->isVisible = false;
    a->show();
    EXPECT_TRUE(a->group()->isVisible);
    EXPECT_NEAR(boneX(a), at, 1e-6);
    host.advance(500);
    EXPECT_NEAR(boneX(a), at, 1e-6);  // stopped: shown but not advanced
}

TEST_F(SkeloHelperTest, StopWaitStartGoesOnWithoutAJumpAndTwoStartsRegisterOneUpdate) {
    SkeloAnimationPtr a = loadBox();
    a->startAnimation();
    a->startAnimation();
    host.advance(17);  // the first frame advances by nothing
    EXPECT_EQ(boneX(a), 0);
    host.advance(300);
    const double atStop = boneX(a);
    // 300 ms at 100 units a second is 30. Had the second start registered another update, the bone
    // would have gone about twice as far.
    EXPECT_NEAR(atStop, 30, 2);  // one update per frame, not two
    a->stopAnimation();
    a->stopAnimation();
    // Stopping forgets the time of the last frame. If it were kept, the first frame after the
    // restart would add the two seconds of waiting and the bone would jump to its end.
    EXPECT_FALSE(a->lastTime().has_value());
    host.advance(2000);
    EXPECT_EQ(boneX(a), atStop);
    a->startAnimation();
    host.advance(17);
    EXPECT_EQ(boneX(a), atStop);
    host.advance(200);
    EXPECT_NEAR(boneX(a), atStop + 20, 2);
}

TEST_F(SkeloHelperTest, ListenersByNameTheSecondReplacesTheFirst) {
    SkeloAnimationPtr a = loadBox();
    int first = 0, second = 0, completed = 0;
    std::string completedName;
    a->addEventListener("hit", [&](eng::skel::TrackEntry&, const eng::skel::Event*) { ++first; });
    a->addEventListener("hit", [&](eng::skel::TrackEntry&, const eng::skel::Event* e) {
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->data->name, "hit");
        ++second;
    });
    a->addEventListener("onComplete", [&](eng::skel::TrackEntry& entry, const eng::skel::Event*) {
        ++completed;
        completedName = entry.animationName();
    });
    a->startAnimation();
    // Runs past the end of the one-second animation, so the event at 500 ms and the completion at
    // 1000 both fall inside. It does not loop, so each comes once.
    host.advance(1200);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(completedName, "animation");
}

TEST_F(SkeloHelperTest, AfterTheStateClearsItsListenersNoEarlierNamedHandlerComesBack) {
    SkeloAnimationPtr a = loadBox("skelo_data/test", true);
    int hits = 0, misses = 0, completions = 0;
    a->addEventListener("hit", [&](eng::skel::TrackEntry&, const eng::skel::Event*) { ++hits; });
    a->addEventListener("onComplete", [&](eng::skel::TrackEntry&, const eng::skel::Event*) { ++completions; });
    a->startAnimation();
    // Past the first "hit" at 500 ms but before the first loop ends at 1000, so no completion has
    // been counted when the listeners are cleared.
    host.advance(600);
    ASSERT_EQ(hits, 1);
    a->state().clearListeners();
    // Adding a listener after the clear must bring back only this one. If the earlier names were
    // still remembered, the hits at 1500 and 2500 ms and the completions at 1000 and 2000 would be
    // counted again.
    a->addEventListener("miss", [&](eng::skel::TrackEntry&, const eng::skel::Event*) { ++misses; });
    host.advance(2000);  // two more loops, each with a "hit"
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(misses, 0);  // the data has no "miss" on this animation
    // Adds 10 rather than 1 so the total tells which handler ran: the one old hit plus this
    // handler's single call, at 3500 ms, makes 11.
    a->addEventListener("hit", [&](eng::skel::TrackEntry&, const eng::skel::Event*) { hits += 10; });
    host.advance(1000);
    EXPECT_EQ(hits, 11);  // a listener given afterwards is heard
}

TEST_F(SkeloHelperTest, ChangeAnimationStartsTheNewOneAtOnceWithoutAMix) {
    SkeloAnimationPtr a = loadBox();
    a->startAnimation();
    // The bone is near x 50 when the animation changes. A mix would leave it somewhere between 50
    // and 0 after the 34 ms below, while a direct change puts it at 0.
    host.advance(500);
    a->changeAnimation("up", true);
    EXPECT_TRUE(a->isAnimationStarted());
    host.advance(34);
    EXPECT_NEAR(a->skeleton().findBone("b")->worldX, 0, 1e-3);
    EXPECT_NEAR(a->skeleton().findBone("b")->worldY, -50, 1e-3);  // flipped: the data's up is the screen's up
}

} // namespace
