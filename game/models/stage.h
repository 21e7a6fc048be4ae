// Stage: one stage of the catalogue over its record of "stages.json": its endings, the shared
// tutorial flags, where its pictures and skeleton data live (baseDir), its resource version and
// the unlock rule that runs when it is cleared. Each stage is an event target of its own:
// "stage-clearAll" here, "dl_progress", "dl_done" and "dl_failure" from its download.
#pragma once
#include "engine/core/base_dir.h"
#include "engine/io/json.h"
#include "game/models/event_target.h"

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace game {

class Ending;
class StageDownload;
class StageModel;
class Tutorial;

// "stage-clearAll", "dl_progress", "dl_done", "dl_failure".
struct StageEvent {
    std::string name;
    class Stage* stage = nullptr;
};
eng::Json eventData(const StageEvent& e);  // {"stage": stage id}
std::any eventObject(const StageEvent& e);  // the Stage

class Stage final : public EventTarget<StageEvent> {
public:
    Stage(StageModel& model, std::string stageId, eng::Json record, std::string version);
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    const std::string stageId;
    eng::Json stageData;            // the record as decoded, with the flags the game changed
    std::map<int, Ending*> endings;  // by endId; 1 is the clear ending
    Tutorial& tutorial;
    eng::BaseDir baseDir;            // the save directory for downloaded stages, else the resources
    const std::string version;       // from "image_versions.json"
    int order = 0;                   // 1-based place in the catalogue
    // Download state, absent until the first download.
    std::optional<bool> isDownloading;
    std::optional<std::map<std::string, int>> dlProgresses;  // folder name -> percent

    std::string getStageId() const { return stageId; }
    std::string getTitle() const;
    bool isUnlocked() const;
    bool isCleared() const;  // ending 1 is unlocked
    bool isUnlockedEnding(int n) const;
    bool isDl() const;       // the record's `dl`
    bool isLastStage() const;
    bool isLastUnclearedStage() const;
    Stage& getNextStage();
    std::optional<int> findEndingIdByAnimName(const std::string& name) const;

    void unlock();             // sets `unlocked` and saves, also when it was set
    void clear();              // the group unlock rule, "ending-unlock" then "stage-clearAll", save
    void unlockEnding(int n);  // a miss ending before any clear shows the item tutorial again

    // Downloads both resource folders unless they pass their check; reports through the events.
    // A second start while this stage downloads does nothing; other stages' downloads run on.
    void downloadResource(bool force = false);
    int getProgress() const;  // whole percent over both folders
    bool isDownloaded() const;
    void pollDownload();      // once a frame: ends a stalled download
    // Nothing in the game calls it: asks the server for each listed file of a folder that fails
    // its check (folder: "images/stages/" or "skelo_data/").
    void completeFiles(const std::string& folder);

    StageModel& model() const { return model_; }

    // The developer screen's reset; the caller saves.
    void setFlagsForDebug(bool unlocked, bool cleared);
    // A boolean field of the record ("cleared", "unlocked", "dl"); false when absent.
    bool flag(const char* key) const;

private:

    StageModel& model_;
    std::unique_ptr<StageDownload> download_;
};

} // namespace game
