/*
 * Flattens a script and the files it includes into one list of lines, in running order. expand()
 * parses a text, stamps its lines with their origin and passes each include to include(), which
 * reads the file and calls expand() on it. Both share the output list and open, the chain of files
 * now being expanded.
 */
#include "engine/host/script_includes.h"

#include <fstream>
#include <sstream>

namespace eng {

namespace fs = std::filesystem;

namespace {

struct Source {
    fs::path folder;    // where its includes are looked up
    fs::path shownDir;  // its folder as names in messages show it
    std::string name;   // "" for the script itself
    std::string includedAt;
};

// Two spellings of one file, through links or "..", should compare equal in the loop check. If the
// file system cannot resolve the path, it is only tidied as text.
fs::path identity(const fs::path& p) {
    std::error_code ec;
    fs::path c = fs::weakly_canonical(p, ec);
    return ec ? p.lexically_normal() : c;
}

void expand(std::string_view text, const Source& src, std::vector<fs::path>& open, std::vector<ScriptLine>& out);

void include(const ScriptLine& line, const Source& src, std::vector<fs::path>& open, std::vector<ScriptLine>& out) {
    const std::string at = line.where() + ": " + line.text + ": ";
    if (line.words.size() != 2) throw ScriptSyntaxError(at + "include takes 1 argument, got " + std::to_string(line.words.size() - 1));
    const fs::path written(line.words[1]);
    const fs::path file = src.folder / written;
    const fs::path id = identity(file);
    // Only files still being expanded are in open, so including a file twice in a row is allowed.
    for (const fs::path& o : open)
        if (o == id) throw ScriptSyntaxError(at + "include loop: " + line.words[1] + " is already being included");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ScriptSyntaxError(at + "cannot read " + line.words[1]);
    std::ostringstream text;
    text << in.rdbuf();
    // If a/b.txt includes ../c.txt, messages show c.txt.
    const fs::path shown = (src.shownDir / written).lexically_normal();
    Source child{file.parent_path(), shown.parent_path(), shown.generic_string(), line.where()};
    open.push_back(id);
    expand(text.str(), child, open, out);
    open.pop_back();
}

void expand(std::string_view text, const Source& src, std::vector<fs::path>& open, std::vector<ScriptLine>& out) {
    std::vector<ScriptLine> lines;
    try {
        lines = parseScript(text);
    } catch (const ScriptSyntaxError& e) {
        // Errors in the script itself pass unchanged; those in an included file gain its name and
        // the place of the include.
        if (src.name.empty()) throw;
        throw ScriptSyntaxError(src.name + " " + e.what() + ", included at " + src.includedAt);
    }
    for (ScriptLine& line : lines) {
        line.file = src.name;
        line.includedAt = src.includedAt;
        if (line.words[0] == "include") include(line, src, open, out);
        else out.push_back(std::move(line));
    }
}

} // namespace

std::vector<ScriptLine> expandIncludes(std::string_view script, const fs::path& folder, const fs::path& self) {
    std::vector<fs::path> open;
    // Seeding the chain with the script lets an include that leads back to it be caught as a loop.
    if (!self.empty()) open.push_back(identity(self));
    std::vector<ScriptLine> out;
    expand(script, Source{folder, {}, {}, {}}, open, out);
    return out;
}

} // namespace eng
