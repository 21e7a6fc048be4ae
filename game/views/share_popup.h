// SharePopup: the finale's invitation to share the ending picture of the normal or the TRUE end
// to LINE or Twitter. Its close runs onClose (once); the popup itself stays until its group goes,
// beneath the popups that follow it.
// Not here: the share itself (game/plugin/share).
#pragma once
#include "engine/display/group.h"
#include "game/plugin/share/share_options.h"

#include <functional>
#include <string>

namespace game {

class SharePopup {
public:
    // endType "true" selects the TRUE end's picture; any other value the normal end's.
    static eng::Ref<eng::Group> create(eng::Ref<eng::Group> group, const std::string& endType,
                                       std::function<void()> onClose = {});
    // The request a LINE or Twitter tap passes (built anew for each tap).
    static ShareOptions shareRequest(const std::string& endType);
};

} // namespace game
