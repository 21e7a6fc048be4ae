/*
 * Checks the helpers that treat a TableRef as a list or as a keyed table: sorting, copying,
 * splitting, joining and picking. Lists are numbered from 1, and results are mostly compared
 * through values(), which flattens a list into a vector. Several helpers change the table they are
 * given (mix_sort, fill, join, move, pick), while others hand back new ones, so the tests look at
 * the original or the result accordingly.
 */
#include "game/modu/table_utilities.h"

#include "engine/core/error_route.h"
#include "game/modu_core/modu_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace game;

// The explicit std::string makes the Value hold a text.
Value S(const char* s) { return std::string(s); }

std::vector<Value> values(const TableRef& list) { return listValues(*list); }

TEST(TableUtilities, MixSortPutsNumbersBeforeTexts) {
    auto list = newList({3.0, S("b"), 1.0, S("a")});
    array::mix_sort(list);
    EXPECT_EQ(values(list), (std::vector<Value>{1.0, 3.0, S("a"), S("b")}));
    // A number and a table have no order between them, so the sort must throw.
    auto bad = newList({1.0, newTable()});
    EXPECT_THROW(array::mix_sort(bad), eng::ScriptError);
}

TEST(TableUtilities, KeysLastAndFill) {
    // The number keys leave a gap between 2 and 7, and a negative and a text key are mixed in; the
    // checks below depend on both.
    auto t = newTable({{Key{7.0}, S("g")}, {Key{"x"}, true}, {Key{1.0}, S("a")}, {Key{2.0}, S("b")}, {Key{-3.0}, 1.0}});
    EXPECT_EQ(values(table::keys(t)), (std::vector<Value>{-3.0, 1.0, 2.0, 7.0, S("x")}));
    // The largest number key counts even across the gap; a table with no number keys gives 0.
    EXPECT_EQ(table::last(t), 7.0);
    EXPECT_EQ(array::last(newTable({{Key{"a"}, 1.0}})), 0.0);
    // Fills only the holes below the last key: 3 to 6 are written, while 1, 2 and 7 keep their
    // values.
    array::fill(t, S("-"));
    for (double place : {3.0, 4.0, 5.0, 6.0}) EXPECT_EQ(t->get(Key{place}), S("-"));
    EXPECT_EQ(t->get(Key{7.0}), S("g"));
    EXPECT_EQ(t->length(), 7u);
}

TEST(TableUtilities, CopyIsOneLevelAndCloneIsDeep) {
    auto inner = newList({1.0});
    auto t = newTable({{Key{"inner"}, inner}, {Key{"n"}, 2.0}});
    auto shallow = table::copy(t);
    auto deep = table::clone(t);
    // Changed after both copies were made: the shallow copy shares this inner table and the deep
    // one keeps the old 1.
    inner->set(Key{1.0}, 9.0);
    EXPECT_EQ(std::get<TableRef>(shallow->get(Key{"inner"})), inner);
    EXPECT_EQ(std::get<TableRef>(deep->get(Key{"inner"}))->get(Key{1.0}), Value{1.0});
    EXPECT_EQ(deep->get(Key{"n"}), Value{2.0});

    auto cyclic = newTable();
    cyclic->set(Key{"self"}, cyclic);
    EXPECT_THROW(table::clone(cyclic), eng::ScriptError);
    cyclic->entries.clear();  // breaks the cycle so the test leaks nothing
}

TEST(TableUtilities, MoveReplacesTheTargetsEntries) {
    auto from = newTable({{Key{"a"}, 1.0}});
    auto to = newTable({{Key{"old"}, 1.0}});
    // The return value is the target itself, not a new table.
    EXPECT_EQ(table::move(from, to), to);
    EXPECT_EQ(to->entries.size(), 1u);
    EXPECT_EQ(to->get(Key{"a"}), Value{1.0});
    EXPECT_EQ(table::move(to, to)->entries.size(), 1u);  // onto itself keeps its entries
}

TEST(TableUtilities, DichotomyAndFilter) {
    auto isBig = [](const Value& v) { return std::holds_alternative<double>(v) && std::get<double>(v) > 2; };
    // Both halves keep the order of the source list: 5 before 4, and 1 before 2.
    auto [big, small] = array::dichotomy(newList({1.0, 5.0, 2.0, 4.0}), isBig);
    EXPECT_EQ(values(big), (std::vector<Value>{5.0, 4.0}));
    EXPECT_EQ(values(small), (std::vector<Value>{1.0, 2.0}));
    EXPECT_EQ(values(array::filter(newList({3.0, 1.0}), isBig)), (std::vector<Value>{3.0}));

    auto t = newTable({{Key{"a"}, 1.0}, {Key{"b"}, 7.0}});
    auto [yes, no] = table::dichotomy(t, isBig);
    EXPECT_EQ(yes->get(Key{"b"}), Value{7.0});
    EXPECT_EQ(no->get(Key{"a"}), Value{1.0});
    EXPECT_EQ(table::filter(t, isBig)->entries.size(), 1u);
}

TEST(TableUtilities, UniqueAndJoin) {
    EXPECT_EQ(values(array::unique(newList({1.0, 2.0, 1.0, 3.0, 2.0}))), (std::vector<Value>{1.0, 2.0, 3.0}));
    auto list = newList({1.0});
    array::join(list, {newList({2.0, 3.0}), S("x")});
    EXPECT_EQ(values(list), (std::vector<Value>{1.0, 2.0, 3.0, S("x")}));
    // Joining a list to itself must take its four elements once, giving eight, and not chase its
    // own growing end.
    array::join(list, {list});
    EXPECT_EQ(list->length(), 8u);
}

class TablePickTest : public modu_test::ModuTest {};

TEST_F(TablePickTest, PickRemovesTheChosenElement) {
    auto list = newList({S("a"), S("b"), S("c")});
    // The chooser returns a place counted from one, so 2 takes "b" and the rest close up.
    EXPECT_EQ(array::pick(list, [](std::size_t) { return 2; }), Value{S("b")});
    EXPECT_EQ(values(list), (std::vector<Value>{S("a"), S("c")}));
    // Place 5 is beyond the two elements left: nothing is returned and nothing removed, so two
    // random picks still succeed below.
    EXPECT_EQ(array::pick(list, [](std::size_t) { return 5; }), std::nullopt);
    EXPECT_TRUE(array::pick(list).has_value());  // at random
    EXPECT_TRUE(array::pick(list).has_value());
    EXPECT_EQ(array::pick(list), std::nullopt);  // empty

    auto t = newTable({{Key{"z"}, 1.0}, {Key{2.0}, 2.0}});
    // Numbers sort before texts, so place 1 is the key 2.0 although "z" was listed first.
    const auto picked = table::pick(t, [](std::size_t) { return 1; });  // the first sorted key
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->first, Key{2.0});
    EXPECT_EQ(t->entries.size(), 1u);
}

} // namespace
