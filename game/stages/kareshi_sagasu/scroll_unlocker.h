// The scroll unlocker: an invisible strip over the whole screen, above the house's scroll view,
// that lets every touch go on to what lies beneath. A downward drag of more than the given
// distance unlocks the view's vertical scrolling for good, glides it a little up from the
// bottom floor and removes the strip.
// Not here: the scroll view itself (the stage layer's).
#pragma once
#include "engine/display/group.h"
#include "engine/display/shapes.h"
#include "engine/widget/scroll_view.h"

#include <memory>

namespace game::kareshi_sagasu {

class ScrollUnlocker {
public:
    struct Options {
        double dragMoreThan;  // units of downward travel
        double glideToY;      // content offset y after the unlock
        double glideTime;     // ms
    };

    ScrollUnlocker(eng::Ref<eng::Group> parent, eng::Ref<eng::ScrollView> view, Options options);

    bool unlocked() const { return s_->unlocked; }
    eng::Ref<eng::Rect> strip() const { return s_->strip; }

private:
    struct State {
        eng::Ref<eng::Rect> strip;
        eng::Ref<eng::ScrollView> view;
        Options options;
        bool following = false;
        double startY = 0;
        bool unlocked = false;
    };
    static void touched(State& s, const eng::TouchEvent& e);
    std::shared_ptr<State> s_;
};

} // namespace game::kareshi_sagasu
