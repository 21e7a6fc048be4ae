/*
 * Counts, splits and decodes text, with no state kept between calls. Counting and splitting both
 * resume right after a whole match, so matches never overlap, and both refuse an empty search
 * text, which would match everywhere without moving forward.
 */
#include "game/modu/library_strings.h"

#include "engine/core/error_route.h"

namespace game {

namespace {

constexpr int kMaxCountSearches = 100;

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

int countSpecificCharacterInString(std::string_view str, std::string_view chara) {
    if (chara.empty()) throw eng::ScriptError("Not Found chara!");
    int count = 0;
    std::size_t from = 0;
    for (int search = 0; search < kMaxCountSearches; ++search) {
        const auto at = str.find(chara, from);
        if (at == std::string_view::npos) break;
        ++count;
        // Skipping the whole match means "aa" in "aaaa" is found at 0 and 2 and counts as 2, not
        // 3.
        from = at + chara.size();
    }
    return count;
}

std::vector<std::string> split(std::string_view str, std::string_view delim) {
    if (delim.empty()) throw eng::ScriptError("Error: split needs a delimiter");
    std::vector<std::string> pieces;
    std::size_t from = 0;
    for (auto at = str.find(delim); at != std::string_view::npos; at = str.find(delim, from)) {
        pieces.emplace_back(str.substr(from, at - from));
        from = at + delim.size();
    }
    pieces.emplace_back(str.substr(from));
    return pieces;
}

std::string stringFromHex(std::string_view str) {
    std::string bytes;
    std::size_t i = 0;
    // The condition needs a full pair, so for "414" the loop ends with i at 2 and the last "4" is
    // appended undecoded below.
    for (; i + 1 < str.size(); i += 2) {
        const int hi = hexDigit(str[i]);
        const int lo = hexDigit(str[i + 1]);
        if (hi < 0 || lo < 0)
            throw eng::ScriptError("Error: not hexadecimal: \"" + std::string(str.substr(i, 2)) + "\"");
        // "41" gives 4 * 16 + 1 = 65, the byte of "A".
        bytes += static_cast<char>(hi * 16 + lo);
    }
    if (i < str.size()) bytes += str[i];
    return bytes;
}

} // namespace game
