// The manifest checker: a file named twice, two manifests that disagree about a file, and entries
// that could not be generated safely stop artgen with a message naming the manifest.
#include <gtest/gtest.h>

#include "artgen_run.h"

namespace {

// One small source tree and the verdict expected on it. A case holds only the files its rule
// needs; those accepted without any file under JSON/ also show that the stage and ending data may
// be absent.
struct Case {
    const char* what;
    // Manifests go below art/ and stage or ending data below JSON/. Messages name a manifest by
    // its path from art/, so "art/stages/st1_audio.json" appears as "stages/st1_audio.json".
    std::vector<std::pair<const char*, const char*>> files;   // source-relative path, text
    // 0 when the tree is accepted, 1 when it is refused. A program that could not be started gives
    // 127 and one killed by a signal gives -1, so neither can be taken for a refusal.
    int exitCode;
    // Matched as plain text, so the order of names counts: when a.json and b.json conflict, b.json
    // is named first and a.json, the one it clashes with, second.
    const char* message;   // part of the output
};

// A small skeleton that the generator has to accept, so that a case using it fails only for the
// rule under test. Its files are called after "name", not after the manifest: written to
// skelo_data/x it makes puff.json and puff.png. That is why the same text saved as a.json and
// b.json collides, and why a picture called puff.png in that folder does too.
const char* kPuff = R"({"name": "puff", "bones": [{"name": "root"}],
  "parts": [{"name": "cloud", "bone": "root", "width": 20, "height": 10}],
  "animations": [{"name": "jump", "length": 0.5}]})";

// The manifest that others are compared with. Changing the width from 10 to 12 in a second
// manifest is a disagreement, while the same values with their keys in another order are not,
// because entries are compared by content.
const char* kA = R"({"folder": "images", "pictures": [{"path": "ui/a.jpg", "w": 10, "h": 10, "color": "#112233"}]})";

// Several rules come with a close neighbour that passes, which shows where the limit lies. Stage
// st1 with "dl" true may not have a plain skelo_data/st1 folder, but may with "appResources", or
// when "dl" is false. Files are compared by their full output path: "stages/x/p.jpg" in "images"
// is the same file as "p.jpg" in "images/stages/x". A frame count of 2 in "walk" stands for
// walk/1.png and walk/2.png, so it can clash with a plain entry for walk/2.png. A hole of radius 6
// is 12 across, too wide for a picture of 10.
const Case kCases[] = {
    {"one manifest names a file twice",
     {{"art/one.json", R"({"folder": "images", "pictures": [{"path": "ui/a.jpg", "w": 10, "h": 10},
                                                            {"path": "ui/a.jpg", "w": 10, "h": 10}]})"}},
     1, "one.json names \"images/ui/a.jpg\" twice"},
    {"two manifests disagree about a picture",
     {{"art/a.json", kA}, {"art/b.json", R"({"folder": "images", "pictures": [{"path": "ui/a.jpg", "w": 12, "h": 10, "color": "#112233"}]})"}},
     1, "b.json and a.json disagree about \"images/ui/a.jpg\""},
    {"two manifests agree about a picture (key order aside)",
     {{"art/a.json", kA}, {"art/b.json", R"({"folder": "images", "pictures": [{"color": "#112233", "h": 10, "w": 10, "path": "ui/a.jpg"}]})"}},
     0, ""},
    {"the same file reached through two folders",
     {{"art/a.json", R"({"folder": "images", "pictures": [{"path": "stages/x/p.jpg", "w": 4, "h": 4}]})"},
      {"art/b.json", R"({"folder": "images/stages/x", "pictures": [{"path": "p.jpg", "w": 5, "h": 4}]})"}},
     1, "disagree about \"images/stages/x/p.jpg\""},
    {"a sound and a picture disagree about a stage folder",
     {{"art/a.json", R"({"folder": "images/stages/x", "archive": true})"}, {"art/b.json", R"({"folder": "images/stages/x"})"}},
     1, "disagree whether \"images/stages/x\" is a stage archive folder"},
    {"a path that climbs out of its folder",
     {{"art/a.json", R"({"folder": "images", "pictures": [{"path": "../../etc/x.png", "w": 4, "h": 4}]})"}},
     1, "is not a plain relative path"},
    {"an absolute folder",
     {{"art/a.json", R"({"folder": "/tmp", "pictures": []})"}}, 1, "is not a plain relative path"},
    {"a JPEG with a centre",
     {{"art/a.json", R"({"folder": "images", "positions": true, "pictures": [{"path": "a.jpg", "x": 1, "y": 2, "w": 4, "h": 4}]})"}},
     1, "JPEG pictures are placed by hand"},
    {"a centre in a folder without positions file",
     {{"art/a.json", R"({"folder": "images", "pictures": [{"path": "a.png", "x": 1, "y": 2, "w": 4, "h": 4}]})"}},
     1, "writes no positions file"},
    {"a misspelt key",
     {{"art/a.json", R"({"folder": "images", "pictures": [{"path": "a.png", "width": 4, "h": 4}]})"}}, 1, "unknown key \"width\""},
    {"a size of zero", {{"art/a.json", R"({"folder": "images", "pictures": [{"path": "a.png", "w": 0, "h": 4}]})"}}, 1, "\"w\" must be"},
    {"a bad colour",
     {{"art/a.json", R"({"folder": "images", "pictures": [{"path": "a.png", "w": 4, "h": 4, "color": "red"}]})"}}, 1, "colour \"red\""},
    {"an archive outside a stage folder", {{"art/a.json", R"({"folder": "images", "archive": true})"}}, 1, "an archive folder must be"},
    {"a skeleton manifest that is not there",
     {{"art/a.json", R"({"folder": "skelo_data/common", "skeletons": [{"manifest": "skeletons/nothing.json"}]})"}},
     1, "no skeleton manifest \"skeletons/nothing.json\""},
    {"two skeletons of one name in one folder",
     {{"art/skeletons/a.json", kPuff}, {"art/skeletons/b.json", kPuff},
      {"art/a.json", R"({"folder": "skelo_data/x", "skeletons": [{"manifest": "skeletons/a.json"}, {"manifest": "skeletons/b.json"}]})"}},
     1, "skeleton skeletons/b.json and skeleton skeletons/a.json both write \"skelo_data/x/puff.json\""},
    {"a skeleton page and a picture of one name",
     {{"art/skeletons/a.json", kPuff},
      {"art/a.json", R"({"folder": "skelo_data/x", "skeletons": [{"manifest": "skeletons/a.json"}], "pictures": [{"path": "puff.png", "w": 4, "h": 4}]})"}},
     1, "skeleton skeletons/a.json and a picture both write \"skelo_data/x/puff.png\""},
    {"a skeleton manifest the skeleton generator refuses",
     {{"art/skeletons/a.json", R"({"name": "bad", "bones": []})"},
      {"art/a.json", R"({"folder": "skelo_data/x", "skeletons": [{"manifest": "skeletons/a.json"}]})"}},
     1, "skeletons/a.json: skeleton manifest"},
    {"a downloaded stage's folder shipped in the resources",
     {{"JSON/stages.json", R"([{"stageId": "st1", "dl": true}])"},
      {"art/a.json", R"({"folder": "skelo_data/st1", "pictures": [{"path": "p.png", "w": 4, "h": 4}]})"}},
     1, "its manifests need \"archive\": true"},
    {"a downloaded stage's folder shipped in the resources on purpose",
     {{"JSON/stages.json", R"([{"stageId": "st1", "dl": true}])"},
      {"art/a.json", R"({"folder": "skelo_data/st1", "appResources": true, "pictures": [{"path": "p.png", "w": 4, "h": 4}]})"}},
     0, ""},
    {"a folder both shipped and archived",
     {{"art/a.json", R"({"folder": "skelo_data/st1", "archive": true, "appResources": true})"}},
     1, "\"appResources\" is for a stage folder outside its archive"},
    {"a folder shipped in the resources that is no stage's",
     {{"art/a.json", R"({"folder": "images", "appResources": true})"}},
     1, "\"appResources\" is for a stage folder outside its archive"},
    {"a hole wider than the picture",
     {{"art/a.json", R"({"folder": "images", "pictures": [{"path": "p.png", "w": 10, "h": 30, "hole": 6}]})"}},
     1, "\"hole\" is a radius in pixels"},
    {"a served folder that is also an archive",
     {{"art/a.json", R"({"folder": "images/stages/st1", "archive": true, "served": true})"}},
     1, "a \"served\" folder lies in the server's root"},
    {"two manifests disagree whether a folder is served",
     {{"art/a.json", R"({"folder": "zarto/x", "served": true})"}, {"art/b.json", R"({"folder": "zarto/x"})"}},
     1, "disagree whether \"zarto/x\" lies in the server's root"},
    {"two manifests disagree whether a stage folder ships",
     {{"art/a.json", R"({"folder": "skelo_data/st1", "appResources": true})"}, {"art/b.json", R"({"folder": "skelo_data/st1"})"}},
     1, "disagree whether \"skelo_data/st1\" ships in the app's resources"},
    {"a bundled stage's folder in the resources",
     {{"JSON/stages.json", R"([{"stageId": "st1", "dl": false}])"},
      {"art/a.json", R"({"folder": "skelo_data/st1", "pictures": [{"path": "p.png", "w": 4, "h": 4}]})"}},
     0, ""},
    {"a folder of frames that also names a path",
     {{"art/a.json", R"({"folder": "images", "pictures": [{"folder": "walk", "frames": 2, "path": "walk/1.png", "w": 4, "h": 4}]})"}},
     1, "takes \"folder\" and \"frames\", not \"path\""},
    {"a frame named with its extension",
     {{"art/a.json", R"({"folder": "images", "pictures": [{"folder": "walk", "frames": ["1.png"], "w": 4, "h": 4}]})"}},
     1, "frame \"1.png\" is named without its extension"},
    {"no frames at all",
     {{"art/a.json", R"({"folder": "images", "pictures": [{"folder": "walk", "frames": 0, "w": 4, "h": 4}]})"}},
     1, "\"frames\" as a count must be between 1 and"},
    {"a frame folder that climbs out of its folder",
     {{"art/a.json", R"({"folder": "images", "pictures": [{"folder": "../walk", "frames": 2, "w": 4, "h": 4}]})"}},
     1, "folder \"../walk\" is not a plain relative path"},
    {"a frame's entry checked like a plain one",
     {{"art/a.json", R"({"folder": "images", "pictures": [{"folder": "walk", "frames": 2, "w": 4, "h": 4, "colour": "#fff"}]})"}},
     1, "pictures[0] \"walk/1.png\": unknown key \"colour\""},
    {"a frame and a plain entry that disagree",
     {{"art/a.json", R"({"folder": "images", "pictures": [{"folder": "walk", "frames": 2, "w": 4, "h": 4}]})"},
      {"art/b.json", R"({"folder": "images", "pictures": [{"path": "walk/2.png", "w": 5, "h": 4}]})"}},
     1, "b.json and a.json disagree about \"images/walk/2.png\""},
    {"a frame and a plain entry that agree",
     {{"art/a.json", R"({"folder": "images", "pictures": [{"folder": "walk", "frames": 2, "w": 4, "h": 4}]})"},
      {"art/b.json", R"({"folder": "images", "pictures": [{"h": 4, "path": "walk/2.png", "w": 4}]})"}},
     0, ""},
    {"a sound described outside the sound registry",
     {{"art/audio.json", R"({"folder": "audio", "sounds": [{"path": "se/a.mp3", "ms": 100}]})"},
      {"art/stages/st1_audio.json", R"({"folder": "audio", "sounds": [{"path": "se/a.mp3", "ms": 100}]})"}},
     1, "stages/st1_audio.json: sounds are described once, in audio.json"},
    {"a sound named twice in the registry",
     {{"art/audio.json", R"({"folder": "audio", "sounds": [{"path": "se/a.mp3", "ms": 100}, {"path": "se/a.mp3", "ms": 200}]})"}},
     1, "audio.json names \"audio/se/a.mp3\" twice"},
    {"a manifest that is not JSON", {{"art/a.json", "{"}}, 1, "a.json: not valid JSON"},
    {"an ending whose thumbnail would leave its folder",
     {{"JSON/endings.json", R"([{"stageId": "st1", "endUniqId": "../x"}])"}}, 1, "is not a plain name"},
    {"two endings with one thumbnail",
     {{"JSON/endings.json", R"([{"stageId": "s", "endUniqId": "1-1"}, {"stageId": "s", "endUniqId": "1-1"}])"}},
     1, "names \"images/ui/collection/thumbnail/1-1.png\" twice"},
};

// Runs the whole table in check mode. The checks in the loop don't stop the test, so one run
// reports all cases that fail, each with its description and what artgen printed.
TEST(ManifestCheck, RefusesWhatCannotBeGeneratedSoundly) {
    for (const Case& c : kCases) {
        // A fresh tree for each case, removed at the end of its turn; a manifest left over from an
        // earlier case could otherwise cause a conflict of its own.
        artgen_test::TempTree t;
        // The files must all be in place before the run, since several rules only show when two
        // manifests, or a manifest and the stage data, are read together.
        for (auto [path, text] : c.files) t.write(path, text);
        // Only "--check" is added. The tree's output folders are still passed along, which is what
        // lets the last check of the loop see whether anything was written to them.
        auto r = t.run({"--check"});
        EXPECT_EQ(r.exitCode, c.exitCode) << c.what << "\n" << r.output;
        // The exit code alone would not tell one refusal from another, so the text has to show
        // that the intended rule was the one that stopped the run.
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.what << "\n" << r.output;
        // Checking writes nothing.
        EXPECT_FALSE(std::filesystem::exists(t.resources())) << c.what;
    }
}

// The same conflict must also stop an ordinary run, so generating without a separate check first
// doesn't let one manifest silently overwrite the other's picture.
TEST(ManifestCheck, GenerationChecksToo) {
    artgen_test::TempTree t;
    t.write("art/a.json", kA);
    // Names the same picture as kA but with a height of 99 instead of 10, and without its colour.
    t.write("art/b.json", R"({"folder": "images", "pictures": [{"path": "ui/a.jpg", "w": 10, "h": 99}]})");
    // Called without arguments, so this is a full generation and not a check.
    auto r = t.run();
    EXPECT_EQ(r.exitCode, 1);
    // One word is enough here, because the exact wording of the message is covered by the table
    // above.
    EXPECT_NE(r.output.find("disagree"), std::string::npos) << r.output;
}

} // namespace
