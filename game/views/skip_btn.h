// SkipBtn: the blinking "ui/stage/skip.png" button of an ending the player has seen (or of a
// prologue) that jumps to its end. While shown, its own flashing tap filter blocks everything
// beneath the button's group, also when the picture stays hidden for an ending still locked.
// A skip runs its listener once.
#pragma once
#include "engine/display/group.h"
#include "engine/display/image.h"
#include "game/views/tap_filter.h"

#include <functional>
#include <memory>
#include <optional>

namespace game {

class Stage;

class SkipBtn {
public:
    static SkipBtn create(eng::Ref<eng::Group> group, Stage* stage = nullptr);

    // animId absent: the picture shows; ending n: it shows only when n is unlocked. onSkip,
    // when given, becomes the skip listener.
    void show(std::optional<int> animId = std::nullopt, std::function<void()> onSkip = {});
    // Blocks without showing the picture (show with false).
    void showHidden(std::function<void()> onSkip = {});
    void hide();

    Stage*& stageModel() { return s_->stageModel; }
    std::function<void()>& skipListener() { return s_->skipListener; }
    eng::Ref<eng::Group> group() const { return s_->group; }
    eng::Ref<eng::Image> picture() const { return s_->picture; }
    const TapFilter& filter() const { return s_->filter; }

private:
    struct State {
        eng::Ref<eng::Group> group;
        TapFilter filter;
        eng::Ref<eng::Image> picture;
        Stage* stageModel = nullptr;
        std::function<void()> skipListener;
    };
    static void showPicture(State& s, bool visible);
    static void hide(State& s);
    static void tapped(const std::shared_ptr<State>& s);
    std::shared_ptr<State> s_;
};

} // namespace game
