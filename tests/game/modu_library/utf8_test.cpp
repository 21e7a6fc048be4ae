#include "game/modu/utf8.h"

#include <gtest/gtest.h>

namespace {

using game::split_into_utf8_bytes;
using game::utf8charbytes;
using game::utf8len;

const std::string kA = "A";
const std::string kE = "\xC3\xA9";             // é, two bytes
const std::string kJa = "\xE3\x81\x82";         // あ, three bytes
const std::string kEmoji = "\xF0\x9F\x98\x80";  // 😀, four bytes

TEST(Utf8, CharBytesByLeadByte) {
    struct Case {
        std::string text;
        std::optional<int> bytes;
    };
    const Case cases[] = {
        {kA, 1}, {kE, 2}, {kJa, 3}, {kEmoji, 4},
        {"\x80", std::nullopt},              // a continuation byte starts nothing
        {"\xC1\x81", std::nullopt},          // overlong lead
        {"\xF5\x80\x80\x80", std::nullopt},  // beyond the last code point
        {std::string("\0", 1), std::nullopt},
        {"\xE3\x81", std::nullopt},          // cut off by the end
        {"\xE3" "A" "\x82", std::nullopt},   // a continuation replaced by a letter
    };
    for (const auto& c : cases) EXPECT_EQ(utf8charbytes(c.text), c.bytes) << c.text.size() << " bytes";
}

TEST(Utf8, CharBytesAtAPositionAndOutsideTheText) {
    const std::string text = kA + kJa + kEmoji;
    EXPECT_EQ(utf8charbytes(text, 2), 3);
    EXPECT_EQ(utf8charbytes(text, 5), 4);
    EXPECT_EQ(utf8charbytes(text, 3), std::nullopt);  // inside a character
    EXPECT_EQ(utf8charbytes(text, 0), std::nullopt);
    EXPECT_EQ(utf8charbytes(text, 9), std::nullopt);
}

TEST(Utf8, LengthCountsCharactersAndRejectsBadSequences) {
    EXPECT_EQ(utf8len(""), 0u);
    EXPECT_EQ(utf8len(kJa + kJa + kA), 3u);
    EXPECT_EQ(utf8len(kEmoji + kE), 2u);
    EXPECT_EQ(utf8len(kA + "\xFF" + kA), std::nullopt);
    EXPECT_EQ(utf8len(kA + "\xE3\x81"), std::nullopt);
}

TEST(Utf8, SplitKeepsEveryCharacterWhole) {
    struct Case {
        std::string text;
        std::vector<std::string> chars;
    };
    const Case cases[] = {
        {kJa + kJa + kA, {kJa, kJa, kA}},
        {kEmoji + kE + kA, {kEmoji, kE, kA}},
        {"", {}},
        // A lead byte whose continuation is missing does not swallow the letter after it.
        {"\xE3" "AB", {"\xE3", "A", "B"}},
        // A character cut off by the end goes as far as it goes.
        {kA + "\xF0\x9F", {kA, "\xF0\x9F"}},
        // Stray continuation and invalid bytes stand alone.
        {"\x80\xFF" + kA, {"\x80", "\xFF", kA}},
    };
    for (const auto& c : cases) {
        const auto chars = split_into_utf8_bytes(c.text);
        EXPECT_EQ(chars, c.chars);
        std::string joined;
        for (const auto& ch : chars) joined += ch;
        EXPECT_EQ(joined, c.text);
    }
}

} // namespace
