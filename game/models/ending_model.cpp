/*
 * Loads the ending records into owning entries in file order and keeps a second list of plain
 * pointers to those that became Ending objects. Lookups and unlock checks walk that list, while
 * saving walks the entries, so a record that made no Ending still returns to its place in the
 * file. Loading again destroys the earlier objects, so pointers handed out before do not outlive
 * it.
 */
#include "game/models/ending_model.h"

#include "game/models/progress_file.h"
#include "game/models/record_merge.h"

#include <set>

namespace game {
namespace {
constexpr std::string_view kFile = "endings.json";
}

EndingModel::EndingModel(const ModelServices& services, const ModelSettings& settings)
    : services_(services), settings_(settings) {}

void EndingModel::load() {
    std::string resourcePath = languageResourcePath(settings_.language, kFile);
    LoadedProgress loaded = loadProgress(services_, kFile, resourcePath, JsonShape::Array);
    rebuilt_ = !loaded.stored;
    if (loaded.stored) {
        eng::Json resource = loadResourceJson(services_, resourcePath, JsonShape::Array);
        if (std::size_t n = mergeNewRecords(loaded.value, resource, endingKey))
            services_.warn(std::to_string(n) + " new endings added to the stored " + std::string(kFile));
    }

    entries_.clear();
    list_.clear();
    std::set<std::string> ids;
    for (auto& record : loaded.value) {
        auto id = endingIdOf(record);
        // insert reports false for an id already seen, so the first record wins. Stage "a1" with
        // end 12 and stage "a11" with end 2 have different merge keys, but both give the id "a112"
        // here, and the second makes no Ending.
        if (!id || !ids.insert(*id).second) {
            services_.warn(std::string(kFile) + ": record skipped (" +
                            (id ? "repeated id " + *id : std::string("no stageId and whole endId")) + ")");
            entries_.push_back({std::move(record), nullptr});
            continue;
        }
        auto ending = std::make_unique<Ending>(*this, *id, std::move(record));
        // Taken before the move below empties the unique_ptr. The object itself stays at the same
        // address, also when entries_ grows.
        list_.push_back(ending.get());
        entries_.push_back({eng::Json(), std::move(ending)});
    }
    loaded_ = true;
}

Ending* EndingModel::findById(std::string_view endingId) const {
    for (Ending* e : list_)
        if (e->endingId == endingId) return e;
    return nullptr;
}

std::map<int, Ending*> EndingModel::getListFromStage(std::string_view stageId) const {
    std::map<int, Ending*> out;
    for (Ending* e : list_)
        if (e->stageId() == stageId) out.emplace(e->endId(), e);
    return out;
}

eng::Status EndingModel::save() {
    eng::Json all = eng::Json::array();
    for (const auto& entry : entries_) all.push_back(entry.ending ? entry.ending->endingData : entry.unused);
    return saveProgress(services_, kFile, all);
}

// Also true when the list is empty or holds nothing but "clear" endings.
bool EndingModel::isUnlockedAllEnding() const {
    for (Ending* e : list_)
        if (!e->isClear() && !e->isUnlocked()) return false;
    return true;
}

void EndingModel::unlockCheat(std::string_view excludeEndingId) {
    if (!settings_.isDebug) return;
    for (Ending* e : list_)
        if (e->endingId != excludeEndingId && !e->isClear()) e->unlock();
}

void EndingModel::logEvent(const std::string& name, const eng::Json& params) const {
    if (services_.logEvent) services_.logEvent(name, params);
}

} // namespace game
