/*
 * Turns the command line into Options in two steps. parseOptions checks flags and values without
 * touching the file system and leaves unnamed paths empty; resolveDefaults then fills the empty
 * root and fixtures from the place of the executable, so it has to run second.
 */
#include "tools/server/options.h"

#include <charconv>

namespace server {

namespace {

bool parsePort(const std::string& text, int& port) {
    int value = -1;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Requiring ptr to reach the end refuses text such as "80x"; port is written only after every
    // check has passed.
    if (ec != std::errc() || ptr != end || value < 0 || value > 65535) return false;
    port = value;
    return true;
}

}  // namespace

const char* usage() {
    return "usage: pell_ridge_server [--port N] [--root DIR] [--fixtures DIR] [--log FILE]\n";
}

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag != "--port" && flag != "--root" && flag != "--fixtures" && flag != "--log") {
            error = "unknown argument: " + flag;
            return std::nullopt;
        }
        // An empty value is refused because an empty path later means that none was given.
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            error = flag + " needs a value";
            return std::nullopt;
        }
        // Moves i onto the value, so the loop's own step goes to the next flag. A repeated flag
        // overwrites the earlier value.
        const std::string& value = args[++i];
        if (flag == "--port") {
            if (!parsePort(value, options.port)) {
                error = "bad port: " + value;
                return std::nullopt;
            }
        } else if (flag == "--root") {
            options.root = value;
        } else if (flag == "--fixtures") {
            options.fixtures = value;
        } else {
            options.log = value;
        }
    }
    return options;
}

void resolveDefaults(Options& options, const std::filesystem::path& executable) {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::weakly_canonical(executable, ec);
    if (ec) exe = executable;
    // Two levels up: /b/bin/server gives /b, and so /b/server_root.
    const std::filesystem::path build = exe.parent_path().parent_path();
    if (options.root.empty()) options.root = build / "server_root";
    if (options.fixtures.empty()) {
        const std::filesystem::path beside = build / "server_fixtures";
        options.fixtures = std::filesystem::is_directory(beside, ec) ? beside
                                                                      : std::filesystem::path(PR_SERVER_FIXTURES_SOURCE);
    }
}

}  // namespace server
