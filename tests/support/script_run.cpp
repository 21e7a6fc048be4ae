#include "support/script_run.h"

namespace test {

ServerScriptRun::ServerScriptRun(const std::filesystem::path& script, const std::string& folderPrefix)
    : folder(folderPrefix), result(folder.run(std::filesystem::path(PR_SOURCE_DIR) / script, server.url())) {}

} // namespace test
