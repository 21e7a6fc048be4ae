/*
 * Checks the helpers for dynamically typed tables: deep copies, turning number texts into numbers,
 * walks in key order and making records out of rows. Tables are shared through references, so
 * several tests change one side after the call and look at the other to see what was copied. Lists
 * are tables with number keys that start at 1.0.
 */
#include "game/modu/library_tables.h"

#include "engine/core/error_route.h"

#include <gtest/gtest.h>

namespace {

using namespace game;

// Wraps the literal in a std::string first, so the Value holds a text.
Value S(const char* s) { return std::string(s); }

TEST(LibraryTables, DeepcopyCopiesNestedTablesAndTheClass) {
    EXPECT_EQ(deepcopy(3.0), Value{3.0});
    EXPECT_EQ(deepcopy(S("a")), Value{S("a")});
    auto shared = newList({1.0});
    auto klass = newTable({{Key{"kind"}, S("Marker")}});
    auto orig = newTable({{Key{"a"}, shared}, {Key{"b"}, shared}});
    orig->meta = klass;
    auto copy = std::get<TableRef>(deepcopy(orig));
    auto a = std::get<TableRef>(copy->get(Key{"a"}));
    // Written through the copy; the source list must still hold 1.0 at this key.
    a->set(Key{1.0}, 5.0);
    EXPECT_EQ(shared->get(Key{1.0}), Value{1.0});
    // Shared parts are copied apart.
    EXPECT_NE(a, std::get<TableRef>(copy->get(Key{"b"})));
    ASSERT_TRUE(copy->meta);
    // The class table is copied as well, so a change to the copy's class does not reach the
    // original's.
    EXPECT_NE(copy->meta, klass);
    EXPECT_EQ(copy->meta->get(Key{"kind"}), S("Marker"));
}

TEST(LibraryTables, CopiesOfATableInsideItselfAreRefused) {
    auto loop = newTable();
    auto inner = newTable({{Key{"up"}, loop}});
    // Closes the ring: loop holds inner, and inner holds loop. A copy that simply followed the
    // references would never end, so an error is expected.
    loop->set(Key{"down"}, inner);
    EXPECT_THROW(deepcopy(loop), eng::ScriptError);
    EXPECT_THROW(convertStrToNumFromTable(loop), eng::ScriptError);
    // Cuts the ring again, so the two tables no longer hold each other when the test ends.
    inner->entries.clear();
}

TEST(LibraryTables, TextToNumberForms) {
    struct Case {
        const char* text;
        std::optional<double> number;
    };
    // Outer blanks, a sign, an exponent and hexadecimal are accepted, while a text with anything
    // left over is not. "inf" and "nan" must be refused although strtod would read them.
    const Case cases[] = {{"10", 10}, {" -2.5 ", -2.5}, {"1e3", 1000}, {"0x1A", 26}, {"+4", 4}, {".5", 0.5},
                          {"abc", std::nullopt}, {"", std::nullopt}, {"1 2", std::nullopt}, {"inf", std::nullopt},
                          {"nan", std::nullopt}, {"0x", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(textToNumber(c.text), c.number) << c.text;
}

TEST(LibraryTables, ConvertTurnsNumberTextsIntoNumbersKeysIncluded) {
    auto data = newTable({{Key{"2"}, S("10")}, {Key{"name"}, S("abc")}, {Key{"nested"}, newList({S("7")})}});
    auto out = std::get<TableRef>(convertStrToNumFromTable(data));
    // The key "2" has become the number 2, so the entry is now found under 2.0 and holds 10.
    EXPECT_EQ(out->get(Key{2.0}), Value{10.0});
    EXPECT_EQ(out->get(Key{"name"}), S("abc"));
    EXPECT_EQ(std::get<TableRef>(out->get(Key{"nested"}))->get(Key{1.0}), Value{7.0});
    EXPECT_EQ(data->get(Key{"2"}), S("10"));  // the source stays
    // A value that is not a table comes back unchanged, even when its text is a number.
    EXPECT_EQ(convertStrToNumFromTable(S("5")), S("5"));
}

TEST(LibraryTables, OrderedWalks) {
    // Entered out of order, so the walks have to sort the keys themselves.
    auto t = newTable({{Key{3.0}, S("c")}, {Key{1.0}, S("a")}, {Key{2.0}, S("b")}});
    auto up = order_pairs(t);
    auto down = order_pairs_desc(t);
    for (double k : {1.0, 2.0, 3.0}) EXPECT_EQ(up()->first, Key{k});
    EXPECT_EQ(up(), std::nullopt);
    // Both walks were created before this change. The descending one has yet to reach key 2 and
    // must give the new value.
    t->set(Key{2.0}, S("B"));  // values are read as the walk reaches them
    EXPECT_EQ(down()->first, Key{3.0});
    EXPECT_EQ(down()->second, S("B"));
    EXPECT_EQ(down()->first, Key{1.0});
    EXPECT_EQ(down(), std::nullopt);
}

TEST(LibraryTables, KeyValueFormatMakesRecordsFromTheHeaderRow) {
    // The first row names the fields, and each later row fills them by position, so the row with
    // 2.0 becomes id 2 and name "b".
    auto data = newList({newList({S("id"), S("name")}), newList({1.0, S("a")}), newList({2.0, S("b"), S("extra")})});
    const auto records = keyValueFormat(data);
    ASSERT_EQ(records.size(), 2u);
    for (const auto& r : records) {
        EXPECT_EQ(r->entries.size(), 2u);  // the unnamed third place is dropped
        EXPECT_EQ(r->get(Key{"name"}), S(std::get<double>(r->get(Key{"id"})) == 1 ? "a" : "b"));
    }
    EXPECT_TRUE(keyValueFormat(newTable()).empty());
}

} // namespace
