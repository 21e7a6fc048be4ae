// ThanksPopup: the native alert that thanks the player for a review (or a share), with the one
// button "OK". Not a display object.
#pragma once
#include "engine/display/group.h"

#include <string>

namespace game {

class ThanksPopup {
public:
    static constexpr const char* kFormat = "%sありがとうございます！\nもっと面白いゲーム作っていきます！！";

    // group is not used: the alert is the platform's.
    explicit ThanksPopup(eng::Ref<eng::Group> group = {}) { (void)group; }
    // type "review" or "share"; another type thanks for nothing in particular.
    void show(const std::string& type);
    static std::string message(const std::string& type);
};

} // namespace game
