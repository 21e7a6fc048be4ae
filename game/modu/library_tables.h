// The common library's table functions for data: deep copies, number texts turned to numbers,
// walks in key order, and header-row records. A deep copy or conversion that meets a table
// inside itself refuses with a ScriptError instead of copying forever; a table met twice along
// different paths is copied twice, so shared parts are not shared in the copy.
#pragma once
#include "game/modu/lua_table.h"

#include <functional>
#include <optional>
#include <string_view>
#include <utility>

namespace game {

// `deepcopy`: a table copied with every key and value deep-copied, its fallback-lookup table
// too; any other value itself.
Value deepcopy(const Value& orig);

// The number a text reads as, in the forms the platform's text-to-number takes: decimal with
// optional sign, fraction and exponent, or hexadecimal "0x..", blanks around allowed.
std::optional<double> textToNumber(std::string_view text);

// `convertStrToNumFromTable`: a copy of a table whose number-text values and keys are numbers,
// nested tables converted too; any other value itself.
Value convertStrToNumFromTable(const Value& data);

// One step of a walk: the next key and its current value, nothing after the last key.
using PairWalk = std::function<std::optional<std::pair<Key, Value>>()>;
// `order_pairs` / `order_pairs_desc`: the keys present now, in ascending / descending order
// (numbers before texts).
PairWalk order_pairs(const TableRef& tab);
PairWalk order_pairs_desc(const TableRef& tab);

// `keyValueFormat`: the first row names the keys; every further row becomes a record of the
// values at positions that have a key. Rows that are not tables are passed over.
std::vector<TableRef> keyValueFormat(const TableRef& data);

} // namespace game
