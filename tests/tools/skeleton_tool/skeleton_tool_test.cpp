// pell_ridge_skeleton run on skeletons of our own: bounds of the setup pose (matching the
// header) and of a pose in an animation, the atlas found beside the file, the check finding a
// value that is not finite, a PNG with a placeholder for a missing page, and refusals.
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {
namespace fs = std::filesystem;

// A 20 x 10 picture from (0, 0) to (20, 10) on the root, and a triangle (0, 0), (30, 0),
// (0, -5) on the arm, which "lift" raises by 10 over a second; "blow" scales the root past
// what a float holds.
const char* kRig = R"({"skeleton": {"spine": "3.8.99", "x": 0, "y": -5, "width": 30, "height": 15},
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root"}, {"name": "far", "parent": "root", "x": 1e30}],
  "slots": [{"name": "pic", "bone": "root", "attachment": "a"}, {"name": "tri", "bone": "arm", "attachment": "m"}],
  "skins": [{"name": "default", "attachments": {
    "pic": {"a": {"x": 10, "y": 5, "width": 20, "height": 10}},
    "tri": {"m": {"type": "mesh", "path": "b", "uvs": [0, 0, 1, 0, 0, 1], "triangles": [0, 1, 2],
                  "vertices": [0, 0, 30, 0, 0, -5], "hull": 3}}}}],
  "animations": {"lift": {"bones": {"arm": {"translate": [{"time": 0}, {"time": 1, "y": 10}]}}}}})";

// Ends in a comma because it is spliced in ahead of "lift" as the first member of kRig's
// "animations" object.
const char* kBlow = R"("blow": {"bones": {"root": {"scale": [{"time": 0}, {"time": 1, "x": 1e30, "y": 1}]}}}, )";

// Region sizes equal the attachment sizes in kRig: "a" is the 20 x 10 picture, and "b", which the
// mesh reaches through its "path", is 30 x 5.
const char* kAtlas = "page.png\nsize: 64,64\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
                     "a\n  xy: 0, 0\n  size: 20, 10\nb\n  xy: 0, 16\n  size: 30, 5\n";

struct ToolRun {
    // Stays -1 unless the shell that ran the tool exited normally.
    int code = -1;
    std::string output;
};

// GoogleTest builds a new fixture for each test, so files written by one test are not in the
// folder object of another.
class SkeletonTool : public ::testing::Test {
protected:
    test::TempFolder dir{"skeleton_tool"};

    // The stream is a temporary, so the file is flushed and closed when the statement ends, before
    // a later run() reads it. Writing a name again replaces its content.
    void write(const std::string& name, const std::string& text) {
        fs::create_directories((dir.path() / name).parent_path());
        std::ofstream(dir.path() / name, std::ios::binary) << text;
    }

    // args goes to the shell unquoted, so it splits into words there, and file names in it are
    // relative to the test's folder. stderr is merged into the log, so output holds messages from
    // both streams.
    ToolRun run(const std::string& args) {
        fs::path log = dir.path() / "run.log";
        // The cd comes first, so a relative PR_BIN_DIR would be looked up inside the temp folder.
        // Leak detection is off so that a leak report cannot change the exit code or the output.
        std::string cmd = "cd '" + dir.path().string() + "' && SDL_VIDEODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " +
                          PR_BIN_DIR + "/pell_ridge_skeleton " + args + " > '" + log.string() + "' 2>&1";
        int status = std::system(cmd.c_str());
        std::ifstream in(log);
        std::stringstream s;
        s << in.rdbuf();
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, s.str()};
    }
};

TEST_F(SkeletonTool, PrintsBoundsOfTheSetupPoseAndOfAPoseInAnAnimation) {
    write("rig.json", kRig);
    write("rig.atlas", kAtlas);
    // At time 0.5 "lift" has raised the arm by 5, so the triangle spans y 0 to 5 and the picture's
    // 0 to 10 decides the height: 0 0 30 10. In the setup pose the triangle reaches down to -5,
    // which gives height 15.
    struct Case {
        std::string args;
        std::string line;
    } cases[] = {
        {"rig.json --bounds", "bounds 0 -5 30 15\n"},   // the header's box
        {"rig.json --animation lift --time 0.5 --bounds", "bounds 0 0 30 10\n"},
        {"rig.json --atlas rig.atlas --skin default --bounds", "bounds 0 -5 30 15\n"},
    };
    for (const auto& c : cases) {
        ToolRun r = run(c.args);
        EXPECT_EQ(r.code, 0) << c.args << ": " << r.output;
        // Compares the whole output, so even a stray warning on stderr fails the case.
        EXPECT_EQ(r.output, c.line) << c.args;
    }
}

TEST_F(SkeletonTool, FindsTheOnlyAtlasInTheFolderAndSaysWhenThereIsNone) {
    write("one/rig.json", kRig);
    // The atlas has another stem than rig.json, so it can't be found by matching names.
    write("one/pages.atlas", kAtlas);
    EXPECT_EQ(run("one/rig.json --bounds").output, "bounds 0 -5 30 15\n");
    write("none/rig.json", kRig);
    ToolRun none = run("none/rig.json --bounds");
    EXPECT_EQ(none.code, 1);
    EXPECT_NE(none.output.find("no .atlas beside"), std::string::npos) << none.output;
}

TEST_F(SkeletonTool, CheckPlaysEveryAnimationAndNamesTheFirstValueThatIsNotFinite) {
    write("rig.json", kRig);
    write("rig.atlas", kAtlas);
    ToolRun ok = run("rig.json --check");
    EXPECT_EQ(ok.code, 0) << ok.output;
    std::string blown = kRig;
    const std::string animations = R"("animations": {)";
    // Inserts just after the opening brace. The search text must match kRig's spelling, space
    // included, because a failed find is not checked here.
    blown.insert(blown.find(animations) + animations.size(), kBlow);
    write("rig.json", blown);
    ToolRun bad = run("rig.json --check");
    EXPECT_EQ(bad.code, 1) << bad.output;
    // At time 0 the scale is 1 and "far" sits at a finite 1e30. One sixtieth of a second later the
    // root's x scale is about 1.7e28, and times 1e30 that passes the float limit of about 3.4e38.
    // The root and the arm are still finite then, so "far" is the bone named.
    EXPECT_NE(bad.output.find("animation 'blow', skin 'default', time 0.0166"), std::string::npos) << bad.output;
    EXPECT_NE(bad.output.find("bone 'far'"), std::string::npos) << bad.output;
}

TEST_F(SkeletonTool, DrawsA512PngWithAPlaceholderForAMissingPage) {
    write("rig.json", kRig);
    write("rig.atlas", kAtlas);   // page.png is not there
    ToolRun r = run("rig.json --png out.png");
    ASSERT_EQ(r.code, 0) << r.output;
    std::ifstream png(dir.path() / "out.png", std::ios::binary);
    // 24 bytes reach just past the width and height: 8 of signature, 4 of chunk length, 4 of chunk
    // type, then two 4-byte numbers at 16 and 20.
    unsigned char head[24] = {};
    png.read(reinterpret_cast<char*>(head), 24);
    ASSERT_EQ(png.gcount(), 24);
    EXPECT_EQ(head[1], 'P');
    // PNG stores numbers with the high byte first, so 512 is 0, 0, 2, 0. The bytes are unsigned so
    // that values above 127 do not turn negative when widened.
    auto be32 = [&](int at) { return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3]; };
    EXPECT_EQ(be32(16), 512);
    EXPECT_EQ(be32(20), 512);
}

TEST_F(SkeletonTool, AFileItCannotReadExitsOneWithTheReadersMessage) {
    write("bad.json", "{oops");
    // Gives bad.json an atlas of its own stem, so the JSON error is what gets reported and not a
    // missing atlas.
    write("bad.atlas", kAtlas);
    write("rig.json", kRig);
    write("rig.atlas", kAtlas);
    struct Case {
        std::string args;
        // 1 is for input that can't be read or a name that isn't in the skeleton, 2 for a command
        // line that asks for no action.
        int code;
        std::string part;
    } cases[] = {
        {"bad.json --bounds", 1, "skeleton: the file is not JSON"},
        {"missing.json --atlas rig.atlas --check", 1, "cannot read missing.json"},
        {"rig.json --skin blue --bounds", 1, "skeleton: no skin named 'blue'"},
        {"rig.json --animation fly --time 1 --bounds", 1, "skeleton: no animation named 'fly'"},
        {"rig.json", 2, "give one of --bounds, --check and --png"},
    };
    for (const auto& c : cases) {
        ToolRun r = run(c.args);
        EXPECT_EQ(r.code, c.code) << c.args << ": " << r.output;
        EXPECT_NE(r.output.find(c.part), std::string::npos) << c.args << ": " << r.output;
    }
}

} // namespace
