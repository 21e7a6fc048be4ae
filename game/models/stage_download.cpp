/*
 * Fetches a stage's archives as a chain of callbacks: start hands folder 0 to runFolder, the
 * finished transfer reaches onNetwork, the unpacked archive onUnpacked, and folderDone goes on to
 * the next folder or ends the run. Progress and the running flag live on the Stage, where the
 * screens read them, while the handles of the current transfer and unpacking stay here. A step
 * that cannot go on ends in fail, which clears the running flag so that a later start is accepted.
 */
#include "game/models/stage_download.h"

#include "engine/core/error_route.h"
#include "engine/io/files.h"
#include "engine/io/safe_path.h"
#include "engine/net/http.h"
#include "game/models/folder_check.h"
#include "game/models/stage.h"

#include <algorithm>

namespace game {

using eng::BaseDir;

StageDownload::StageDownload(Stage& stage, const ModelServices& services, const ModelSettings& settings)
    : stage_(stage), services_(services), settings_(settings) {}

// The callbacks handed to both services capture this, so neither may run once the object is gone.
StageDownload::~StageDownload() {
    if (transfer_ && services_.http) services_.http->cancel(transfer_);
    if (unzip_ && services_.unzipper) services_.unzipper->cancel(unzip_);
}

std::string StageDownload::stageFolder(std::size_t index) const {
    return std::string(kResourceFolders[index]) + stage_.stageId;
}
std::string StageDownload::archivePath(std::size_t index) const { return stageFolder(index) + ".zip"; }
std::string StageDownload::stagingFolder() const { return "unpack/" + stage_.stageId; }

// With version "7" and stage "s1" the pictures come from "7/images/stages/s1.zip" below the
// configured address; an empty version leaves its path segment out. No slash is put after the
// address, so the setting must end in one.
std::string StageDownload::archiveUrl(std::string_view folder) const {
    std::string url = settings_.localisedResourcesUrl();
    if (!stage_.version.empty()) url += stage_.version + "/";
    return url.append(folder).append(stage_.stageId).append(".zip");
}

// With downloads switched off, or for a stage without the `dl` flag, the answer is true without
// looking at the disk, so start reports "dl_done" at once for such a stage.
bool StageDownload::checkFolder(std::string_view folder, std::string* why) const {
    if (!settings_.dlResources || !stage_.isDl()) return true;
    return checkStageFolder(services_, stage_.baseDir, std::string(folder) + stage_.stageId, stage_.version, why);
}

bool StageDownload::isDownloaded() const {
    return checkFolder(kResourceFolders[0]) && checkFolder(kResourceFolders[1]);
}

// The mean over both folders, rounded down: 100 and 45 give 72.
int StageDownload::progress() const {
    if (!stage_.dlProgresses) return 0;
    int sum = 0;
    for (const auto& [folder, percent] : *stage_.dlProgresses) sum += percent;
    return sum / static_cast<int>(kResourceFolders.size());
}

void StageDownload::start(bool force) {
    // Only a second start of the same stage is refused: the background download, the player's
    // and the error report's repair of other stages run side by side (each has its own files).
    if (stage_.isDownloading.value_or(false)) return;
    // Only a `dl` stage may lose its folders here, since the others read from the resources. A
    // failed removal is just logged, and the check below decides what happens next.
    if (settings_.dlResources && force && stage_.isDl()) {
        // Both folders: a damaged skeleton file must be replaced as surely as a picture.
        for (std::size_t i = 0; i < kResourceFolders.size(); ++i)
            if (auto s = services_.files.removeTree(stage_.baseDir, stageFolder(i)); !s)
                services_.warn("cannot remove " + stageFolder(i) + ": " + s.message);
    }
    // This event is sent from inside the call, so a listener must be registered before start.
    if (isDownloaded()) {
        dispatch("dl_done");
        return;
    }
    // Set before runFolder, which can finish or fail before it returns. Both entries must exist by
    // then, because progressStep and folderDone write through dlProgresses without testing it.
    stage_.isDownloading = true;
    stage_.dlProgresses = std::map<std::string, int>{};
    for (auto folder : kResourceFolders) (*stage_.dlProgresses)[std::string(folder)] = 0;
    runFolder(0);
}

void StageDownload::runFolder(std::size_t index) {
    // A folder that passes counts as 100 percent, so a stage that lacks just its skeleton data
    // starts at 50.
    if (checkFolder(kResourceFolders[index])) return folderDone(index);
    auto& files = services_.files;
    // Whatever is left of a folder that failed its check goes first, so old files cannot mix with
    // the new ones. If the transfer then fails, the folder is simply absent.
    if (auto s = files.removeTree(stage_.baseDir, stageFolder(index)); !s) return fail(s.message);
    if (!services_.http || !services_.unzipper) return fail("no network or unpacking service");
    if (auto s = files.makeFolders(BaseDir::Temporary, kResourceFolders[index]); !s) return fail(s.message);

    index_ = index;
    lastProgressAt_ = services_.clock.now();
    // Starting at -1 lets even a first report of 0 bytes count as progress and restart the stall
    // time.
    lastBytes_ = -1;
    transfer_ = services_.http->download(archiveUrl(kResourceFolders[index]), "GET", BaseDir::Temporary,
                                         archivePath(index), {},
                                         [this, index](const eng::NetworkEvent& e) { onNetwork(index, e); });
}

void StageDownload::onNetwork(std::size_t index, const eng::NetworkEvent& e) {
    if (e.isError) {
        // Cleared before fail, because a "dl_failure" listener may call start again, which stores
        // a new handle here.
        transfer_ = {};
        return fail("download of " + e.url + " failed: " + e.errorMessage);
    }
    progressStep(index, e);
    if (e.phase != "ended") return;
    transfer_ = {};
    // A transfer can end without a network error and still carry an error answer such as 404,
    // whose body must not be unpacked as an archive.
    if (e.status != 200) {
        services_.files.removeFile(BaseDir::Temporary, archivePath(index));
        return fail("download of " + e.url + " answered " + std::to_string(e.status));
    }
    // A fresh staging folder, so nothing of an earlier attempt travels with this archive.
    if (auto s = services_.files.removeTree(BaseDir::Temporary, stagingFolder()); !s) return fail(s.message);
    unzip_ = services_.unzipper->extract(BaseDir::Temporary, archivePath(index), BaseDir::Temporary, stagingFolder(),
                                         eng::ExtractOptions{stage_.stageId + "/"},
                                         [this, index](const eng::UnzipEvent& u) { onUnpacked(index, u); });
}

void StageDownload::progressStep(std::size_t index, const eng::NetworkEvent& e) {
    // Only a growing byte count restarts the stall time; repeated reports of the same count do not
    // keep a dead transfer alive.
    if (e.bytesTransferred > lastBytes_) {
        lastBytes_ = e.bytesTransferred;
        lastProgressAt_ = services_.clock.now();
    }
    // 300 of 400 bytes give 75. The cap holds the value at 100 when the estimate was too low, and
    // with no estimate the percentage stays as it was.
    if (e.bytesEstimated > 0 && e.bytesTransferred >= 0) {
        auto percent = std::min<std::int64_t>(100, e.bytesTransferred * 100 / e.bytesEstimated);
        (*stage_.dlProgresses)[std::string(kResourceFolders[index])] = static_cast<int>(percent);
    }
    dispatch("dl_progress");
}

void StageDownload::onUnpacked(std::size_t index, const eng::UnzipEvent& e) {
    unzip_ = {};
    auto& files = services_.files;
    if (e.isError) return fail("cannot unpack " + archivePath(index) + ": " + e.message);

    // The archive must hold a top folder named after the stage: for "s1" its files arrive in
    // "unpack/s1/s1", and that inner folder becomes "images/stages/s1".
    std::string unpacked = stagingFolder() + "/" + stage_.stageId;
    eng::Status s = files.makeFolders(stage_.baseDir, kResourceFolders[index]);
    if (s) s = files.move(BaseDir::Temporary, unpacked, stage_.baseDir, stageFolder(index));
    // The temporary files go whether or not the move worked, so s is examined only afterwards.
    files.removeFile(BaseDir::Temporary, archivePath(index));
    files.removeTree(BaseDir::Temporary, stagingFolder());
    if (!s) return fail("cannot place " + stageFolder(index) + ": " + s.message);
    if (std::string why; !checkFolder(kResourceFolders[index], &why))
        return fail(stageFolder(index) + " fails its check after unpacking: " + why);
    folderDone(index);
}

void StageDownload::folderDone(std::size_t index) {
    (*stage_.dlProgresses)[std::string(kResourceFolders[index])] = 100;
    if (index + 1 < kResourceFolders.size()) return runFolder(index + 1);
    // Cleared before the event, so a listener of "dl_done" finds the stage idle and may start it
    // again.
    stage_.isDownloading = false;
    dispatch("dl_done");
}

void StageDownload::checkStall() {
    // transfer_ is empty while an archive is being unpacked, so unpacking is never taken for a
    // stall.
    if (!transfer_ || !services_.http) return;
    if (services_.clock.now() - lastProgressAt_ < settings_.stallTimeout) return;
    services_.http->cancel(transfer_);
    transfer_ = {};
    services_.files.removeFile(BaseDir::Temporary, archivePath(index_));
    fail("download of " + stage_.stageId + " stalled");
}

void StageDownload::completeFiles(std::string_view folder) {
    if (checkFolder(folder)) return;
    const std::string list = std::string(folder) + stage_.stageId + "/filelist.txt";
    auto text = services_.files.read(stage_.baseDir, list);
    if (!text) throw eng::ScriptError(list + " が存在しません");
    if (!services_.http) return;
    // Each line is appended straight to the resource address, so it has to carry its folder
    // itself; neither the folder nor the version is added.
    forEachListedFile(text.value, [&](std::string_view line) {
        // The list comes from a download: only plain paths below the resource address are asked for.
        if (!eng::isPlainRelativePath(line)) {
            services_.warn(list + ": line skipped, not a plain relative path");
            return;
        }
        services_.http->request(settings_.localisedResourcesUrl() + std::string(line), "GET", {},
                                [](const eng::NetworkEvent&) {});
    });
}

void StageDownload::fail(const std::string& why) {
    services_.print(why);
    stage_.isDownloading = false;
    dispatch("dl_failure");
}

void StageDownload::dispatch(const char* name) { stage_.dispatchEvent({name, &stage_}); }

} // namespace game
