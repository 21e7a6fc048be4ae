// The code-name check: a picture or sound the game's code names must be one that the manifests
// (or the endings data) generate, wherever the code counts its path from.
#include <gtest/gtest.h>

#include "artgen_run.h"

namespace {

// Holds one picture in a nested folder, for matching the tail of a path, and one that code names
// in full. Neither is called home.png, which the failing cases rely on.
const char* kArt = R"({"folder": "images", "positions": true, "pictures": [
    {"path": "ui/clear/normal/done.png", "x": 1, "y": 1, "w": 4, "h": 4},
    {"path": "ui/result/clear_bg.jpg", "w": 4, "h": 4}],
  "sounds": []})";
const char* kStageArt = R"({"folder": "images/stages/st1", "pictures": [{"path": "bg.jpg", "w": 4, "h": 4}]})";
const char* kAudio = R"({"folder": "audio", "sounds": [{"path": "se/0button.mp3", "ms": 100}]})";

struct Case {
    const char* what;
    const char* code;     // one line of game/x.cpp
    // Whether the name must be accepted; it decides between exit code 0 and 1.
    bool known;
};

// A tail has to start at a folder boundary. "/done.png" matches the end of
// "ui/clear/normal/done.png", while "one.png" is refused although the same path ends in those
// letters.
const Case kCases[] = {
    {"a screen's picture under images/", R"(load("ui/result/clear_bg.jpg");)", true},
    {"a stage's picture relative to its folder", R"(load("bg.jpg");)", true},
    {"a sound under audio/", R"(play("se/0button.mp3");)", true},
    {"the tail of a name built at run time", R"(load("ui/clear/" + type + "/done.png");)", true},
    {"an ending's generated thumbnail", R"(load("ui/collection/thumbnail/16-1.png");)", true},
    {"a bare extension appended at run time", R"(name + ".png";)", true},
    {"a commented-out line", R"(// load("ui/gone.png");)", true},
    {"a misspelt folder", R"(load("ui/resutl/clear_bg.jpg");)", false},
    {"a tail that only matches inside a name", R"(load("one.png");)", false},
    {"a picture no manifest has", R"(load("ui/result/home.png");)", false},
};

TEST(CodeNameCheck, CodeNamesOnlyGeneratedFiles) {
    for (const Case& c : kCases) {
        artgen_test::TempTree t;
        t.write("art/a.json", kArt);
        t.write("art/stage.json", kStageArt);
        t.write("art/audio.json", kAudio);
        // No manifest lists this ending's thumbnail; the id "16-1" alone makes
        // "ui/collection/thumbnail/16-1.png" a known name.
        t.write("JSON/endings.json", R"([{"stageId": "clear", "endUniqId": "16-1"}])");
        t.write("game/x.cpp", std::string("void f() {\n") + c.code + "\n}\n");
        auto r = t.run({"--check", "--code", (t.source() / "game").string()});
        EXPECT_EQ(r.exitCode, c.known ? 0 : 1) << c.what << "\n" << r.output;
        if (!c.known) {
            EXPECT_NE(r.output.find("game/x.cpp:2:"), std::string::npos) << c.what << "\n" << r.output;
        }
    }
}

// The build passes an absolute folder; a person may type "game" or "game/".
TEST(CodeNameCheck, NamesTheFileFromTheScannedFolderHoweverItIsWritten) {
    artgen_test::TempTree t;
    t.write("art/a.json", kArt);
    t.write("game/stages/x.cpp", "void f() {\n  load(\"ui/result/home.png\");\n}\n");
    const std::filesystem::path game = t.source() / "game";
    // Taken from the test's current folder, which the child process inherits, so artgen resolves
    // it to the same place.
    const std::filesystem::path relative = std::filesystem::relative(game, std::filesystem::current_path());
    // Absolute and relative, each with and without a slash at the end: all four must give the same
    // report.
    for (const std::string& folder : {game.string(), game.string() + "/", relative.string(), relative.string() + "/"}) {
        auto r = t.run({"--check", "--code", folder});
        EXPECT_EQ(r.exitCode, 1) << folder << "\n" << r.output;
        // The line break and two spaces before "game" prove that the printed name starts at the
        // scanned folder, with no longer path in front of it.
        EXPECT_NE(r.output.find("\n  game/stages/x.cpp:2: \"ui/result/home.png\" (file)"), std::string::npos) << folder << "\n" << r.output;
    }
}

} // namespace
