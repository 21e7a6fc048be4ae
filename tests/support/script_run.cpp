#include "support/script_run.h"

namespace test {

namespace {

GameRunResult prepareAndRun(const GameRunFolder& folder, const std::filesystem::path& script, const std::string& url,
                            const PrepareData& prepare) {
    if (prepare) prepare(folder.dataDir());
    return folder.run(std::filesystem::path(PR_SOURCE_DIR) / script, url);
}

} // namespace

ServerScriptRun::ServerScriptRun(const std::filesystem::path& script, const std::string& folderPrefix,
                                 PrepareData prepare)
    : folder(folderPrefix), result(prepareAndRun(folder, script, server.url(), prepare)) {}

} // namespace test
