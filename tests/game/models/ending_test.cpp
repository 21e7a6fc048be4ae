/*
 * Checks how endings, their hints and the tutorial flags change state and what each change leaves
 * behind. The tests act on the models, then compare events, recorded analytics and the stored JSON
 * files, since an unlock has to show in all three. Where persistence matters, the world is
 * restarted and the models are asked again.
 */
#include "game/models/ending.h"
#include "game/models/hint.h"
#include "model_world.h"

#include <gtest/gtest.h>

using namespace models_test;
using game::Ending;
using game::EndingEvent;

TEST(Ending, UnlockHappensOnceWithSaveEventAndAnalytics) {
    ModelWorld w;
    w.restart();
    Ending* e = w.endings().findById("gomibako12");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->stageId(), "gomibako1");
    EXPECT_EQ(e->endId(), 2);

    int events = 0;
    e->addEventListener("ending-unlock", [&](const EndingEvent& ev) {
        ++events;
        EXPECT_EQ(ev.ending, e);
        EXPECT_FALSE(ev.isAllEndingUnlocked);
        // The file already holds the flag when listeners run; analytics come after them.
        EXPECT_TRUE(w.stored("endings.json")[1]["unlocked"].get<bool>());
        EXPECT_TRUE(w.analytics.empty());
    });
    e->unlock();
    // The repeat must be silent: one event and one analytics entry in all.
    e->unlock();
    EXPECT_EQ(events, 1);
    ASSERT_EQ(w.analytics.size(), 1u);
    EXPECT_EQ(w.analytics[0].first, "unlock-ending");
    EXPECT_EQ(w.analytics[0].second, (eng::Json{{"endingId", "gomibako12"}}));
}

TEST(Ending, LastLockedEndingOutsideClearSaysSo) {
    ModelWorld w;
    w.restart();
    auto& list = w.endings().getList();
    ASSERT_EQ(list.size(), 57u);
    Ending* last = w.endings().findById("yukiyama5");
    // Sets the flags straight in the records, so no events or analytics arise. It leaves the
    // chosen ending locked and passes over the game-wide ends, for which isClear is true.
    for (Ending* e : list)
        if (e != last && !e->isClear()) e->endingData["unlocked"] = true;
    EXPECT_FALSE(w.endings().isUnlockedAllEnding());
    EXPECT_TRUE(last->isLastUnlockedEnding());

    std::vector<bool> all;
    auto note = [&](const EndingEvent& ev) { all.push_back(ev.isAllEndingUnlocked); };
    for (const char* id : {"yukiyama5", "clear1", "clear2"})
        w.endings().findById(id)->addEventListener("ending-unlock", note);
    last->unlock();
    EXPECT_TRUE(w.endings().isUnlockedAllEnding());  // only the game-wide ends are locked
    w.endings().findById("clear1")->unlock();
    w.endings().findById("clear2")->unlock();
    // Only the unlock that completes the ordinary endings reports true; the two game-wide ends
    // report false even though everything else is open by then.
    EXPECT_EQ(all, (std::vector<bool>{true, false, false}));
}

TEST(Ending, NeighboursAndRecordFields) {
    ModelWorld w;
    w.restart();
    auto& list = w.endings().getList();
    EXPECT_TRUE(list.front()->isFirstStory());
    EXPECT_TRUE(list.back()->isLastStory());
    // The list does not wrap or yield null at its ends: the first ending is its own predecessor
    // and the last its own successor.
    EXPECT_EQ(list.front()->getPrevData(), list.front());
    EXPECT_EQ(list.back()->getNextData(), list.back());
    EXPECT_EQ(list[0]->getNextData(), list[1]);
    EXPECT_EQ(list[1]->getPrevData(), list[0]);
    EXPECT_EQ(list[0]->getUniqId(), "1-1");
    EXPECT_TRUE(list[0]->getHint().is_null());
    EXPECT_EQ(w.endings().findById("clear1")->getTitle(), "ノーマルエンド");
    EXPECT_EQ(w.endings().findById("clear2")->getTitle(), "トゥルーエンド");
    EXPECT_EQ(w.endings().findById("nothing"), nullptr);

    list[0]->endingData["shareFile"] = "動画";
    EXPECT_TRUE(list[0]->isShareMoive());
    list[0]->endingData["shareFile"] = "画像";
    EXPECT_FALSE(list[0]->isShareMoive());
}

TEST(Hint, LevelsOpenOnlyInOrder) {
    // Text and flag count separately. The split lists only levels with text, here hint1 and
    // answer, while unlocking follows the flags: hint1, then hint3, then answer, with hint2
    // skipped because it has no flag.
    eng::Json record = {{"hint1", "a"}, {"hint1Unlocked", false}, {"answer", "d"}, {"answerUnlocked", false},
                        {"hint3Unlocked", false}};  // a flag without text still opens in its turn
    game::Hint hint(record);
    auto split = hint.split();
    ASSERT_EQ(split.size(), 2u);
    EXPECT_EQ(split[0].level, "hint1");
    EXPECT_EQ(split[0].text, "a");
    EXPECT_EQ(split[1].level, "answer");
    EXPECT_FALSE(split[1].unlocked);

    EXPECT_EQ(hint.unlockHint(), "hint1");
    EXPECT_EQ(hint.unlockHint(), "hint3");
    EXPECT_EQ(hint.unlockHint(), "answer");
    EXPECT_EQ(hint.unlockHint(), std::nullopt);
    EXPECT_TRUE(hint.split()[1].unlocked);

    // A level that was opened out of turn (or a flag of the wrong type) is passed over.
    eng::Json odd = {{"hint1Unlocked", "no"}, {"hint2Unlocked", true}, {"hint3Unlocked", false}};
    game::Hint h2(odd);
    // Only a flag that is exactly false can be opened: "no" is a string and hint2 is already true,
    // which leaves hint3. The odd value is kept as it was.
    EXPECT_EQ(h2.unlockHint(), "hint3");
    EXPECT_EQ(odd["hint1Unlocked"], "no");
}

TEST(Ending, UnlockHintLogsAndSavesEvenWhenNothingIsLeft) {
    ModelWorld w;
    w.restart();
    Ending* e = w.endings().findById("takeuma2");
    std::vector<std::string> opened;
    for (int i = 0; i < 4; ++i) opened.push_back(e->unlockHint().value_or("none"));
    EXPECT_EQ(opened, (std::vector<std::string>{"hint1", "hint2", "hint3", "answer"}));
    // With the file removed, its return can only come from a save made by the fifth call, the one
    // that finds nothing to open.
    fs::remove(w.documents("endings.json"));
    EXPECT_EQ(e->unlockHint(), std::nullopt);
    EXPECT_TRUE(fs::exists(w.documents("endings.json")));
    ASSERT_EQ(w.analytics.size(), 5u);
    EXPECT_EQ(w.analytics[0].second, (eng::Json{{"endUniqId", e->getUniqId()}, {"level", "hint1"}}));
    // Five calls give five entries, and the last has no level because none was opened.
    EXPECT_EQ(w.analytics[4].second, (eng::Json{{"endUniqId", e->getUniqId()}}));

    w.restart();
    for (const auto& entry : w.endings().findById("takeuma2")->hint.split()) EXPECT_TRUE(entry.unlocked);
}

TEST(Ending, CheatUnlocksAllButTheExcludedAndTheGameEnds) {
    ModelWorld w;
    w.restart();
    // Without the debug flag the cheat does nothing, and the total at the end confirms that it
    // logged nothing either.
    w.endings().unlockCheat();
    EXPECT_FALSE(w.endings().findById("mario1")->isUnlocked());
    w.settings.isDebug = true;
    w.endings().unlockCheat();
    EXPECT_FALSE(w.endings().findById("gomibako12")->isUnlocked());
    EXPECT_FALSE(w.endings().findById("clear1")->isUnlocked());
    EXPECT_TRUE(w.endings().findById("mario1")->isUnlocked());
    // Of the 57 endings, gomibako12 and the two game-wide ends stay locked, which leaves 54
    // unlocks with one entry each.
    EXPECT_EQ(w.analytics.size(), 54u);
}

TEST(Tutorial, FlagsAreWrittenOnlyOnChange) {
    ModelWorld w;
    w.restart();
    auto& t = w.tutorial();
    EXPECT_FALSE(t.isCleared("chara"));
    EXPECT_FALSE(t.isCleared("unknown"));
    // Asking about flags, even an unknown one, must not create the file.
    EXPECT_FALSE(fs::exists(w.documents("tutorial.json")));

    t.clear("item");
    t.unclearItem();
    EXPECT_FALSE(t.isCleared("item"));
    t.clear("item");
    t.clear("survey");
    w.restart();
    EXPECT_TRUE(w.tutorial().isCleared("item"));
    EXPECT_TRUE(w.tutorial().isCleared("survey"));
    EXPECT_FALSE(w.tutorial().isCleared("chara"));
    // The file holds the untouched chara flag as false beside the two that were set, and the
    // unknown name asked about earlier has not crept in.
    EXPECT_EQ(w.stored("tutorial.json"), (eng::Json{{"chara", false}, {"item", true}, {"survey", true}}));
}
