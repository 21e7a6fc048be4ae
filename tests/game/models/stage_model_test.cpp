/*
 * Drives the stage, ending and tutorial models through ModelWorld and checks both the live objects
 * and the JSON they save. A typical test restarts the world to load the models, clears stages or
 * edits stored files, then restarts again to see what a fresh load makes of them. Stages sit in
 * groups of four by order, and the third clear in a group opens the next one, so many expected
 * flags follow from that rule. Orders count from 1 while list and record positions count from 0,
 * hence the order - 1 conversions.
 */
#include "game/models/ending.h"
#include "model_world.h"

#include <gtest/gtest.h>

using namespace models_test;
using game::Stage;
using game::StageEvent;

namespace {

// Reads the saved file, not the live list, so a change that was made in memory but never saved
// fails the check. Flags come back in record order: element 4 belongs to the fifth record.
std::vector<bool> storedFlags(const ModelWorld& w, const char* key) {
    std::vector<bool> out;
    for (const auto& r : w.stored("stages.json")) out.push_back(r[key].get<bool>());
    return out;
}

// Marks stages cleared (record flag and ending 1), as an earlier play would have left them.
void clearStored(ModelWorld& w, std::initializer_list<int> orders) {
    for (int o : orders) {
        Stage* s = w.stages().getList()[static_cast<std::size_t>(o - 1)];
        // Writing the records directly, not through clear(), raises no events and runs no group
        // rule while the state is being built.
        s->stageData["cleared"] = true;
        s->stageData["unlocked"] = true;
        // The catalogue and the endings must agree on a clear, because a start can restore either
        // file from the other.
        s->endings.at(1)->endingData["unlocked"] = true;
    }
    // A failed ASSERT here leaves only this helper; the calling test carries on.
    ASSERT_TRUE(w.stages().save());
    ASSERT_TRUE(w.endings().save());
    // The models are loaded anew from the saved files, so callers should look up Stage pointers
    // after this call, not before it.
    w.restart();
}

} // namespace

TEST(StageModel, FirstStartSavesCatalogueWithFirstGroupUnlocked) {
    ModelWorld w;
    w.restart();
    auto& list = w.stages().getList();
    ASSERT_EQ(list.size(), 15u);
    EXPECT_EQ(list[0]->stageId, "gomibako1");
    EXPECT_EQ(list[14]->order, 15);

    // Group 1 is orders 1 to 4, so positions 0 to 3 are open and the other eleven are locked.
    std::vector<bool> expected(15, false);
    for (int i = 0; i < 4; ++i) expected[static_cast<std::size_t>(i)] = true;
    EXPECT_EQ(storedFlags(w, "unlocked"), expected);
    EXPECT_EQ(w.stages().getLastUnlockedStage(), list[3]);

    // Only the catalogue is written at the first start; the other files wait for a change.
    EXPECT_FALSE(fs::exists(w.documents("endings.json")));
    EXPECT_FALSE(fs::exists(w.documents("tutorial.json")));
    // Both folders must exist under both base directories, four combinations in all.
    for (auto base : {eng::BaseDir::Temporary, eng::BaseDir::Caches})
        for (auto folder : {"images/stages", "skelo_data"}) EXPECT_TRUE(w.files->folderExists(base, folder));

    // Unknown fields and member order survive the round trip.
    eng::Json res = w.resource("stages.json");
    res[0]["extra"] = {{"kept", 1}};
    w.setResource("stages.json", res);
    // With the saved catalogue gone, the next start has to build it from the altered resource.
    fs::remove(w.documents("stages.json"));
    w.restart();
    EXPECT_EQ(w.stored("stages.json")[0]["extra"]["kept"], 1);
    // A JSON object that sorted its keys would put "cleared" ahead of "stageId", so this catches a
    // loss of member order.
    EXPECT_EQ(w.stored("stages.json")[0].begin().key(), "stageId");
}

TEST(StageModel, ThirdClearOfAGroupUnlocksTheNextGroupAndSaves) {
    ModelWorld w;
    w.restart();
    auto& list = w.stages().getList();
    // Orders 1 and 3 make two clears in group 1, one short of opening group 2.
    list[0]->clear();
    list[2]->clear();
    EXPECT_FALSE(list[4]->isUnlocked());
    EXPECT_FALSE(w.stored("stages.json")[4]["unlocked"].get<bool>());

    // The third clear opens orders 5 to 8, positions 4 to 7. Position 8 is order 9, the start of
    // group 3, and must stay locked.
    list[1]->clear();
    for (int i = 4; i < 8; ++i) EXPECT_TRUE(list[static_cast<std::size_t>(i)]->isUnlocked()) << i;
    EXPECT_FALSE(list[8]->isUnlocked());
    auto unlocked = storedFlags(w, "unlocked");
    EXPECT_TRUE(unlocked[7]);
    EXPECT_FALSE(unlocked[8]);
    EXPECT_EQ(storedFlags(w, "cleared")[1], true);
    EXPECT_TRUE(w.stored("endings.json")[0]["unlocked"].get<bool>());  // gomibako1's clear ending

    // The fourth clear reopens the same group; the progress survives a restart.
    list[3]->clear();
    w.restart();
    EXPECT_EQ(w.stages().getClearNum(), 4);
    EXPECT_EQ(w.stages().getLastUnlockedStage()->stageId, w.stages().getList()[7]->stageId);
    EXPECT_FALSE(w.stages().getList()[8]->isUnlocked());
}

TEST(StageModel, ShortLastGroupOpensNothingFurther) {
    ModelWorld w;
    w.restart();
    auto& list = w.stages().getList();
    // Three clears in group 1 open orders 5 to 8 and three in group 2 open 9 to 12, which leaves
    // twelve stages open.
    for (int o : {1, 2, 3, 5, 6, 7}) list[static_cast<std::size_t>(o - 1)]->clear();
    std::vector<bool> expected(15, false);
    for (int o = 1; o <= 12; ++o) expected[static_cast<std::size_t>(o - 1)] = true;
    EXPECT_EQ(storedFlags(w, "unlocked"), expected) << "groups 2 and 3 are open, the short last one not yet";

    for (int o : {9, 10, 11}) list[static_cast<std::size_t>(o - 1)]->clear();
    for (int o = 13; o <= 15; ++o) expected[static_cast<std::size_t>(o - 1)] = true;
    EXPECT_EQ(storedFlags(w, "unlocked"), expected) << "three clears of group 3 open the short group 4";

    // Group 4 holds orders 13 to 15; clearing three of them has no group 5 to open.
    ASSERT_EQ(w.stages().getStagesForGroup(4).size(), 3u);
    EXPECT_TRUE(w.stages().getStagesForGroup(5).empty());
    for (int o : {13, 14, 15}) list[static_cast<std::size_t>(o - 1)]->clear();
    // Three clears in each of four groups make 12; orders 4, 8 and 12 were skipped on purpose.
    EXPECT_EQ(w.stages().getClearNum(), 12);
    EXPECT_EQ(storedFlags(w, "unlocked"), expected);
    // Looking for a group past the end must not add records to the saved catalogue.
    EXPECT_EQ(w.stored("stages.json").size(), 15u);
    auto cleared = storedFlags(w, "cleared");
    for (int o : {13, 14, 15}) EXPECT_TRUE(cleared[static_cast<std::size_t>(o - 1)]) << o;
    for (int o : {4, 8, 12}) EXPECT_FALSE(cleared[static_cast<std::size_t>(o - 1)]) << o;
}

// A damaged "stages.json" comes back from the resources, with every clear the endings still
// hold and the groups those clears opened.
TEST(StageModel, ADamagedCatalogueGetsItsClearsAndOpenGroupsBack) {
    ModelWorld w;
    w.restart();
    auto& list = w.stages().getList();
    // Orders 1 to 3 open group 2, while order 6 is a single clear there and leaves group 3 shut.
    for (int o : {1, 2, 3, 6}) list[static_cast<std::size_t>(o - 1)]->clear();
    list[4]->unlockEnding(2);  // a miss ending clears nothing
    auto unlockedBefore = storedFlags(w, "unlocked");
    auto clearedBefore = storedFlags(w, "cleared");

    // Cut off in the middle of a record, so the text cannot be parsed.
    w.store("stages.json", "[{\"stageId\": ");
    w.restart();
    EXPECT_EQ(storedFlags(w, "cleared"), clearedBefore);
    EXPECT_EQ(storedFlags(w, "unlocked"), unlockedBefore);
    EXPECT_EQ(w.stages().getClearNum(), 4);
    EXPECT_TRUE(w.stages().getList()[7]->isUnlocked());
    EXPECT_FALSE(w.stages().getList()[8]->isUnlocked());
    EXPECT_TRUE(w.logged("4 cleared stages restored"));
}

// A damaged "endings.json" comes back from the resources with the clear ending of every stage
// the intact catalogue marks cleared, saved at once and without the unlock's event or analytics;
// the miss endings cannot be known and stay locked.
TEST(StageModel, DamagedEndingsGetTheClearEndingsOfClearedStagesBack) {
    ModelWorld w;
    w.restart();
    for (int o : {1, 2, 3, 6}) w.stages().getList()[static_cast<std::size_t>(o - 1)]->clear();
    w.stages().getList()[4]->unlockEnding(2);
    auto unlockedBefore = storedFlags(w, "unlocked");

    w.store("endings.json", "[{\"stageId\": ");
    // Drops what the clears above reported, so the check after the restart sees only what
    // restoring adds.
    w.analytics.clear();
    w.restart();
    auto& list = w.stages().getList();
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Positions 0, 1, 2 and 5 are the cleared orders 1, 2, 3 and 6.
        const bool cleared = i == 0 || i == 1 || i == 2 || i == 5;
        EXPECT_EQ(list[i]->isCleared(), cleared) << list[i]->stageId;
    }
    EXPECT_EQ(w.stages().getClearNum(), 4);
    // The miss ending was recorded only in the damaged file, so it is lost, unlike the clears.
    EXPECT_FALSE(list[4]->isUnlockedEnding(2));
    EXPECT_EQ(storedFlags(w, "unlocked"), unlockedBefore);
    EXPECT_TRUE(w.logged("4 clear endings restored"));
    EXPECT_TRUE(w.analytics.empty());
    // Counts unlocked records of ending 1, leaving out those filed under the stageId "clear",
    // which is not a stage of the catalogue.
    int storedClearEndings = 0;
    for (const auto& r : w.stored("endings.json"))
        storedClearEndings += r["endId"] == 1 && r["stageId"] != "clear" && r["unlocked"].get<bool>();
    EXPECT_EQ(storedClearEndings, 4);

    // The next start reads the saved copy: nothing left to restore.
    w.logLines.clear();
    w.restart();
    EXPECT_EQ(w.stages().getClearNum(), 4);
    EXPECT_FALSE(w.logged("restored"));
}

// A stage an update adds into a group that is already open comes unlocked.
TEST(StageModel, ARecordAddedIntoAnOpenGroupIsUnlocked) {
    ModelWorld w;
    w.restart();
    for (int o : {1, 2, 3}) w.stages().getList()[static_cast<std::size_t>(o - 1)]->clear();
    // The new record lands at position 5 and so takes order 6. The stages behind it move up by
    // one: the old order 8, already open, becomes order 9 at position 8, and the old order 9,
    // still locked, moves to position 9.
    w.addResourceStage("newstage", 5);

    w.restart();
    auto& list = w.stages().getList();
    ASSERT_EQ(list[5]->stageId, "newstage");
    EXPECT_TRUE(list[5]->isUnlocked()) << "order 6 lies in the open group 2";
    EXPECT_TRUE(list[8]->isUnlocked()) << "the stage it pushed into group 3 stays open";
    EXPECT_FALSE(list[9]->isUnlocked());
    EXPECT_TRUE(w.stored("stages.json")[5]["unlocked"].get<bool>());
}

TEST(StageModel, LastClearRaisesEndingUnlockBeforeClearAll) {
    ModelWorld w;
    w.restart();
    // Leaves order 15 as the only uncleared stage, so one more clear completes the game.
    clearStored(w, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
    Stage* last = w.stages().findById("yukiyama");
    ASSERT_TRUE(last);
    ASSERT_TRUE(last->isLastUnclearedStage());

    // Both listeners append to the same vector, which makes the order of the two events
    // comparable.
    std::vector<std::string> seen;
    last->endings.at(1)->addEventListener("ending-unlock", [&](const game::EndingEvent& e) {
        seen.push_back(e.name);
        EXPECT_EQ(e.ending, last->endings.at(1));
    });
    last->addEventListener("stage-clearAll", [&](const StageEvent& e) {
        seen.push_back(e.name);
        EXPECT_EQ(e.stage, last);
        // The stage must already count as cleared when the listener runs.
        EXPECT_TRUE(last->isCleared());
    });
    last->clear();
    EXPECT_EQ(seen, (std::vector<std::string>{"ending-unlock", "stage-clearAll"}));
    EXPECT_TRUE(w.stages().isClearedAllStage());

    // A second clear raises nothing, yet runs the rule and saves.
    seen.clear();
    // With the file removed, it can only reappear if the second clear saves again.
    fs::remove(w.documents("stages.json"));
    last->clear();
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(fs::exists(w.documents("stages.json")));
}

TEST(StageModel, ListenersHearOnlyTheirOwnStage) {
    ModelWorld w;
    w.restart();
    auto& list = w.stages().getList();
    int first = 0, second = 0;
    list[0]->addEventListener("dl_done", [&](const StageEvent&) { ++first; });
    auto id = list[1]->addEventListener("dl_done", [&](const StageEvent&) { ++second; });
    list[0]->dispatchEvent({"dl_done", list[0]});
    // Same stage but another event name, so the "dl_done" listener must stay at one call.
    list[0]->dispatchEvent({"dl_failure", list[0]});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    // The first removal finds the listener; the second reports false because the id is gone.
    EXPECT_TRUE(list[1]->removeEventListener(id));
    EXPECT_FALSE(list[1]->removeEventListener(id));
}

TEST(StageModel, MissEndingBeforeAnyClearShowsTheItemTutorialAgain) {
    ModelWorld w;
    w.restart();
    Stage* mario = w.stages().findById("mario");
    w.tutorial().clear("item");
    // With no stage cleared yet, a miss ending puts the finished "item" tutorial back to not
    // cleared.
    mario->unlockEnding(4);
    EXPECT_FALSE(w.tutorial().isCleared("item"));
    EXPECT_TRUE(mario->isUnlockedEnding(4));
    EXPECT_FALSE(mario->isCleared());

    // Same steps after a clear: the tutorial now stays finished when another miss ending is
    // unlocked.
    w.tutorial().clear("item");
    mario->clear();
    mario->unlockEnding(5);
    EXPECT_TRUE(w.tutorial().isCleared("item"));

    // An ending the stage does not have changes nothing and says so.
    mario->unlockEnding(9);
    EXPECT_TRUE(w.logged("has no ending 9"));
}

TEST(StageModel, Lookups) {
    ModelWorld w;
    w.restart();
    auto& m = w.stages();
    Stage* last = m.getList().back();
    // The last stage has no successor and answers with itself, so a loop over getNextStage() needs
    // isLastStage() to stop.
    EXPECT_EQ(&last->getNextStage(), last);
    EXPECT_TRUE(last->isLastStage());
    EXPECT_EQ(&m.getList()[0]->getNextStage(), m.getList()[1]);
    // Some ending records carry the stageId "clear", yet no stage may be found under it.
    EXPECT_EQ(m.findById("clear"), nullptr);
    EXPECT_EQ(m.findById("nothing"), nullptr);

    Stage* gomi = m.findById("gomibako1");
    ASSERT_TRUE(gomi);
    EXPECT_EQ(gomi->getTitle(), "ゴミ箱にかくれんぼ");
    EXPECT_EQ(gomi->endings.size(), 3u);
    EXPECT_EQ(gomi->findEndingIdByAnimName(gomi->endings.at(2)->getTitle()), 2);
    EXPECT_EQ(gomi->findEndingIdByAnimName("no such ending"), std::nullopt);
    EXPECT_EQ(gomi->baseDir, eng::BaseDir::Caches);

    auto group2 = m.getStagesForGroup(2);
    ASSERT_EQ(group2.size(), 4u);
    // Group 2 begins right after the four stages of group 1, at order 5.
    EXPECT_EQ(group2.front()->order, 5);
    EXPECT_EQ(m.getDownloadingStage(), nullptr);
    EXPECT_EQ(gomi->getProgress(), 0);
}

TEST(StageModel, BaseDirFollowsDownloadSettings) {
    // A downloaded stage needs both dlResources and its own dl flag; if either is off, it is read
    // from Resource. With both on, isAndroid picks Documents over Caches.
    struct Case {
        bool dlResources, isAndroid, dl;
        eng::BaseDir expected;
    } cases[] = {
        {true, false, true, eng::BaseDir::Caches},
        {true, true, true, eng::BaseDir::Documents},
        {true, false, false, eng::BaseDir::Resource},
        {false, false, true, eng::BaseDir::Resource},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh world, since the settings and the altered resource have to be in
        // place before the restart loads the stages.
        ModelWorld w;
        w.settings.dlResources = c.dlResources;
        w.settings.isAndroid = c.isAndroid;
        eng::Json res = w.resource("stages.json");
        res[0]["dl"] = c.dl;
        w.setResource("stages.json", res);
        w.restart();
        EXPECT_EQ(w.stages().getList()[0]->baseDir, c.expected) << c.dlResources << c.isAndroid << c.dl;
    }
}

TEST(StageModel, CheatsWorkOnlyInDebugBuilds) {
    ModelWorld w;
    w.restart();
    // Outside debug both cheats must leave clears and locks as they were.
    w.stages().unlockCheat();
    w.stages().unlockStageCheat();
    EXPECT_EQ(w.stages().getClearNum(), 0);
    EXPECT_FALSE(w.stages().getList()[4]->isUnlocked());

    w.settings.isDebug = true;
    w.stages().unlockStageCheat();
    EXPECT_TRUE(w.stages().getList()[14]->isUnlocked());
    w.stages().unlockCheat();
    // The cheat clears 14 of the 15 stages and leaves gomibako1 uncleared; the last record shows
    // that the result is saved too.
    EXPECT_EQ(w.stages().getClearNum(), 14);
    EXPECT_FALSE(w.stages().findById("gomibako1")->isCleared());
    EXPECT_TRUE(w.stored("stages.json")[14]["cleared"].get<bool>());
}

TEST(StageModel, LanguageSelectsResourcesAndArchiveAddress) {
    ModelWorld w;
    w.settings.language = "en";
    w.settings.resourcesUrl = "http://h/zarto/prod/resources/prod/";
    // Both "prod" path segments are replaced by the language, not just the first.
    EXPECT_EQ(w.settings.localisedResourcesUrl(), "http://h/zarto/en/resources/en/");
    eng::Json en = w.resource("stages.json");
    en[0]["name"] = "Hide and seek";
    writeFile(w.resources / "JSON/en/stages.json", eng::json::encode(en));
    // The endings are copied unchanged, so the language folder holds both files and only the stage
    // name differs.
    writeFile(w.resources / "JSON/en/endings.json", readFile(w.resources / "JSON/endings.json"));
    w.restart();
    EXPECT_EQ(w.stages().getList()[0]->getTitle(), "Hide and seek");
}
