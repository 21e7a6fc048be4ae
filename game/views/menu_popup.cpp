/*
 * Lays the menu over a veil and sends each way out through giveBack, which the gone flag lets run
 * once. Construction switches the resume interstitial off and shows the advert; giveBack undoes
 * both and cancels the guard timer. The buttons share one tap handler, which swallows taps while
 * guard or gone is set and otherwise plays the sound and runs the button's action.
 */
#include "game/views/menu_popup.h"

#include "engine/core/engine.h"
#include "game/app.h"
#include "game/modu/positions.h"
#include "game/modu/wrapped_calls.h"
#include "game/config/scene_names.h"

namespace game {

eng::Json MenuPopup::adArea() {
    // With x as the left edge, this centres the 300-wide advert: a W of 640 would give 170.
    return {{"x", (Settings::W - 300) * 0.5}, {"y", Settings::H - 605}, {"width", 300}, {"height", 250}, {"service", "nend"}};
}

MenuPopup::MenuPopup(eng::Ref<eng::Group> group, kit::FrameHooks hooks, std::function<void()> onComplete)
    : s_(std::make_shared<State>()) {
    auto& s = *s_;
    s.hooks = std::move(hooks);
    s.onComplete = std::move(onComplete);
    s.group = app().engine().display().newGroup(group);
    // A weak pointer, so the pending timer does not keep the state alive.
    std::weak_ptr<State> weak = s_;
    s.guardTimer = wrapped::after(kTapGuard, [weak](const eng::TimerEvent&) {
        if (auto st = weak.lock()) st->guard = false;
    });
    kit::newVeil(s.group);
    loadPositioned("ui/menu/bg.png", s.group);
    button(s_, "ui/menu/close.png", [](State& st) {
        // Runs before leave, so isOpen is still true and the interstitial still off during the
        // callback.
        if (st.onComplete) st.onComplete();
        leave(st);
    });
    button(s_, "ui/menu/retry.png", [](State& st) {
        // The copy keeps the hooks usable after leave, which removes the group whose tap handlers
        // hold the state.
        auto hooks = st.hooks;
        leave(st);
        eng::SceneOptions o;
        o.params = {{"retry", true}};
        hooks.change(app().composer().currentSceneName(), o);
    });
    button(s_, "ui/menu/stage_select.png", [](State& st) {
        auto hooks = st.hooks;
        leave(st);
        hooks.change(scene_names::kStageList);
    });
    s.hooks.resume.off();
    s.hooks.show("menu", adArea());
}

void MenuPopup::button(const std::shared_ptr<State>& s, const char* path, void (*action)(State&)) {
    auto pic = loadPositioned(path, s->group);
    // The popup lives as long as its buttons' handlers.
    pic->addTapListener([st = s, action](const eng::TapEvent&) {
        if (st->guard || st->gone) return true;
        kit::playButtonSound();
        action(*st);
        return true;
    });
}

void MenuPopup::leave(State& s) {
    if (s.gone) return;
    if (s.group) s.group->removeSelf();
    s.giveBack();
}

void MenuPopup::State::giveBack() {
    if (gone) return;
    // Set before the hooks run, so a nested call returns at once.
    gone = true;
    hooks.remove("menu");
    app().engine().timers().cancel(guardTimer);
    hooks.resume.on();
}

// Removed with the stage's views, never closed: the advert and the switch still go back.
MenuPopup::State::~State() {
    if (hasApp()) giveBack();
}

void MenuPopup::close() { leave(*s_); }

} // namespace game
