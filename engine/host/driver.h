// The automation driver: runs a script of commands (driver_script.h) against a headless host.
// The whole script is checked before anything runs, its included files too (include FILE,
// script_includes.h): an unknown command, bad arguments or a bad include make run() return 2. Then the commands run in order; the first that fails (an expect that does
// not hold, a picture to tap that is not there, a file that cannot be written) stops the run
// with 1 and a message naming the line, what was expected and what was found. 0: all passed.
// The engine's commands are built in (time, touches, keys, the background, screenshots, dumps,
// native alerts, visible pictures and texts, documents files); the game adds its own with
// addCommand, and sections to the dump with addDumpSection, without the engine knowing it.
#pragma once
#include "engine/host/driver_script.h"
#include "engine/io/json.h"

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace eng {

class HeadlessHost;

// What a command's arguments look like to its parser.
struct DriverArgs {
    const ScriptLine* line = nullptr;
    std::size_t first = 0;  // index in line->words of the first argument

    std::size_t count() const { return line->words.size() - first; }
    const std::string& word(std::size_t i) const { return line->words[first + i]; }
    // Everything after the command's name, for arguments that may hold spaces.
    std::string rest() const { return line->restFrom(first); }
    // The same as written, quotes kept.
    std::string raw(std::size_t from = 0) const { return line->rawFrom(first + from); }

    // Throw ScriptSyntaxError with a message fit for the script's author.
    void expectCount(std::size_t min, std::size_t max) const;
    double number(std::size_t i) const;  // finite
    double nonNegative(std::size_t i) const;
    int positiveInteger(std::size_t i) const;
    std::string text() const;  // rest(), required
};

// How a command went; expected and found say why it failed.
struct DriverResult {
    bool passed = true;
    std::string expected, found;

    static DriverResult ok() { return {}; }
    static DriverResult fail(std::string expected, std::string found) {
        return {false, std::move(expected), std::move(found)};
    }
};

class Driver {
public:
    using Action = std::function<DriverResult()>;
    // Checks the arguments (throwing ScriptSyntaxError) and returns what to run.
    using Parser = std::function<Action(const DriverArgs&)>;
    using DumpSection = std::function<Json()>;

    explicit Driver(HeadlessHost& host, std::ostream& log);

    // name is one word ("wait") or two ("expect scene"); a later command of a name replaces
    // the earlier one.
    void addCommand(const std::string& name, Parser parser);
    bool hasCommand(const std::string& name) const { return commands_.count(name) > 0; }
    // A member added to every dump, beside "display".
    void addDumpSection(const std::string& key, DumpSection section);

    // Includes are looked up in the current folder.
    int run(std::string_view script);
    // Includes are looked up in folder; self is the script's own file, when it is one.
    int run(std::string_view script, const std::filesystem::path& folder, const std::filesystem::path& self);
    // 2 when the file cannot be read; its includes are looked up beside it.
    int runFile(const std::filesystem::path& file);

    // The dump as written by the "dump" command.
    Json dump() const;

    HeadlessHost& host() { return host_; }

private:
    void addEngineCommands();
    void addInputCommands();
    void addExpectCommands();
    const Parser* find(const ScriptLine& line, std::size_t& argsAt) const;

    HeadlessHost& host_;
    std::ostream& log_;
    std::map<std::string, Parser> commands_;
    std::vector<std::pair<std::string, DumpSection>> sections_;
};

} // namespace eng
