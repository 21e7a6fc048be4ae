/*
 * Covers how stage, ending and tutorial progress lives on disk through restarts, resource updates,
 * damaged files and failed writes. Most cases edit the resource or stored JSON of a ModelWorld,
 * call restart() and then look at the models, the files under Documents and the captured log. The
 * merge of new resource records into stored ones is also tested by itself. The program defines its
 * own rename, so that one case can let the process die just before a finished write would replace
 * the old file.
 */
#include "engine/core/error_route.h"
#include "game/models/ending.h"
#include "game/models/record_merge.h"
#include "model_world.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>

using namespace models_test;

namespace {

// Stands in for the C library's rename in this test program: in crash mode the process dies
// right before the rename of an atomic write, as a power cut between write and rename would.
std::atomic<bool> crashOnRename{false};

} // namespace

// C linkage lets this definition take the place of the library's rename in this program. The real
// work goes to renameat, since a call of rename here would come back to itself; AT_FDCWD gives
// relative paths their usual meaning. _exit runs no exit handlers and flushes no streams, so
// nothing is tidied up that a power cut would leave.
extern "C" int rename(const char* from, const char* to) {
    if (crashOnRename.load()) ::_exit(77);
    return ::renameat(AT_FDCWD, from, AT_FDCWD, to);
}

TEST(ProgressFiles, NewRecordsOfAResourceCopyReachTheStoredCatalogue) {
    ModelWorld w;
    w.restart();
    // Three kinds of progress go in before the update: a cleared stage, an unlocked ending and an
    // unlocked hint. Each is looked for again after the merge.
    w.stages().findById("gomibako1")->clear();
    w.stages().findById("mario")->unlockEnding(3);
    w.endings().findById("takeuma1")->unlockHint();

    // An update adds a stage between the first two and an ending to mario.
    w.addResourceStage("newstage", 1);
    eng::Json endings = w.resource("endings.json");
    endings.push_back({{"stageId", "mario"}, {"endId", 7}, {"name", "新しい結末"}, {"endUniqId", "2-7"},
                       {"unlocked", false}, {"rarity", 1}});
    endings.push_back({{"stageId", "newstage"}, {"endId", 1}, {"name", "クリア"}, {"endUniqId", "99-1"},
                       {"unlocked", false}, {"rarity", 1}});
    w.setResource("endings.json", endings);

    w.restart();
    auto& list = w.stages().getList();
    // The 15 stages of the catalogue and the new one.
    ASSERT_EQ(list.size(), 16u);
    EXPECT_EQ(list[1]->stageId, "newstage");
    // order counts from 1 while the list index counts from 0.
    EXPECT_EQ(list[1]->order, 2);
    EXPECT_TRUE(list[1]->isUnlocked());  // it fell into the first group
    EXPECT_TRUE(list[0]->isCleared());
    EXPECT_TRUE(w.stages().findById("mario")->isUnlockedEnding(3));
    EXPECT_EQ(w.stages().findById("mario")->endings.size(), 7u);
    EXPECT_TRUE(w.endings().findById("takeuma1")->endingData["hint1Unlocked"].get<bool>());
    ASSERT_TRUE(w.endings().findById("newstage1"));
    EXPECT_EQ(list[1]->endings.size(), 1u);
    // The merged list is already on disk after the load, before anything is unlocked in this run.
    EXPECT_EQ(w.stored("stages.json")[1]["stageId"], "newstage");
    EXPECT_TRUE(w.logged("1 new stages added"));
    EXPECT_TRUE(w.logged("2 new endings added"));
}

TEST(ProgressFiles, MergeKeepsStoredRecordsAndPlacesNewOnesByTheirNeighbours) {
    auto rec = [](const char* id, bool flag) { return eng::Json{{"stageId", id}, {"unlocked", flag}}; };
    // The merge changes stored in place; order is the sequence of ids expected afterwards and
    // added the expected return value.
    struct Case {
        const char* what;
        eng::Json stored, resource;
        std::vector<std::string> order;
        std::size_t added;
    } cases[] = {
        {"appended", {rec("a", true), rec("b", true)}, {rec("a", false), rec("b", false), rec("c", false)},
         {"a", "b", "c"}, 1},
        {"in front", {rec("b", true)}, {rec("n", false), rec("b", false)}, {"n", "b"}, 1},
        {"two in the middle", {rec("a", true), rec("b", true)},
         {rec("a", false), rec("x", false), rec("y", false), rec("b", false)}, {"a", "x", "y", "b"}, 2},
        {"stored-only kept", {rec("old", true), rec("a", true)}, {rec("a", false)}, {"old", "a"}, 0},
        {"no key skipped", {rec("a", true)}, {eng::Json{{"name", "?"}}, rec("a", false)}, {"a"}, 0},
    };
    for (auto& c : cases) {
        // With a, b stored and a, x, y, b in the resource, x and y go between their neighbours in
        // resource order and the call returns 2.
        std::size_t added = game::mergeNewRecords(c.stored, c.resource, game::stageKey);
        std::vector<std::string> order;
        for (const auto& r : c.stored) order.push_back(r["stageId"]);
        EXPECT_EQ(order, c.order) << c.what;
        EXPECT_EQ(added, c.added) << c.what;
        for (const auto& r : c.stored) {
            // The resource copies of a and b say false, so true here shows that the stored record
            // was kept and not overwritten; old has no resource copy at all.
            if (r["stageId"] == "a" || r["stageId"] == "b" || r["stageId"] == "old") {
                EXPECT_TRUE(r["unlocked"].get<bool>()) << c.what;
            }
        }
    }
}

TEST(ProgressFiles, EndingsAreMatchedByStageAndNumberApart) {
    eng::Json stored = {{{"stageId", "a1"}, {"endId", 12}, {"unlocked", true}}};
    eng::Json resource = {{{"stageId", "a1"}, {"endId", 12}, {"unlocked", false}},
                          {{"stageId", "a11"}, {"endId", 2}, {"unlocked", false}}};
    // Stage a1 with ending 12 and stage a11 with ending 2 both join to "a112". A merge by the
    // joined id would take the second for a known record and drop it, so the key has to hold the
    // two parts apart.
    EXPECT_EQ(game::mergeNewRecords(stored, resource, game::endingKey), 1u);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_TRUE(stored[0]["unlocked"].get<bool>());
    EXPECT_EQ(game::endingIdOf(stored[1]), "a112");
}

TEST(ProgressFiles, DamagedStoredFilesAreSetAsideAndTheGameStarts) {
    ModelWorld w;
    w.restart();
    w.stages().findById("gomibako1")->unlockEnding(2);
    w.tutorial().clear("chara");
    // Half of this text ends before the list is closed, so it cannot be decoded.
    std::string whole = readFile(w.documents("endings.json"));

    struct Case {
        const char* file;
        std::string text;
    } cases[] = {
        {"endings.json", whole.substr(0, whole.size() / 2)},  // truncated
        {"endings.json", ""},
        {"stages.json", "{\"stageId\": \"gomibako1\"}"},  // decodes, but not a list
        {"tutorial.json", "[true]"},
    };
    for (const auto& c : cases) {
        w.logLines.clear();
        std::string aside = std::string(c.file) + ".damaged";
        // Each round needs the plain .damaged name free, because a copy already there would send
        // the next one to .damaged-2.
        fs::remove(w.documents(aside));
        w.store(c.file, c.text);
        ASSERT_NO_THROW(w.restart()) << c.file;
        EXPECT_EQ(readFile(w.documents(aside)), c.text) << c.file;
        EXPECT_TRUE(w.logged(std::string(c.file) + " cannot be used")) << c.file;
        EXPECT_EQ(w.stages().getList().size(), 15u);
    }
    // Rebuilt from the resources: the ending is locked again, the first group still unlocked.
    EXPECT_FALSE(w.stages().findById("gomibako1")->isUnlockedEnding(2));
    EXPECT_TRUE(w.stages().getList()[3]->isUnlocked());

    // A second damaged copy does not replace the first one set aside.
    w.store("endings.json", "[{");
    w.restart();
    // The copy from the last endings.json round of the loop is still in place, and the new text
    // went to the next free name.
    EXPECT_EQ(readFile(w.documents("endings.json.damaged")), "");
    EXPECT_EQ(readFile(w.documents("endings.json.damaged-2")), "[{");
}

TEST(ProgressFiles, UnusableRecordsAreSkippedButKept) {
    ModelWorld w;
    eng::Json stages = w.resource("stages.json");
    // Each of these lacks something a stage needs: the first has no record in image_versions.json,
    // the second has an id that is no plain folder name, and the third has no id.
    stages.push_back({{"stageId", "retired"}, {"unlocked", true}, {"cleared", true}, {"dl", true}});
    stages.push_back({{"stageId", "../up"}, {"dl", true}});
    stages.push_back({{"name", "no id"}});
    w.setResource("stages.json", stages);
    w.restart();
    EXPECT_EQ(w.stages().getList().size(), 15u);
    EXPECT_EQ(w.stages().findById("retired"), nullptr);
    EXPECT_TRUE(w.logged("image_versions.json にステージのデータがありません: retired"));
    EXPECT_TRUE(w.logged("no usable stageId"));

    w.stages().getList()[0]->clear();
    eng::Json saved = w.stored("stages.json");
    // 15 usable records and the 3 skipped ones, which keep their places at 15, 16 and 17 although
    // the save was caused by another stage.
    ASSERT_EQ(saved.size(), 18u);
    EXPECT_EQ(saved[15]["stageId"], "retired");
    EXPECT_TRUE(saved[15]["cleared"].get<bool>());
    EXPECT_EQ(saved[17]["name"], "no id");
}

// An endings file from another version of the game holds records this build cannot use (a
// number that is not whole, no stage, a second copy of an ending): they make no ending, and
// every save writes them back as they were, in their places.
TEST(ProgressFiles, UnusableEndingRecordsAreSkippedButKeptThroughAnUnlock) {
    ModelWorld w;
    eng::Json endings = w.resource("endings.json");
    const std::size_t known = endings.size();
    const eng::Json strangers[] = {
        {{"stageId", "gomibako1"}, {"endId", "2b"}, {"name", "次の版の結末"}, {"unlocked", true}},
        {{"endId", 4}, {"name", "no stage"}, {"unlocked", true}},
        {{"stageId", "mario"}, {"endId", 1}, {"name", "二つ目"}, {"unlocked", true}, {"extra", {{"kept", 1}}}},
    };
    // One record goes between known ones and two go to the end. The insertion moves the later
    // known records up by one, so the last two are expected at known + 1 and known + 2.
    endings.insert(endings.begin() + 1, strangers[0]);
    for (std::size_t i = 1; i < std::size(strangers); ++i) endings.push_back(strangers[i]);
    w.store("endings.json", eng::json::encodeIndented(endings));
    w.restart();
    EXPECT_EQ(w.endings().getList().size(), known);
    EXPECT_TRUE(w.logged("record skipped (no stageId and whole endId)"));
    EXPECT_TRUE(w.logged("record skipped (repeated id mario1)"));
    // The repeated record is unlocked and the first one is not, so a cleared mario would mean that
    // the later copy had won.
    EXPECT_FALSE(w.stages().findById("mario")->isCleared()) << "the first copy of an ending is the one used";

    w.stages().findById("gomibako1")->unlockEnding(3);
    eng::Json saved = w.stored("endings.json");
    ASSERT_EQ(saved.size(), known + std::size(strangers));
    EXPECT_EQ(saved[1], strangers[0]);
    EXPECT_EQ(saved[known + 1], strangers[1]);
    EXPECT_EQ(saved[known + 2], strangers[2]);
    EXPECT_TRUE(w.stages().findById("gomibako1")->isUnlockedEnding(3));
}

TEST(ProgressFiles, MissingResourceCatalogueStopsStartUp) {
    ModelWorld w;
    fs::remove(w.resources / "JSON/image_versions.json");
    EXPECT_THROW(w.restart(), eng::ScriptError);
}

TEST(ProgressFiles, FailedSaveIsReportedAndLogged) {
    ModelWorld w;
    w.restart();
    // A folder where the file should be: the rename cannot replace it.
    fs::remove(w.documents("tutorial.json"));
    fs::create_directories(w.documents("tutorial.json") / "x");
    w.tutorial().clear("survey");
    EXPECT_FALSE(w.tutorial().save());
    EXPECT_TRUE(w.logged("cannot save tutorial.json"));
}

TEST(ProgressFilesDeathTest, CrashBetweenWriteAndRenameLeavesTheOldProgressWhole) {
    // The fast style forks the running process, so the child starts with this world and its
    // folders as they are; the threadsafe style would run the test again from its beginning.
    GTEST_FLAG_SET(death_test_style, "fast");
    ModelWorld w;
    w.restart();
    w.stages().findById("gomibako1")->clear();
    std::string stagesBefore = readFile(w.documents("stages.json"));
    std::string endingsBefore = readFile(w.documents("endings.json"));

    // The flag is set in the forked child alone, so the parent's later restart() can still save.
    // Status 77 is the one rename passes to _exit, which shows that the child died there and not
    // elsewhere.
    EXPECT_EXIT(
        {
            crashOnRename = true;
            w.stages().findById("mario")->clear();
        },
        ::testing::ExitedWithCode(77), "");

    EXPECT_EQ(readFile(w.documents("stages.json")), stagesBefore);
    EXPECT_EQ(readFile(w.documents("endings.json")), endingsBefore);
    w.restart();
    EXPECT_TRUE(w.stages().findById("gomibako1")->isCleared());
    EXPECT_FALSE(w.stages().findById("mario")->isCleared());
    EXPECT_FALSE(w.logged("cannot be used"));
}
