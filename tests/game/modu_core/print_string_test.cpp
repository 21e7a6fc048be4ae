/*
 * Covers the debug print and the small text helpers: path pieces, random strings, table text and
 * URL encoding. The print tests compare the lines captured by the fixture, including the file name
 * and line number of the caller. The helpers are plain functions, checked mostly through tables of
 * inputs and expected outputs. Several of the cases fix results that differ from what other
 * libraries give.
 */
#include "game/modu/debug_print.h"
#include "game/modu/string_functions.h"
#include "game/modu/url_encoding.h"
#include "modu_fixture.h"

namespace {

using modu_test::ModuTest;
using namespace game;

class PrintTest : public ModuTest {};

TEST_F(PrintTest, OneLineOfTenFieldsWithFileAndLine) {
    // This must stay directly above the print call, as the expected text contains that call's line
    // number.
    const int line = __LINE__ + 1;
    print({"a", nil, 3});
    ASSERT_EQ(printed.size(), 1u);
    // The prefix and nine values make ten fields parted by nine tabs. Both nil and the values not
    // given are empty, so "a", nil, 3 leaves six tabs after the 3.
    EXPECT_EQ(printed[0], "print_string_test.cpp:" + std::to_string(line) + ":\ta\t\t3\t\t\t\t\t\t");
}

TEST_F(PrintTest, ValuesTurnToTextAndATenthIsDropped) {
    print({1, 2.5, true, "x", eng::Json(nullptr), 1.08, 640.0, "8", "9", "ten"});
    ASSERT_EQ(printed.size(), 1u);
    // Drops the prefix up to the first tab. Note that a JSON null prints as "nil", while the nil
    // in the test above prints as nothing.
    const auto fields = printed[0].substr(printed[0].find('\t') + 1);
    EXPECT_EQ(fields, "1\t2.5\ttrue\tx\tnil\t1.08\t640\t8\t9");
}

TEST_F(PrintTest, ATableIsDumpedWithNestedEntriesFurtherIn) {
    eng::Json t = {{"name", "reward"}, {"inner", {{"k", 1}}}, {"after", "z"}};
    // When the first value is a table it is dumped line by line, in the order its keys were added,
    // and the values after it are not printed.
    print({t, "ignored"});
    // The first line is copied from the output itself, so this comparison is only about the six
    // lines of the dump; the prefix is checked separately below. The test for an empty list avoids
    // reading a line that is not there.
    const std::vector<std::string> expected{
        printed.empty() ? "" : printed[0],  // the prefix line
        "### name: reward", "### inner", "### {", "###    k: 1", "### }", "### after: z"};
    EXPECT_EQ(printed, expected);
    EXPECT_TRUE(printed[0].starts_with("print_string_test.cpp:"));
    EXPECT_TRUE(printed[0].ends_with(":"));
}

class ReleasePrintTest : public ModuTest {
protected:
    // Builds the app with isDebug off, which must silence print for plain values, tables and an
    // empty list alike.
    ReleasePrintTest() : ModuTest(false) {}
};

TEST_F(ReleasePrintTest, WritesNothingWhateverItIsGiven) {
    print({"a"});
    print({eng::Json::object({{"k", 1}})});
    print({});
    EXPECT_TRUE(printed.empty());
}

TEST(StringFunctionsTest, Basename) {
    struct Case {
        const char* path;
        const char* name;
    };
    // Only ".dds" at the very end is removed. Other extensions stay, so "a.dds.png" comes back
    // whole, and a path ending in a slash gives an empty name.
    for (Case c : {Case{"images/ui/btn.dds", "btn"}, Case{"images/ui/btn.png", "btn.png"}, Case{"plain", "plain"},
                   Case{"http://h/x/movie.mp4", "movie.mp4"}, Case{"dir/", ""}, Case{"a.dds.png", "a.dds.png"}})
        EXPECT_EQ(game::basename(c.path), c.name) << c.path;
}

TEST(StringFunctionsTest, GetPathAndStartsWith) {
    EXPECT_EQ(getPath("a/b/c.png"), "a/b/");
    EXPECT_EQ(getPath("a\\b", "\\"), "a\\");
    // Without a separator there is no path, which is nullopt and not an empty string. A path that
    // is found keeps its last separator.
    EXPECT_EQ(getPath("none"), std::nullopt);
    EXPECT_TRUE(startsWith("http://x", "http://"));
    EXPECT_FALSE(startsWith("https://x", "http://"));
    EXPECT_TRUE(startsWith("abc", ""));
}

TEST_F(PrintTest, RandomDrawsOnlyFromTheClass) {
    struct Case {
        const char* cls;
        const char* allowed;
    };
    // The classes are written as in Lua patterns: %l, %d, %u and %x, ranges such as a-c, and
    // single characters, which may be combined.
    for (Case c : {Case{"%l%d", "abcdefghijklmnopqrstuvwxyz0123456789"}, Case{"%u", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
                   Case{"a-c_", "abc_"}, Case{"%x", "0123456789abcdefABCDEF"}}) {
        const std::string r = random(200, c.cls);
        ASSERT_EQ(r.size(), 200u) << c.cls;
        EXPECT_EQ(r.find_first_not_of(c.allowed), std::string::npos) << c.cls;
    }
    EXPECT_EQ(random(3, "%l%d").size(), 3u);
    // An empty class offers nothing to draw from, so the result is empty whatever length is asked
    // for. Leaving the class out is different and allows any byte.
    EXPECT_EQ(random(5, ""), "");
    EXPECT_EQ(random(4).size(), 4u);  // any byte
    // Every byte of the class can come up.
    const std::string many = random(2000, "%d");
    // With even draws, the chance that a given digit is missing from 2000 is 0.9 to the power of
    // 2000, so this does not fail by bad luck.
    for (char d = '0'; d <= '9'; ++d) EXPECT_NE(many.find(d), std::string::npos) << d;
}

TEST(StringFunctionsTest, MyTostring) {
    EXPECT_EQ(my_tostring(eng::Json{{"a", 1}, {"b", "x"}}), "{a=1,b=x}");
    EXPECT_EQ(my_tostring(eng::Json(5)), "5");
}

TEST(UrlEncodingTest, EncodesEveryByteButLettersDigitsAndSpaces) {
    struct Case {
        std::string in, out;
    };
    // Stricter than common URL encoders: even "-", "_", "." and "~" are escaped, and a space
    // becomes "+". Text beyond ASCII is escaped byte by byte.
    const Case cases[] = {
        {"abcXYZ019", "abcXYZ019"},
        {"a b", "a+b"},
        {"-_.~", "%2D%5F%2E%7E"},
        {"&=?/:#%+", "%26%3D%3F%2F%3A%23%25%2B"},
        {"x\ny", "x%0D%0Ay"},
        {"x\r\ny", "x%0D%0D%0Ay"},  // the LF is widened first
        {"\xE3\x81\x82", "%E3%81%82"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(url_encode(c.in), c.out) << c.in;
    EXPECT_EQ(url_encode(std::nullopt), std::nullopt);
}

TEST(UrlEncodingTest, DecodeReversesEncode) {
    EXPECT_EQ(url_decode("%41+b"), "A b");
    // Decoding turns CR LF back into a single LF, undoing the widening done by url_encode; the
    // round trip below depends on it.
    EXPECT_EQ(url_decode("x%0D%0Ay"), "x\ny");
    // A percent sign without two hex digits after it is kept as it stands.
    EXPECT_EQ(url_decode("100%"), "100%");
    for (std::string s : {"テスト text\nline", "a-b_c.d~e"}) EXPECT_EQ(url_decode(*url_encode(s)), s);
}

} // namespace
