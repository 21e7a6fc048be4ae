/*
 * Wraps one ending's JSON record: typed reads of its fields, its place in the model's list, and
 * the unlocking of the ending and its hints. The record is the only store of the unlocked state,
 * so unlocking writes to it and then has the model save. Neighbours and "last one" questions are
 * answered by walking the model's list.
 */
#include "game/models/ending.h"

#include "game/models/ending_model.h"

namespace game {

eng::Json eventData(const EndingEvent& e) {
    return {{"ending", e.ending ? e.ending->endingId : std::string()}, {"isAllEndingUnlocked", e.isAllEndingUnlocked}};
}

std::any eventObject(const EndingEvent& e) { return e.ending; }

Ending::Ending(EndingModel& model, std::string id, eng::Json record)
    : endingId(std::move(id)), endingData(std::move(record)), hint(endingData), model_(model) {}

std::string Ending::text(const char* key) const {
    // A missing key or a value of another type reads as an empty string, so an incomplete record
    // does not throw.
    auto it = endingData.find(key);
    return it != endingData.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string Ending::stageId() const { return text("stageId"); }

int Ending::endId() const {
    auto it = endingData.find("endId");
    return it != endingData.end() && it->is_number_integer() ? it->get<int>() : 0;
}

std::string Ending::getTitle() const { return text("name"); }
std::string Ending::getUniqId() const { return text("endUniqId"); }
bool Ending::isShareMoive() const { return text("shareFile") == "動画"; }

bool Ending::isUnlocked() const {
    auto it = endingData.find("unlocked");
    return it != endingData.end() && it->is_boolean() && it->get<bool>();
}

// True when this ending is still locked and every other one is cleared or unlocked, meaning that
// unlocking it completes the set.
bool Ending::isLastUnlockedEnding() const {
    if (isClear() || isUnlocked()) return false;
    for (Ending* e : model_.getList())
        if (e != this && !e->isClear() && !e->isUnlocked()) return false;
    return true;
}

bool Ending::isFirstStory() const { return !model_.getList().empty() && model_.getList().front() == this; }
bool Ending::isLastStory() const { return !model_.getList().empty() && model_.getList().back() == this; }

// The first ending, or one not in the list, returns itself, so the result is never null: in A, B,
// C, B gives A and A gives A. getNextData does the same at the other end.
Ending* Ending::getPrevData() {
    const auto& list = model_.getList();
    for (std::size_t i = 1; i < list.size(); ++i)
        if (list[i] == this) return list[i - 1];
    return this;
}

Ending* Ending::getNextData() {
    const auto& list = model_.getList();
    for (std::size_t i = 0; i + 1 < list.size(); ++i)
        if (list[i] == this) return list[i + 1];
    return this;
}

eng::Json Ending::getHint() const {
    auto it = endingData.find("hint");
    return it != endingData.end() ? *it : eng::Json();
}

bool Ending::isSuccess() const {
    auto it = endingData.find("isSuccess");
    return it != endingData.end() && it->is_boolean() && it->get<bool>();
}

void Ending::unlock() {
    if (isUnlocked()) return;
    // Must be asked before the flag is set, as an unlocked ending always answers false.
    bool all = isLastUnlockedEnding();
    endingData["unlocked"] = true;
    // Saved before the event goes out, so listeners run with the unlock already handed to the
    // model.
    model_.save();
    dispatchEvent({"ending-unlock", this, all});
    model_.logEvent("unlock-ending", eng::Json{{"endingId", endingId}});
}

std::optional<std::string> Ending::unlockHint() {
    auto level = hint.unlockHint();
    eng::Json params = {{"endUniqId", getUniqId()}};
    // The level is left out of the log when no hint was unlocked; the call is logged and the model
    // saved either way.
    if (level) params["level"] = *level;
    model_.logEvent("unlock-hint", params);
    model_.save();
    return level;
}

} // namespace game
