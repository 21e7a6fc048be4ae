/*
 * Turns the stored or shipped records into Stage objects, brings their flags into line with the
 * endings, and answers questions about the whole list. Two containers share the work: entries_
 * owns the stages and keeps every record in file order for saving, while list_ points at the
 * usable stages alone and serves the lookups. During load the repairs run between building and the
 * first save, so what is written is already consistent.
 */
#include "game/models/stage_model.h"

#include "engine/io/files.h"
#include "game/models/ending_model.h"
#include "game/models/folder_check.h"
#include "game/models/progress_file.h"
#include "game/models/record_merge.h"
#include "game/models/tutorial.h"

#include <set>

namespace game {
namespace {
constexpr std::string_view kFile = "stages.json";
}

StageModel::StageModel(const ModelServices& services, const ModelSettings& settings, EndingModel& endings,
                       Tutorial& tutorial)
    : services_(services), settings_(settings), endings_(endings), tutorial_(tutorial) {}

StageModel::~StageModel() = default;

void StageModel::load() {
    if (loaded_) return;
    // The endings come first because the repairs below ask each stage whether its clear ending is
    // unlocked.
    endings_.load();
    tutorial_.load();
    Catalogue catalogue = readCatalogue();
    build(std::move(catalogue.records));
    if (catalogue.rebuilt) restoreClears();
    if (endings_.isRebuilt()) restoreClearEndings();
    // Runs after restoreClears, since it counts the "cleared" flags which that step puts back.
    if (catalogue.rebuilt || catalogue.grew) reapplyGroupRule();
    // save refuses to write until this is set, and the unlock calls below save too. If an earlier
    // step throws, it stays false and a later load starts afresh.
    loaded_ = true;
    save();
    for (std::size_t i = 0; i < list_.size() && i < stagesPerGroup; ++i) list_[i]->unlock();
    makeDownloadFolders(eng::BaseDir::Temporary);
    makeDownloadFolders(settings_.saveDir());
}

StageModel::Catalogue StageModel::readCatalogue() {
    std::string resourcePath = languageResourcePath(settings_.language, kFile);
    LoadedProgress loaded = loadProgress(services_, kFile, resourcePath, JsonShape::Array);
    Catalogue c{std::move(loaded.value), !loaded.stored, false};
    // A stored catalogue keeps its own records and only gains those it lacks; without one, the
    // resource copy is already complete and there is nothing to merge.
    if (loaded.stored) {
        eng::Json resource = loadResourceJson(services_, resourcePath, JsonShape::Array);
        if (std::size_t n = mergeNewRecords(c.records, resource, stageKey)) {
            services_.warn(std::to_string(n) + " new stages added to the stored " + std::string(kFile));
            c.grew = true;
        }
    }
    return c;
}

void StageModel::restoreClears() {
    int restored = 0;
    for (Stage* s : list_) {
        // isCleared looks at the ending and flag at the record, so only stages where the two
        // disagree are changed. The fields are set directly, which leaves the saving to load.
        if (!s->isCleared() || s->flag("cleared")) continue;
        s->stageData["cleared"] = true;
        s->stageData["unlocked"] = true;
        ++restored;
    }
    if (restored) services_.warn(std::to_string(restored) + " cleared stages restored from the endings");
}

void StageModel::restoreClearEndings() {
    int restored = 0;
    for (Stage* s : list_) {
        auto clearEnding = s->endings.find(1);
        if (!s->flag("cleared") || clearEnding == s->endings.end() || clearEnding->second->isUnlocked()) continue;
        clearEnding->second->endingData["unlocked"] = true;
        ++restored;
    }
    if (!restored) return;
    services_.warn(std::to_string(restored) + " clear endings restored from the cleared stages");
    // The catalogue's own save covers the stage records alone, so the changed endings need this
    // one.
    endings_.save();
}

void StageModel::reapplyGroupRule() {
    // Rounded up, so a partly filled last group counts: 10 stages make (10 + 3) / 4 = 3 groups.
    // The loop stops before the last group, which has no successor to open.
    const int groups = (static_cast<int>(list_.size()) + stagesPerGroup - 1) / stagesPerGroup;
    for (int g = 1; g < groups; ++g) {
        int cleared = 0;
        for (Stage* s : getStagesForGroup(g)) cleared += s->flag("cleared");
        if (cleared < 3) continue;
        for (Stage* s : getStagesForGroup(g + 1)) s->stageData["unlocked"] = true;
    }
}

std::map<std::string, std::string> StageModel::readVersions() {
    std::map<std::string, std::string> versions;
    for (const auto& entry : loadResourceJson(services_, "JSON/image_versions.json", JsonShape::Array)) {
        auto id = stageKey(entry);
        auto v = entry.is_object() ? entry.find("version") : entry.end();
        // emplace keeps the first version when an id is listed twice. An entry without a text
        // version is passed over, and build then skips its stage.
        if (id && v != entry.end() && v->is_string()) versions.emplace(*id, v->get<std::string>());
    }
    return versions;
}

void StageModel::build(eng::Json records) {
    auto versions = readVersions();
    entries_.clear();
    list_.clear();
    std::set<std::string> ids;
    for (auto& record : records) {
        auto id = stageKey(record);
        std::string why;
        // The order matters: the later tests dereference the id, which the first one has shown to
        // exist.
        if (!id || !isSafeStageId(*id) || *id == "clear") why = "no usable stageId";
        else if (!ids.insert(*id).second) why = "repeated stageId " + *id;
        else if (!versions.count(*id)) why = "image_versions.json にステージのデータがありません: " + *id;
        if (!why.empty()) {
            services_.warn(std::string(kFile) + ": record skipped (" + why + ")");
            entries_.push_back({std::move(record), nullptr});
            continue;
        }
        auto stage = std::make_unique<Stage>(*this, *id, std::move(record), versions[*id]);
        // Counts usable stages only: if the second of three records is skipped, the other two get
        // orders 1 and 2, and the groups close up accordingly.
        stage->order = static_cast<int>(list_.size()) + 1;
        // The pointer stays valid when entries_ grows, because the vector moves the unique_ptr and
        // not the Stage.
        list_.push_back(stage.get());
        entries_.push_back({eng::Json(), std::move(stage)});
    }
}

void StageModel::makeDownloadFolders(eng::BaseDir base) {
    for (auto folder : {"images/stages", "skelo_data"})
        if (auto s = services_.files.makeFolders(base, folder); !s)
            services_.warn("cannot make " + std::string(folder) + ": " + s.message);
}

Stage* StageModel::findById(std::string_view stageId) const {
    for (Stage* s : list_)
        if (s->stageId == stageId) return s;
    return nullptr;
}

std::vector<Stage*> StageModel::getStagesForGroup(int groupNum) const {
    std::vector<Stage*> out;
    // Group 2 takes orders 5 to 8. A number outside the catalogue gives an empty list.
    for (Stage* s : list_)
        if (s->order > (groupNum - 1) * stagesPerGroup && s->order <= groupNum * stagesPerGroup) out.push_back(s);
    return out;
}

eng::Status StageModel::save() {
    // Without this, a save before load would replace the player's stored catalogue with an empty
    // array.
    if (!loaded_) return eng::Status::failure("the catalogue is not loaded");
    eng::Json all = eng::Json::array();
    for (const auto& entry : entries_) all.push_back(entry.stage ? entry.stage->stageData : entry.unused);
    return saveProgress(services_, kFile, all);
}

Stage* StageModel::getLastUnlockedStage() const {
    for (auto it = list_.rbegin(); it != list_.rend(); ++it)
        if ((*it)->isUnlocked()) return *it;
    return nullptr;
}

int StageModel::getClearNum() const {
    int n = 0;
    for (Stage* s : list_) n += s->isCleared();
    return n;
}

// Several stages can download at once; this gives the first of them in catalogue order.
Stage* StageModel::getDownloadingStage() const {
    for (Stage* s : list_)
        if (s->isDownloading.value_or(false)) return s;
    return nullptr;
}

// An empty list counts as all cleared.
bool StageModel::isClearedAllStage() const {
    for (Stage* s : list_)
        if (s->stageId != "clear" && !s->isCleared()) return false;
    return true;
}

void StageModel::unlockCheat() {
    if (!settings_.isDebug) return;
    for (Stage* s : list_)
        if (s->stageId != "gomibako1") s->clear();
}

void StageModel::unlockStageCheat() {
    if (!settings_.isDebug) return;
    for (Stage* s : list_) s->unlock();
}

void StageModel::printBaseDir(eng::BaseDir dir) const {
    services_.print("baseDir: " + std::string(eng::baseDirName(dir)));
}

void StageModel::poll() {
    for (Stage* s : list_) s->pollDownload();
}

} // namespace game
