#include "game/stages/kareshi_sagasu/scroll_unlocker.h"

#include "engine/core/engine.h"
#include "game/app.h"
#include "game/stages/kareshi_sagasu/house_art.h"

namespace game::kareshi_sagasu {

ScrollUnlocker::ScrollUnlocker(eng::Ref<eng::Group> parent, eng::Ref<eng::ScrollView> view, Options options)
    : s_(std::make_shared<State>()) {
    s_->view = view;
    s_->options = options;
    s_->strip = app().engine().display().newRect(parent, CENTER_X, CENTER_Y, W, H);
    s_->strip->isVisible = false;
    s_->strip->isHitTestable = true;
    std::weak_ptr<State> weak = s_;
    s_->strip->addTouchListener([weak](const eng::TouchEvent& e) {
        if (auto s = weak.lock()) touched(*s, e);
        return false;  // the tap areas and the view beneath hear every touch
    });
}

void ScrollUnlocker::touched(State& s, const eng::TouchEvent& e) {
    if (e.phase == eng::TouchPhase::Began) {
        s.startY = e.y;
        s.following = true;
        return;
    }
    if (e.phase != eng::TouchPhase::Moved || !s.following || e.y - s.startY <= s.options.dragMoreThan) return;
    s.following = false;
    s.unlocked = true;
    if (auto* view = s.view.get()) {
        view->setIsLocked(false, "vertical");
        view->scrollToPosition({.y = s.options.glideToY, .time = s.options.glideTime});
    }
    if (s.strip) s.strip->removeSelf();
}

} // namespace game::kareshi_sagasu
