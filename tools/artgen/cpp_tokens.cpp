/*
 * Turns C++ source text into a flat list of tokens in one forward pass. step() looks at the
 * character under the cursor i_ and hands over to the scanner for that kind of text, which stores
 * at most one token and moves the cursor past what it read. All movement goes through advanceTo(),
 * which keeps the line count in step with the cursor.
 */
#include "tools/artgen/cpp_tokens.h"

#include <cctype>

namespace artgen {
namespace {

bool isWordStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

class Reader {
public:
    explicit Reader(const std::string& s) : s_(s) {}

    std::vector<Token> all() {
        while (i_ < s_.size()) step();
        return std::move(out_);
    }

private:
    const std::string& s_;
    size_t i_ = 0;
    int line_ = 1;
    std::vector<Token> out_;

    // Gives '\0' past the end, so looking one character ahead needs no length check.
    char at(size_t k) const { return k < s_.size() ? s_[k] : '\0'; }

    // Counts the newlines it passes and stops at the end of the text, so callers may pass an end
    // beyond it, even npos from a failed find.
    void advanceTo(size_t end) {
        for (; i_ < end && i_ < s_.size(); ++i_)
            if (s_[i_] == '\n') ++line_;
    }

    // Each branch must move i_ by at least one character, or all() would loop forever.
    void step() {
        const char c = s_[i_];
        if (c == '/' && at(i_ + 1) == '/') return advanceTo(s_.find('\n', i_));
        if (c == '/' && at(i_ + 1) == '*') {
            size_t end = s_.find("*/", i_ + 2);
            return advanceTo(end == std::string::npos ? s_.size() : end + 2);
        }
        if (c == '"') return quoted(i_);
        if (c == '\'') return character();
        if (isWordStart(c)) return word();
        if (std::isdigit(static_cast<unsigned char>(c))) return number();
        if (!std::isspace(static_cast<unsigned char>(c))) out_.push_back({Token::Punct, std::string(1, c), line_});
        advanceTo(i_ + 1);
    }

    void word() {
        size_t end = i_;
        while (end < s_.size() && isWordChar(s_[end])) ++end;
        std::string w = s_.substr(i_, end - i_);
        // A literal's prefix: u8"..", L"..", R"(..)", u8R"(..)".
        if (at(end) == '"' && (w == "u8" || w == "u" || w == "U" || w == "L")) {
            advanceTo(end);
            return quoted(i_);
        }
        if (at(end) == '"' && !w.empty() && w.back() == 'R' && (w == "R" || w == "u8R" || w == "uR" || w == "UR" || w == "LR")) {
            advanceTo(end);
            return raw();
        }
        out_.push_back({Token::Word, w, line_});
        advanceTo(end);
    }

    // Digits, digit separators (1'000), exponents and suffixes.
    void number() {
        // Taking the ' in 1'000 along keeps it from being read as the start of a character
        // literal.
        size_t end = i_;
        while (end < s_.size() && (isWordChar(s_[end]) || s_[end] == '.' || (s_[end] == '\'' && isWordChar(at(end + 1))))) ++end;
        out_.push_back({Token::Number, s_.substr(i_, end - i_), line_});
        advanceTo(end);
    }

    void quoted(size_t open) {
        const int line = line_;
        // A backslash takes the next character with it, so \" does not end the literal; an
        // unclosed one ends at the newline.
        size_t k = open + 1;
        while (k < s_.size() && s_[k] != '"' && s_[k] != '\n') k += s_[k] == '\\' ? 2 : 1;
        out_.push_back({Token::Text, s_.substr(open + 1, k - open - 1), line});
        advanceTo(k + 1);
    }

    void raw() {
        const int line = line_;
        size_t paren = s_.find('(', i_);
        if (paren == std::string::npos) return advanceTo(s_.size());
        // For R"ab(x)ab" the delimiter is ab and the closing text is )ab", so a plain )" inside
        // does not end the literal.
        const std::string close = ")" + s_.substr(i_ + 1, paren - i_ - 1) + "\"";
        size_t end = s_.find(close, paren);
        if (end == std::string::npos) end = s_.size();
        out_.push_back({Token::Text, s_.substr(paren + 1, end - paren - 1), line});
        advanceTo(end + close.size());
    }

    void character() {
        size_t k = i_ + 1;
        while (k < s_.size() && s_[k] != '\'' && s_[k] != '\n') k += s_[k] == '\\' ? 2 : 1;
        advanceTo(k + 1);
    }
};

} // namespace

std::vector<Token> tokenize(const std::string& source) { return Reader(source).all(); }

} // namespace artgen
