// MenuPopup: the stage's menu over a veil, with close, retry and stage select and the "menu"
// advert. Its buttons ignore taps for the first 350 ms. The resume interstitial is off while it
// is open; every way out, its removal with the stage's views included, removes the advert and
// switches it on again.
#pragma once
#include "engine/anim/timers.h"
#include "engine/display/group.h"
#include "engine/display/image.h"
#include "game/views/stage_kit.h"

#include <functional>
#include <memory>

namespace game {

class MenuPopup {
public:
    static constexpr double kTapGuard = 350;  // ms
    MenuPopup(eng::Ref<eng::Group> group, kit::FrameHooks hooks, std::function<void()> onComplete = {});
    // Closes without the callback and without a sound.
    void close();
    bool isOpen() const { return s_->group && !s_->gone; }
    bool guarded() const { return s_->guard; }
    eng::Ref<eng::Group> group() const { return s_->group; }

    // The "menu" advert's area.
    static eng::Json adArea();

private:
    struct State {
        eng::Ref<eng::Group> group;
        kit::FrameHooks hooks;
        std::function<void()> onComplete;
        eng::TimerHandle guardTimer;
        bool guard = true;
        bool gone = false;
        void giveBack();  // the advert removed, the resume interstitial on
        ~State();
    };
    static void leave(State& s);
    static void button(const std::shared_ptr<State>& s, const char* path, void (*action)(State&));
    std::shared_ptr<State> s_;
};

} // namespace game
