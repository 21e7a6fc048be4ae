/*
 * Plays a driver script to its exit inside a constructor, then judges the run by its exit code and
 * the pixels of its screenshot. The members are built in the order they are declared, server,
 * folder, result, so the server listens and the folder exists before the game runs.
 */
#include "support/script_run.h"

#include "support/fixture_file.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace test {

namespace {

// Data must be in place before the game starts; an empty prepare is skipped because calling it
// would throw.
GameRunResult prepareAndRun(const GameRunFolder& folder, const std::filesystem::path& script, const std::string& url,
                            const PrepareData& prepare) {
    if (prepare) prepare(folder.dataDir());
    return folder.run(std::filesystem::path(PR_SOURCE_DIR) / script, url);
}

} // namespace

ServerScriptRun::ServerScriptRun(const std::filesystem::path& script, const std::string& folderPrefix,
                                 PrepareData prepare)
    : folder(folderPrefix), result(prepareAndRun(folder, script, server.url(), prepare)) {}

PrepareData openStages(std::size_t from, std::size_t to) {
    return [from, to](const std::filesystem::path& dataDir) {
        std::ifstream in(std::filesystem::path(PR_BUILD_RESOURCES) / "JSON" / "stages.json");
        auto stages = nlohmann::ordered_json::parse(in);
        // With from 2 and to 4, stages 2 and 3 open; at throws on an index past the end.
        for (std::size_t i = from; i < to; ++i) stages.at(i)["unlocked"] = true;
        writeFixture(dataDir / "documents" / "stages.json", stages.dump(2));
    };
}

void expectEndingScript(const std::string& stage, const EndingScriptCase& c, PrepareData prepare) {
    const ServerScriptRun run("tests/stages/" + stage + "/scripts/" + c.name + ".txt", stage + "_script", std::move(prepare));
    ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
    const Screenshot img(run.folder.path() / (std::string(c.name) + ".png"));
    ASSERT_TRUE(img.loaded()) << img.error();
    ASSERT_EQ(img.width(), 640);
    expectColours(img, c.samples);
}

} // namespace test
