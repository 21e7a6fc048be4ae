// Script text to command lines: comments, quotes, blank lines and line numbers.
#include "engine/host/driver_script.h"

#include <gtest/gtest.h>

using namespace eng;

TEST(DriverScript, SplitsLinesIntoWords) {
    auto lines = parseScript(
        "# heading comment\n"
        "\n"
        "wait 100   # half a wait\n"
        "  tap-text \"はい どうぞ\"\n"
        "expect text 部屋 の 中\r\n"
        "tap-image ui/#1.png\n"
        "expect doc a.json /x {\"a\": 1}");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].number, 3);
    EXPECT_EQ(lines[0].words, (std::vector<std::string>{"wait", "100"}));
    EXPECT_EQ(lines[0].text, "wait 100");
    EXPECT_EQ(lines[1].number, 4);
    EXPECT_EQ(lines[1].restFrom(1), "はい どうぞ");  // one quoted word loses its quotes
    EXPECT_EQ(lines[1].rawFrom(1), "\"はい どうぞ\"");
    EXPECT_EQ(lines[2].restFrom(2), "部屋 の 中");   // several words keep their spacing
    EXPECT_EQ(lines[3].restFrom(1), "ui/#1.png");    // "#" inside a word is no comment
    EXPECT_EQ(lines[4].restFrom(4), "{\"a\": 1}");
    EXPECT_EQ(lines[4].restFrom(9), "");
}

TEST(DriverScript, UnclosedQuoteNamesItsLine) {
    try {
        parseScript("wait 1\ntap-text \"open\n");
        FAIL() << "no error";
    } catch (const ScriptSyntaxError& e) {
        EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
    }
}

TEST(DriverScript, EmptyAndCommentOnlyScriptsHaveNoLines) {
    EXPECT_TRUE(parseScript("").empty());
    EXPECT_TRUE(parseScript("\n\n# nothing\n   \n").empty());
}
