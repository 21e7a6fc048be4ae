// The name check in stage code: folders, picture names of image groups, skeleton animations and
// events must be art of the stage's own folders or the shared ones, never another stage's.
#include <gtest/gtest.h>

#include "artgen_run.h"

namespace {

const char* kStages = R"([{"stageId": "st1", "dl": true}, {"stageId": "st2", "dl": true}])";
// A frame count instead of a list gives numbered pictures, which is why kSt1Code can name 1 and 2
// for this group.
const char* kShared = R"({"folder": "images", "positions": true, "pictures": [
  {"folder": "common/star", "frames": 2, "x": 1, "y": 1, "w": 4, "h": 4}]})";
// The picture butukaru.png lies one folder below 2/kanojo, and kSt1Code still reaches it through
// the group by its bare name. A group's names therefore include those of its subfolders.
const char* kSt1 = R"({"folder": "images/stages/st1", "positions": true, "archive": true, "pictures": [
  {"path": "2/bg.png", "x": 1, "y": 1, "w": 4, "h": 4},
  {"folder": "2/kanojo", "frames": ["normal", "odoroku"], "x": 1, "y": 1, "w": 4, "h": 4},
  {"path": "2/kanojo/gomi/butukaru.png", "x": 1, "y": 1, "w": 4, "h": 4}]})";
// None of these names may also occur in st1 or in the shared art, or the cases about another
// stage's art would pass where they expect a report.
const char* kSt2 = R"({"folder": "images/stages/st2", "positions": true, "archive": true, "pictures": [
  {"path": "3/sky.png", "x": 1, "y": 1, "w": 4, "h": 4},
  {"folder": "3/kareshi", "frames": ["smile"], "x": 1, "y": 1, "w": 4, "h": 4}]})";
// A printf template: the three %s stand for the skeleton's name, its animation and its event, in
// that order. Any other percent sign added here would have to be doubled.
const char* kSkelo = R"({"name": "%s", "bones": [{"name": "root"}],
  "parts": [{"name": "body", "bone": "root", "width": 8, "height": 8}],
  "animations": [{"name": "%s", "length": 0.5, "events": [{"name": "%s", "time": 0.25}]}]})";

// The buffer leaves ample room for the template and the short names used here. snprintf would cut
// off a longer text without an error, and the manifest would no longer be valid JSON.
std::string skeleton(const char* name, const char* animation, const char* event) {
    char text[512];
    std::snprintf(text, sizeof text, kSkelo, name, animation, event);
    return text;
}

// Every form the check reads, each naming art st1 may use.
const char* kSt1Code = R"(#include "game/stages/st1/layer.h"
// groups.show("彼女", "commented_out");
const std::vector<ImageSetEntry> list = {
    ImageSet{.images = {"2/bg.png"}, .name = "背景"},
    ImageSet{.images = {"2/kanojo"}, .name = "彼女"},
    ImageSet{{"common/star"}, "星", true},
    ImageSet{.images = {}, .name = "レイヤー"},
};
void Layer::build() {
    groups.show("彼女", "normal");
    group("彼女").show("odoroku");
    group("彼女").show();
    auto smoke = groups.picture("彼女", "butukaru");
    auto p = groups.picture("彼女", "odoroku");
    m.cycle(group("星"), "", 300, 0, Names{"1", "2"});
    m.cycle(group("彼女"), "", 300, 0, std::string("odo"));
    dog.surprise("normal", {});
    const kit::TapRow taps[] = {{.picture = kit::PictureSpot{"彼女", "normal"}, .act = 1}};
    SkeloOptions o;
    o.dataDir = "skelo_data/st1";
    o.atlasFile = "dog.atlas";
    o.animation = "run";
    auto puff = SkeloHelper::load({.dataDir = "skelo_data/common/", .atlasFile = "puff.atlas", .animation = "jump"});
    dog->addEventListener("bark", [](auto&, auto*) {});
    dog->addEventListener("onComplete", [](auto&, auto*) {});
    kit::onSkeletonEvent(puff, visit, "pop", [] {});
    dog->changeAnimation("run", false);
    dog->state().setAnimation(0, "jump", false);
    auto folder = "skelo_data/" + id;
    groups.show("彼女", name);
}
)";

struct Case {
    // Printed with each failure, since all cases run inside one test.
    const char* what;
    const char* file;    // under game/
    const char* code;    // one line added at the end of the file
    const char* unknown; // the reported name and kind, or nullptr when the line passes
};

// Each failing line holds exactly one unknown name, because the test expects a count of 1.
// Patterns match on part of a name: odo in kSt1Code is found in odoroku, while odoki is in no name
// of st1. Reports from code outside a stage, such as views/popup.cpp, carry no stage after the
// kind.
const Case kCases[] = {
    {"a misspelt folder", "stages/st1/layer.cpp", R"(ImageSet x{.images = {"2/kanjo"}};)", R"("2/kanjo" (folder, stage st1))"},
    {"a misspelt folder in a positional set", "stages/st1/layer.cpp", R"(ImageSet x{{"common/starr"}, "星"};)", R"("common/starr" (folder, stage st1))"},
    {"a folder without its set's subfolder", "stages/st1/layer.cpp", R"(ImageSet{{"kanojo"}, "彼女"};)", R"("kanojo" (folder, stage st1))"},
    {"a misspelt skeleton folder", "stages/st1/layer.cpp", R"(o.dataDir = "skelo_data/st01";)", R"("skelo_data/st01" (folder, stage st1))"},
    {"a misspelt group picture", "stages/st1/layer.cpp", R"(groups.show("彼女", "odoroki");)", R"("odoroki" (picture name, stage st1))"},
    {"a misspelt picture of a frame list", "stages/st1/layer.cpp", R"(m.cycle(g, "", 1, 0, Names{"normal", "odoroki"});)", R"("odoroki" (picture name, stage st1))"},
    {"a subscript, which the visit's tables share", "stages/st1/layer.cpp", R"(scene.views()["scrollView"] = view;)", nullptr},
    {"a misspelt picture of a tap row", "stages/st1/layer.cpp", R"(kit::PictureSpot spot{"彼女", "odoroki"};)", R"("odoroki" (picture name, stage st1))"},
    {"a misspelt picture fetched by key", "stages/st1/layer.cpp", R"(auto p = groups.picture("彼女", "odoroki");)", R"("odoroki" (picture name, stage st1))"},
    {"a misspelt picture of a surprise", "stages/st1/layer.cpp", R"(dog.surprise("odoroki");)", R"("odoroki" (picture name, stage st1))"},
    {"a commented-out name", "stages/st1/layer.cpp", R"(// groups.show("彼女", "odoroki");)", nullptr},
    {"a name in a block comment", "stages/st1/layer.cpp", R"(/* groups.show("彼女", "odoroki"); */)", nullptr},
    {"a name inside another text", "stages/st1/layer.cpp", R"(log(R"x(g.show("odoroki"))x");)", nullptr},
    {"a quote as a character before a name", "stages/st1/layer.cpp", R"(char q = '"'; int n = 1'000; g.show("odoroki");)", R"("odoroki" (picture name, stage st1))"},
    {"a pattern no picture name contains", "stages/st1/layer.cpp", R"(m.cycle(g, "k", 300, 0, std::string("odoki"));)", R"("odoki" (picture pattern, stage st1))"},
    {"a pattern with anchors, left to run time", "stages/st1/layer.cpp", R"(g.play(300, 0, std::string("^odo.*$"));)", nullptr},
    {"a misspelt skeleton event", "stages/st1/layer.cpp", R"(dog->addEventListener("bak", fn);)", R"("bak" (skeleton event, stage st1))"},
    {"a misspelt event of a guarded listener", "stages/st1/layer.cpp", R"(kit::onSkeletonEvent(dog, visit, "popp", fn);)", R"("popp" (skeleton event, stage st1))"},
    {"a misspelt skeleton animation", "stages/st1/layer.cpp", R"(dog->changeAnimation("rnu", false);)", R"("rnu" (skeleton animation, stage st1))"},
    {"a misspelt animation set on a track", "stages/st1/layer.cpp", R"(dog->state().setAnimation(0, "jmup", false);)", R"("jmup" (skeleton animation, stage st1))"},
    {"another stage's file by the same tail", "stages/st1/layer.cpp", R"(load("3/sky.png");)", R"("3/sky.png" (file, stage st1))"},
    {"another stage's folder", "stages/st1/layer.cpp", R"(ImageSet x{.images = {"3/kareshi"}};)", R"("3/kareshi" (folder, stage st1))"},
    {"another stage's skeleton folder", "stages/st1/layer.cpp", R"(o.dataDir = "skelo_data/st2";)", R"("skelo_data/st2" (folder, stage st1))"},
    {"another stage's picture", "stages/st1/layer.cpp", R"(g.show("smile");)", R"("smile" (picture name, stage st1))"},
    {"another stage's animation", "stages/st1/layer.cpp", R"(o.animation = "sleep";)", R"("sleep" (skeleton animation, stage st1))"},
    {"another stage's event", "stages/st1/layer.cpp", R"(cat->addEventListener("meow", fn);)", R"("meow" (skeleton event, stage st1))"},
    {"the other stage's own names", "stages/st2/layer.cpp", R"(g.show("smile"); o.animation = "sleep"; load("3/sky.png");)", nullptr},
    {"screens may name any stage's files and folders", "views/popup.cpp", R"(load("3/sky.png"); ImageSet x{{"3/kareshi"}};)", nullptr},
    {"screens' folders are checked too", "views/popup.cpp", R"(ImageSet x{{"3/karesi"}};)", R"("3/karesi" (folder))"},
    {"the stage kit's code is no stage's", "stages/kit/groups.cpp", R"(g.show("any"); listen("x");)", nullptr},
};

// Ownership follows from the manifest that lists a skeleton: dog with run and bark belongs to st1,
// cat with sleep and meow to st2, and puff with jump and pop to the common folder that both may
// use.
void writeFixture(const artgen_test::TempTree& t) {
    t.write("JSON/stages.json", kStages);
    t.write("art/images.json", kShared);
    t.write("art/stages/st1_images.json", kSt1);
    t.write("art/stages/st2_images.json", kSt2);
    t.write("art/skeletons/dog.json", skeleton("dog", "run", "bark"));
    t.write("art/skeletons/cat.json", skeleton("cat", "sleep", "meow"));
    t.write("art/skeletons/puff.json", skeleton("puff", "jump", "pop"));
    t.write("art/stages/st1_skelo.json", R"({"folder": "skelo_data/st1", "archive": true, "skeletons": [{"manifest": "skeletons/dog.json"}]})");
    t.write("art/stages/st2_skelo.json", R"({"folder": "skelo_data/st2", "archive": true, "skeletons": [{"manifest": "skeletons/cat.json"}]})");
    t.write("art/skeletons_common.json", R"({"folder": "skelo_data/common", "skeletons": [{"manifest": "skeletons/puff.json"}]})");
    // This file is present in every case, also in those that add a line elsewhere, so it has to
    // pass by itself; a bad name in it would raise the count in all of them.
    t.write("game/stages/st1/layer.cpp", kSt1Code);
}

// Runs the tool in its checking mode over the tree's game folder. The reported paths begin with
// game/, so they count from the source root and not from the folder passed here.
artgen_test::RunResult check(const artgen_test::TempTree& t) {
    return t.run({"--check", "--code", (t.source() / "game").string()});
}

// Guards against false reports: each form in kSt1Code is read and accepted. The failing cases
// build on this, since they add one line to the same code.
TEST(StageNameCheck, PassesOnEveryFormNamingTheStagesArt) {
    artgen_test::TempTree t;
    writeFixture(t);
    auto r = check(t);
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST(StageNameCheck, ReportsNamesTheStageCannotMean) {
    for (const Case& c : kCases) {
        // A fresh tree for each case keeps the line added by an earlier case from being reported
        // again.
        artgen_test::TempTree t;
        writeFixture(t);
        const std::string file = std::string("game/") + c.file;
        // Lines for st1 are appended to the code that is already there, so the check has to get
        // through all of it first. The other files consist of the case's line alone.
        const std::string before = c.file == std::string("stages/st1/layer.cpp") ? kSt1Code : "";
        t.write(file, before + c.code + "\n");
        // The existing text ends with a line break, so the added line comes right after the last
        // counted one: 32 after the 31 lines of kSt1Code, and 1 in a new file.
        const int line = 1 + static_cast<int>(std::count(before.begin(), before.end(), '\n'));
        auto r = check(t);
        if (!c.unknown) {
            EXPECT_EQ(r.exitCode, 0) << c.what << "\n" << r.output;
            continue;
        }
        EXPECT_EQ(r.exitCode, 1) << c.what << "\n" << r.output;
        // The expected count of one ties the failure to the added line and shows that the rest of
        // the tree raised nothing.
        EXPECT_NE(r.output.find("1 name(s) in the code that no manifest generates"), std::string::npos) << c.what << "\n" << r.output;
        // Path, line, name, kind and stage are matched as one string, so a right name reported at
        // a wrong place fails too.
        EXPECT_NE(r.output.find(file + ":" + std::to_string(line) + ": " + c.unknown), std::string::npos) << c.what << "\n" << r.output;
    }
}

} // namespace
