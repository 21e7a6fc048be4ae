/*
 * Checks three things that lie over a scene: the cut-in, the pause overlay and the movie filter.
 * The cut-in and pause tests open a registered overlay above the plain scene, tap it and step the
 * clock by hand, so positions and callbacks can be checked before, during and after a slide.
 * Object handles taken early are tested again at the end, where a false handle means the object
 * has been removed.
 */
#include "menus_world.h"

#include "engine/core/engine.h"
#include "game/app.h"
#include "game/overlays/cutin.h"
#include "game/overlays/pause.h"
#include "game/views/movie_filter.h"

#include <gtest/gtest.h>

namespace {

using menus_test::World;

constexpr const char* kClose = "ui/self_ads/close.png";      // positioned at (580, 100)
constexpr const char* kTwitter = "ui/self_ads/twitter.png";  // (220, 1000)
constexpr const char* kLine = "ui/self_ads/line.png";        // (420, 1000)

// Counts both callbacks of a cut-in, so a test can tell a picture's arrival from its dismissal and
// catch either being reported twice.
class CutinTest : public ::testing::Test {
protected:
    World w;
    int shown = 0, hidden = 0;
    void SetUp() override {
        w.composer().registerScene(game::CutinOverlay::kName, [] { return std::make_unique<game::CutinOverlay>(); });
        w.enterBeneath();
    }
    void open(const eng::SceneParams& cutin) {
        game::Cutin::show(w.composer(), cutin, [this] { ++shown; }, [this] { ++hidden; });
    }
    game::CutinOverlay* overlay() {
        return dynamic_cast<game::CutinOverlay*>(w.composer().getScene(game::CutinOverlay::kName));
    }
    // A list's content is a group with one child per picture, in list order; a single picture is
    // no group and gives null here.
    eng::DisplayObject* listPicture(std::size_t i) {
        auto* g = dynamic_cast<eng::Group*>(overlay()->content().get());
        return g ? g->child(i) : nullptr;
    }
};

TEST_F(CutinTest, OnePictureSlidesInFromTheRightThenCallsOnShownAndTakesTapsAtOnce) {
    open(kClose);
    auto pic = overlay()->content();
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->parent(), w.host->engine().root().get());  // above the overlay, at the top
    // Starts one screen width, 640, to the right of its place, at x 1220.
    EXPECT_DOUBLE_EQ(pic->x, 580 + 640);
    EXPECT_TRUE(overlay()->acceptsTaps());
    // Looks in mid-slide at 50 ms; 70 ms more make 120, by which time the picture is in place and
    // has been reported.
    w.advance(50);
    EXPECT_GT(pic->x, 580);
    EXPECT_LT(pic->x, 580 + 640);
    EXPECT_EQ(shown, 0);
    w.advance(70);
    EXPECT_DOUBLE_EQ(pic->x, 580);
    EXPECT_EQ(shown, 1);

    w.host->tap(580, 100);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(w.beneathTaps, 0);
    w.host->tap(580 - 100, 100);  // a second tap during the slide does not close again
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(w.composer().overlaySceneName(), game::CutinOverlay::kName);
    w.advance(150);
    EXPECT_EQ(w.composer().overlaySceneName(), "");
    EXPECT_FALSE(pic);  // removed at hide "did"
    EXPECT_EQ(shown, 1);
}

TEST_F(CutinTest, ListSlidesEachPictureFromItsSideEveryHalfSecondAndWaitsASecondAPicture) {
    // The third entry names no known side and is expected to come from the right, like a single
    // picture.
    open(eng::SceneParams::array({{{"image", kClose}, {"from", "top"}},
                                  {{"image", kTwitter}, {"from", "left"}},
                                  {{"image", kLine}, {"from", "anywhere"}}}));
    ASSERT_TRUE(listPicture(2));
    EXPECT_EQ(overlay()->content()->parent(), w.composer().getScene(game::CutinOverlay::kName)->view().get());
    struct Expect {
        std::size_t i;
        double x0, y0, x, y, start;
    };
    // Each start is the resting place moved by one screen: 100 - 1136 = -1036 from the top, 220 -
    // 640 = -420 from the left, 420 + 640 = 1060 from the right. The last column is the start time
    // in milliseconds, 500 apart.
    const Expect pictures[] = {
        {0, 580, 100 - 1136, 580, 100, 0},
        {1, 220 - 640, 1000, 220, 1000, 500},
        {2, 420 + 640, 1000, 420, 1000, 1000},
    };
    for (const auto& e : pictures) {
        SCOPED_TRACE(e.i);
        EXPECT_DOUBLE_EQ(listPicture(e.i)->x, e.x0);
        EXPECT_DOUBLE_EQ(listPicture(e.i)->y, e.y0);
    }
    double now = 0;
    for (const auto& e : pictures) {
        SCOPED_TRACE(e.i);
        // For the second picture now is 120, so the step is 500 - 120 - 20 = 360 ms and stops 20
        // ms before its start. The 140 ms that follow end 120 ms after the start, which is what
        // now is set to.
        w.advance(e.start - now - 20);
        EXPECT_DOUBLE_EQ(listPicture(e.i)->x, e.x0);  // not yet on its way
        EXPECT_DOUBLE_EQ(listPicture(e.i)->y, e.y0);
        w.advance(140);
        now = e.start + 120;
        EXPECT_DOUBLE_EQ(listPicture(e.i)->x, e.x);
        EXPECT_DOUBLE_EQ(listPicture(e.i)->y, e.y);
    }
    // The last picture leaves now at 1120, so this steps 1830 ms to 2950, just short of the 3000
    // at which taps begin to count. The 80 ms further on cross that limit.
    w.advance(2950 - now);
    w.host->tap(580, 100);
    EXPECT_EQ(hidden, 0);  // taps count from 3 x 1000 ms
    EXPECT_EQ(w.beneathTaps, 0);
    w.advance(80);
    EXPECT_TRUE(overlay()->acceptsTaps());
    w.host->tap(420, 1000);
    EXPECT_EQ(hidden, 1);
    w.advance(20);
    EXPECT_LT(overlay()->content()->x, 0);  // the whole group slides left
    w.advance(130);
    EXPECT_EQ(w.composer().overlaySceneName(), "");
    EXPECT_EQ(shown, 0);  // only a single picture reports its arrival
}

TEST_F(CutinTest, BothCallbacksAreRequiredAndASceneChangeTakesThePictureAway) {
    // An empty function is refused before anything is shown, which is why no overlay is up
    // afterwards.
    EXPECT_THROW(game::Cutin::show(w.composer(), kClose, {}, [] {}), std::invalid_argument);
    EXPECT_THROW(game::Cutin::show(w.composer(), kClose, [] {}, {}), std::invalid_argument);
    EXPECT_EQ(w.composer().overlaySceneName(), "");

    open(kClose);
    auto pic = overlay()->content();
    w.composer().gotoScene("scenes.stage_list");
    w.advance(20);
    EXPECT_FALSE(pic);
    // Being swept away by a scene change is not a dismissal, so the hidden callback stays silent.
    EXPECT_EQ(hidden, 0);
}

class PauseTest : public ::testing::Test {
protected:
    World w;
    int beneathShows = 0;
    eng::SceneParams lastParams;
    void SetUp() override {
        w.composer().registerScene(game::PauseOverlay::kName, [] { return std::make_unique<game::PauseOverlay>(); });
        w.enterBeneath();
        // Added after the scene is already up, so the first entry is not counted and a later
        // "will" means the scene was entered again.
        w.composer().getScene(World::kBeneath)->addEventListener("show", [this](const eng::SceneEvent& e) {
            if (e.phase == "will") ++beneathShows, lastParams = e.params;
        });
        eng::SceneOptions o;
        o.isModal = true;
        w.composer().showOverlay(game::PauseOverlay::kName, o);
        w.advance(20);
    }
};

TEST_F(PauseTest, ButtonsStopTheirTapsCloseHidesAndRetryEntersTheSceneBeneathAfresh) {
    struct Case {
        const char* picture;
        const char* overlayAfter;
        int beneathShows;
    };
    // The order matters, as all cases share one world: a tap on the panel leaves the overlay up
    // for the close case, and closing it makes the loop reopen it for the retry case.
    const Case cases[] = {
        {"pause/pause.png", game::PauseOverlay::kName, 0},
        {"pause/pause_close.png", "", 0},
        {"pause/pause_retry.png", "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        if (w.composer().overlaySceneName().empty()) {
            eng::SceneOptions o;
            o.isModal = true;
            // Gives the overlay a parameter of its own, so the empty lastParams at the end shows
            // that retry does not hand it on to the scene beneath.
            o.params = {{"from", "test"}};
            w.composer().showOverlay(game::PauseOverlay::kName, o);
            w.advance(20);
        }
        beneathShows = 0;
        ASSERT_TRUE(w.tapImage(c.picture));
        w.advance(20);
        EXPECT_EQ(w.composer().overlaySceneName(), c.overlayAfter);
        EXPECT_EQ(beneathShows, c.beneathShows);
        EXPECT_EQ(w.beneathTaps, 0);
    }
    EXPECT_EQ(w.composer().currentSceneName(), World::kBeneath);
    EXPECT_TRUE(lastParams.empty());  // retried without parameters
}

TEST_F(PauseTest, DestroyRemovesThePictures) {
    auto* pause = dynamic_cast<game::PauseOverlay*>(w.composer().getScene(game::PauseOverlay::kName));
    ASSERT_EQ(pause->pictures().size(), 3u);
    // Copied out while the overlay still exists, so the last check needs neither the pause pointer
    // nor its map.
    auto panel = pause->pictures().at("pause").object();
    w.composer().hideOverlay();
    w.advance(20);
    EXPECT_TRUE(w.composer().removeScene(game::PauseOverlay::kName));
    EXPECT_FALSE(panel);
}

TEST(MovieFilter, ShowAddsAnEmptyLayerAndHideStopsOnlyItsTweens) {
    World w;
    auto& engine = w.host->engine();
    auto parent = engine.display().newGroup();
    game::MovieFilter filter(parent);
    ASSERT_EQ(filter.group()->parent(), parent.get());
    filter.show();
    ASSERT_EQ(filter.group()->numChildren(), 1u);
    auto* layer = dynamic_cast<eng::Group*>(filter.group()->child(0));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->numChildren(), 0u);

    // The rect hangs on the filter's parent and carries both tweens, so only the tag tells them
    // apart. No time passes before hide, so neither of the 1000 ms tweens can have ended by
    // itself.
    auto a = engine.display().newRect(parent, 0, 0, 10, 10);
    eng::TweenParams mine;
    mine.alpha = 0;
    mine.time = 1000;
    mine.tag = game::MovieFilter::kTag;
    auto own = engine.tweens().to(a, mine);
    eng::TweenParams other = mine;
    other.tag = "stage";
    auto foreign = engine.tweens().to(a, other);
    filter.hide();
    EXPECT_FALSE(engine.tweens().isActive(own));
    EXPECT_TRUE(engine.tweens().isActive(foreign));
}

} // namespace
