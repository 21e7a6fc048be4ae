/*
 * Cuts script text into lines and lines into words, keeping for each word its offset in the
 * trimmed text. The offsets are what let a command take back the rest of its line with its spacing
 * and quotes after the split. parseScript does the splitting and then shifts the offsets; restFrom
 * relies on that shift having been made.
 */
#include "engine/host/driver_script.h"

namespace eng {

static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

static std::string trimmed(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return std::string(s);
}

// Splits one line into words; stops at a comment. Returns false for an unclosed quote.
static bool splitWords(std::string_view line, ScriptLine& out, std::size_t& end) {
    std::size_t i = 0;
    end = line.size();
    while (i < line.size()) {
        if (isSpace(line[i])) { ++i; continue; }
        // Seen only where a word would begin, so a#b stays one word.
        if (line[i] == '#') { end = i; return true; }
        std::size_t start = i;
        std::string word;
        // A quote counts only at the start of a word: a"b c" splits into a"b and c". A closing
        // quote ends the word even with no space after it.
        if (line[i] == '"') {
            std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) return false;
            word = std::string(line.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            while (i < line.size() && !isSpace(line[i])) word += line[i++];
        }
        out.words.push_back(std::move(word));
        out.starts.push_back(start);
    }
    return true;
}

std::vector<ScriptLine> parseScript(std::string_view script) {
    std::vector<ScriptLine> lines;
    std::size_t pos = 0;
    for (int number = 1;; ++number) {
        std::size_t nl = script.find('\n', pos);
        std::string_view raw = script.substr(pos, nl == std::string_view::npos ? nl : nl - pos);
        ScriptLine line;
        line.number = number;
        std::size_t end = 0;
        if (!splitWords(raw, line, end))
            throw ScriptSyntaxError("line " + std::to_string(number) + ": unclosed quote");
        // Blank lines are dropped after they have been counted, so the numbers still match the
        // script.
        if (!line.words.empty()) {
            std::string_view kept = raw.substr(0, end);
            std::size_t lead = 0;
            while (lead < kept.size() && isSpace(kept[lead])) ++lead;
            line.text = trimmed(kept);
            // Offsets were taken in the raw line and must refer to the trimmed text. For "  wait 5
            // # x" they are 2 and 7, the lead is 2, and they become 0 and 5 in "wait 5".
            for (std::size_t& s : line.starts) s -= lead;
            lines.push_back(std::move(line));
        }
        if (nl == std::string_view::npos) return lines;
        pos = nl + 1;
    }
}

std::string ScriptLine::where() const {
    std::string w = (file.empty() ? "" : file + " ") + "line " + std::to_string(number);
    return includedAt.empty() ? w : w + ", included at " + includedAt;
}

std::string ScriptLine::restFrom(std::size_t i) const {
    if (i >= words.size()) return {};
    if (i + 1 == words.size()) return words[i];  // one word: quotes already gone
    // With several words the text is returned as written, including any quotes.
    return text.substr(starts[i]);
}

} // namespace eng
