#include "game/modu/table_utilities.h"

#include "engine/core/error_route.h"
#include "game/app.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace game {

namespace {

TableRef cloneInto(const TableRef& t, std::set<const Table*>& inProgress) {
    if (!inProgress.insert(t.get()).second) throw eng::ScriptError("Error: clone of a table that contains itself");
    auto out = std::make_shared<Table>();
    for (const auto& [k, v] : t->entries) {
        const auto* nested = std::get_if<TableRef>(&v);
        out->entries[k] = (nested && *nested) ? Value{cloneInto(*nested, inProgress)} : v;
    }
    inProgress.erase(t.get());
    return out;
}

Key placeKey(std::size_t place) { return Key{static_cast<double>(place)}; }

} // namespace

namespace array {

TableRef copy(const TableRef& t) {
    auto out = std::make_shared<Table>();
    out->entries = t->entries;
    return out;
}

TableRef clone(const TableRef& t) {
    std::set<const Table*> inProgress;
    return cloneInto(t, inProgress);
}

TableRef move(const TableRef& from, const TableRef& to) {
    if (from == to) return to;
    to->entries = from->entries;
    return to;
}

void mix_sort(const TableRef& list) {
    std::vector<Value> values = listValues(*list);
    std::vector<Key> sorted;
    for (const Value& v : values) {
        if (!isKey(v)) throw eng::ScriptError("Error: mix_sort: " + describe(v) + " has no place in the order");
        sorted.push_back(toKey(v));
    }
    std::stable_sort(sorted.begin(), sorted.end());
    for (std::size_t i = 0; i < sorted.size(); ++i) list->entries[placeKey(i + 1)] = fromKey(sorted[i]);
}

TableRef keys(const TableRef& t) {
    std::vector<Value> out;
    for (const auto& entry : t->entries) out.push_back(fromKey(entry.first));
    return newList(out);
}

double last(const TableRef& t) {
    double best = 0;
    for (const auto& entry : t->entries)
        if (const auto* d = std::get_if<double>(&entry.first); d && *d > best) best = *d;
    return best;
}

TableRef fill(const TableRef& list, const Value& v) {
    const double end = std::floor(last(list));
    for (double place = 1; place <= end; ++place)
        if (!list->entries.count(Key{place})) list->set(Key{place}, v);
    return list;
}

std::pair<TableRef, TableRef> dichotomy(const TableRef& list, const std::function<bool(const Value&)>& test) {
    std::vector<Value> yes, no;
    for (const Value& v : listValues(*list)) (test(v) ? yes : no).push_back(v);
    return {newList(yes), newList(no)};
}

TableRef filter(const TableRef& list, const std::function<bool(const Value&)>& test) {
    return dichotomy(list, test).first;
}

TableRef unique(const TableRef& list) {
    std::vector<Value> out;
    for (const Value& v : listValues(*list))
        if (std::find(out.begin(), out.end(), v) == out.end()) out.push_back(v);
    return newList(out);
}

TableRef join(const TableRef& list, const std::vector<Value>& further) {
    std::size_t n = list->length();
    for (const Value& v : further) {
        const auto* t = std::get_if<TableRef>(&v);
        if (t && *t) {
            // Read first: joining a list to itself doubles it once.
            for (const Value& element : listValues(**t)) list->entries[placeKey(++n)] = element;
        } else {
            list->set(placeKey(++n), v);
        }
    }
    return list;
}

std::optional<Value> pick(const TableRef& list, const Chooser& chooser) {
    const std::size_t n = list->length();
    if (n == 0) return std::nullopt;
    const std::size_t place =
        chooser ? chooser(n) : static_cast<std::size_t>(app().random.between(1, static_cast<int>(n)));
    if (place < 1 || place > n) return std::nullopt;
    Value picked = list->get(placeKey(place));
    for (std::size_t i = place; i < n; ++i) list->entries[placeKey(i)] = list->entries[placeKey(i + 1)];
    list->entries.erase(placeKey(n));
    return picked;
}

} // namespace array

namespace table {

std::pair<TableRef, TableRef> dichotomy(const TableRef& t, const std::function<bool(const Value&)>& test) {
    auto yes = newTable(), no = newTable();
    for (const auto& [k, v] : t->entries) (test(v) ? yes : no)->entries[k] = v;
    return {yes, no};
}

TableRef filter(const TableRef& t, const std::function<bool(const Value&)>& test) { return dichotomy(t, test).first; }

std::optional<std::pair<Key, Value>> pick(const TableRef& t, const array::Chooser& chooser) {
    const auto picked = array::pick(array::keys(t), chooser);
    if (!picked) return std::nullopt;
    const Key key = toKey(*picked);
    Value value = t->get(key);
    t->entries.erase(key);
    return std::pair{key, value};
}

} // namespace table

} // namespace game
