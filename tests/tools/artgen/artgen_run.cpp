/*
 * Runs the built artgen as a child process on a temporary tree and hands back how it ended and
 * what it printed. The output goes through a log file in the tree, which is read only after the
 * child has ended. Whatever the run should see must be written to the tree beforehand.
 */
#include "artgen_run.h"

#include "support/fixture_file.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace artgen_test {
namespace fs = std::filesystem;

TempTree::TempTree() : folder_("artgen_test") { fs::create_directories(source() / "art"); }

void TempTree::write(const std::string& relative, const std::string& text) const {
    test::writeFixture(source() / relative, text);
}

RunResult TempTree::run(const std::vector<std::string>& extra) const {
    std::vector<std::string> args = {PR_BIN_DIR "/artgen", "--source", source().string(),
                                     "--resources", resources().string(), "--server-root", serverRoot().string(),
                                     "--cache", cache().string()};
    // Extra arguments come last, so a test can repeat an option already given above.
    args.insert(args.end(), extra.begin(), extra.end());
    fs::path log = root() / "artgen.log";
    pid_t pid = fork();
    if (pid == 0) {
        FILE* f = std::fopen(log.c_str(), "w");
        dup2(fileno(f), 1);
        dup2(fileno(f), 2);
        std::vector<char*> argv;
        // These pointers lead into the strings of args, which must stay unchanged until execv.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        execv(argv[0], argv.data());
        // Reached only when execv fails; _exit leaves without running the exit handlers copied
        // from the test program.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    RunResult r;
    // A child killed by a signal has no exit code and keeps -1, so a crash can't pass for a
    // refusal.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.output = readFile(log);
    return r;
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace artgen_test
