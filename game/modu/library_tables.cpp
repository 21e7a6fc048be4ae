/*
 * Copies, converts and walks nested tables. Deep copy and number conversion run through one pair
 * of mutually recursive functions, copyValue and copyTable, and differ only in the key and leaf
 * maps they pass and in whether the fallback table is copied. The walks and the header-row records
 * rely on the order in which a table's entries are stored. The source tables are not changed by
 * anything here.
 */
#include "game/modu/library_tables.h"

#include "engine/core/error_route.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <set>

namespace game {

namespace {

using KeyMap = std::function<Key(const Key&)>;
using LeafMap = std::function<Value(const Value&)>;

// Copies t through the key and leaf maps; inProgress holds the tables on the current path.
TableRef copyTable(const TableRef& t, const KeyMap& key, const LeafMap& leaf, bool withMeta,
                   std::set<const Table*>& inProgress, const char* who);

// Splits the work of the recursion: a table goes to copyTable, while everything else, an empty
// table reference included, goes through the leaf map.
Value copyValue(const Value& v, const KeyMap& key, const LeafMap& leaf, bool withMeta,
                std::set<const Table*>& inProgress, const char* who) {
    const auto* t = std::get_if<TableRef>(&v);
    if (t && *t) return copyTable(*t, key, leaf, withMeta, inProgress, who);
    return leaf(v);
}

TableRef copyTable(const TableRef& t, const KeyMap& key, const LeafMap& leaf, bool withMeta,
                   std::set<const Table*>& inProgress, const char* who) {
    // The insert fails only for a table that is still being copied further up the path, which
    // means it contains itself. The erase at the end takes the table off the path, so meeting it
    // again in a sibling entry is allowed.
    if (!inProgress.insert(t.get()).second)
        throw eng::ScriptError(std::string("Error: ") + who + " of a table that contains itself");
    auto out = std::make_shared<Table>();
    // Mapped keys can collide: when converting, the number 1 and the text "1" both become 1, and
    // the entry visited later replaces the earlier one.
    for (const auto& [k, v] : t->entries) out->set(key(k), copyValue(v, key, leaf, withMeta, inProgress, who));
    // The fallback table shares inProgress, so one that leads back to a table being copied is
    // refused as well.
    if (withMeta && t->meta) out->meta = copyTable(t->meta, key, leaf, withMeta, inProgress, who);
    inProgress.erase(t.get());
    return out;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// For "-0x1F" the sign and the "0x" are taken off by hand, since from_chars accepts no prefix, and
// "1F" reads as 31, giving -31. A bare "0x", leftover characters or a value beyond the range of
// unsigned long long give nothing.
std::optional<double> hexNumber(std::string_view s) {
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.size() < 3 || s[0] != '0' || (s[1] != 'x' && s[1] != 'X')) return std::nullopt;
    s.remove_prefix(2);
    unsigned long long value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, 16);
    if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    return negative ? -static_cast<double>(value) : static_cast<double>(value);
}

// The position and the keys sit behind shared pointers, so copies of the returned function advance
// one common walk. The keys are fixed at the start but values are looked up at each step: a key
// removed meanwhile still comes up, with an empty value.
PairWalk walkOver(const TableRef& tab, std::vector<Key> keys) {
    auto at = std::make_shared<std::size_t>(0);
    auto held = std::make_shared<std::vector<Key>>(std::move(keys));
    return [tab, at, held]() -> std::optional<std::pair<Key, Value>> {
        if (*at >= held->size()) return std::nullopt;
        const Key& k = (*held)[(*at)++];
        return std::pair{k, tab->get(k)};
    };
}

std::vector<Key> keysOf(const TableRef& tab) {
    std::vector<Key> keys;
    for (const auto& entry : tab->entries) keys.push_back(entry.first);
    return keys;
}

} // namespace

Value deepcopy(const Value& orig) {
    std::set<const Table*> inProgress;
    return copyValue(orig, [](const Key& k) { return k; }, [](const Value& v) { return v; }, true, inProgress,
                     "deepcopy");
}

std::optional<double> textToNumber(std::string_view text) {
    const std::string_view s = trimmed(text);
    if (s.empty()) return std::nullopt;
    if (auto hex = hexNumber(s)) return hex;
    std::string_view digits = s;
    // from_chars accepts a leading minus but not a plus, so "+5" would fail without this.
    if (digits.front() == '+') digits.remove_prefix(1);
    double value = 0;
    // The whole text must be used up: for "12ab" reading stops after "12", end falls short and the
    // text is refused.
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars also reads "inf" and "nan", which are no numbers as texts.
    if (ec != std::errc{} || end != digits.data() + digits.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

Value convertStrToNumFromTable(const Value& data) {
    auto key = [](const Key& k) -> Key {
        if (const auto* s = std::get_if<std::string>(&k))
            if (auto n = textToNumber(*s)) return *n;
        return k;
    };
    auto leaf = [](const Value& v) -> Value {
        if (const auto* s = std::get_if<std::string>(&v))
            if (auto n = textToNumber(*s)) return *n;
        return v;
    };
    // Returned before the leaf map can run, so a text such as "5" passed in directly stays a text;
    // only texts inside a table are converted.
    if (!std::holds_alternative<TableRef>(data)) return data;
    std::set<const Table*> inProgress;
    return copyValue(data, key, leaf, false, inProgress, "convertStrToNumFromTable");
}

PairWalk order_pairs(const TableRef& tab) { return walkOver(tab, keysOf(tab)); }

PairWalk order_pairs_desc(const TableRef& tab) {
    auto keys = keysOf(tab);
    std::reverse(keys.begin(), keys.end());
    return walkOver(tab, std::move(keys));
}

std::vector<TableRef> keyValueFormat(const TableRef& data) {
    std::vector<TableRef> records;
    // Row 1 holds the names. With row 1 as {"id", "name"} and row 2 as {7, "x"}, the result is one
    // record with id = 7 and name = "x".
    const Value headerRow = data->get(Key{1.0});
    const auto* header = std::get_if<TableRef>(&headerRow);
    if (!header || !*header) return records;
    for (const auto& [index, row] : data->entries) {
        const auto* place = std::get_if<double>(&index);
        const auto* cells = std::get_if<TableRef>(&row);
        // Only rows under a number key above 1 count, which leaves out the header itself and
        // entries with text keys.
        if (!place || *place <= 1 || !cells || !*cells) continue;
        auto record = newTable();
        for (const auto& [position, cell] : (*cells)->entries) {
            const Value name = (*header)->get(position);
            // A position without a header cell yields an empty value, which is no key, so that
            // cell is dropped.
            if (isKey(name)) record->set(toKey(name), cell);
        }
        records.push_back(record);
    }
    return records;
}

} // namespace game
