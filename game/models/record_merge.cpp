/*
 * Derives text keys from records and uses them to insert missing resource records into a stored
 * array. A record without a string stageId or, for endings, a whole endId has no key and is passed
 * over.
 */
#include "game/models/record_merge.h"

#include <set>

namespace game {

std::optional<std::string> stageKey(const eng::Json& record) {
    if (!record.is_object()) return std::nullopt;
    auto it = record.find("stageId");
    if (it == record.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

namespace {
std::optional<std::string> joined(const eng::Json& record, std::string_view between) {
    auto stage = stageKey(record);
    if (!stage) return std::nullopt;
    auto it = record.find("endId");
    if (it == record.end() || !it->is_number_integer()) return std::nullopt;
    return *stage + std::string(between) + std::to_string(it->get<long long>());
}
} // namespace

std::optional<std::string> endingKey(const eng::Json& record) { return joined(record, "\n"); }
std::optional<std::string> endingIdOf(const eng::Json& record) { return joined(record, ""); }

std::size_t mergeNewRecords(eng::Json& stored, const eng::Json& resource, const RecordKey& key) {
    std::set<std::string> have;
    for (const auto& r : stored)
        if (auto k = key(r)) have.insert(*k);

    std::size_t added = 0;
    std::optional<std::string> previous;  // key of the last resource record the stored copy has
    for (const auto& r : resource) {
        auto k = key(r);
        if (!k) continue;
        if (have.count(*k)) {
            previous = k;
            continue;
        }
        // Stays 0 when no keyed resource record came earlier, so the new record goes to the front.
        std::size_t at = 0;
        if (previous) {
            // Positions are searched anew because inserts shift them. With stored A, C and
            // resource A, B, C, previous is A when B is met, at becomes 1, and B lands between
            // them.
            for (std::size_t i = 0; i < stored.size(); ++i)
                if (key(stored[i]) == previous) at = i + 1;
        }
        stored.insert(stored.begin() + static_cast<std::ptrdiff_t>(at), r);
        have.insert(*k);
        // Keeps a run of new records in order: X and Y after A give A, X, Y, where a previous left
        // at A would give A, Y, X.
        previous = k;
        ++added;
    }
    return added;
}

} // namespace game
