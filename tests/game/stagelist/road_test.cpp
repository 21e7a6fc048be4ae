// The road from the stage list into a stage: the download popup with a real download from the
// local server, the stage title and its cut-in, the remembered page.
#include "stage_list_world.h"

#include "game/app.h"
#include "game/models/stage.h"
#include "game/views/stage_cutin.h"
#include "game/scenes/stage_title.h"
#include "game/views/stage_select/dl_popup.h"

#include <gtest/gtest.h>

#include <algorithm>

using stagelist_test::World;

namespace {


// Closes the first-run introduction and forgets what it asked of the adverts.
void closeIntroduction(World& w) {
    ASSERT_TRUE(w.tapImage("ui/intro/close.png"));
    w.calls.clear();
}

// The percent text as the popup shows it, at each of the stage's progress events.
struct PercentLog {
    std::vector<std::string> seen;
};

std::string percentShown(World& w) {
    for (auto& v : w.visible())
        if (auto* t = dynamic_cast<const eng::Text*>(v.object); t && t->text().ends_with(" %")) return t->text();
    return "";
}

} // namespace

TEST(StageRoad, CardDownloadsThenTheTitleLeadsIntoTheStage) {
    World w({.server = true});
    w.openList();
    closeIntroduction(w);
    game::Stage& first = w.stage(1);
    ASSERT_TRUE(first.isUnlocked());
    ASSERT_FALSE(first.isDownloaded());
    ASSERT_TRUE(w.tapCard(1));
    w.advance(20);
    EXPECT_TRUE(w.sees("ui/download/popup.png"));
    EXPECT_TRUE(w.sees("ui/download/done.png"));
    EXPECT_EQ(percentShown(w), "");  // the offer shows no percent
    EXPECT_EQ(w.count("hide"), 1);

    std::vector<std::string> shown;
    auto id = first.addEventListener("dl_progress", [&](const game::StageEvent&) { shown.push_back(percentShown(w)); });
    ASSERT_TRUE(w.tapImage("ui/download/done.png"));
    EXPECT_TRUE(w.sees("ui/download/downloading.png"));
    EXPECT_FALSE(w.sees("ui/download/popup.png"));
    EXPECT_EQ(percentShown(w), "0 %");
    // Listeners run in the order added, so each entry is the text before this event's update;
    // the text after the last one is read once the title is up.
    std::string last;
    ASSERT_TRUE(w.advanceUntil([&] {
        if (!percentShown(w).empty()) last = percentShown(w);
        return w.scene() == game::StageTitleScene::kName;
    }, 60000));
    first.removeEventListener(id);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "0 %");
    EXPECT_EQ(last, "100 %");
    auto number = [](const std::string& s) { return std::stoi(s); };
    std::vector<int> values;
    for (auto& s : shown) values.push_back(number(s));
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_TRUE(first.isDownloaded());
    // The popup closed before the change and gave the adverts back.
    EXPECT_FALSE(w.sees("ui/download/downloading.png"));
    EXPECT_EQ(w.count("display "), 1);
    // Opened through the popup: the remembered page is left alone.
    EXPECT_TRUE(w.composer->getVariable(game::StageListScene::kPageVariable).is_null());

    // The title: the stage's name, then the stage scene 2750 ms after its show "will".
    EXPECT_TRUE(w.seesText(first.getTitle()));
    EXPECT_TRUE(w.sees("ui/stage_title/bg.jpg"));
    EXPECT_EQ(w.count("show footer"), 1);
    w.advance(2700);
    EXPECT_EQ(w.scene(), game::StageTitleScene::kName);
    w.advance(100);
    EXPECT_EQ(w.scene(), "scenes.gomibako1");
    EXPECT_EQ(w.count("remove footer"), 2);  // the list's and the title's
    EXPECT_FALSE(w.sees("ui/stage_title/bg.jpg"));
}

TEST(StageRoad, ASecondDownloadIsRefusedAndTheFirstIsFollowed) {
    World w({.server = true});
    // The first archive answers late, so the download is surely still running below.
    w.server->setMeta("zarto/pell_ridge/resources/prod/1/images/stages/gomibako1.zip", {{"delay_ms", 1500}});
    w.openList();
    closeIntroduction(w);
    ASSERT_TRUE(w.tapCard(1));
    ASSERT_TRUE(w.tapImage("ui/download/done.png"));
    ASSERT_TRUE(w.stage(1).isDownloading.value_or(false));
    // A tap on the popup's veil closes it; the download goes on.
    w.host->tap(20, 20);
    EXPECT_FALSE(w.sees("ui/download/downloading.png"));
    EXPECT_TRUE(w.stage(1).isDownloading.value_or(false));

    // Another card: refused with an alert naming the stage that downloads, and no popup.
    ASSERT_TRUE(w.stage(2).isUnlocked());
    ASSERT_TRUE(w.tapCard(2));
    auto& alerts = w.host->platform().native().alerts();
    ASSERT_NE(alerts.top(), nullptr);
    EXPECT_EQ(alerts.top()->title, "");
    EXPECT_EQ(alerts.top()->message, "現在「" + w.stage(1).getTitle() + "」のデータDL中です。しばらくお待ちください");
    EXPECT_FALSE(w.sees("ui/download/popup.png"));
    EXPECT_FALSE(w.stage(2).isDownloading.value_or(false));
    EXPECT_EQ(w.stage(2).listenerCount("dl_done"), 0u);  // the refused popup is gone for good
    alerts.press(1);

    // The downloading stage's own card opens straight on its progress.
    ASSERT_TRUE(w.tapCard(1));
    EXPECT_TRUE(w.sees("ui/download/downloading.png"));
    EXPECT_FALSE(w.sees("ui/download/done.png"));
    EXPECT_TRUE(w.seesText(" %"));
    ASSERT_TRUE(w.advanceUntil([&] { return w.scene() == game::StageTitleScene::kName; }, 60000));
}

TEST(StageRoad, TheListReopensOnThePageOfTheStageOpenedFromItsCard) {
    World w({.server = true});
    game::Stage& fifth = w.stage(5);
    fifth.setFlagsForDebug(true, false);
    ASSERT_TRUE(w.download(fifth));
    w.openList();
    closeIntroduction(w);
    w.list()->turnTo(2);
    w.advance(500);
    ASSERT_TRUE(w.tapCard(5));
    EXPECT_EQ(w.composer->getVariable(game::StageListScene::kPageVariable), 2);
    w.advance(20);
    // Removed by the card, and again by the list's hide.
    EXPECT_EQ(w.count("remove footer"), 2);
    EXPECT_EQ(w.count("remove native_ads"), 2);
    w.advance(100);
    EXPECT_EQ(w.scene(), game::StageTitleScene::kName);
    w.advance(3000);
    ASSERT_EQ(w.scene(), "scenes.sea1");
    // With stage 4 the last unlocked one again, the list still opens on the remembered page.
    w.stage(5).setFlagsForDebug(false, false);
    w.openList();
    EXPECT_EQ(w.list()->currentPage(), 2);
    EXPECT_TRUE(w.sees("ui/stage_select/page2.png"));
}

TEST(StageRoad, FailedDownloadAlertsThenClosesAndOffersAgain) {
    World w;  // no server: the download cannot reach anything
    w.openList();
    closeIntroduction(w);
    ASSERT_TRUE(w.tapCard(1));
    ASSERT_TRUE(w.tapImage("ui/download/done.png"));
    auto& alerts = w.host->platform().native().alerts();
    ASSERT_TRUE(w.advanceUntil([&] { return alerts.top() != nullptr; }, 60000));
    EXPECT_EQ(alerts.top()->title, game::DlPopup::kFailureTitle);
    EXPECT_EQ(alerts.top()->message, game::DlPopup::kFailureMessage);
    EXPECT_TRUE(w.sees("ui/download/downloading.png"));
    alerts.press(1);
    EXPECT_FALSE(w.sees("ui/download/downloading.png"));
    EXPECT_EQ(w.count("display "), 1);
    ASSERT_TRUE(w.tapCard(1));
    EXPECT_TRUE(w.sees("ui/download/done.png"));
}

TEST(StageCutin, TitleSizeByBytesOfTheName) {
    auto kana = [](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += "あ";
        return s;
    };
    EXPECT_EQ(game::StageCutin::titleSize(kana(10)), 60);  // 30 bytes
    EXPECT_EQ(game::StageCutin::titleSize(kana(12)), 50);  // 36
    EXPECT_EQ(game::StageCutin::titleSize(kana(13)), 60);  // 39
    EXPECT_EQ(game::StageCutin::titleSize(std::string(31, 'a')), 50);
}

TEST(StageCutin, APauseHoldsTheDogTheSparklesAndTheChangeToTheStage) {
    World w({.server = true});
    ASSERT_TRUE(w.download(w.stage(1)));
    w.composer->gotoScene(game::StageTitleScene::kName, {.params = {{"stage", "gomibako1"}}});
    auto* title = dynamic_cast<game::StageTitleScene*>(w.composer->currentScene());
    ASSERT_NE(title, nullptr);
    ASSERT_NE(title->cutin(), nullptr);
    auto* cutin = title->cutin();
    EXPECT_FALSE(w.sees("ui/stage_title/kiran/1.png"));
    w.advance(1300);
    EXPECT_TRUE(w.sees("ui/stage_title/kiran/1.png"));
    title->pauseAnimation();
    EXPECT_EQ(cutin->activeTimers.size(), 3u);  // the two loops and the end timer
    auto dogFrame = [&] {
        for (auto& v : w.visible())
            if (eng::picturePath(*v.object).find("stage_title/buruzo/") != std::string::npos) return eng::picturePath(*v.object);
        return std::string();
    };
    std::string frame = dogFrame();
    w.advance(5000);
    EXPECT_EQ(dogFrame(), frame);
    EXPECT_EQ(w.scene(), game::StageTitleScene::kName);
    title->resumeAnimation();
    EXPECT_TRUE(cutin->activeTimers.empty());
    w.advance(1400);
    EXPECT_EQ(w.scene(), game::StageTitleScene::kName);
    w.advance(150);
    EXPECT_EQ(w.scene(), "scenes.gomibako1");
}

TEST(StageCutin, UnknownStageLeadsBackToTheList) {
    World w;
    w.host->app().progress().tutorial().clear("chara");
    w.composer->gotoScene(game::StageTitleScene::kName, {.params = {{"stage", "nowhere"}}});
    w.advance(50);
    EXPECT_EQ(w.scene(), game::StageListScene::kName);
}
