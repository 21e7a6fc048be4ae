// EndingModel: the list of every ending, in the order of "endings.json" (the collection's
// order), read once and kept until the app ends. Reads the stored copy when there is one (with
// the endings a newer resource copy adds), otherwise the resource copy; every change saves the
// whole file. Records it cannot use (no stage id or whole endId, a repeated id) are kept in the
// file untouched but make no Ending.
#pragma once
#include "engine/io/json.h"
#include "engine/io/status.h"
#include "game/models/ending.h"
#include "game/models/model_services.h"

#include <map>
#include <memory>
#include <string_view>
#include <vector>

namespace game {

class EndingModel {
public:
    EndingModel(const ModelServices& services, const ModelSettings& settings);

    void load();  // throws eng::ScriptError when the resource copy is missing or malformed
    bool isLoaded() const { return loaded_; }
    // The list came from the resource copy: none was stored, or the stored one was damaged.
    bool isRebuilt() const { return rebuilt_; }

    const std::vector<Ending*>& getList() const { return list_; }
    Ending* findById(std::string_view endingId) const;
    std::map<int, Ending*> getListFromStage(std::string_view stageId) const;
    eng::Status save();
    bool isUnlockedAllEnding() const;  // no ending outside "clear" is locked
    // Debug builds only: unlocks every ending but the excluded one and those of "clear".
    void unlockCheat(std::string_view excludeEndingId = "gomibako12");

    void logEvent(const std::string& name, const eng::Json& params) const;

private:
    struct Entry {
        eng::Json unused;                // a record that makes no Ending, written back as it was
        std::unique_ptr<Ending> ending;  // or the ending that owns its record
    };

    const ModelServices& services_;
    const ModelSettings& settings_;
    std::vector<Entry> entries_;
    std::vector<Ending*> list_;
    bool loaded_ = false;
    bool rebuilt_ = false;
};

} // namespace game
