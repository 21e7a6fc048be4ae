// Tables as the common library's table functions see them: keys are numbers or texts, values
// are nothing, booleans, numbers, texts or further tables held by reference (so a table can be
// shared, or even hold itself), and a table may carry a fallback-lookup table (what gives an
// object its class). Entries are kept in the mixed order: numbers before texts, numbers by value,
// texts by byte order. A list is a table whose keys run 1, 2, 3... without a gap.
#pragma once
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace game {

struct Table;
using TableRef = std::shared_ptr<Table>;
// Index order of the variant gives the mixed order: numbers before texts.
using Key = std::variant<double, std::string>;
using Value = std::variant<std::monostate, bool, double, std::string, TableRef>;

struct Table {
    std::map<Key, Value> entries;
    TableRef meta;  // fallback lookups; copied along by deepcopy

    // The entry under key, nothing when absent.
    Value get(const Key& key) const;
    // Sets key to value; nothing as value removes the entry.
    void set(const Key& key, Value value);
    // The list's length: the last place of the run 1, 2, 3... from 1.
    std::size_t length() const;
};

TableRef newTable(std::initializer_list<std::pair<Key, Value>> entries = {});
// A list of the values at places 1, 2, 3...
TableRef newList(std::initializer_list<Value> values);
TableRef newList(const std::vector<Value>& values);
// The values at places 1 to length.
std::vector<Value> listValues(const Table& list);

// A value as a key: a number or a text; nothing for any other value.
bool isKey(const Value& value);
Key toKey(const Value& value);
Value fromKey(const Key& key);

// A plain-text form for messages and tests: 3, "a", true, nil, table.
std::string describe(const Value& value);

} // namespace game
