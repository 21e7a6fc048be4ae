// A small world for the progress models: temporary base directories, the game's own data files
// copied in as resources (or replaced by a test), a virtual clock, captured log lines and
// analytics events, and the three models, which restart() rebuilds on the same folders.
#pragma once
#include "engine/core/clock.h"
#include "engine/io/file_io.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "game/models/ending_model.h"
#include "game/models/model_services.h"
#include "game/models/stage_model.h"
#include "game/models/tutorial.h"
#include "support/game_data.h"
#include "support/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace models_test {

namespace fs = std::filesystem;

using TempDir = test::TempFolder;

inline std::string readFile(const fs::path& p) {
    auto r = eng::readWholeFile(p);
    if (!r) throw std::runtime_error(r.message);
    return r.value;
}

// Makes the parent folders first, so a test may name a path whose folder does not exist yet. A
// failed write throws, which ends the test instead of letting it go on with missing data.
inline void writeFile(const fs::path& p, const std::string& data) {
    fs::create_directories(p.parent_path());
    if (!eng::writeFileAtomically(p, data)) throw std::runtime_error("cannot write " + p.string());
}

// The order of the members matters: stages takes references to endings and tutorial in its
// constructor, so it is declared last, built last and destroyed first.
struct Models {
    game::EndingModel endings;
    game::Tutorial tutorial;
    game::StageModel stages;
    Models(const game::ModelServices& s, const game::ModelSettings& set)
        : endings(s, set), tutorial(s), stages(s, set, endings, tutorial) {}
};

class ModelWorld {
public:
    TempDir dir;
    // Initialised from dir, so it must stay declared after it.
    fs::path resources = dir.path() / "res";
    eng::VirtualClock clock;
    // Services are built on files and clock, and the models on services, so the declaration order
    // lets the models go away first and the folder last.
    std::unique_ptr<eng::Files> files;
    std::vector<std::string> logLines;
    std::vector<std::pair<std::string, eng::Json>> analytics;
    game::ModelSettings settings;
    std::unique_ptr<game::ModelServices> services;
    std::unique_ptr<Models> models;

    ModelWorld() {
        test::writeCatalogue(resources);
        files = std::make_unique<eng::Files>(eng::FileRoots::under(dir.path() / "data", resources));
        services.reset(new game::ModelServices(*files, clock));
        // Both callbacks hold this, so the world must stay where it was built.
        services->log = [this](std::string_view line) { logLines.emplace_back(line); };
        services->logEvent = [this](const std::string& n, const eng::Json& p) { analytics.emplace_back(n, p); };
        settings.resourcesUrl = "http://127.0.0.1:1/zarto/pell_ridge/resources/prod/";
    }

    // A fresh start of the app on the same folders.
    Models& restart() {
        // Without this the old models would still be alive while the new ones are built. The
        // captured log lines stay, so a test interested in one start alone clears logLines before
        // it.
        models.reset();
        models = std::make_unique<Models>(*services, settings);
        models->stages.load();
        return *models;
    }
    // These accessors need a restart() before them, as models is null until then, and a reference
    // taken from them dies with the next restart().
    game::StageModel& stages() { return models->stages; }
    game::EndingModel& endings() { return models->endings; }
    game::Tutorial& tutorial() { return models->tutorial; }

    fs::path documents(const std::string& name) const { return files->root(eng::BaseDir::Documents) / name; }
    eng::Json stored(const std::string& name) const { return eng::json::decode(readFile(documents(name))); }
    void store(const std::string& name, const std::string& text) const { writeFile(documents(name), text); }
    eng::Json resource(const std::string& name) const {
        return eng::json::decode(readFile(resources / "JSON" / name));
    }
    void setResource(const std::string& name, const eng::Json& value) const {
        writeFile(resources / "JSON" / name, eng::json::encodeIndented(value));
    }
    // An update of the resources that adds a locked stage (version "1") at a place of the catalogue.
    void addResourceStage(const std::string& id, std::size_t at) const {
        eng::Json stages = resource("stages.json");
        // The place counts from 0: with 1 the new stage stands between the first and the second
        // record.
        stages.insert(stages.begin() + static_cast<std::ptrdiff_t>(at),
                      eng::Json{{"stageId", id}, {"name", "新しい"}, {"unlocked", false}, {"cleared", false}, {"dl", true}});
        setResource("stages.json", stages);
        // A stage with no record in image_versions.json is skipped at load, so the new one needs
        // its version as well.
        eng::Json versions = resource("image_versions.json");
        versions.push_back({{"stageId", id}, {"version", "1"}});
        setResource("image_versions.json", versions);
    }
    bool logged(const std::string& part) const {
        for (const auto& l : logLines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

} // namespace models_test
