#include "game/modu/utf8.h"

namespace game {

namespace {

bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Whether the len - 1 bytes after position at (from 0) are all continuation bytes.
bool continuationsAt(std::string_view s, std::size_t at, int len) {
    if (at + static_cast<std::size_t>(len) > s.size()) return false;
    for (int k = 1; k < len; ++k)
        if (!isContinuation(static_cast<unsigned char>(s[at + k]))) return false;
    return true;
}

// Length by the lead byte alone, with the wider lead ranges of the character splitter.
int splitterLength(unsigned char b) {
    if (b >= 0xC0 && b <= 0xDF) return 2;
    if (b >= 0xE0 && b <= 0xEF) return 3;
    if (b >= 0xF0 && b <= 0xF7) return 4;
    return 1;
}

} // namespace

std::optional<int> utf8charbytes(std::string_view s, std::size_t i) {
    if (i < 1 || i > s.size()) return std::nullopt;
    const auto b = static_cast<unsigned char>(s[i - 1]);
    int len = 0;
    if (b >= 1 && b <= 127) len = 1;
    else if (b >= 194 && b <= 223) len = 2;
    else if (b >= 224 && b <= 239) len = 3;
    else if (b >= 240 && b <= 244) len = 4;
    else return std::nullopt;
    if (!continuationsAt(s, i - 1, len)) return std::nullopt;
    return len;
}

std::optional<std::size_t> utf8len(std::string_view s) {
    std::size_t count = 0;
    for (std::size_t pos = 1; pos <= s.size(); ++count) {
        const auto len = utf8charbytes(s, pos);
        if (!len) return std::nullopt;
        pos += static_cast<std::size_t>(*len);
    }
    return count;
}

std::vector<std::string> split_into_utf8_bytes(std::string_view str) {
    std::vector<std::string> chars;
    for (std::size_t pos = 0; pos < str.size();) {
        // A lead byte takes the continuation bytes that follow it, up to its length.
        const int want = splitterLength(static_cast<unsigned char>(str[pos]));
        int len = 1;
        while (len < want && pos + len < str.size() && isContinuation(static_cast<unsigned char>(str[pos + len]))) ++len;
        chars.emplace_back(str.substr(pos, static_cast<std::size_t>(len)));
        pos += static_cast<std::size_t>(len);
    }
    return chars;
}

} // namespace game
