/*
 * Implements a table of number and text keys in which an empty value stands for a missing entry,
 * plus lists stored under the keys 1, 2, 3 and so on. Conversions between keys and values, and a
 * short text form used in error messages, complete it.
 */
#include "game/modu/lua_table.h"

#include "engine/core/error_route.h"

#include <sstream>

namespace game {

// A missing key and a stored empty value look the same to the caller, and the fallback table in
// meta is not consulted.
Value Table::get(const Key& key) const {
    const auto it = entries.find(key);
    return it == entries.end() ? Value{} : it->second;
}

void Table::set(const Key& key, Value value) {
    // Storing an empty value removes the key, so it does not linger in entries.
    if (std::holds_alternative<std::monostate>(value)) entries.erase(key);
    else entries[key] = std::move(value);
}

// Counts up from 1 to the first gap: keys 1, 2 and 4 give 2.
std::size_t Table::length() const {
    std::size_t n = 0;
    while (entries.count(Key{static_cast<double>(n + 1)})) ++n;
    return n;
}

TableRef newTable(std::initializer_list<std::pair<Key, Value>> entries) {
    auto t = std::make_shared<Table>();
    for (const auto& [k, v] : entries) t->set(k, v);
    return t;
}

TableRef newList(const std::vector<Value>& values) {
    auto t = std::make_shared<Table>();
    double place = 1;
    // Writes to entries directly because set would erase empty values; here they keep their place,
    // so a list of three with an empty middle still has length 3.
    for (const Value& v : values) t->entries[Key{place++}] = v;
    return t;
}

TableRef newList(std::initializer_list<Value> values) { return newList(std::vector<Value>(values)); }

std::vector<Value> listValues(const Table& list) {
    std::vector<Value> values;
    const std::size_t n = list.length();
    for (std::size_t i = 1; i <= n; ++i) values.push_back(list.get(Key{static_cast<double>(i)}));
    return values;
}

bool isKey(const Value& value) {
    return std::holds_alternative<double>(value) || std::holds_alternative<std::string>(value);
}

// Throws for anything but a number or a text, so test with isKey first when the value may be
// something else.
Key toKey(const Value& value) {
    if (const auto* d = std::get_if<double>(&value)) return *d;
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    throw eng::ScriptError("Error: a key must be a number or a text, not " + describe(value));
}

Value fromKey(const Key& key) {
    if (const auto* d = std::get_if<double>(&key)) return *d;
    return std::get<std::string>(key);
}

std::string describe(const Value& value) {
    if (std::holds_alternative<std::monostate>(value)) return "nil";
    if (const auto* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    if (const auto* d = std::get_if<double>(&value)) {
        std::ostringstream out;
        // Default stream precision keeps six significant digits, so 1234567 comes out as
        // 1.23457e+06; the text is meant for reading, not for converting back.
        out << *d;
        return out.str();
    }
    if (const auto* s = std::get_if<std::string>(&value)) return "\"" + *s + "\"";
    return "table";
}

} // namespace game
