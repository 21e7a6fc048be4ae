// The build's check that each screen's buttons lie clear of the adverts shown with it: the game's
// own screens file over its manifests passes, the menu popup laid out as it was before fails with
// both buttons named, and a screens file that names what does not exist is refused.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "artgen_run.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The second path is built from the first, so their order has to stay: constants in one file are
// initialised from top to bottom.
const fs::path kResources = fs::path(PR_SOURCE_DIR) / "resources";
const fs::path kScreens = kResources / "layout" / "ad_clearance.json";

// Runs artgen on any source folder and screens file. run() already puts the tree's own --source on
// the command line and appends these arguments after it, so for the test over kResources the
// second --source is the one that has to count.
artgen_test::RunResult check(const artgen_test::TempTree& t, const fs::path& source, const fs::path& screens) {
    return t.run({"--source", source.string(), "--clearance", screens.string()});
}

TEST(AdClearance, TheGamesScreensKeepTheirButtonsClearOfTheirAdverts) {
    // The tree lends only the output, cache and log paths here; its own art folder stays empty,
    // since manifests and screens both come from the project's resources.
    artgen_test::TempTree t;
    auto r = check(t, kResources, kScreens);
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

// The menu popup's pictures as they stood with the stage select under the "menu" advert and the
// retry button half under it, checked with the game's own advert rectangles.
TEST(AdClearance, TheOldMenuLayoutFailsNamingEachButtonAndTheAdvert) {
    artgen_test::TempTree t;
    t.write("art/kit.json", R"({"folder": "images", "positions": true, "pictures": [
        {"path": "ui/menu/bg.png", "x": 320, "y": 540, "w": 500, "h": 500},
        {"path": "ui/menu/close.png", "x": 540, "y": 320, "w": 70, "h": 70},
        {"path": "ui/menu/retry.png", "x": 320, "y": 520, "w": 300, "h": 90},
        {"path": "ui/menu/stage_select.png", "x": 320, "y": 660, "w": 300, "h": 90}]})");
    // Adverts and the menu's list of taps are read from the game's file while the pictures above
    // are fixed. Moving the "menu" advert there therefore changes the numbers expected below.
    const json game = json::parse(artgen_test::readFile(kScreens));
    json screens = {{"adverts", game["adverts"]}, {"screens", json::array()}};
    for (const json& s : game["screens"])
        if (s["screen"] == "menu popup") screens["screens"].push_back(s);
    // Stops here if the game's file no longer has exactly one "menu popup" entry, so that a
    // renamed screen isn't mistaken for a failure of the overlap check.
    ASSERT_EQ(screens["screens"].size(), 1u);
    t.write("screens.json", screens.dump());

    auto r = check(t, t.source(), t.source() / "screens.json");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("2 tap target(s)"), std::string::npos) << r.output;
    // Pictures are placed by their centre: 660 with a height of 90 gives y 615..705, wholly inside
    // the advert's 531..781.
    EXPECT_NE(r.output.find("menu popup: \"images/ui/menu/stage_select.png\" (x 170..470, y 615..705) under the advert "
                            "\"menu\" (x 170..470, y 531..781)"),
              std::string::npos)
        << r.output;
    // The retry button spans 520 - 45 to 520 + 45, so only its lower part, from 531 to 565, lies
    // under the advert.
    EXPECT_NE(r.output.find("\"images/ui/menu/retry.png\" (x 170..470, y 475..565) under the advert \"menu\""),
              std::string::npos)
        << r.output;
    // The close button spans x 505..575, to the right of the advert's edge at 470, so it must not
    // be reported.
    EXPECT_EQ(r.output.find("close.png"), std::string::npos) << r.output;
}

TEST(AdClearance, RefusesAScreensFileThatNamesWhatIsNotThere) {
    // One picture for each situation: a.png has a place, b.png has none, and c/1.png is centred at
    // y 1030 with a height of 50, so it reaches down to 1055 and into the footer.
    const char* kArt = R"({"folder": "images", "positions": true, "pictures": [
        {"path": "ui/a.png", "x": 100, "y": 100, "w": 50, "h": 50},
        {"path": "ui/b.png", "w": 50, "h": 50},
        {"path": "ui/c/1.png", "x": 300, "y": 1030, "w": 50, "h": 50}]})";
    struct Case {
        const char* what;
        const char* screen;  // one entry of "screens"
        int exitCode;
        const char* message;
    };
    // The last two cases mark the limit from both sides. A box 20 high centred at 1049 starts at
    // 1039 and ends at 1059, so it overlaps the footer; centred at 1030 it ends at 1040, exactly
    // where the footer starts, and sharing an edge is allowed.
    const Case cases[] = {
        {"an advert no one describes", R"({"screen": "s", "adverts": ["banner"], "taps": ["images/ui/a.png"]})", 1,
         "screen \"s\": no advert \"banner\""},
        {"a picture no manifest makes", R"({"screen": "s", "adverts": ["footer"], "taps": ["images/ui/z.png"]})", 1,
         "no manifest makes \"images/ui/z.png\""},
        {"a picture without a place", R"({"screen": "s", "adverts": ["footer"], "taps": ["images/ui/b.png"]})", 1,
         "\"images/ui/b.png\" has no place"},
        {"a folder without pictures", R"({"screen": "s", "adverts": ["footer"], "taps": ["images/ui/d/*"]})", 1,
         "no positioned picture under \"images/ui/d/\""},
        {"an area without a name", R"({"screen": "s", "adverts": ["footer"], "areas": [{"x": 1, "y": 1, "width": 2, "height": 2}]})", 1,
         "an area needs a \"name\""},
        {"a folder's picture under the advert", R"({"screen": "s", "adverts": ["footer"], "taps": ["images/ui/c/*"]})", 1,
         "s: \"images/ui/c/1.png\" (x 275..325, y 1005..1055) under the advert \"footer\""},
        {"an area under the advert", R"({"screen": "s", "adverts": ["footer"], "areas": [{"name": "box", "x": 320, "y": 1049, "width": 20, "height": 20}]})", 1,
         "s: \"box\" (x 310..330, y 1039..1059) under the advert \"footer\""},
        {"an area touching the advert's edge", R"({"screen": "s", "adverts": ["footer"], "areas": [{"name": "box", "x": 320, "y": 1030, "width": 20, "height": 20}]})", 0, ""},
    };
    for (const Case& c : cases) {
        artgen_test::TempTree t;
        t.write("art/a.json", kArt);
        // An advert is given by its left and top edges, unlike pictures and areas, which are given
        // by their centre. This footer covers x 0..640 and y 1040..1136.
        t.write("screens.json", std::string(R"({"adverts": {"footer": {"x": 0, "y": 1040, "width": 640, "height": 96}}, "screens": [)") +
                                    c.screen + "]}");
        auto r = check(t, t.source(), t.source() / "screens.json");
        EXPECT_EQ(r.exitCode, c.exitCode) << c.what << "\n" << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.what << "\n" << r.output;
    }
}

} // namespace
