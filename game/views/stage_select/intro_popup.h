// IntroPopup: the one-time introduction of the characters. It fades in, and its close picture
// saves the tutorial flag "chara" so that it never opens again.
#pragma once
#include "engine/display/group.h"

#include <functional>

namespace game {

class Tutorial;

class IntroPopup {
public:
    static constexpr const char* kFlag = "chara";
    // Opens at once in group (required): onOpen runs first, then the popup fades in from alpha 0.
    // The close picture: the flag is saved, the popup goes, onClose runs, then the button sound.
    static eng::Ref<eng::Group> create(eng::Ref<eng::Group> group, Tutorial& tutorial, std::function<void()> onOpen = {},
                                       std::function<void()> onClose = {});
};

} // namespace game
