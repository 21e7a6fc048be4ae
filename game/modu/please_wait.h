// The please-wait overlay: a panel with "しばらくお待ちください..." at the content centre, above
// everything on screen when it is put up and outside every scene, taking no touches. One at a
// time; showModal() during its fade-out is lost (the overlay still goes when the fade ends).
// Its fades carry a tag of their own, so a scene that cancels its tweens leaves them alone; a
// stage that pauses or cancels every tween cannot hold them either: a paused fade goes on at
// once and a cancelled one ends as if it had run to its end.
#pragma once
#include "engine/anim/tweens.h"
#include "engine/core/ref.h"
#include "engine/display/group.h"

#include <functional>

namespace game {

class App;

class PleaseWait {
public:
    static constexpr const char* kTag = "__loadingModal";

    explicit PleaseWait(App& app) : app_(app) {}

    void show();
    void hide();
    // `__loadingModalGroup`: the overlay while one exists (shown or fading), else empty.
    eng::Ref<eng::Group> group() const { return group_; }

private:
    using End = std::function<void(eng::Ref<eng::DisplayObject>)>;
    // Starts a fade of the overlay that nobody else can pause or cancel half way; end runs at its
    // end, or when somebody else cancels it.
    eng::TweenHandle fade(eng::TweenParams p, End end);
    void faded(eng::Ref<eng::DisplayObject> target);

    App& app_;
    eng::Ref<eng::Group> group_;
    eng::TweenHandle fadeIn_;
    bool cancellingOwn_ = false;
};

// The global functions.
void showModal();
void hideModal();

} // namespace game
