// The game's executable under the driver, from a fresh data folder: it boots to the start
// screen, counts each start in "userData.json", and its screenshot shows the start screen's
// pictures where their positions say.
#include "engine/io/json.h"
#include "support/game_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string bootScript(int loginNum, const fs::path& shot) {
    return "wait 400\n"
           "expect scene scenes.start\n"
           "expect overlay none\n"
           "expect doc userData.json /login_num " + std::to_string(loginNum) + "\n"
           "wait 3000\n"
           "expect image ui/start/start.png\n"
           "screenshot " + shot.string() + "\n";
}

SDL_Color hex(const std::string& h) {
    auto part = [&](int i) { return static_cast<Uint8>(std::stoi(h.substr(1 + 2 * i, 2), nullptr, 16)); };
    return {part(0), part(1), part(2), 255};
}

}  // namespace

TEST(BootScript, StartsOnTheStartScreenAndCountsEachStart) {
    test::GameRunFolder dir("boot_script");
    auto shot = dir.path() / "start.png";
    for (int start : {1, 2}) {
        auto run = dir.runText(bootScript(start, shot));
        ASSERT_EQ(run.exitCode, 0) << run.output;
    }

    // Picture boxes from the art manifest, sampled just inside a corner (their name is written
    // in the middle). The film overlay's noise may tint a frame a little.
    std::ifstream manifest(fs::path(PR_SOURCE_DIR) / "resources/art/images_start.json");
    std::stringstream text;
    text << manifest.rdbuf();
    auto art = eng::json::decode(text.str());
    const test::Screenshot img(shot);
    ASSERT_TRUE(img.loaded()) << img.error();
    ASSERT_EQ(img.width(), 640);
    for (auto& p : art["pictures"]) {
        const std::string path = p["path"];
        if (path != "ui/start/start.png" && path != "ui/start/studio_kumiro.png" && path != "ui/start/title/do.png")
            continue;
        SCOPED_TRACE(path);
        const int x = p["x"].get<int>() + p["w"].get<int>() / 2 - 6;
        const int y = p["y"].get<int>() + p["h"].get<int>() / 2 - 6;
        SDL_Color want = hex(p["color"]), got = img.at(x, y);
        EXPECT_NEAR(got.r, want.r, 24);
        EXPECT_NEAR(got.g, want.g, 24);
        EXPECT_NEAR(got.b, want.b, 24);
    }
}
