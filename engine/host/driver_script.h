// The automation driver's script text: one command a line, words split at spaces, a word in
// double quotes kept whole, and "#" at the start of a word (outside quotes) starting a
// comment. Blank and comment-only lines are dropped; the others keep their line number.
// Not here: what commands mean (driver.h).
#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// A script the driver cannot run: unknown command, wrong arguments, unclosed quote.
class ScriptSyntaxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ScriptLine {
    int number = 0;                  // from 1
    std::string text;                // the line without its comment, trimmed
    std::vector<std::string> words;  // quotes removed
    std::vector<std::size_t> starts; // where each word starts in text
    std::string file;                // an included file's name ("" in the script itself)
    std::string includedAt;          // where that file was included (where() of the include)

    // "line 4", or for an included line "opening.txt line 4, included at line 2".
    std::string where() const;

    // The text from word i on (as written, but one quoted word loses its quotes); "" past the end.
    std::string restFrom(std::size_t i) const;
    // The text from word i on exactly as written, quotes and all (JSON, say).
    std::string rawFrom(std::size_t i) const { return i < starts.size() ? text.substr(starts[i]) : std::string(); }
};

// Throws ScriptSyntaxError (with the line number) for an unclosed quote.
std::vector<ScriptLine> parseScript(std::string_view script);

} // namespace eng
