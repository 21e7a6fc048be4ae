// The automation driver over a headless host: every engine command against a small scene,
// exit 1 with the line at the first failed expectation, exit 2 before anything runs for a
// malformed script, and commands and dump sections that the game adds.
#include "engine/host/driver.h"
#include "engine/host/frame_probe.h"
#include "engine/host/host_fixture.h"

#include "engine/display/group.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace eng;

namespace {

const SDL_Color kRed{255, 0, 0, 255};

// The base class has already built the host when these members are made, and they are made in the
// order written. The driver is handed both the host and the log, so log has to stay above it.
struct DriverScene : host_test::Headless {
    std::ostringstream log;
    Driver driver{*host, log};
    std::vector<std::string> heard;

    // Each scene gets its own 40 by 40 picture on disk before a test can ask for it. Its size
    // matters later: placed at x 100, it spans 80 to 120.
    DriverScene() { render_test::writeBands(resource("ui/button.png"), 40, 40, {kRed}); }

    // Places a picture and notes its tag in heard when it is tapped, so a test can tell which of
    // several pictures with the same path was hit. With no parent given, it goes straight on the
    // display.
    Ref<Image> picture(const std::string& path, double x, double y, const std::string& tag, Ref<Group> parent = {}) {
        auto img = display().newImage(parent, path);
        // No picture was made, as for a missing file, so there is nothing to place or listen to
        // and the caller gets the empty Ref.
        if (!img) return img;
        img->x = x, img->y = y;
        // The tag is captured by value because the parameter is gone by the time a tap comes.
        img->addTapListener([this, tag](const TapEvent&) {
            heard.push_back(tag);
            return true;
        });
        return img;
    }
    int run(const std::string& script) { return driver.run(script); }
    // Virtual time since the host began, in milliseconds. The cast to double comes before the
    // division, so part of a millisecond is kept.
    double ms() const { return double(host->clock().now()) / kMicrosPerMilli; }
};

// Reads a whole file into a string. A file that cannot be opened gives an empty string instead of
// an error.
std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(Driver, PassingScriptRunsEveryEngineCommand) {
    DriverScene d;
    d.picture("ui/button.png", 100, 100, "button");
    TextOptions o;
    o.text = "はじめる", o.x = 320, o.y = 800, o.fontSize = 40;
    auto start = d.display().newText({}, o);
    start->addTapListener([&](const TapEvent&) { d.heard.push_back("start"); return true; });
    // The pad covers x 0 to 640 and y 350 to 450, so a drag from 10 to 110 at y 400 stays on it
    // from start to end and clear of the button, which ends at y 120.
    auto pad = d.display().newRect({}, 320, 400, 640, 100);
    std::vector<std::string> touches;
    pad->addTouchListener([&](const TouchEvent& e) {
        touches.push_back(std::string(touchPhaseName(e.phase)) + "@" + std::to_string(int(e.x)));
        return true;
    });
    d.engine().input().addKeyListener([&](const KeyEvent& e) { d.heard.push_back("key " + e.keyName + " " + e.phase); return true; });
    // One listener fills both times: the conditional picks which variable is assigned, and a type
    // other than applicationSuspend goes to resumedAt.
    Micros suspendedAt = 0, resumedAt = 0;
    d.engine().input().addSystemListener([&](const SystemEvent& e) {
        (e.type == "applicationSuspend" ? suspendedAt : resumedAt) = d.host->clock().now();
    });
    int pressed = 0;
    d.host->native().alerts().show("確認", "保存しますか", {"はい", "いいえ"}, [&](const AlertEvent& e) { pressed = e.index; });
    auto shot = d.dir.path() / "shot.png", tree = d.dir.path() / "tree.json";

    // The alert is answered before the taps. Part of a text is enough to find it (保存 in 保存しますか, じめ
    // in はじめる), and so is the end of a picture's path. The dump comes last, so it shows the scene
    // as the test finds it afterwards.
    int rc = d.run("wait 500\n"
                   "expect alert 保存\n"
                   "alert 2\n"
                   "tap-image button.png\n"
                   "tap-text じめ\n"
                   "drag 10 400 110 400 100\n"
                   "key back\n"
                   "background 5000\n"
                   "expect image ui/button.png\n"
                   "expect text はじめ\n"
                   "screenshot " + shot.string() + "\n"
                   "dump " + tree.string() + "\n");
    ASSERT_EQ(rc, 0) << d.log.str();
    // Alert buttons count from one, so 2 is いいえ.
    EXPECT_EQ(pressed, 2);
    EXPECT_EQ(d.heard, (std::vector<std::string>{"button", "start", "key back down", "key back up"}));
    ASSERT_GE(touches.size(), 3u);
    EXPECT_EQ(touches.front(), "began@10");
    EXPECT_EQ(touches.back(), "ended@110");
    EXPECT_EQ(touches.size(), 2u + 6u);  // 100 ms is six frames of moves
    // The stay in the background takes virtual time, so the two events lie at least the asked 5000
    // ms apart.
    EXPECT_GE(resumedAt - suspendedAt, 5000 * kMicrosPerMilli);
    // The wait and the background stay make 5500 ms by themselves; the drag's 100 ms takes the
    // clock past it.
    EXPECT_GT(d.ms(), 5500);

    SDL_Surface* png = IMG_Load(shot.string().c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 640);
    EXPECT_EQ(png->h, 1136);
    SDL_FreeSurface(png);
    Json dump = json::decode(slurp(tree));
    const Json& kids = dump["display"]["children"];
    // An ASSERT, since the lines below index into the list. The children come in the order they
    // were made: picture, text, rectangle.
    ASSERT_EQ(kids.size(), 3u);
    EXPECT_EQ(kids[0]["type"], "image");
    EXPECT_EQ(kids[0]["path"], "ui/button.png");
    // x is the picture's centre, so its left edge is 100 less half of 40.
    EXPECT_EQ(kids[0]["bounds"]["x"], 80);
    EXPECT_EQ(kids[1]["text"], "はじめる");
    EXPECT_EQ(kids[2]["type"], "rect");
    EXPECT_FALSE(dump.contains("alerts"));  // answered, so none open
    // What is alive, as the load probes count it.
    const FrameLoad load = FrameLoad::of(d.host->engine());
    EXPECT_EQ(dump["load"], (Json{{"objects", load.objects}, {"tweens", load.tweens}, {"timers", load.timers}}));
    // Four is one more than the children listed above, so the count takes in more than those.
    EXPECT_GE(dump["load"]["objects"].get<int>(), 4);
}

// In the first run each picture above the bottom one has its own reason to be passed over. Once
// the hidden one is visible it wins, as it was added after the bottom one.
TEST(Driver, TapImageHitsTheTopmostVisiblePicture) {
    DriverScene d;
    d.picture("ui/button.png", 100, 100, "bottom");
    auto hidden = d.picture("ui/button.png", 200, 100, "hidden");
    hidden->isVisible = false;
    auto faded = d.display().newGroup();
    // Only the group is faded, not the picture in it, so the search has to take the parents' alpha
    // into account.
    faded->alpha = 0;
    d.picture("ui/button.png", 300, 100, "in faded group", faded);
    auto box = d.display().newContainer({}, 100, 100);
    // The picture inside lands at x 320 + 300 = 620 and spans 600 to 640, still on the 640-wide
    // content. Only the container's mask hides it.
    box->x = 320, box->y = 1000;
    d.picture("ui/button.png", 300, 0, "masked away", box);  // lies outside its container's box
    d.picture("ui/button.png", 100, 2000, "off screen");
    d.picture("other/ui/button.png", 50, 50, "other suffix");  // missing file: not made
    ASSERT_EQ(d.run("tap-image ui/button.png"), 0) << d.log.str();
    hidden->isVisible = true;
    ASSERT_EQ(d.run("tap-image button.png"), 0) << d.log.str();
    EXPECT_EQ(d.heard, (std::vector<std::string>{"bottom", "hidden"}));
}

// A popup that only some roads show (a tutorial seen once in the whole game) is closed when it
// is there and passed over when not.
TEST(Driver, TapImageIfTapsOnlyAPictureThatIsShown) {
    DriverScene d;
    auto close = d.picture("ui/button.png", 100, 100, "close");
    ASSERT_EQ(d.run("tap-image-if ui/button.png\n"), 0) << d.log.str();
    // Tapping does not remove the picture, so the test hides it by hand. The next run then meets
    // one picture that is hidden and one that was never made.
    close->isVisible = false;
    ASSERT_EQ(d.run("tap-image-if ui/button.png\ntap-image-if nothing/here.png\n"), 0) << d.log.str();
    EXPECT_EQ(d.heard, (std::vector<std::string>{"close"}));
    // A missing argument is a malformed script, unlike a missing picture, which this command
    // accepts.
    EXPECT_EQ(d.run("tap-image-if\n"), 2);
}

TEST(Driver, FailedCommandStopsWithItsLineAndWhatWasFound) {
    // One line to run and the pieces of text the log must then hold, in whatever order.
    struct Case {
        std::string line;
        std::vector<std::string> inLog;
    };
    // The document holds 2 at /stage/cleared. An object with one member more than the file's does
    // not match, so objects are compared whole. The ../user.json case asks for the right value, so
    // it is the path that makes it fail.
    const Case cases[] = {
        {"expect text さようなら", {"line 2", "さようなら", "\"はじめる\""}},
        {"expect image title.png", {"line 2", "title.png", "none"}},
        {"tap-image title.png", {"line 2", "title.png"}},
        {"expect alert 保存", {"line 2", "no alert"}},
        {"alert 1", {"line 2", "an open alert"}},
        {"screenshot /no/such/folder/shot.png", {"line 2", "shot.png"}},
        {"expect doc user.json /stage/cleared 3", {"line 2", "found: 2"}},
        {"expect doc user.json /stage/missing 3", {"line 2", "nothing there"}},
        {"expect doc user.json /stage {\"cleared\": 2, \"more\": 1}", {"line 2", "found: {\"cleared\":2}"}},
        {"expect doc none.json /a 1", {"line 2", "none.json"}},
        {"expect doc ../user.json /stage/cleared 2", {"line 2", "../user.json"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A new scene for each case, so neither the log nor the clock carries over from the one
        // before.
        DriverScene d;
        ASSERT_TRUE(d.host->platform().files().write(BaseDir::Documents, "user.json", R"({"stage": {"cleared": 2}})"));
        TextOptions o;
        o.text = "はじめる", o.x = 320, o.y = 500;
        // The returned Ref is dropped and the text stays on the display: the first case expects to
        // find it listed in the log.
        d.display().newText({}, o);
        EXPECT_EQ(d.run("wait 10\n" + c.line + "\nwait 1000\n"), 1);
        for (const std::string& s : c.inLog) EXPECT_NE(d.log.str().find(s), std::string::npos) << d.log.str();
        EXPECT_LT(d.ms(), 1000);  // the line after the failure did not run
    }
}

TEST(Driver, MalformedScriptExitsTwoBeforeRunningAnything) {
    // Unknown commands, missing or surplus arguments, negative or fractional numbers, an unknown
    // key, an alert button below one, an open quote, a pointer without its slash and broken JSON.
    const char* lines[] = {"frobnicate 1", "wait",          "wait -5",     "wait 5ms", "tap 1",
                           "tap 1 2 3",    "drag 1 2 3",    "drag 1 2 3 4 -1", "key home", "alert 0",
                           "alert 1.5",    "expect text",   "expect nothing", "tap-text", "tap-text \"open",
                           "expect doc a.json", "expect doc a.json nopointer 1", "expect doc a.json /a {oops"};
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        DriverScene d;
        // The first line is well formed and would move the clock by a second. The clock still at 0
        // shows that the whole script is checked before its first line runs.
        EXPECT_EQ(d.run(std::string("wait 1000\n") + line + "\n"), 2);
        EXPECT_NE(d.log.str().find("line 2"), std::string::npos) << d.log.str();
        EXPECT_EQ(d.host->clock().now(), 0);
    }
    DriverScene d;
    EXPECT_EQ(d.driver.runFile(d.dir.path() / "missing.txt"), 2);
}

TEST(Driver, ExpectDocComparesJsonAtAPointerInADocumentsFile) {
    DriverScene d;
    ASSERT_TRUE(d.host->platform().files().makeFolder(BaseDir::Documents, "save"));
    ASSERT_TRUE(d.host->platform().files().write(
        BaseDir::Documents, "save/user.json", R"({"name": "あき", "stages": [{"id": "a1", "score": 10}], "flags": {}})"));
    // The rest of the line is read as JSON, so a string keeps its quotes. The order of members
    // does not matter, 10.0 equals 10, and a number in the pointer picks an array element.
    EXPECT_EQ(d.run("expect doc save/user.json /name \"あき\"\n"
                    "expect doc save/user.json /stages/0 {\"score\": 10.0, \"id\": \"a1\"}\n"
                    "expect doc save/user.json /flags {}\n"
                    "expect doc save/user.json \"\" {\"name\": \"あき\", \"stages\": [{\"id\": \"a1\", \"score\": 10}], \"flags\": {}}\n"),
              0)
        << d.log.str();
}

TEST(Driver, GameAddsCommandsAndDumpSections) {
    DriverScene d;
    std::string scene = "title";
    // The outer function runs while the script is read and checks the arguments; the one it
    // returns runs when the line's turn comes. So want is copied into it, while scene is captured
    // by reference and read only then.
    d.driver.addCommand("expect scene", [&](const DriverArgs& a) -> Driver::Action {
        a.expectCount(1, 1);
        // Words count from after the command's name, so word 0 is what follows "expect scene".
        std::string want = a.word(0);
        return [&, want] { return want == scene ? DriverResult::ok() : DriverResult::fail(want, scene); };
    });
    d.driver.addDumpSection("scene", [&] { return Json(scene); });
    EXPECT_EQ(d.run("expect scene title"), 0) << d.log.str();
    EXPECT_EQ(d.run("expect scene stage_select"), 1);
    EXPECT_NE(d.log.str().find("found: title"), std::string::npos) << d.log.str();
    // expectCount refuses the missing word while the script is read, hence 2 and not the 1 of a
    // failed expectation.
    EXPECT_EQ(d.run("expect scene"), 2);
    EXPECT_EQ(d.driver.dump()["scene"], "title");
    EXPECT_EQ(d.run("expect text x"), 1);  // "expect text" is still the engine's
}
