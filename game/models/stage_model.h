// StageModel: the stage catalogue, one Stage per record of "stages.json" in file order, built
// once at load and kept until the app ends; every screen holds the same Stage objects. Reads the
// stored copy when there is one (with the stages a newer resource copy adds), otherwise the
// resource copy; versions always come from the resources' "image_versions.json". The load saves
// the catalogue and unlocks the first group. Records it cannot use (no safe stage id, no version)
// are skipped with a log line but written back untouched, so no stored flag is ever lost.
#pragma once
#include "engine/core/base_dir.h"
#include "engine/io/json.h"
#include "engine/io/status.h"
#include "game/models/model_services.h"
#include "game/models/stage.h"

#include <map>
#include <memory>
#include <string_view>
#include <vector>

namespace game {

class EndingModel;
class Tutorial;

class StageModel {
public:
    static constexpr int stagesPerGroup = 4;

    // The ending model and tutorial are loaded by load(), first.
    StageModel(const ModelServices& services, const ModelSettings& settings, EndingModel& endings, Tutorial& tutorial);
    ~StageModel();
    StageModel(const StageModel&) = delete;
    StageModel& operator=(const StageModel&) = delete;

    // The first load; later calls do nothing (every screen keeps the same Stage objects).
    // Throws eng::ScriptError when a resource copy is missing or malformed.
    void load();
    bool isLoaded() const { return loaded_; }

    const std::vector<Stage*>& getList() const { return list_; }
    Stage* findById(std::string_view stageId) const;  // nothing for "clear"
    std::vector<Stage*> getStagesForGroup(int groupNum) const;
    eng::Status save();
    Stage* getLastUnlockedStage() const;
    int getClearNum() const;
    Stage* getDownloadingStage() const;
    bool isClearedAllStage() const;

    // Debug builds only.
    void unlockCheat();       // clears every stage but "gomibako1"
    void unlockStageCheat();  // unlocks every stage
    void printBaseDir(eng::BaseDir dir) const;

    // Once a frame (the app's network step): ends downloads that stalled.
    void poll();

    EndingModel& endings() const { return endings_; }
    Tutorial& tutorial() const { return tutorial_; }
    const ModelServices& services() const { return services_; }
    const ModelSettings& settings() const { return settings_; }

private:
    struct Entry {
        eng::Json unused;              // a record that makes no Stage, written back as it was
        std::unique_ptr<Stage> stage;  // or the stage that owns its record
    };
    struct Catalogue {
        eng::Json records;
        bool rebuilt = false;  // from the resource copy (none stored, or it was damaged)
        bool grew = false;     // a newer resource copy added records to the stored one
    };
    Catalogue readCatalogue();
    // The flags a rebuilt catalogue gets back from "endings.json": a stage whose clear ending is
    // unlocked is cleared (and so was unlocked).
    void restoreClears();
    // The other way round, for a rebuilt "endings.json": a stage marked cleared gets its clear
    // ending back (saved, but no event: the player reached it long ago).
    void restoreClearEndings();
    // Every group with three cleared stages opens the next, as the clears that made it did.
    void reapplyGroupRule();
    std::map<std::string, std::string> readVersions();
    void build(eng::Json records);
    void makeDownloadFolders(eng::BaseDir base);

    const ModelServices& services_;
    const ModelSettings& settings_;
    EndingModel& endings_;
    Tutorial& tutorial_;
    std::vector<Entry> entries_;
    std::vector<Stage*> list_;
    bool loaded_ = false;
};

} // namespace game
