/*
 * Decides whether a stage folder is complete from two text files inside it, the file list and the
 * version. A missing list or a wrong version ends the check at once, but the file check runs
 * through the whole list, so each missing name is logged and counted.
 */
#include "game/models/folder_check.h"

#include "engine/io/files.h"

#include <algorithm>

namespace game {

bool isSafeStageId(std::string_view id) {
    if (id.empty() || id == "." || id == "..") return false;
    return std::none_of(id.begin(), id.end(), [](char c) { return c == '/' || c == '\\' || c == '\0'; });
}

void forEachListedFile(std::string_view list, const std::function<void(std::string_view)>& fn) {
    while (!list.empty()) {
        auto end = list.find('\n');
        std::string_view line = list.substr(0, end);
        list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
        // A list with "\r\n" line ends leaves "a.png\r" after the cut at the newline, a name that
        // would not match the file "a.png".
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty()) fn(line);
    }
}

bool checkStageFolder(const ModelServices& services, eng::BaseDir base, const std::string& folder,
                      std::string_view version, std::string* why) {
    auto failed = [why](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    auto& files = services.files;
    auto list = files.read(base, folder + "/filelist.txt");
    if (!list) return failed("no filelist.txt");

    auto stored = files.read(base, folder + "/version.txt");
    std::string text = stored ? stored.value : std::string();
    // An unreadable version.txt is compared as empty text. "12\n" becomes "12", but a carriage
    // return or a space stays and makes the versions differ.
    std::erase(text, '\n');
    if (text != version) return failed("version \"" + text + "\" where \"" + std::string(version) + "\" is wanted");

    int missing = 0;
    forEachListedFile(list.value, [&](std::string_view line) {
        std::string path = folder + "/" + std::string(line);
        if (!files.exists(base, path)) {
            services.print("not found: " + path);
            ++missing;
        }
    });
    return missing == 0 || failed(std::to_string(missing) + " listed files not found");
}

} // namespace game
