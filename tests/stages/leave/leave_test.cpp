// Every ending script of every stage (tests/stages/<stage>/scripts/<ending>.txt), played by the
// game's executable, and then the result left for the stage list: once there, no channel holds
// a sound of the stage (none paused, none of the stage's files playing), and the display
// objects, tweens and timers are back to the stage list's own counts, those of a stage list
// that a fresh start of the game, on the data the ending left, shows after the same wait.
// The stage list's characters hop at random, so each side counts the least of several dumps;
// the empty views the scene manager keeps of the scenes shown before count on neither side.
#include "support/script_run.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

struct LeaveCase {
    std::string stage, ending;
};
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.stage << "/" << c.ending; }

// Whether the script's moves (play/<name>.txt) end on the result overlay.
bool endsOnTheResult(const fs::path& scripts, const std::string& name) {
    std::ifstream in(scripts / "play" / (name + ".txt"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str().find("expect overlay overlays.result") != std::string::npos;
}

// Every ending script of a stage's scripts folder: those whose moves end on the result.
std::vector<LeaveCase> endingScripts() {
    std::vector<LeaveCase> out;
    for (const auto& stage : fs::directory_iterator(fs::path(PR_SOURCE_DIR) / "tests/stages")) {
        const fs::path scripts = stage.path() / "scripts";
        if (!fs::is_directory(scripts)) continue;
        for (const auto& f : fs::directory_iterator(scripts)) {
            const std::string name = f.path().stem().string();
            if (f.path().extension() != ".txt" || !endsOnTheResult(scripts, name)) continue;
            out.push_back({stage.path().filename().string(), name});
        }
    }
    std::sort(out.begin(), out.end(), [](const LeaveCase& a, const LeaveCase& b) {
        return a.stage != b.stage ? a.stage < b.stage : a.ending < b.ending;
    });
    return out;
}

// The stages of the stage's group of four open, as the clears before it leave them; none for a
// stage of the first group. False when the stage is in no group (the beach).
bool groupOpened(const std::string& stage, test::PrepareData& prepare) {
    std::ifstream in(fs::path(PR_BUILD_RESOURCES) / "JSON" / "stages.json");
    const Json stages = Json::parse(in);
    for (std::size_t i = 0; i < stages.size(); ++i) {
        if (stages[i].value("stageId", "") != stage) continue;
        const std::size_t first = i / 4 * 4;
        if (first > 0) prepare = test::openStages(first, std::min(first + 4, stages.size()));
        return true;
    }
    return false;
}

constexpr int kSamples = 12;

// Waits for the stage list to settle, then dumps kSamples times, 250 ms apart.
std::string settleAndDump(const std::string& prefix) {
    std::string s = "wait 5000\n";
    for (int i = 0; i < kSamples; ++i) s += "dump " + prefix + std::to_string(i) + ".json\nwait 250\n";
    return s;
}

struct Counts {
    long objects = 0, tweens = 0, timers = 0;
};

// The views the scene manager keeps of scenes shown before (the stage's, its title's, the result
// overlay's) are empty groups of the scenes' layer once their scenes hid; they are no leftovers.
long keptEmptyViews(const Json& node) {
    const Json* children = node.contains("children") ? &node.at("children") : nullptr;
    if (!children) return 0;
    if (node.value("name", "") == "scenes") {
        long n = 0;
        for (const Json& view : *children)
            if (view.value("type", "") == "group" && (!view.contains("children") || view.at("children").empty())) ++n;
        return n;
    }
    long n = 0;
    for (const Json& child : *children) n += keptEmptyViews(child);
    return n;
}

// The least of each count over the dumps, and the last dump's channels.
Counts least(const fs::path& folder, const std::string& prefix, Json& audio) {
    Counts c{1L << 40, 1L << 40, 1L << 40};
    for (int i = 0; i < kSamples; ++i) {
        std::ifstream in(folder / (prefix + std::to_string(i) + ".json"));
        const Json dump = Json::parse(in);
        const Json& load = dump.at("load");
        c.objects = std::min(c.objects, load.at("objects").get<long>() - keptEmptyViews(dump.at("display")));
        c.tweens = std::min(c.tweens, load.at("tweens").get<long>());
        c.timers = std::min(c.timers, load.at("timers").get<long>());
        audio = dump.at("audio");
    }
    return c;
}

// The files the channels hold in a dump.
std::vector<std::string> files(const Json& audio) {
    std::vector<std::string> out;
    for (const Json& ch : audio) out.push_back(ch.value("file", ""));
    return out;
}

class StageLeave : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(StageLeave, TheStageListAfterTheResultHoldsNothingOfTheStage) {
    const LeaveCase& c = GetParam();
    test::PrepareData prepare;
    if (!groupOpened(c.stage, prepare)) GTEST_SKIP() << c.stage << " is in no group of the stage list";

    test::ServerProcess server;
    const test::GameRunFolder played(c.stage + "_leave");
    if (prepare) prepare(played.dataDir());
    const fs::path script = fs::path(PR_SOURCE_DIR) / "tests/stages" / c.stage / "scripts" / (c.ending + ".txt");
    const std::string leave = "include " + script.string() +
                              "\nwait 12000\ntap-image ui/result/home.png\nwait 1500\nexpect scene scenes.stage_list\n" +
                              settleAndDump("left");
    const test::GameRunResult run = played.runText(leave, server.url());
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const test::GameRunFolder fresh(c.stage + "_list");
    fs::copy(played.dataDir(), fresh.dataDir(), fs::copy_options::recursive);
    const std::string start =
        "wait 400\nexpect scene scenes.start\nwait 3000\ntap-image ui/start/start.png\nwait 1000\n"
        "expect scene scenes.stage_list\ntap-image-if ui/intro/close.png\nwait 1500\n" +
        settleAndDump("list");
    const test::GameRunResult base = fresh.runText(start, server.url());
    ASSERT_EQ(base.exitCode, 0) << base.output;

    Json channels, ownChannels;
    const Counts left = least(played.path(), "left", channels);
    const Counts own = least(fresh.path(), "list", ownChannels);
    const std::vector<std::string> listSounds = files(ownChannels);
    for (const Json& ch : channels) {
        EXPECT_NE(ch.value("state", ""), "paused") << ch.dump();
        EXPECT_NE(std::find(listSounds.begin(), listSounds.end(), ch.value("file", "")), listSounds.end())
            << "a sound of the stage still holds its channel: " << ch.dump();
    }
    EXPECT_EQ(left.objects, own.objects) << "display objects";
    EXPECT_EQ(left.tweens, own.tweens) << "tweens";
    EXPECT_EQ(left.timers, own.timers) << "timers";
}

INSTANTIATE_TEST_SUITE_P(EveryEnding, StageLeave, ::testing::ValuesIn(endingScripts()),
                         [](const auto& info) { return info.param.stage + "_" + info.param.ending; });

} // namespace
