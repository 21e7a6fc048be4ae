// ClearPopup: the all-clear popup that a game-wide end opens before the finale. It unlocks the
// ending "clear1" (and, for the TRUE end, "clear2" first) and waits for its done button, which
// removes it and runs the completion. One at a time: while one shows, create does nothing.
// The one-at-a-time mark goes with the popup however it goes (done, or removed with its parent).
// Not here: the finale scene itself, the result overlay that opens it.
#pragma once
#include "engine/display/group.h"

#include <functional>
#include <string>

namespace game {

class ClearPopup {
public:
    // The popup, shown at once in parent (the top level when null), or null while another one
    // shows. endType "true" is the TRUE end; any other value the normal end.
    static eng::Ref<eng::Group> create(eng::Ref<eng::Group> parent, const std::string& endType = "normal",
                                       std::function<void()> onComplete = {});
    // Whether an all-clear popup is on screen.
    static bool isShowing();
};

} // namespace game
