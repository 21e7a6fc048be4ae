// The check of one downloaded stage folder ("images/stages/<id>" or "skelo_data/<id>"): its
// "filelist.txt" is there, its "version.txt" (newlines ignored) names the stage's version, and
// every listed file exists. Not cached: each call reads the list again.
#pragma once
#include "engine/core/base_dir.h"
#include "game/models/model_services.h"

#include <functional>
#include <string>
#include <string_view>

namespace game {

// A stage id is one plain path component: it names folders that get deleted and replaced.
bool isSafeStageId(std::string_view id);

// Each non-empty line of a "filelist.txt", without a trailing carriage return.
void forEachListedFile(std::string_view list, const std::function<void(std::string_view)>& fn);

// folder: "images/stages/<id>" in base. Missing files are logged as "not found: <path>"; why,
// when given, gets the reason a folder fails.
bool checkStageFolder(const ModelServices& services, eng::BaseDir base, const std::string& folder,
                      std::string_view version, std::string* why = nullptr);

} // namespace game
