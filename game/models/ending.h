// Ending: one ending of a stage, or one of the two game-wide ends of the pseudo-stage "clear",
// over its record of "endings.json". Its unlock happens once and raises "ending-unlock"; its
// hints open in order. Every ending is an event target of its own.
#pragma once
#include "engine/io/json.h"
#include "game/models/event_target.h"
#include "game/models/hint.h"

#include <any>
#include <optional>
#include <string>

namespace game {

class Ending;
class EndingModel;

// "ending-unlock": isAllEndingUnlocked says this unlock opened the last locked ending outside "clear".
struct EndingEvent {
    std::string name;
    Ending* ending = nullptr;
    bool isAllEndingUnlocked = false;
};
eng::Json eventData(const EndingEvent& e);  // {"ending": ending id, "isAllEndingUnlocked"}
std::any eventObject(const EndingEvent& e);  // the Ending

class Ending final : public EventTarget<EndingEvent> {
public:
    Ending(EndingModel& model, std::string endingId, eng::Json record);
    Ending(const Ending&) = delete;
    Ending& operator=(const Ending&) = delete;

    const std::string endingId;  // stage id followed by the digits of endId: "gomibako12"
    eng::Json endingData;        // the record as decoded, with the flags the game changed
    Hint hint;                   // works on endingData
    int order = 0;               // 1-based place in the collection, set by the collection

    std::string stageId() const;
    int endId() const;
    bool isClear() const { return stageId() == "clear"; }  // one of the two game-wide ends

    std::string getTitle() const;
    std::string getUniqId() const;
    bool isShareMoive() const;
    bool isUnlocked() const;
    bool isLastUnlockedEnding() const;  // the only locked ending outside "clear"
    bool isFirstStory() const;
    bool isLastStory() const;
    Ending* getPrevData();
    Ending* getNextData();
    eng::Json getHint() const;   // the record's `hint`, which records do not have
    bool isSuccess() const;

    // The first unlock: saves, raises "ending-unlock", logs "unlock-ending". Later calls do nothing.
    void unlock();
    // Opens the next hint level, logs "unlock-hint" and saves; the level's name or nothing.
    std::optional<std::string> unlockHint();

    // The developer screen's reset; the caller saves.
    void setUnlockedForDebug(bool unlocked) { endingData["unlocked"] = unlocked; }

private:
    std::string text(const char* key) const;

    EndingModel& model_;
};

} // namespace game
