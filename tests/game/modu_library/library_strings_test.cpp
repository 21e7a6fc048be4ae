/*
 * Checks three text helpers: counting a search text, splitting at a delimiter and decoding
 * hexadecimal. Search text and delimiter are taken literally, and an empty one is refused with an
 * error, as is a pair that is not hexadecimal.
 */
#include "game/modu/library_strings.h"

#include "engine/core/error_route.h"

#include <gtest/gtest.h>

namespace {

using namespace game;

TEST(LibraryStrings, CountsMatchesUpToAHundred) {
    EXPECT_EQ(countSpecificCharacterInString("a\nb\nc", "\n"), 2);
    EXPECT_EQ(countSpecificCharacterInString("aaaa", "aa"), 2);  // the next search starts after a match
    EXPECT_EQ(countSpecificCharacterInString("a.b", "."), 1);    // plain text, not a pattern
    EXPECT_EQ(countSpecificCharacterInString("abc", "x"), 0);
    // Counting stops at the limit, so a result of 100 can also mean more matches.
    EXPECT_EQ(countSpecificCharacterInString(std::string(150, '*'), "*"), 100);
    EXPECT_THROW(countSpecificCharacterInString("abc", ""), eng::ScriptError);
}

TEST(LibraryStrings, SplitsAtEachDelimiter) {
    struct Case {
        std::string text, delim;
        std::vector<std::string> pieces;
    };
    // There is one piece more than there are delimiters, empty ones included: three commas in
    // "a,b,,c" make four pieces, and an empty text makes one.
    const Case cases[] = {
        {"a,b,,c", ",", {"a", "b", "", "c"}},
        {"abc", ",", {"abc"}},
        {"a,", ",", {"a", ""}},
        {"1.2.3", ".", {"1", "2", "3"}},
        {"あ、い", "、", {"あ", "い"}},
        {"", ",", {""}},
    };
    for (const auto& c : cases) EXPECT_EQ(split(c.text, c.delim), c.pieces) << c.text;
    EXPECT_THROW(split("abc", ""), eng::ScriptError);
}

TEST(LibraryStrings, DecodesHexadecimal) {
    EXPECT_EQ(stringFromHex("41"), "A");
    EXPECT_EQ(stringFromHex("414a6b"), "AJk");
    // Each pair becomes one byte, so a UTF-8 character needs several pairs, and capital digits
    // count like small ones.
    EXPECT_EQ(stringFromHex("E38182"), "\xE3\x81\x82");
    EXPECT_EQ(stringFromHex("414"), "A4");  // a single character left over stays
    EXPECT_EQ(stringFromHex(""), "");
    EXPECT_THROW(stringFromHex("4G"), eng::ScriptError);
}

} // namespace
