/*
 * Runs one stage over its JSON record, with its endings taken from the ending model and its files
 * left to the StageDownload. Two notions of cleared live side by side: isCleared asks whether
 * ending 1 is unlocked, while the "cleared" flag in the record is what opens the next group. clear
 * sets the flag and unlocks the ending, so both move together there.
 */
#include "game/models/stage.h"

#include "game/models/ending.h"
#include "game/models/ending_model.h"
#include "game/models/stage_download.h"
#include "game/models/stage_model.h"
#include "game/models/tutorial.h"

namespace game {

eng::Json eventData(const StageEvent& e) {
    return {{"stage", e.stage ? e.stage->stageId : std::string()}};
}

std::any eventObject(const StageEvent& e) { return e.stage; }

// endings is looked up by the stageId member because id has been moved from, and flag reads
// stageData. Both members must therefore be declared before those that use them.
Stage::Stage(StageModel& model, std::string id, eng::Json record, std::string v)
    : stageId(std::move(id)),
      stageData(std::move(record)),
      endings(model.endings().getListFromStage(stageId)),
      tutorial(model.tutorial()),
      baseDir(model.settings().dlResources && flag("dl") ? model.settings().saveDir() : eng::BaseDir::Resource),
      version(std::move(v)),
      model_(model),
      download_(std::make_unique<StageDownload>(*this, model.services(), model.settings())) {}

Stage::~Stage() = default;

// An absent key or a value that is not a boolean, such as the number 1, counts as false.
bool Stage::flag(const char* key) const {
    auto it = stageData.find(key);
    return it != stageData.end() && it->is_boolean() && it->get<bool>();
}

std::string Stage::getTitle() const {
    auto it = stageData.find("name");
    return it != stageData.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool Stage::isUnlocked() const { return flag("unlocked"); }
bool Stage::isDl() const { return flag("dl"); }
bool Stage::isCleared() const { return isUnlockedEnding(1); }

bool Stage::isUnlockedEnding(int n) const {
    auto it = endings.find(n);
    return it != endings.end() && it->second->isUnlocked();
}

bool Stage::isLastStage() const { return order == static_cast<int>(model_.getList().size()); }

bool Stage::isLastUnclearedStage() const {
    for (Stage* s : model_.getList())
        if (!s->isCleared() && s != this) return false;
    return !isCleared();
}

Stage& Stage::getNextStage() {
    const auto& list = model_.getList();
    // order is 1-based and the list 0-based, so order 3 reads index 3, the fourth stage. The last
    // stage, or one whose order is still 0, returns itself.
    return order >= 1 && order < static_cast<int>(list.size()) ? *list[static_cast<std::size_t>(order)] : *this;
}

std::optional<int> Stage::findEndingIdByAnimName(const std::string& name) const {
    for (const auto& [n, e] : endings)
        if (e->getTitle() == name) return n;
    return std::nullopt;
}

void Stage::unlock() {
    stageData["unlocked"] = true;
    model_.save();
}

void Stage::clear() {
    // Asked before ending 1 is unlocked below; afterwards this stage counts as cleared and the
    // answer would be false.
    bool completesSet = isLastUnclearedStage();
    stageData["cleared"] = true;
    // Division rounded up gives a 1-based group: if groups held 6 stages, order 6 would give 11 /
    // 6 = 1 and order 7 would give 12 / 6 = 2.
    int group = (order + StageModel::stagesPerGroup - 1) / StageModel::stagesPerGroup;
    int cleared = 0;
    // Counts the flags in the records, this stage's included since it was set just above.
    for (Stage* s : model_.getStagesForGroup(group)) cleared += s->flag("cleared");
    if (cleared >= 3)
        for (Stage* s : model_.getStagesForGroup(group + 1)) s->unlock();
    unlockEnding(1);
    // Raised after the ending is unlocked, so a listener that asks isCleared sees the new state.
    if (completesSet) dispatchEvent({"stage-clearAll", this});
    model_.save();
}

void Stage::unlockEnding(int n) {
    auto it = endings.find(n);
    if (it == endings.end()) {
        model_.services().print("stage " + stageId + " has no ending " + std::to_string(n));
        return;
    }
    // An unknown number has already returned, so it does not reach the tutorial.
    if (n > 1 && model_.getClearNum() == 0) tutorial.unclearItem();
    it->second->unlock();
}

void Stage::downloadResource(bool force) { download_->start(force); }
int Stage::getProgress() const { return download_->progress(); }
bool Stage::isDownloaded() const { return download_->isDownloaded(); }
void Stage::pollDownload() { download_->checkStall(); }
void Stage::completeFiles(const std::string& folder) { download_->completeFiles(folder); }

// Leaves the endings alone and does not save, so isCleared can still disagree with the flag
// written here.
void Stage::setFlagsForDebug(bool unlocked, bool cleared) {
    stageData["unlocked"] = unlocked;
    stageData["cleared"] = cleared;
}

} // namespace game
