/*
 * Drives the developer screen of a started debug game by taps at fixed content positions and
 * checks what follows in four places: the models in memory, the JSON files in the documents
 * folder, the labels drawn and the native alerts. The fixture registers the screen and the result
 * overlay on the scene manager and shows the screen before each test, so a test starts with its
 * first tap. Files are read anew at each check, which makes a change that was never saved show up
 * as a failure.
 */
#include "menus_world.h"

#include "engine/display/text.h"
#include "engine/io/file_io.h"
#include "game/app.h"
#include "game/models/progress.h"
#include "game/scenes/cheat.h"
#include "game/overlays/result.h"
#include "game/views/clear_popup.h"

#include <gtest/gtest.h>

namespace {

using game::CheatScene;
using menus_test::World;
using menus_test::WorldOptions;

// Row buttons in content units: the lists start at y 200; a row's buttons sit 10 below its top.
constexpr double kUnlockX = 300 + 45, kClearX = 400 + 70, kAllButX = 400 + 100;
// Middle of a stage's row, with order counted from 1 and rows 100 high: order 5 gives 200 + 400 +
// 50 = 650.
double stageRowY(int order) { return 200 + (order - 1) * 100 + 50; }

// GoogleTest builds a new fixture for each test, so the world, its progress and its recorded calls
// do not carry over from one test to the next.
class CheatTest : public ::testing::Test {
protected:
    World w{WorldOptions{.debug = true}};
    void SetUp() override {
        auto road = w.road;
        w.composer().registerScene(CheatScene::kName, [road] { return std::make_unique<CheatScene>(road); });
        game::ResultHooks result;
        // Notes the scene change and then really makes it, so a test can both count the calls and
        // look at the scene that came up. The lambda holds the fixture's pointer, which is sound
        // because the world is a member of that same fixture.
        result.frame.gotoScene = [this](const std::string& scene, const eng::SceneOptions& o) {
            w.calls.push_back("goto " + scene);
            w.composer().gotoScene(scene, o);
        };
        w.composer().registerScene(CheatScene::kResult, [result] { return std::make_unique<game::ResultOverlay>(result); });
        w.composer().gotoScene(CheatScene::kName);
        w.advance(20);
    }
    CheatScene* cheat() { return dynamic_cast<CheatScene*>(w.composer().getScene(CheatScene::kName)); }
    game::StageModel& stages() { return w.host->app().progress().stages(); }
    game::EndingModel& endings() { return w.host->app().progress().endings(); }
    // Takes the stage's order, counted from 1, and not an index; an order outside the list throws
    // from at().
    game::Stage& stage(int order) { return *stages().getList().at(order - 1); }
    // A progress file as it lies in the documents folder, decoded.
    eng::Json file(const std::string& name) {
        auto r = eng::readWholeFile(w.host->files().root(eng::BaseDir::Documents) / name);
        EXPECT_TRUE(r) << name;
        return eng::Json::parse(r.value);  // throws when it is not JSON
    }
    // With endId 0 the first record of the stage matches, which suits the stage file with its one
    // record per stage; the ending file needs the endId as well. The result refers into the list,
    // so a list made on the spot may be used only within the same expression. A missing record
    // throws and fails the test.
    const eng::Json& record(const eng::Json& list, const std::string& stageId, int endId = 0) {
        for (const auto& r : list)
            if (r.value("stageId", "") == stageId && (endId == 0 || r.value("endId", 0) == endId)) return r;
        throw std::runtime_error("no record " + stageId);
    }
    // The visible text whose box holds the point, topmost first ("" when none).
    std::string labelAt(double x, double y) {
        auto all = w.visible();
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            // Objects that are not text give null here and are passed over, so a button's picture
            // does not hide the label that shares its place.
            auto* t = dynamic_cast<const eng::Text*>(it->object);
            const auto& b = it->shown;
            if (t && x >= b.xMin && x <= b.xMax && y >= b.yMin && y <= b.yMax) return t->text();
        }
        return "";
    }
};

TEST_F(CheatTest, StageRowsUnlockAndClearAndEachChangeIsSaved) {
    game::Stage& sea1 = stage(5);
    ASSERT_FALSE(sea1.isUnlocked());
    EXPECT_EQ(labelAt(kUnlockX, stageRowY(4)), "解放済");  // the first group is open, the rest is not
    EXPECT_EQ(labelAt(kUnlockX, stageRowY(5)), "解放する");

    w.host->tap(kUnlockX, stageRowY(5));
    EXPECT_TRUE(sea1.isUnlocked());
    EXPECT_TRUE(record(file("stages.json"), sea1.stageId)["unlocked"].get<bool>());
    EXPECT_EQ(labelAt(kUnlockX, stageRowY(5)), "解放済");

    int unlocks = 0;
    // Listens before the clear, so the counter catches the unlock of ending 1 that clearing the
    // stage brings about.
    sea1.endings.at(1)->addEventListener("ending-unlock", [&](const game::EndingEvent&) { ++unlocks; });
    w.host->tap(kClearX, stageRowY(5));
    EXPECT_TRUE(sea1.isCleared());
    EXPECT_TRUE(record(file("stages.json"), sea1.stageId)["cleared"].get<bool>());
    EXPECT_TRUE(record(file("endings.json"), sea1.stageId, 1)["unlocked"].get<bool>());
    EXPECT_EQ(labelAt(kClearX, stageRowY(5)), "クリア済み");
    // Done: the button no longer acts. A second clear would raise no "ending-unlock" (ending 1 is
    // unlocked already) but would save the catalogue again.
    const auto catalogue = w.host->files().root(eng::BaseDir::Documents) / "stages.json";
    // With the file gone, another save would create it again, which turns a needless second clear
    // into something the test can see.
    std::filesystem::remove(catalogue);
    w.host->tap(kClearX, stageRowY(5));
    EXPECT_FALSE(std::filesystem::exists(catalogue)) << "the second tap cleared nothing";
    EXPECT_EQ(unlocks, 1);
}

TEST_F(CheatTest, EndingRowsUnlockAndSave) {
    w.host->tap(480, 150);  // "エンド一覧"
    EXPECT_FALSE(cheat()->stageList()->isVisible);
    EXPECT_TRUE(cheat()->endingList()->isVisible);
    // y 300: the list's top at 200, a category row of 50, and half of the first ending's row of
    // 100.
    w.host->tap(kUnlockX, 200 + 50 + 50);  // under the first stage's category row
    game::Ending* first = endings().findById("gomibako11");
    EXPECT_TRUE(first->isUnlocked());
    EXPECT_TRUE(record(file("endings.json"), "gomibako1", 1)["unlocked"].get<bool>());
    w.host->tap(160, 150);  // "ステージ一覧"
    EXPECT_TRUE(cheat()->stageList()->isVisible);
    EXPECT_FALSE(cheat()->endingList()->isVisible);
}

TEST_F(CheatTest, ResetLeavesDecodableResetFiles) {
    // Opens everything first, so that the reset has something to take back on each stage and
    // ending. The hint and the tutorial step set below are there to show what the reset must leave
    // alone.
    for (auto* s : stages().getList()) s->unlock(), s->clear();
    for (auto* e : endings().getList()) e->unlock();
    endings().findById("gomibako12")->unlockHint();
    auto& tutorial = w.host->app().progress().tutorial();
    tutorial.clear("chara");
    auto tutorialBefore = w.host->files().read(eng::BaseDir::Documents, "tutorial.json").value;

    w.host->tap(540, 50);  // "リセット"

    auto stagesFile = file("stages.json");
    for (auto* s : stages().getList()) {
        SCOPED_TRACE(s->stageId);
        const auto& r = record(stagesFile, s->stageId);
        // Stages below this order stay unlocked and cleared, those from it on are locked again,
        // and the file and the model have to agree on it.
        bool kept = s->order < CheatScene::kResetFromOrder;
        EXPECT_EQ(r["unlocked"].get<bool>(), kept);
        EXPECT_EQ(r["cleared"].get<bool>(), kept);
        EXPECT_EQ(s->isUnlocked(), kept);
    }
    auto endingsFile = file("endings.json");
    for (const auto& r : endingsFile) {
        SCOPED_TRACE(r.dump());
        bool clear = r["stageId"] == "clear";
        EXPECT_EQ(r["unlocked"].get<bool>(), clear);  // the game-wide ends are not touched
    }
    EXPECT_TRUE(record(endingsFile, "gomibako1", 2)["hint1Unlocked"].get<bool>());
    EXPECT_EQ(w.host->files().read(eng::BaseDir::Documents, "tutorial.json").value, tutorialBefore);
    // Guards the comparison above, which would also hold if the tutorial had never been saved and
    // both reads came back empty.
    EXPECT_FALSE(tutorialBefore.empty());
    EXPECT_EQ(labelAt(kUnlockX, stageRowY(5)), "解放する");  // the lists were drawn again
    EXPECT_EQ(labelAt(kClearX, stageRowY(1)), "クリアする");
}

TEST_F(CheatTest, AllButOneEndingLeavesThatEndingTheLastStepToTheTrueEnd) {
    w.host->tap(480, 150);
    // gomibako1's category and three endings, then mario's category: mario's ending 1 below.
    w.host->tap(kAllButX, 200 + 50 + 3 * 100 + 50 + 50);
    // The tap landed at y 650: 200 + 50 for the first category, 300 for its three endings, 50 for
    // mario's category and 50 to the middle of the row.
    game::Ending* mario1 = endings().findById("mario1");
    ASSERT_NE(mario1, nullptr);
    int locked = 0;
    // The game-wide ends are left out of the count, as they are not among the endings that a stage
    // unlocks.
    for (auto* e : endings().getList())
        if (!e->isClear() && !e->isUnlocked()) ++locked;
    EXPECT_EQ(locked, 1);
    EXPECT_FALSE(mario1->isUnlocked());
    auto stagesFile = file("stages.json");
    for (auto* s : stages().getList()) EXPECT_TRUE(record(stagesFile, s->stageId)["unlocked"].get<bool>()) << s->stageId;
    EXPECT_FALSE(record(file("endings.json"), "mario", 1)["unlocked"].get<bool>());

    const auto* alert = w.native().alerts().top();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title, "TRUEエンド");
    EXPECT_EQ(alert->message, "mario-" + mario1->getTitle() + "のエンド解放でTRUEエンドできます");
    ASSERT_TRUE(w.native().alerts().press(1));
    EXPECT_EQ(w.count("goto scenes.stage_list"), 1);

    bool all = false, clearAll = false;
    mario1->addEventListener("ending-unlock", [&](const game::EndingEvent& e) { all = e.isAllEndingUnlocked; });
    game::Stage& mario = *stages().findById("mario");
    mario.addEventListener("stage-clearAll", [&](const game::StageEvent&) { clearAll = true; });
    // Takes the step the alert announced: clearing mario unlocks its ending 1, the last one
    // locked, so the ending's event reports all unlocked and the stage raises "stage-clearAll".
    // Both listeners have to be in place before this call.
    mario.clear();
    EXPECT_TRUE(all);
    EXPECT_TRUE(clearAll);
}

TEST_F(CheatTest, PreviewsOpenTheResultOverGomibako1AndItsAllClearPopups) {
    game::Stage& gomibako1 = *stages().findById(CheatScene::kPreviewStage);
    w.host->tap(110, 50);  // "ノーマルエンド視聴"
    auto* result = dynamic_cast<game::ResultOverlay*>(w.composer().getScene(CheatScene::kResult));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(w.composer().overlaySceneName(), CheatScene::kResult);
    EXPECT_EQ(result->stage(), &gomibako1);
    EXPECT_TRUE(result->isClear());
    EXPECT_EQ(result->ending(), gomibako1.endings.at(2));
    EXPECT_TRUE(game::ClearPopup::isShowing());
    EXPECT_TRUE(endings().findById("clear1")->isUnlocked());
    EXPECT_FALSE(endings().findById("clear2")->isUnlocked());

    // Closing the overlay takes its all-clear popup along. Without this the check for a popup
    // after the second preview could be met by the one left from the first.
    w.composer().hideOverlay();
    w.advance(20);
    EXPECT_FALSE(game::ClearPopup::isShowing());
    // The endings are keyed by number in rising order, so the last element is the stage's highest
    // one.
    game::Ending* last = gomibako1.endings.rbegin()->second;
    std::vector<bool> heard;
    last->addEventListener("ending-unlock", [&](const game::EndingEvent& e) { heard.push_back(e.isAllEndingUnlocked); });
    w.host->tap(330, 50);  // "TRUEエンド視聴"
    // The overlay object from the first preview is used again, now showing a result that is not a
    // clear.
    EXPECT_FALSE(result->isClear());
    for (auto* e : endings().getList()) {
        if (e->isClear()) continue;
        EXPECT_EQ(e->isUnlocked(), e->endingId != "gomibako12") << e->endingId;
    }
    // The flag is collected as each event is raised, because the state left afterwards, with
    // gomibako12 locked, could not show that all endings were reported as unlocked.
    ASSERT_FALSE(heard.empty());
    EXPECT_TRUE(heard.back());
    EXPECT_TRUE(game::ClearPopup::isShowing());
    EXPECT_TRUE(endings().findById("clear2")->isUnlocked());
}

TEST_F(CheatTest, APreviewsRetryComesBackHereAndItsHomeLeadsToTheStageList) {
    // An all-clear popup already up elsewhere keeps the preview's own from covering its buttons.
    auto elsewhere = w.host->engine().display().newGroup();
    elsewhere->isVisible = false;
    game::ClearPopup::create(elsewhere);
    struct Case {
        const char* button;
        const char* scene;
    };
    for (const Case& c : {Case{"ui/result/clear_retry.png", "scenes.cheat"}, Case{"ui/result/home.png", "scenes.stage_list"}}) {
        SCOPED_TRACE(c.button);
        // Goes to the scene manager directly and so leaves no "goto" entry. The count of 1 below
        // therefore comes from the tapped button alone, also for the retry, whose target is this
        // same screen.
        w.composer().gotoScene(CheatScene::kName);
        w.advance(20);
        w.host->tap(110, 50);
        w.advance(400);  // past the overlay's tap guard
        ASSERT_TRUE(w.tapImage(c.button));
        w.advance(20);
        EXPECT_EQ(w.count(std::string("goto ") + c.scene), 1);
        EXPECT_EQ(w.composer().currentSceneName(), c.scene);
        EXPECT_EQ(w.composer().overlaySceneName(), "");
    }
}

TEST_F(CheatTest, CloseLeadsToTheStageList) {
    // The close button sits 50 above the bottom of the 1136 high content, at y 1086.
    w.host->tap(320, 1136 - 50);
    EXPECT_EQ(w.count("goto scenes.stage_list"), 1);
    EXPECT_EQ(w.composer().currentSceneName(), "scenes.stage_list");
}

} // namespace
