// Copying, sorting, filtering and picking over tables and lists: the functions the table
// utilities module adds to the table functions (namespace table) and to its global `array`
// (namespace array). Where both carry a function of one name and the same meaning, the two
// names are one function. Copies that meet a table inside itself refuse with a ScriptError
// rather than copying forever.
#pragma once
#include "game/modu/lua_table.h"

#include <functional>
#include <optional>
#include <utility>

namespace game {

namespace array {

// `copy`: a new table with every entry of t, one level.
TableRef copy(const TableRef& t);
// `clone`: a new table with every entry of t, nested tables cloned the same way.
TableRef clone(const TableRef& t);
// `move`: empties to, then puts every entry of from into it; returns to.
TableRef move(const TableRef& from, const TableRef& to);
// `mix_sort`: sorts the list in place in the mixed order; a value that is neither a number nor
// a text is a ScriptError.
void mix_sort(const TableRef& list);
// `keys`: the keys of t in the mixed order.
TableRef keys(const TableRef& t);
// `last`: the largest positive number key of t, 0 when it has none.
double last(const TableRef& t);
// `fill`: puts v into every missing place from 1 to `last`; returns the list.
TableRef fill(const TableRef& list, const Value& v);
// `dichotomy`: the elements for which test holds and the others, each in list order.
std::pair<TableRef, TableRef> dichotomy(const TableRef& list, const std::function<bool(const Value&)>& test);
// `filter`: the first list of `dichotomy`.
TableRef filter(const TableRef& list, const std::function<bool(const Value&)>& test);
// `unique`: the list's values without repeats, first occurrences in order (tables by identity).
TableRef unique(const TableRef& list);
// `join`: appends to list the elements of each further list, or the value itself when it is
// not a table; returns list.
TableRef join(const TableRef& list, const std::vector<Value>& further);
// Chooses a place from 1 to the list's length.
using Chooser = std::function<std::size_t(std::size_t length)>;
// `pick`: removes the element at the chosen place (default: at random from the app's random
// source) and returns it; nothing for an empty list or a place outside it.
std::optional<Value> pick(const TableRef& list, const Chooser& chooser = {});

} // namespace array

namespace table {

using array::clone;
using array::copy;
using array::keys;
using array::last;
using array::move;

// `dichotomy`: the entries whose value passes test and the others, each under its own key.
std::pair<TableRef, TableRef> dichotomy(const TableRef& t, const std::function<bool(const Value&)>& test);
TableRef filter(const TableRef& t, const std::function<bool(const Value&)>& test);
// `pick`: picks a key from the sorted keys with the list pick, removes that entry and returns
// the key and its value; nothing for an empty table.
std::optional<std::pair<Key, Value>> pick(const TableRef& t, const array::Chooser& chooser = {});

} // namespace table

} // namespace game
