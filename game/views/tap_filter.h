// TapFilter: a full-screen blocker that a stage switches on while an animation must not be
// interrupted, with the no-tap sign "ui/stage/no_tap.png". A flashing filter shows no sign
// when switched on but blinks it twice (2 s) at a tap; a plain one shows the sign at once.
#pragma once
#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/display/shapes.h"

#include <memory>

namespace game {

class TapFilter {
public:
    // The rectangle and its sign go into group.
    static TapFilter create(eng::Ref<eng::Group> group, bool isFlashing = false);

    void disableTap(bool ishideNoTap = false);
    void enableTap();
    bool isBlocking() const;
    bool isAnim() const { return s_ && s_->isAnim; }

    eng::Ref<eng::Rect> rect() const { return s_ ? s_->rect : eng::Ref<eng::Rect>(); }
    eng::Ref<eng::Image> noTap() const { return s_ ? s_->sign : eng::Ref<eng::Image>(); }

private:
    struct State {
        eng::Ref<eng::Rect> rect;
        eng::Ref<eng::Image> sign;
        bool isFlashing = false;
        bool isAnim = false;
    };
    static void tapped(const std::shared_ptr<State>& s);
    std::shared_ptr<State> s_;
};

} // namespace game
