// A folder of frames written as one entry generates exactly what the same pictures written one
// by one do: the same files, byte for byte, and the same positions file.
#include <gtest/gtest.h>

#include <map>

#include "artgen_run.h"

namespace {
namespace fs = std::filesystem;
using artgen_test::readFile;
using artgen_test::TempTree;

// Covers both ways to give frames: a list of names, and a count, where 3 stands for 1, 2 and 3.
// The extension is .png unless "format" says otherwise, as it does for the bg pictures.
const char* kShorthand = R"({"folder": "images/stages/st1", "positions": true, "pictures": [
  {"folder": "kanojo", "frames": ["normal", "niramu"], "x": 200, "y": 720, "w": 40, "h": 60, "color": "#ffafcc"},
  {"folder": "walk", "frames": 3, "x": 30.5, "y": 40, "w": 12, "h": 14},
  {"folder": "bg", "frames": ["day", "night"], "format": "jpg", "w": 16, "h": 16, "label": false}]})";

const char* kPlain = R"({"folder": "images/stages/st1", "positions": true, "pictures": [
  {"path": "kanojo/normal.png", "x": 200, "y": 720, "w": 40, "h": 60, "color": "#ffafcc"},
  {"path": "kanojo/niramu.png", "x": 200, "y": 720, "w": 40, "h": 60, "color": "#ffafcc"},
  {"path": "walk/1.png", "x": 30.5, "y": 40, "w": 12, "h": 14},
  {"path": "walk/2.png", "x": 30.5, "y": 40, "w": 12, "h": 14},
  {"path": "walk/3.png", "x": 30.5, "y": 40, "w": 12, "h": 14},
  {"path": "bg/day.jpg", "w": 16, "h": 16, "label": false, "format": "jpg"},
  {"path": "bg/night.jpg", "w": 16, "h": 16, "label": false, "format": "jpg"}]})";

// Generates one manifest in a tree of its own and returns the contents by path below the resources
// folder. The bytes are read into memory because the tree is removed on return.
std::map<std::string, std::string> generatedFiles(const char* manifest) {
    TempTree t;
    t.write("art/stages/st1.json", manifest);
    auto r = t.run();
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(t.resources() / "images"))
        if (e.is_regular_file()) files[fs::relative(e.path(), t.resources()).generic_string()] = readFile(e.path());
    return files;
}

TEST(FrameFolder, GeneratesWhatThePlainEntriesGenerate) {
    auto shorthand = generatedFiles(kShorthand);
    auto plain = generatedFiles(kPlain);
    std::vector<std::string> names;
    for (const auto& [name, bytes] : shorthand) names.push_back(name);
    // The map sorts by path, so niramu comes before normal although the manifest lists them the
    // other way round. Spelling the names out also rules out two runs that agree because both lack
    // a file.
    EXPECT_EQ(names, (std::vector<std::string>{"images/stages/st1/bg/day.jpg", "images/stages/st1/bg/night.jpg",
                                              "images/stages/st1/kanojo/niramu.png", "images/stages/st1/kanojo/normal.png",
                                              "images/stages/st1/positions.json", "images/stages/st1/walk/1.png",
                                              "images/stages/st1/walk/2.png", "images/stages/st1/walk/3.png"}));
    // A file missing from the shorthand run is looked up as empty bytes, so it shows as a
    // difference here.
    for (const auto& [name, bytes] : plain) EXPECT_EQ(shorthand[name], bytes) << name;
    // The loop walks only the plain files; a surplus file from the shorthand shows in the count.
    EXPECT_EQ(shorthand.size(), plain.size());
}

} // namespace
