// The end-card popup: which buttons an ending gets, the replay of a stage ending in its stage
// scene behind the download popup and back to the collection, the replay of a game-wide end in
// the finale scene, the way to the stage title, the hints and the share requests.
#include "collection_world.h"

#include "game/app.h"
#include "game/models/ending_model.h"
#include "game/models/progress.h"
#include "game/models/stage.h"
#include "game/scenes/clear_finale.h"
#include "game/views/end_card_popup.h"
#include "game/views/hint_popup.h"

#include <gtest/gtest.h>

#include <set>

using collection_test::FinaleStandIn;
using collection_test::World;
using collection_test::WorldOptions;

namespace {

// Collects names into a set, so the comparison with the expected buttons ignores their order and
// reports a button too many as well as one too few.
std::set<std::string> visibleButtons(const game::EndCardPopup& popup) {
    std::set<std::string> out;
    for (const char* name : game::EndCardPopup::kButtons)
        if (popup.picture(name)->isVisible) out.insert(name);
    return out;
}

game::Stage& stageOf(World& w, const std::string& id) { return *w.host->app().progress().stages().findById(id); }

} // namespace

TEST(EndCardPopup, ButtonsFollowTheEnding) {
    struct Case {
        const char* ending;
        bool unlocked;
        std::set<std::string> buttons;
    };
    // These three show in each case, so the cases list just what differs.
    const std::set<std::string> always{"frame", "star_bg", "close"};
    auto with = [&](std::set<std::string> more) {
        more.insert(always.begin(), always.end());
        return more;
    };
    // A missing ending offers its hints where a found one offers the replay and sharing. A
    // game-wide end belongs to no stage, so it has no stage button.
    for (const Case& c : {Case{"gomibako12", false, with({"lock", "hint", "stage"})},
                          Case{"gomibako12", true, with({"play", "twitter", "line", "stage"})},
                          Case{"clear1", true, with({"play", "twitter", "line"})}}) {
        SCOPED_TRACE(std::string(c.ending) + (c.unlocked ? " found" : " missing"));
        // Each case gets a new world, so that an ending unlocked for one case is not found already
        // in the next.
        World w({.stageEndings = 3});
        // The stage has to be open: the card of a missing ending in a locked stage brings up the
        // notice on how the stage opens, and popup() would stay null.
        stageOf(w, "gomibako1").unlock();
        if (c.unlocked) w.ending(c.ending).unlock();
        w.open();
        ASSERT_TRUE(w.tapCard(w.ending(c.ending)));
        auto popup = w.collection()->popup();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(visibleButtons(*popup), c.buttons);
        EXPECT_EQ(popup->title()->text(), "No." + std::to_string(w.ending(c.ending).order));
        // Only the ending's own thumbnail shows, greyed, at the lock's place.
        auto thumb = popup->thumbnails()[w.ending(c.ending).getUniqId()];
        ASSERT_TRUE(thumb);
        EXPECT_TRUE(thumb->isVisible);
        EXPECT_EQ(thumb->x, popup->picture("lock")->x);
        EXPECT_NEAR(thumb->fillColor().r, 0.6, 1e-9);
        int shownThumbs = 0;
        for (const auto& name : popup->thumbnails().imageNames())
            if (auto t = popup->thumbnails()[name]; t && t->isVisible) ++shownThumbs;
        EXPECT_EQ(shownThumbs, 1);
    }
}

TEST(EndCardPopup, StarRowFollowsTheRarity) {
    // Six endings are the three of gomibako1 and the first three of mario, which puts mario1 in
    // fourth place on the first page.
    World w({.stageEndings = 6});
    stageOf(w, "gomibako1").unlock();
    stageOf(w, "mario").unlock();
    w.open();
    struct Case {
        const char* ending;
        double dx;
    };
    for (Case c : {Case{"gomibako11", 50}, Case{"gomibako12", 70}, Case{"mario1", 25}}) {
        SCOPED_TRACE(c.ending);
        auto& e = w.ending(c.ending);
        ASSERT_TRUE(w.tapCard(e));
        auto popup = w.collection()->popup();
        const int rarity = e.endingData["rarity"].get<int>();
        EXPECT_EQ(popup->stars().row()->numChildren(), static_cast<std::size_t>(rarity));
        // The fewer the stars, the further right the row starts: 70 from the star background for
        // one star, 50 for two and 25 for three.
        EXPECT_EQ(popup->stars().group()->x, popup->picture("star_bg")->x + (rarity == 1 ? 70 : rarity == 2 ? 50 : 25));
        popup->close();
        // The popup has to be gone before the next card is tapped, or popup() could still give the
        // last ending's.
        w.advance(20);
    }
}

TEST(EndCardPopup, LockedEndingsPlayNothingAndOfferHints) {
    World w({.stageEndings = 3});
    stageOf(w, "gomibako1").unlock();
    w.open();
    ASSERT_TRUE(w.tapCard(w.ending("gomibako12")));
    auto popup = w.collection()->popup();
    auto play = popup->picture("play");
    w.host->tap(play->x, play->y);  // hidden, takes the tap, does nothing
    // A replay starts 300 ms after its tap, so 400 ms without an overlay show that none was
    // scheduled.
    w.advance(400);
    EXPECT_EQ(w.count("remove footer"), 0);
    EXPECT_EQ(w.composer().overlaySceneName(), "");

    ASSERT_TRUE(w.tapImage("ui/collection/popup/hint.png"));
    EXPECT_TRUE(game::HintPopup::isOpen());
    EXPECT_TRUE(w.sees("ui/hint/bg.png"));
}

// The whole road of a replay: the download popup fetches the stage, the stage scene replays the
// ending as an overlay and unlocks nothing, and when it hides the popup is still open and the
// footer advert comes back 100 ms later.
TEST(EndCardPopup, StageEndingReplaysInItsSceneAndComesBack) {
    // The server is needed because the replay downloads the stage on its way.
    World w({.server = true, .stageEndings = 3});
    auto& stage = stageOf(w, "gomibako1");
    stage.unlock();
    auto& found = w.ending("gomibako12");
    found.unlock();
    w.open();
    ASSERT_TRUE(w.tapCard(found));
    ASSERT_TRUE(w.tapImage("ui/collection/popup/play.png"));
    EXPECT_EQ(w.count("remove footer"), 1);  // onOpen at once
    EXPECT_EQ(w.count("remove native_ads"), 1);
    // 280 ms and then 280 + 40 = 320 ms lie on either side of the 300 ms between the tap and the
    // next step: nothing may show at the first and the popup must be up at the second.
    w.advance(280);
    EXPECT_FALSE(w.sees("ui/download/popup.png"));
    w.advance(40);
    ASSERT_TRUE(w.sees("ui/download/popup.png"));  // the stage is not here yet
    ASSERT_TRUE(w.tapImage("ui/download/done.png"));
    // The limit is 60 seconds of game time; the wait ends as soon as the overlay is there.
    ASSERT_TRUE(w.advanceUntil([&] { return w.composer().overlaySceneName() == "scenes.gomibako1"; }, 60000));
    EXPECT_TRUE(stage.isDownloaded());
    EXPECT_EQ(w.count("animation scenes.gomibako1"), 1);
    EXPECT_EQ(w.host->app().sound.bgmFile(), "");  // the menu music stopped first
    auto* scene = w.stage();
    ASSERT_NE(scene, nullptr);
    // These two parameters make the stage scene a replay: one asks for the animation alone, the
    // other picks the ending by its title, which therefore has to be unique within the stage.
    EXPECT_TRUE(scene->params().value("showAnimOnly", false));
    EXPECT_EQ(scene->params().value("animId", ""), found.getTitle());

    ASSERT_TRUE(w.advanceUntil([&] { return w.composer().overlaySceneName().empty(); }, 5000));
    EXPECT_EQ(scene->endingsPlayed, std::vector<int>{2});
    // The replay lies over the collection as an overlay, so the collection stays the current scene
    // throughout, which is how its popup can still be open afterwards.
    EXPECT_EQ(w.composer().currentSceneName(), game::CollectionScene::kName);
    for (const char* id : {"gomibako11", "gomibako13"}) EXPECT_FALSE(w.ending(id).isUnlocked()) << id;
    EXPECT_FALSE(stage.isCleared());
    EXPECT_NE(w.collection()->popup(), nullptr);
    EXPECT_TRUE(w.sees("ui/collection/end/end.png"));
    EXPECT_EQ(w.host->app().sound.bgmFile(), "audio/bgm/4menue.mp3");

    // Opening the collection has already shown a footer, so the count is taken here and compared.
    // 80 ms after the overlay went there is no new one, and at 80 + 40 = 120 ms there is exactly
    // one more.
    const int footers = w.count("show footer");
    w.advance(80);
    EXPECT_EQ(w.count("show footer"), footers);
    w.advance(40);
    EXPECT_EQ(w.count("show footer"), footers + 1);
}

TEST(EndCardPopup, GameWideEndReplaysInAFreshFinaleOnce) {
    World w({.stageEndings = 3});
    w.ending("clear1").unlock();
    w.open();
    // Loads the finale ahead of time so that there is an old instance for the popup to remove.
    ASSERT_NE(w.composer().loadScene("scenes.menu.clear"), nullptr);
    ASSERT_TRUE(w.tapCard(w.ending("clear1")));
    EXPECT_EQ(w.composer().getScene("scenes.menu.clear"), nullptr);  // removed, so that it builds afresh
    ASSERT_TRUE(w.tapImage("ui/collection/popup/play.png"));
    w.advance(100);
    ASSERT_TRUE(w.tapImage("ui/collection/popup/play.png"));  // a second tap within 300 ms
    w.advance(400);
    // By now 500 ms have passed since the first tap and 400 since the second, so both delays would
    // have run out. One overlay means that the second tap was dropped.
    EXPECT_EQ(w.count("overlay scenes.menu.clear"), 1);
    auto* finale = dynamic_cast<FinaleStandIn*>(w.composer().getScene("scenes.menu.clear"));
    ASSERT_NE(finale, nullptr);
    ASSERT_EQ(finale->shown.size(), 1u);
    // The finale is told which end to play by title, in the same two parameters a stage scene
    // gets.
    EXPECT_EQ(finale->shown[0], (eng::SceneParams{{"showAnimOnly", true}, {"animId", "ノーマルエンド"}}));
    EXPECT_TRUE(w.composer().overlayScene()->isOverlay());
    EXPECT_EQ(w.host->app().sound.bgmFile(), "");
}

TEST(EndCardPopup, StageButtonLeadsToTheTitleOrTheDownload) {
    World w({.server = true, .stageEndings = 3});
    stageOf(w, "gomibako1").unlock();
    w.open();
    ASSERT_TRUE(w.tapCard(w.ending("gomibako11")));
    ASSERT_TRUE(w.tapImage("ui/collection/popup/stage.png"));
    EXPECT_TRUE(w.sees("ui/download/popup.png"));  // not downloaded: the download popup first
    EXPECT_EQ(w.count("goto scenes.stage_title"), 0);

    // The stage is fetched directly here instead of through the popup, and the collection is
    // opened again so that the next card tap meets a downloaded stage.
    ASSERT_TRUE(w.download("gomibako1"));
    w.open();
    ASSERT_TRUE(w.tapCard(w.ending("gomibako11")));
    // The log already holds footer calls from earlier in the test. Searching from this position
    // finds just those made by the coming tap.
    const auto before = w.calls.size();
    ASSERT_TRUE(w.tapImage("ui/collection/popup/stage.png"));
    ASSERT_GE(w.find("goto scenes.stage_title", before), 0);
    // Adverts go before the scene changes, so that none is left over the stage title.
    EXPECT_LT(w.find("remove footer", before), w.find("goto scenes.stage_title", before));
    EXPECT_GE(w.find("remove native_ads", before), 0);
    w.advance(50);
    EXPECT_EQ(w.composer().currentSceneName(), "scenes.stage_title");
    EXPECT_EQ(w.composer().getScene("scenes.stage_title")->params().value("stage", ""), "gomibako1");
}

TEST(EndCardPopup, ShareRequestsNameTheEndingsPicture) {
    struct Case {
        const char* ending;
        const char* platform;
        bool movie;
        std::string file;
        eng::BaseDir dir;
    };
    World w({.stageEndings = 3});
    stageOf(w, "gomibako1").unlock();
    const auto stageDir = stageOf(w, "gomibako1").baseDir;
    // A movie is shared on Android alone: iOS gets the .jpg even where the ending asks for a
    // movie. Stage endings take their file from the folder the stage's resources are in, game-wide
    // ends from the resources that come with the game.
    for (const Case& c : {Case{"gomibako12", "android", false, "images/stages/gomibako1/sns/1-2.jpg", stageDir},
                          Case{"gomibako12", "android", true, "images/stages/gomibako1/sns/1-2.mp4", stageDir},
                          Case{"gomibako12", "ios", true, "images/stages/gomibako1/sns/1-2.jpg", stageDir},
                          Case{"clear1", "android", false, "images/stages/clear/sns/16-1.jpg", eng::BaseDir::Resource}}) {
        SCOPED_TRACE(std::string(c.ending) + " " + c.platform);
        auto& e = w.ending(c.ending);
        e.unlock();
        // The field is set on the ending itself, before the collection is opened again and the
        // popup made, so one world serves all four cases.
        e.endingData["shareFile"] = c.movie ? "動画" : "画像";
        w.host->platform().info().platform = c.platform;
        w.open();
        ASSERT_TRUE(w.tapCard(e));
        auto request = w.collection()->popup()->shareRequest();
        EXPECT_EQ(request.type, "end_card");
        EXPECT_EQ(request.service, "twitter");
        EXPECT_EQ(request.message, w.host->app().settings.defaultMessage);
        EXPECT_EQ(request.url, w.host->app().settings.urlBase + "store.php");
        ASSERT_TRUE(request.image);
        EXPECT_EQ(request.image->filename, c.file);
        EXPECT_EQ(request.image->dir, c.dir);
    }
}

TEST(EndCardPopup, TwitterAndLineShareTheEnding) {
    World w({.stageEndings = 3});
    stageOf(w, "gomibako1").unlock();
    w.ending("gomibako12").unlock();
    auto& native = w.host->platform().native();
    // Both apps have to count as installed for the two buttons to take their direct ways: the
    // share sheet for the first and a URL for the second.
    native.setCanOpenScheme("twitter", true);
    native.setCanOpenScheme("line", true);
    w.open();
    ASSERT_TRUE(w.tapCard(w.ending("gomibako12")));
    ASSERT_TRUE(w.tapImage("ui/collection/popup/twitter.png"));
    ASSERT_NE(native.share().open(), nullptr);
    ASSERT_EQ(native.share().open()->images.size(), 1u);
    EXPECT_EQ(native.share().open()->images[0].filename, "images/stages/gomibako1/sns/1-2.jpg");
    // The sheet is answered so that it no longer waits when the next button is tapped.
    native.share().answer("cancelled");
    ASSERT_TRUE(w.tapImage("ui/collection/popup/line.png"));
    ASSERT_FALSE(native.openedURLs().empty());
    // rfind() with position 0 can match at the start alone, so this tests the prefix and leaves
    // the message after it open.
    EXPECT_EQ(native.openedURLs().back().rfind("line://msg/text/", 0), 0u);
    EXPECT_NE(w.collection()->popup(), nullptr);  // sharing leaves the popup open

    ASSERT_TRUE(w.tapImage("ui/collection/popup/close.png"));
    w.advance(20);
    EXPECT_EQ(w.collection()->popup(), nullptr);
    EXPECT_FALSE(w.sees("ui/collection/end/end.png"));
}

TEST(EndCardPopup, TrueEndReplaysInTheFinaleAndASkipBringsTheCollectionBack) {
    // The finale is registered from within the world's constructor. The host is up by then, so
    // game::app() can be used.
    World w({.stageEndings = 3, .finale = [](game::RoadPtr road) {
                 game::app().composer().registerScene(game::ClearFinaleScene::kName, [road] {
                     return std::make_unique<game::ClearFinaleScene>(road);
                 });
             }});
    w.ending("clear2").unlock();
    // The TRUE end's card stays hidden until the normal end is found, so both are unlocked to make
    // it tappable.
    w.ending("clear1").unlock();
    w.open();
    ASSERT_TRUE(w.tapCard(w.ending("clear2")));
    ASSERT_TRUE(w.tapImage("ui/collection/popup/play.png"));
    // 350 ms is past the 300 ms delay of the replay, so the finale is on screen and its animation
    // running.
    w.advance(350);
    auto* finale = dynamic_cast<game::ClearFinaleScene*>(w.composer().getScene(game::ClearFinaleScene::kName));
    ASSERT_NE(finale, nullptr);
    EXPECT_EQ(w.composer().overlaySceneName(), game::ClearFinaleScene::kName);
    EXPECT_TRUE(finale->trueEndAnim()->isAnimationStarted());
    EXPECT_EQ(w.host->app().sound.bgmFile(), "audio/bgm/23end_orgel.mp3");

    const int footers = w.count("show footer");
    ASSERT_TRUE(w.tapImage("ui/stage/skip.png"));
    w.advance(20);
    EXPECT_EQ(w.composer().overlaySceneName(), "");
    EXPECT_EQ(w.host->app().sound.bgmFile(), "audio/bgm/4menue.mp3");
    EXPECT_NE(w.collection()->popup(), nullptr);
    // Together with the 20 ms above this makes 140 ms since the skip, past the 100 ms after which
    // the footer comes back.
    w.advance(120);
    EXPECT_EQ(w.count("show footer"), footers + 1);
    EXPECT_EQ(w.count("resume on"), 1);  // the finale switched the interstitials back on
    EXPECT_EQ(w.count("idle on"), 1);
}
