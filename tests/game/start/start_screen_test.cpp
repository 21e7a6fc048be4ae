/*
 * Runs the start screen in a started game and checks its layout, its animation over simulated
 * time, and where its button leads. The fixture brings the scene up, 200 ms into the game, and
 * loads the positions the pictures are compared with. Later times in the tests count from that
 * point, so changing the fixture's wait shifts them all.
 */
#include "../shell/shell_fixture.h"

#include "engine/io/json.h"
#include "game/models/progress.h"
#include "game/scenes/start.h"

#include <gtest/gtest.h>

using shelltest::images;
using shelltest::Started;

namespace {

struct StartShown : ::testing::Test {
    Started s;
    // Not owned. It is still read after the game has moved on to the stage list, so it relies on
    // the scene object outliving its hide.
    game::StartScene* start = nullptr;
    eng::Json positions;

    // A failed ASSERT here keeps the test body from running, so the tests use start and positions
    // without checking them again.
    void SetUp() override {
        s.start();
        s.host.advance(200);
        start = dynamic_cast<game::StartScene*>(s.composer().currentScene());
        ASSERT_NE(start, nullptr);
        auto text = s.host.files().read(eng::BaseDir::Resource, "images/positions.json");
        ASSERT_TRUE(text);
        positions = eng::json::decode(text.value);
    }
    eng::Ref<eng::DisplayObject> object(const std::string& name) { return start->objects().at(name); }
};

}  // namespace

TEST_F(StartShown, PicturesStandWhereTheirPositionsSay) {
    for (const auto& entry : game::StartScene::imageSet()) {
        SCOPED_TRACE(entry.path);
        // Named entries are groups of frames stored under their name; the others are single
        // pictures stored under their path.
        if (entry.name) {
            auto group = eng::refCast<eng::Group>(object(entry.name));
            ASSERT_TRUE(group);
            ASSERT_GE(group->numChildren(), 2u);
            const std::string name = entry.name;
            const double drop = name == "cat" ? game::StartScene::kCatDrop : 0;
            if (name != "girl" && name != "butterfly") {  // those two walk
                EXPECT_EQ(group->y, drop);
            }
            auto* first = static_cast<eng::Image*>(group->child(0));
            // The positions are keyed without the leading "images/", which the picture's own path
            // carries, so it is cut off before the lookup.
            const auto& p = positions.at(first->path().substr(std::string("images/").size()));
            EXPECT_EQ(first->x, p["x"].get<double>());
            EXPECT_EQ(first->y, p["y"].get<double>());
        } else {
            auto pic = object(entry.path);
            EXPECT_EQ(pic->x, positions[entry.path]["x"].get<double>());
            EXPECT_EQ(pic->y, positions[entry.path]["y"].get<double>());
        }
    }
    // The cover lies above everything the screen built.
    auto view = start->view();
    EXPECT_EQ(view->child(view->numChildren() - 1), object("ui/filter_large.png").get());
}

TEST_F(StartShown, TitlePiecesFlyInOneAfterAnother) {
    const char* pieces[] = {"ui/start/title/do.png", "ui/start/title/pika_ri.png", "ui/start/title/nemi.png",
                            "ui/start/title/chan.png"};
    // The show came at about 175 ms; at 500 ms after it piece 1 starts, 2100 ms after it all are in.
    s.host.advance(500 + 175 - 200 + 150);
    EXPECT_GT(object(pieces[0])->alpha, 0);
    EXPECT_EQ(object(pieces[1])->alpha, 0);
    EXPECT_EQ(object(pieces[2])->alpha, 0);
    s.host.advance(2100);
    for (const char* p : pieces) {
        EXPECT_EQ(object(p)->alpha, 1) << p;
        EXPECT_EQ(object(p)->xScale, 1) << p;
    }
}

TEST_F(StartShown, CrowdLoopsItsFramesAndMusicPlays) {
    auto group = eng::refCast<eng::Group>(object("muscle"));  // FAST: 400 ms a frame
    auto* a = group->child(0);
    auto* b = group->child(1);
    EXPECT_TRUE(a->isVisible);
    EXPECT_FALSE(b->isVisible);
    // The screen has been up for about 25 ms, so this lands near 425 ms, inside the second frame's
    // span of 400 to 800.
    s.host.advance(400);
    EXPECT_FALSE(a->isVisible);
    EXPECT_TRUE(b->isVisible);
    EXPECT_EQ(s.app().sound.bgmFile(), "audio/bgm/14mario.mp3");
    EXPECT_TRUE(s.app().shell().resumeInterstitial->isOff());
}

TEST_F(StartShown, StartButtonLeadsToTheStageListAndHideClearsTheScreen) {
    // Seen before: the list's first-run introduction would switch the interstitial off again.
    s.app().progress().tutorial().clear("chara");
    // Fetched before the tap, because hiding the screen empties objects(); the Ref keeps the
    // button at hand.
    auto button = object("ui/start/start.png");
    s.host.advance(1000);
    s.host.tap(button->x, button->y);
    s.host.advance(200);
    EXPECT_EQ(s.composer().currentSceneName(), "scenes.stage_list");
    EXPECT_TRUE(start->objects().empty());
    EXPECT_TRUE(images(s.host.engine(), "ui/start/start.png").empty());
    EXPECT_FALSE(s.app().shell().resumeInterstitial->isOff());
    // Zero cancelled means the hide left no tween running under the scene's tag.
    EXPECT_EQ(s.host.engine().tweens().cancelTag("scenes.start"), 0);
}

TEST_F(StartShown, TutorialPopupCoversTheButtonUntilClosed) {
    eng::SceneOptions o;
    o.params = {{"tutorial", true}};
    // Enters the scene again with the tutorial parameter; the button is looked up only afterwards,
    // from what this show built.
    s.composer().gotoScene("scenes.start", o);
    s.host.advance(300);
    ASSERT_TRUE(start->tutorialPopup());
    EXPECT_EQ(start->tutorialPopup()->alpha, 1);
    auto button = object("ui/start/start.png");
    s.host.tap(button->x, button->y);
    // The same 400 ms follow the tap after closing, where they suffice for the change, so staying
    // here shows that the popup took the tap.
    s.host.advance(400);
    EXPECT_EQ(s.composer().currentSceneName(), "scenes.start");
    auto close = images(s.host.engine(), "ui/tutorial/start/close.png").at(0);
    s.host.tap(close->x, close->y);
    s.host.advance(20);
    EXPECT_FALSE(start->tutorialPopup());
    s.host.tap(button->x, button->y);
    s.host.advance(400);
    EXPECT_EQ(s.composer().currentSceneName(), "scenes.stage_list");
}
