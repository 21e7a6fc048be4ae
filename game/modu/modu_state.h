// What the common modules keep for the life of one app: where the debug print writes, the
// remembered character classes of `random` (its draws come from the app's random source), the counter that makes tags and keys unique, and
// the source of the current scene's name, the time-shortening factor. Owned by game::App as `modu`.
#pragma once
#include "engine/display/group.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace game {

struct RemotePopupState;

struct ModuState {
    // The platform's own print (`_print`): one line at a time. Default: standard output.
    std::function<void(const std::string&)> printLine;
    // Stands in for the scene manager's current scene name when set (tests).
    std::function<std::string()> sceneName;

    std::map<std::string, std::string> randomClasses;  // class -> its matching bytes, in byte order
    std::uint64_t uniqueCounter = 0;
    std::vector<std::string> downloadUrls;  // checkDownload2's registered addresses
    double timeFactor = 1;  // the time-shortening factor; 1 until start-up installs it
    eng::Ref<eng::Group> loadingPanel;  // the one panel of the loading-panel functions
    eng::Ref<eng::Group> networkErrorGroup;  // networkDownload's error window
    std::vector<std::shared_ptr<RemotePopupState>> remotePopups;  // building or shown
    // The page-counting scene wrapper's count reset, while one is loaded: the idle-time and
    // resume interstitials call it whenever they ask for an interstitial.
    std::function<void()> resetPageNum;
};

} // namespace game
