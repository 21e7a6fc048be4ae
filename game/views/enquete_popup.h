// EnquetePopup: the finale's survey: the survey form of the game's server in a web view over its
// picture. Its close removes both, lays a black cover over the screen that fades out, and runs
// onClose; it works whether or not the page loaded.
#pragma once
#include "engine/display/group.h"
#include "engine/native/web_views.h"

#include <functional>

namespace game {

class EnquetePopup {
public:
    static constexpr double kWebWidth = 540, kWebHeight = 640;
    static constexpr double kCoverFade = 200;  // ms

    static eng::Ref<eng::Group> create(eng::Ref<eng::Group> group, std::function<void()> onClose = {});
};

} // namespace game
