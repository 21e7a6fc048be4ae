/*
 * Runs the server as a child process and learns its port from the first line it prints into a
 * pipe. The constructor returns only after that line has arrived, so the address is known for the
 * object's whole life. From then on this class deals with the server through files, writing
 * fixtures and reading the log, until the destructor stops it.
 */
#include "server_process.h"

#include "support/fixture_file.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

extern char** environ;

namespace test {

namespace fs = std::filesystem;

namespace {

// The first line the child writes, waiting at most timeoutMs; "" when none comes.
std::string readFirstLine(int fd, int timeoutMs) {
    // The timeout counts anew for each byte. End of file, an error or a timeout discards a partial
    // line.
    std::string line;
    pollfd p{fd, POLLIN, 0};
    while (poll(&p, 1, timeoutMs) > 0) {
        char c;
        if (read(fd, &c, 1) != 1) break;
        if (c == '\n') return line;
        line += c;
    }
    return "";
}

}  // namespace

ServerProcess::ServerProcess(ServerProcessOptions options) : temp_("pell_ridge_server") {
    fixturesDir_ = options.fixturesDir;
    if (fixturesDir_.empty()) {
        // Copied so that setFixture changes the test's own files and not the source tree.
        fixturesDir_ = temp_.path() / "fixtures";
        fs::copy(fs::path(PR_SOURCE_DIR) / "tools/server/fixtures", fixturesDir_, fs::copy_options::recursive);
    }
    logFile_ = options.logFile.empty() ? temp_.path() / "requests.jsonl" : options.logFile;
    const fs::path root = options.rootDir.empty() ? fs::path(PR_SERVER_ROOT) : options.rootDir;

    std::vector<std::string> args = {PR_BIN_DIR "/pell_ridge_server", "--port", std::to_string(options.port),
                                     "--log", logFile_.string()};
    if (!options.defaultPaths) {
        args.insert(args.end(), {"--root", root.string(), "--fixtures", fixturesDir_.string()});
    }
    // The pointers lead into the strings of args, which must not change from here to execve.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int out[2];
    // O_CLOEXEC closes both pipe ends at execve; the copy dup2 makes on stdout lacks the flag and
    // stays open.
    if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) {
        // The server goes with the test: a test killed on a time-out or a crash must not leave it
        // running, holding the output pipe of whoever ran the test.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died before prctl took effect, no death signal would come, so the child
        // checks and leaves by itself.
        if (getppid() != parent) _exit(127);
        dup2(out[1], STDOUT_FILENO);
        execve(argv[0], argv.data(), environ);
        _exit(127);
    }
    // While the parent held a write end, a child that died early would give no end of file, and
    // the read would wait out its timeout.
    close(out[1]);
    if (pid_ < 0) {
        close(out[0]);
        pid_ = -1;
        throw std::runtime_error("cannot start " + args[0]);
    }
    // Generous: a sanitizer build starts slowly on a busy machine.
    const std::string line = readFirstLine(out[0], 30000);
    close(out[0]);
    const std::string prefix = "listening on http://127.0.0.1:";
    // An empty line fails the prefix test first, so back() is not reached on it.
    if (line.rfind(prefix, 0) != 0 || line.back() != '/') {
        // A constructor that throws gets no destructor call, so the child is ended and reaped
        // here.
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        throw std::runtime_error("the server did not announce its address, it said: \"" + line + "\"");
    }
    port_ = std::stoi(line.substr(prefix.size()));
    url_ = line.substr(std::string("listening on ").size());
}

ServerProcess::~ServerProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

void ServerProcess::setFixture(const std::string& key, const std::string& body) const {
    writeFixture(fixturesDir_ / key, body);
}

void ServerProcess::setMeta(const std::string& key, const nlohmann::json& meta) const {
    setFixture(key + ".meta.json", meta.dump());
}

std::vector<nlohmann::json> ServerProcess::requests() const {
    std::vector<nlohmann::json> entries;
    std::ifstream in(logFile_);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) entries.push_back(nlohmann::json::parse(line));
    }
    return entries;
}

}  // namespace test
