// StageDownload: fetching one stage's two resource archives ("images/stages/<id>.zip", then
// "skelo_data/<id>.zip"), unpacking each into a fresh staging folder in the temporary directory,
// moving the stage's folder into the save directory and checking it against its file list and
// version. A folder that already passes is not requested. Progress, completion and failure reach
// the stage's listeners as "dl_progress", "dl_done" and "dl_failure". A transfer that makes no
// progress for the stall time (on the app's clock) fails.
// Not here: retries (the next downloadResource starts over), the download popup.
#pragma once
#include "engine/core/clock.h"
#include "engine/io/unzipper.h"
#include "engine/net/network_event.h"
#include "game/models/model_services.h"

#include <array>
#include <string>
#include <string_view>

namespace game {

class Stage;

// The two resource folders, always handled in this order.
inline constexpr std::array<std::string_view, 2> kResourceFolders = {"images/stages/", "skelo_data/"};

class StageDownload {
public:
    StageDownload(Stage& stage, const ModelServices& services, const ModelSettings& settings);
    ~StageDownload();  // cancels what is under way; no event follows
    StageDownload(const StageDownload&) = delete;
    StageDownload& operator=(const StageDownload&) = delete;

    void start(bool force);
    int progress() const;
    bool isDownloaded() const;
    // folder: one of kResourceFolders; why, when given, gets the reason it fails.
    bool checkFolder(std::string_view folder, std::string* why = nullptr) const;
    void checkStall();
    // For a folder that fails its check: asks the server for every file its list names, without
    // waiting for or checking the answers. Throws eng::ScriptError when the list is missing.
    void completeFiles(std::string_view folder);

    std::string archiveUrl(std::string_view folder) const;

private:
    void runFolder(std::size_t index);
    void onNetwork(std::size_t index, const eng::NetworkEvent& e);
    void progressStep(std::size_t index, const eng::NetworkEvent& e);
    void onUnpacked(std::size_t index, const eng::UnzipEvent& e);
    void folderDone(std::size_t index);
    void fail(const std::string& why);
    void dispatch(const char* name);

    std::string stageFolder(std::size_t index) const;  // "images/stages/<id>"
    std::string archivePath(std::size_t index) const;  // "images/stages/<id>.zip" in temporary
    std::string stagingFolder() const;                 // "unpack/<id>" in temporary

    Stage& stage_;
    const ModelServices& services_;
    const ModelSettings& settings_;
    eng::HttpHandle transfer_;
    eng::UnzipHandle unzip_;
    std::size_t index_ = 0;  // the folder being fetched
    eng::Micros lastProgressAt_ = 0;
    std::int64_t lastBytes_ = -1;
};

} // namespace game
