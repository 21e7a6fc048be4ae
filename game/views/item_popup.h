// ItemPopup: presents a found item large over a veil, pausing the app's running tweens and the
// stage's running timers, until its close picture is tapped; then it resumes exactly what it
// paused, gives the item back at bar size and calls onComplete. The resume interstitial is off
// while it is open. Used only by the item bar.
#pragma once
#include "engine/anim/timers.h"
#include "engine/anim/tweens.h"
#include "engine/display/group.h"
#include "engine/display/image.h"
#include "game/views/stage_kit.h"

#include <functional>
#include <memory>
#include <vector>

namespace game {

class StageVisit;

class ItemPopup {
public:
    static constexpr double kItemSize = 250;
    // Made in group; switches the resume interstitial off. timers: the stage's table, or null.
    ItemPopup(eng::Ref<eng::Group> group, StageVisit* timers, kit::ResumeSwitch resume = {});
    void show(eng::Ref<eng::Image> item, std::function<void()> onComplete);

    eng::Ref<eng::Group> showGroup() const { return s_->showGroup; }
    eng::Ref<eng::Image> closeButton() const { return s_->close; }

private:
    struct State {
        eng::Ref<eng::Group> parent, showGroup, itemLayer;
        eng::Ref<eng::Image> item, close;
        StageVisit* timers = nullptr;
        kit::ResumeSwitch resume;
        std::vector<eng::TweenHandle> pausedTweens;
        std::vector<eng::TimerHandle> pausedTimers;
        std::function<void()> onComplete;
        bool closed = false;
        ~State();  // a popup removed unclosed gives back what it paused and switched off
    };
    static void close(const std::shared_ptr<State>& s);
    std::shared_ptr<State> s_;
};

} // namespace game
