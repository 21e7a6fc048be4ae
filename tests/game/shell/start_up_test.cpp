/*
 * Runs the game's start-up on a test host and checks what it leaves behind: the step list, saved
 * user data, layers, timers, settings and scene registrations. A case sets host options or stored
 * files first, calls start(), then moves the host's clock by hand and looks at the state, so
 * timings are exact and need no real waiting. The two cases that download or ask for ads run
 * against a local server process and read its request log. The translation case builds its own
 * host and Shell, since it must hook the steps before they run.
 */
#include "shell_fixture.h"

#include "engine/io/json.h"
#include "game/modu/timer_additions.h"
#include "game/models/progress.h"
#include "game/modu/transition.h"
#include "game/views/tutorial_popup.h"
#include "support/fixture_file.h"
#include "support/server_process.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

using shelltest::Started;

TEST(StartUp, RunsItsStepsInOrderAndLeavesTheirEffects) {
    Started s;
    game::Shell& shell = s.start();
    const std::vector<std::string> order = {
        "build flags",          "config",          "local config",   "display functions",
        "count start",          "bind ads share animation",          "error listener",
        "default positions",    "exit popup",      "playCount",      "first scene",
        "background download",  "simulator volume", "debug grid",    "covers",
        "ads",                  "interstitials",   "notification",   "time shortening",
        "popup interstitial frame", "film filter", "debug text"};
    // The whole list is compared, so adding, dropping or moving a step in the shell fails here
    // until this list is changed with it.
    EXPECT_EQ(shell.steps(), order);

    auto& native = s.host.platform().native();
    EXPECT_TRUE(native.statusBarHidden());
    EXPECT_FALSE(native.idleTimerEnabled());
    EXPECT_EQ(s.composer().getVariable("playCount"), 0);
    EXPECT_EQ(s.ads().graphicsVersion(), 2);
    EXPECT_EQ(s.ads().alerts()["jp"]["message"], "動画の在庫が切れています。しばらく時間を置いてやり直して下さい。");
    auto& push = s.host.app().sdks.push;
    EXPECT_EQ(push.starts(), 1);
    EXPECT_EQ(push.appKey().size(), 36u);
    EXPECT_EQ(push.senderNumber().size(), 12u);
    EXPECT_FALSE(shell.DEBUG_TEXT);  // release build
    // The film overlay lies above the exit popup, which lies above the scenes.
    auto& root = *s.host.engine().root();
    // A child's index in the root is its drawing order: a higher index is drawn later and lies
    // above.
    EXPECT_LT(root.indexOf(s.composer().group().get()), root.indexOf(shell.exitPopup->group().get()));
    EXPECT_LT(root.indexOf(shell.exitPopup->group().get()), root.indexOf(shell.filter->group().get()));
}

TEST(StartUp, DebugBuildHasTheDebugText) {
    test::TestHostOptions o;
    o.buildFlags.isDebug = true;
    Started s(o);
    auto& shell = s.start();
    ASSERT_TRUE(shell.DEBUG_TEXT);
    EXPECT_EQ(shell.DEBUG_TEXT->x, 620);
    EXPECT_EQ(shell.DEBUG_TEXT->y, 986);
}

// The local config turns isDebug on by itself, though these options only ask for useLocalConfig.
// The server address then gets a path with a debug part, unlike the plain path that the ads test
// below expects.
TEST(StartUp, LocalOverridesApplyOnlyWhenAsked) {
    test::TestHostOptions o;
    o.serverAddress = "http://127.0.0.1:9/";
    o.buildFlags.useLocalConfig = true;
    Started s(o);
    s.start();
    EXPECT_EQ(s.app().settings.IDLE_INTER_STITIAL, 200);
    EXPECT_TRUE(s.app().buildFlags.isDebug);
    EXPECT_EQ(s.app().settings.urlBase, "http://127.0.0.1:9/zarto/debug/pell_ridge/");
}

TEST(StartUp, CountsEachStartInUserData) {
    struct Case {
        const char* stored;  // nullptr: no file
        int loginNum;
    };
    // A stored login_num counts only if it is a JSON number: 41 becomes 42, while the text "7", a
    // missing key, an array or unreadable JSON all count as no earlier start and give 1. The id is
    // 1 in every outcome, also when the file had to be made anew.
    const Case cases[] = {
        {nullptr, 1},
        {R"({"id":1,"login_num":1})", 2},
        {R"({"id":1,"login_num":41,"extra":"kept"})", 42},
        {"not json", 1},
        {"[1,2]", 1},
        {R"({"id":1,"login_num":"7"})", 1},
        {R"({"id":1})", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        Started s;
        if (c.stored) {
            ASSERT_TRUE(s.host.files().write(eng::BaseDir::Documents, "userData.json", c.stored));
        }
        s.start();
        auto text = s.host.files().read(eng::BaseDir::Documents, "userData.json");
        ASSERT_TRUE(text);
        auto saved = eng::json::decode(text.value);
        EXPECT_EQ(saved["login_num"], c.loginNum);
        EXPECT_EQ(saved["id"], 1);
        // The copy in memory must equal the file just saved, or later code would work from a
        // different count than the next start reads.
        EXPECT_EQ(s.app().userInfoData, saved);
    }
}

TEST(StartUp, LetterboxCoversSitJustOutsideTheContentArea) {
    Started s;
    auto& covers = s.start().covers;
    // Turns a rectangle's centre and size into its left, top, right and bottom edges. A cover at x
    // -75 that is 150 wide gives -150 and 0.
    auto bounds = [](const eng::Ref<eng::Rect>& r) {
        return std::array<double, 4>{r->x - r->width() / 2, r->y - r->height() / 2, r->x + r->width() / 2,
                                     r->y + r->height() / 2};
    };
    // The side covers touch the content edges at 0 and 640, while the top and bottom ones keep one
    // unit away, at -1 and 1137. The comparison is exact, so a shift of even half a unit fails.
    EXPECT_EQ(bounds(covers[0]), (std::array<double, 4>{-150, 0, 0, 1136}));
    EXPECT_EQ(bounds(covers[1]), (std::array<double, 4>{640, 0, 790, 1136}));
    EXPECT_EQ(bounds(covers[2]), (std::array<double, 4>{0, -201, 640, -1}));
    EXPECT_EQ(bounds(covers[3]), (std::array<double, 4>{0, 1137, 640, 1337}));
}

TEST(StartUp, VolumeComesBackOnResume) {
    Started s;
    s.start();
    auto& audio = s.host.platform().audio();
    audio.setVolume(0.3);
    s.host.engine().input().pushSystem("applicationSuspend");
    s.host.engine().input().pushSystem("applicationResume");
    s.host.advance(20);
    // The volume goes to full, not back to the 0.3 that was set before the suspend.
    EXPECT_EQ(audio.getVolume(), 1);
}

TEST(StartUp, BackgroundDownloadStopsWhenEveryStageIsPresent) {
    test::TestHostOptions o;
    o.buildFlags.dlResources = false;  // every stage counts as present
    Started s(o);
    auto& shell = s.start();
    EXPECT_TRUE(s.host.engine().timers().isPending(shell.backgroundDownload));
    // Just past the timer's first run at 30 s. That run finds no stage missing and cancels its own
    // timer, so nothing is pending afterwards.
    s.host.advance(30100);
    EXPECT_FALSE(s.host.engine().timers().isPending(shell.backgroundDownload));
}

// The player's own download runs across the timer's 30 s run: that run starts nothing; the
// next one, with the player's stage in, starts the first stage still missing.
TEST(StartUp, BackgroundDownloadSkipsItsRunWhileThePlayersDownloadRuns) {
    test::ServerProcess server;
    test::TestHostOptions o;
    o.serverAddress = server.url();
    Started s(o);
    auto& engine = s.host.engine();
    // Taken before start(), so it marks the first run as 30 s after the moment start-up begins.
    const eng::Micros due = engine.now() + 30000 * eng::kMicrosPerMilli;
    s.start();
    auto& stages = s.app().progress().stages();
    std::vector<game::Stage*> missing;
    for (game::Stage* st : stages.getList())
        if (!st->isDownloaded()) missing.push_back(st);
    // Two missing stages are needed: the first in the list is the one the timer would pick, and
    // the last is the one the player downloads. With a single one the two roles would fall on the
    // same stage.
    ASSERT_GE(missing.size(), 2u);
    game::Stage& first = *missing.front();
    game::Stage& players = *missing.back();
    // Counts the requests for a stage's archive in the server's log. The leading slash keeps an id
    // from matching at the tail of a longer one.
    auto asked = [&](const game::Stage& st) {
        int n = 0;
        for (const auto& r : server.requests())
            n += r["path"].get<std::string>().find("/" + st.stageId + ".zip") != std::string::npos;
        return n;
    };

    // Up to the frame before the run, then the player's download begins: the run comes in the
    // next frame, before any of that download's answers can be delivered.
    while (eng::frameStart(engine.frame() + 2) < due) s.host.advance(1000.0 / 60);
    ASSERT_LT(eng::frameStart(engine.frame() + 1), due);
    players.downloadResource();
    ASSERT_EQ(stages.getDownloadingStage(), &players);
    s.host.advance(2 * 1000.0 / 60);
    ASSERT_GE(engine.now(), due);
    EXPECT_FALSE(first.isDownloading.value_or(false)) << "the run did nothing";
    ASSERT_TRUE(s.host.advanceUntil([&] { return players.isDownloaded(); }, 20000));
    // Asked only after the player's stage is in: the skipped run must not have been queued and
    // sent once the download ended.
    EXPECT_EQ(asked(first), 0);

    // The limit of 31 s leaves room for the timer's next run, 30 s after the skipped one. The time
    // check that follows rules out an earlier start of this download.
    ASSERT_TRUE(s.host.advanceUntil([&] { return first.isDownloading.value_or(false); }, 31000));
    EXPECT_GE(engine.now(), due + 30000 * eng::kMicrosPerMilli);
    ASSERT_TRUE(s.host.advanceUntil([&] { return first.isDownloaded(); }, 20000));
    EXPECT_GT(asked(first), 0);
}

TEST(StartUp, RegistersTheScenesTheGameNamesByText) {
    Started s;
    s.start();
    // These names are passed as text, so a missing registration would not stop the build and would
    // show only when the scene is opened.
    for (const char* name :
         {"scenes.start", "scenes.stage_list", "scenes.stage_title", "scenes.menu.collection", "scenes.menu.clear",
          "scenes.menu.ads", "scenes.cheat", "scenes.gomibako1", "overlays.depart_nakama_popup", "overlays.result",
          "overlays.cutin", "overlays.pause"})
        EXPECT_TRUE(s.composer().isRegistered(name)) << name;
}

// What start-up itself starts keeps its full length; what screens start later runs at half.
TEST(StartUp, TimeShorteningTakesEffectFromItsStepOn) {
    test::TestHostOptions o;
    o.buildFlags.shorteningAnim = true;
    o.buildFlags.dlResources = false;  // the background download's first run cancels it
    Started s(o);
    // Measures from before start(), so the times below can be compared directly with timers that
    // start-up set.
    auto msSince = [&s, t0 = s.host.clock().now()] { return static_cast<double>(s.host.clock().now() - t0) / 1000; };
    auto& shell = s.start();
    auto& timers = s.host.engine().timers();
    s.host.advance(150);
    // At 150 ms a halved fade of 87.5 ms would already be over and the first scene current. The
    // empty name shows that the fade kept its full 175 ms, which the next 50 ms complete.
    EXPECT_EQ(s.composer().currentSceneName(), "");  // the first fade-in: 175 ms
    s.host.advance(50);
    ASSERT_EQ(s.composer().currentSceneName(), "scenes.start");

    auto box = s.host.engine().display().newRect({}, 0, 0, 10, 10);
    eng::TweenParams move;
    move.x = 400;
    move.time = 400;
    game::transition::to(box, move);
    bool fired = false;
    game::timer::performWithDelay(1000, [&](const eng::TimerEvent&) { fired = true; });
    // The 400 ms move takes 200 ms at half, so 220 ms finish it. The 1000 ms timer takes 500, and
    // this advance and the next make 520.
    s.host.advance(220);
    EXPECT_DOUBLE_EQ(box->x, 400);
    s.host.advance(300);
    EXPECT_TRUE(fired);

    // A screen's own fade (230 ms) and the film overlay's flicker (1000 ms, frames 100 ms apart),
    // made after the shortening step, run at half.
    auto popup = game::TutorialPopup::create(s.composer().group(), s.app().progress().tutorial(), "item");
    // Half of 230 ms is 115, so the popup is fully shown after 130 ms, where a full-length fade
    // would still be under way.
    s.host.advance(130);
    EXPECT_DOUBLE_EQ(popup->alpha, 1);
    auto& film = *shell.filter;
    // The flicker depends on chance; a chance that always says yes makes every one happen.
    film.setChance([] { return true; });
    // Picks the next half-second mark that is not a whole second, since a full-length timer would
    // flicker only on whole seconds. With about 850 ms gone, rounding up gives 1000, which is a
    // whole second, so the test moves on to 1500.
    double flicker = std::ceil(msSince() / 500) * 500;
    if (std::fmod(flicker, 1000) == 0) flicker += 500;  // one that full length would not have
    s.host.advance(flicker + 20 - msSince());
    EXPECT_TRUE(film.dust().pictures[0]->isVisible);
    // The pictures follow each other every 50 ms instead of 100: the first shows 20 ms after the
    // flicker, the second at 70, and at 120 the second is gone again.
    s.host.advance(50);
    EXPECT_TRUE(film.dust().pictures[1]->isVisible);
    s.host.advance(50);
    EXPECT_FALSE(film.dust().pictures[1]->isVisible);

    // The download timer was made before the shortening step, so it still runs at 30 s. It is
    // pending at 29.9 s and gone by 30.1 s; at half length it would have run at 15 s.
    s.host.advance(29900 - msSince());
    EXPECT_TRUE(timers.isPending(shell.backgroundDownload));
    s.host.advance(200);
    EXPECT_FALSE(timers.isPending(shell.backgroundDownload));
}

// The start-up's ads step really asks the server; each answer's share texts become the app's.
TEST(StartUp, AsksTheServerForTheAdConfigurationAndKeepsItsShareTexts) {
    test::ServerProcess server;
    test::TestHostOptions o;
    o.serverAddress = server.url();
    Started s(o);
    auto& shell = s.start();
    ASSERT_TRUE(s.host.advanceUntil([&] { return s.ads().isInitialized(); }, 10000));
    int asked = 0;
    // The path must match in full, and each match adds one, so a repeated request during start-up
    // would show as 2.
    for (const auto& r : server.requests()) asked += r["path"] == "/zarto/pell_ridge/ads/init.php";
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(s.ads().service("interstitial"), "quiva");
    EXPECT_TRUE(shell.share_data.is_object());
    EXPECT_EQ(shell.share_data["end_card"]["random"], true);
    EXPECT_EQ(s.ads().interstitial().graphicsVersion(), 2);
}

// The translation table is read in the settings step, before anything shows a text, so a
// missing or broken table is known from the start (and start-up goes on with texts as written).
TEST(StartUp, ReadsTheTranslationTableInTheConfigStep) {
    struct Case {
        const char* name;
        const char* table;  // nullptr: no file
        const char* error;  // part of the error; "" none
    };
    const Case cases[] = {
        {"missing", nullptr, "cannot read JSON/translation.json"},
        {"broken", "{\"OK\": ", "JSON/translation.json is not JSON"},
        {"not an object", "[1, 2]", "JSON/translation.json is not a JSON object"},
        {"sound", R"({"OK": {"en": "Okay"}})", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder resources;
        // Each case works on its own copy of the resources, because it removes or replaces the
        // table and the built ones are shared with other tests.
        std::filesystem::copy(test::buildResources(), resources.path(), std::filesystem::copy_options::recursive);
        const auto table = resources.path() / "JSON" / "translation.json";
        std::filesystem::remove(table);
        if (c.table) test::writeFixture(table, c.table);
        test::TestHostOptions o;
        o.resources = resources.path();
        test::TestHost host(o);
        auto& translation = host.app().translation;
        std::map<std::string, bool> readBy;  // step -> whether the table was read when it ended
        std::string errorAtConfig;
        game::Shell shell(host.app());
        // The hook must be set before start(), which calls it with each step's name. The error is
        // saved at the config step, so a failure noticed only later cannot pass for one found
        // there.
        shell.onStep = [&](const std::string& step) {
            readBy[step] = translation.isRead();
            if (step == "config") errorAtConfig = translation.error();
        };
        shell.start();
        EXPECT_FALSE(readBy["build flags"]);
        // True for the missing and broken tables too: isRead() says that reading was tried, and
        // error() says how it went.
        EXPECT_TRUE(readBy["config"]);
        if (*c.error)
            EXPECT_NE(errorAtConfig.find(c.error), std::string::npos) << errorAtConfig;
        else
            EXPECT_EQ(errorAtConfig, "");
        // Reaching the last step shows that a bad table does not cut start-up short.
        EXPECT_EQ(shell.steps().back(), "debug text") << "start-up went on";
    }
}
