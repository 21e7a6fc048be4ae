// Checks the authored data files under resources/: they parse, they agree with
// each other, and they keep the rules the models rely on when they load them.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

// PR_SOURCE_DIR must be a string literal, since it is joined to the next one at compile time.
// Files are read from the source tree, so the tests don't depend on the folder they are run in.
const std::string kResources = PR_SOURCE_DIR "/resources/";

// Throws both for a file that cannot be opened and for broken JSON, so a test that calls it fails
// without a check of its own.
Json load(const std::string& rel) {
    std::ifstream in(kResources + rel, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + rel);
    std::stringstream ss;
    ss << in.rdbuf();
    return Json::parse(ss.str());
}

// The expected catalogue order, which has to change together with stages.json. A stage's place in
// it, counted from 1, is also its key among the stamp positions.
const std::vector<std::string> kStageOrder = {
    "gomibako1", "mario",          "takeuma",     "denchu", "sea1",
    "bee",       "depart",         "halloween",   "ribbon", "kareshi_sagasu",
    "openterrace", "park",         "rock_climbing", "suizokukan", "yukiyama",
};

TEST(DataFiles, EveryFileParses) {
    const char* files[] = {
        "JSON/stages.json",      "JSON/endings.json",    "JSON/tutorial.json",
        "JSON/image_versions.json", "JSON/translation.json", "JSON/photess.json",
        "views/stage_select/stamp_positions.json",
    };
    // Errors are caught file by file, so one broken file doesn't hide the state of the others.
    for (const char* f : files) {
        SCOPED_TRACE(f);
        EXPECT_NO_THROW(load(f));
    }
}

TEST(DataFiles, CatalogueListsTheStagesInOrderWithFreshFlags) {
    const Json stages = load("JSON/stages.json");
    ASSERT_TRUE(stages.is_array());
    // The sizes must agree before the loop, which uses one index for both lists. An ASSERT ends
    // the whole test, not just a round of a loop.
    ASSERT_EQ(stages.size(), kStageOrder.size());
    for (size_t i = 0; i < stages.size(); ++i) {
        const Json& s = stages[i];
        SCOPED_TRACE(kStageOrder[i]);
        EXPECT_EQ(s.at("stageId"), kStageOrder[i]);
        ASSERT_TRUE(s.at("name").is_string());
        EXPECT_FALSE(s.at("name").get<std::string>().empty());
        // The load unlocks the first group itself; a fresh catalogue starts locked.
        EXPECT_EQ(s.at("unlocked"), false);
        EXPECT_EQ(s.at("cleared"), false);
        // Just the type is fixed here: dl may start as true for some stages and false for others.
        EXPECT_TRUE(s.at("dl").is_boolean());
    }
}

TEST(DataFiles, EveryCatalogueStageHasOneVersion) {
    const Json versions = load("JSON/image_versions.json");
    ASSERT_TRUE(versions.is_array());
    // Counts records for each id. A stage without a version is read as 0 and one listed twice as
    // 2, and both fail the comparison with 1. Versions for ids outside the catalogue are let
    // through.
    std::map<std::string, int> seen;
    for (const Json& v : versions) {
        ASSERT_TRUE(v.at("stageId").is_string());
        EXPECT_TRUE(v.at("version").is_string()) << v.dump();
        ++seen[v.at("stageId").get<std::string>()];
    }
    for (const Json& s : load("JSON/stages.json")) {
        const std::string id = s.at("stageId");
        EXPECT_EQ(seen[id], 1) << id;
    }
}

TEST(DataFiles, TutorialFlagsStartUnseen) {
    const Json t = load("JSON/tutorial.json");
    ASSERT_TRUE(t.is_object());
    // With the size fixed at three and each of the three names looked up, a flag under another
    // name cannot slip in.
    EXPECT_EQ(t.size(), 3u);
    for (const char* flag : {"chara", "item", "survey"}) EXPECT_EQ(t.at(flag), false) << flag;
}

TEST(DataFiles, TranslationTableMapsTextsToLanguages) {
    const Json t = load("JSON/translation.json");
    ASSERT_TRUE(t.is_object());
    // The keys are the source texts themselves, so a changed text in the game needs its key
    // changed here too, or the lookup finds nothing.
    for (const auto& [text, langs] : t.items()) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(langs.is_object());
        EXPECT_FALSE(langs.contains("ja")) << "Japanese is the source text";
        for (const auto& [lang, s] : langs.items()) {
            EXPECT_TRUE(s.is_string()) << lang;
            EXPECT_FALSE(s.get<std::string>().empty()) << lang;
        }
    }
}

TEST(DataFiles, EveryStageOrderHasAStampOnScreen) {
    const Json stamps = load("views/stage_select/stamp_positions.json");
    const size_t stageCount = load("JSON/stages.json").size();
    ASSERT_TRUE(stamps.is_object());
    // Equal sizes, together with a stamp for each order from 1 up, rule out stray keys as well as
    // missing ones.
    EXPECT_EQ(stamps.size(), stageCount);
    for (size_t order = 1; order <= stageCount; ++order) {
        const std::string key = std::to_string(order);
        SCOPED_TRACE(key);
        ASSERT_TRUE(stamps.contains(key));
        const Json& p = stamps.at(key);
        ASSERT_TRUE(p.at("x").is_number());
        ASSERT_TRUE(p.at("y").is_number());
        EXPECT_GE(p.at("x").get<double>(), 0);
        EXPECT_LE(p.at("x").get<double>(), 640);
        // The stage list's page view spans y 168 to 818 on screen.
        EXPECT_GE(p.at("y").get<double>(), 170);
        EXPECT_LE(p.at("y").get<double>(), 818);
    }
}

// What each stage's scene reports for its endings, by number.
struct StageEndings {
    std::string stageId;
    // Index 0 is ending number 1. Just "clear" counts as a success; "miss" and "failure" are both
    // expected as isSuccess false.
    std::vector<std::string> kinds;
};

const std::vector<StageEndings> kEndingKinds = {
    {"gomibako1", {"clear", "miss", "miss"}},
    {"mario", {"clear", "failure", "failure", "miss", "miss", "miss"}},
    {"takeuma", {"clear", "miss", "miss"}},
    {"denchu", {"clear", "failure", "failure"}},
    {"sea1", {"clear", "miss"}},
    {"bee", {"clear", "failure"}},
    {"depart", {"clear", "miss", "miss", "miss"}},
    {"halloween", {"clear", "miss", "miss"}},
    {"ribbon", {"clear", "miss", "miss"}},
    {"kareshi_sagasu", {"clear", "miss", "miss", "miss"}},
    {"openterrace", {"clear", "miss", "miss", "miss"}},
    {"park", {"clear", "miss", "miss", "miss"}},
    {"rock_climbing", {"clear", "miss", "miss", "miss"}},
    {"suizokukan", {"clear", "miss", "failure", "miss", "miss"}},
    {"yukiyama", {"clear", "miss", "miss", "miss", "miss"}},
};

const char* const kLevels[] = {"hint1", "hint2", "hint3", "answer"};

// Groups the records by stage and keeps their file order within each group, which the number
// checks rely on. The records are copied, so the result stays valid when the argument was a
// temporary.
std::map<std::string, std::vector<Json>> endingsByStage(const Json& endings) {
    std::map<std::string, std::vector<Json>> by;
    for (const Json& e : endings) by[e.at("stageId").get<std::string>()].push_back(e);
    return by;
}

TEST(DataFiles, EndingsMatchWhatEachStagePlays) {
    const Json endings = load("JSON/endings.json");
    ASSERT_TRUE(endings.is_array());
    auto by = endingsByStage(endings);
    size_t expected = 2;  // the two game-wide ends
    for (const StageEndings& st : kEndingKinds) {
        SCOPED_TRACE(st.stageId);
        expected += st.kinds.size();
        // A stage with no endings in the file gives an empty list here, and the size check below
        // stops the test before anything is indexed.
        const auto& list = by[st.stageId];
        ASSERT_EQ(list.size(), st.kinds.size());
        for (size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i].at("endId"), i + 1) << "numbers run from 1 in file order";
            EXPECT_EQ(list[i].at("isSuccess"), st.kinds[i] == "clear") << "ending " << i + 1;
        }
    }
    // Catches records that the loop never looks at, such as endings of a stage the table doesn't
    // have.
    EXPECT_EQ(endings.size(), expected);
    // The table has 55 stage endings, and the two game-wide ends make 57. The literal also fails
    // when the table and the file change together, so a change in the total has to be made on
    // purpose.
    EXPECT_EQ(expected, 57u);
}

TEST(DataFiles, EveryEndingBelongsToACatalogueStageOrTheGameEnds) {
    std::set<std::string> ids = {"clear"};
    std::vector<std::string> catalogue;
    for (const Json& s : load("JSON/stages.json")) {
        ids.insert(s.at("stageId").get<std::string>());
        catalogue.push_back(s.at("stageId").get<std::string>());
    }
    // The game-wide ends have no catalogue record, so their id is added by hand, in last place.
    catalogue.push_back("clear");
    // The collection numbers endings in file order: stage by stage, the game ends last.
    size_t at = 0;
    for (const Json& e : load("JSON/endings.json")) {
        const std::string id = e.at("stageId");
        EXPECT_TRUE(ids.count(id)) << id;
        while (at < catalogue.size() && catalogue[at] != id) ++at;
        // The position only moves forward, and stays put while records of the same stage follow.
        // If a gomibako1 record came after one of mario, the search would run to the end without a
        // match, and this check would then fail for that record and all later ones.
        EXPECT_LT(at, catalogue.size()) << id << " is out of catalogue order";
    }
}

TEST(DataFiles, GameEndsAreTheNormalAndTrueEnd) {
    const auto by = endingsByStage(load("JSON/endings.json"));
    const auto& ends = by.at("clear");
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[0].at("endId"), 1);
    EXPECT_EQ(ends[0].at("name"), "ノーマルエンド");
    EXPECT_EQ(ends[1].at("endId"), 2);
    EXPECT_EQ(ends[1].at("name"), "トゥルーエンド");
    // The finale shares "16-1.jpg" / "16-2.jpg"; the collection builds the same names.
    EXPECT_EQ(ends[0].at("endUniqId"), "16-1");
    EXPECT_EQ(ends[1].at("endUniqId"), "16-2");
    // A locked game end shows its answer as the way to reach it.
    for (const Json& e : ends) EXPECT_TRUE(e.contains("answer")) << e.at("name");
}

TEST(DataFiles, EndingRecordsHoldEveryFieldTheModelsRead) {
    const std::regex plainName("[A-Za-z0-9_-]+");
    // File-name ids must be unique across the whole file, because the pictures share a folder.
    // Titles are kept by stage, so two stages may use the same one.
    std::set<std::string> uniqIds;
    std::map<std::string, std::set<std::string>> titles;
    for (const Json& e : load("JSON/endings.json")) {
        const std::string stage = e.at("stageId");
        const std::string name = e.at("name");
        SCOPED_TRACE(stage + " " + name);
        EXPECT_FALSE(name.empty());
        EXPECT_TRUE(titles[stage].insert(name).second) << "replays find endings by title";
        const std::string uniq = e.at("endUniqId");
        // It becomes a picture and a share file name: no folders, nothing to climb with.
        EXPECT_TRUE(std::regex_match(uniq, plainName)) << uniq;
        EXPECT_TRUE(uniqIds.insert(uniq).second) << "thumbnail " << uniq << " used twice";
        EXPECT_TRUE(e.at("shareFile").is_string());
        EXPECT_EQ(e.at("unlocked"), false);
        // The type is asserted first because get<int>() would turn 2.5 into 2 without complaint.
        // The range of 1 to 3 matches the star rows the end-card popup can lay out.
        ASSERT_TRUE(e.at("rarity").is_number_integer());
        EXPECT_GE(e.at("rarity").get<int>(), 1);
        EXPECT_LE(e.at("rarity").get<int>(), 3);
    }
}

TEST(DataFiles, EveryHintLevelHasItsTextAndAClosedFlag) {
    for (const Json& e : load("JSON/endings.json")) {
        const std::string stage = e.at("stageId");
        SCOPED_TRACE(stage + " " + e.at("name").get<std::string>());
        // Made anew for each ending: the levels of one ending must differ from each other, but two
        // endings may share a text.
        std::set<std::string> texts;
        for (const char* level : kLevels) {
            const std::string flag = std::string(level) + "Unlocked";
            // A text without its flag can never be opened; a flag without text opens nothing.
            ASSERT_EQ(e.contains(level), e.contains(flag)) << level;
            if (!e.contains(level)) {
                EXPECT_EQ(stage, "clear") << "stage endings carry all four levels";
                // A game-wide end may lack a level, and then there is no text or flag left to
                // check.
                continue;
            }
            ASSERT_TRUE(e.at(level).is_string()) << level;
            const std::string text = e.at(level);
            EXPECT_FALSE(text.empty()) << level;
            EXPECT_TRUE(texts.insert(text).second) << level << " repeats an earlier level";
            EXPECT_EQ(e.at(flag), false) << flag;
        }
    }
}

}  // namespace
