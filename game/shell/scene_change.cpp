/*
 * Covers the screen with a black rectangle, changes the scene once it is opaque, then fades it
 * out. gotoScene and showAnimation both go through fadeChange, whose tween ends in atBlack, where
 * isGotoScene chooses between the scene manager's gotoScene and showOverlay. The blocker and
 * loading picture are passed along as arguments, not kept as fields, so each change takes down its
 * own pair.
 */
#include "game/shell/scene_change.h"

#include "game/app.h"
#include "game/models/progress.h"
#include "game/modu/timer_additions.h"
#include "game/shell/return_true.h"
#include "game/shell/shell_pictures.h"

#include <memory>

namespace game {

void SceneChange::gotoScene(const std::string& name, eng::SceneOptions options) {
    if (hideExitPopup_) hideExitPopup_();
    fadeChange(name, std::move(options), true);
}

// The exit popup is hidden only at black, when atBlack calls showOverlay.
void SceneChange::showAnimation(const std::string& name, eng::SceneOptions options) {
    fadeChange(name, std::move(options), false);
}

void SceneChange::showOverlay(const std::string& name, eng::SceneOptions options) {
    if (hideExitPopup_) hideExitPopup_();
    app_.composer().showOverlay(name, std::move(options));
}

bool SceneChange::isStageScene(const std::string& name) const {
    app_.progress().load();
    for (const Stage* s : app_.progress().stages().getList())
        if (name.find(s->stageId) != std::string::npos) return true;
    return false;
}

void SceneChange::fadeChange(const std::string& name, eng::SceneOptions options, bool isGotoScene) {
    auto& display = app_.engine().display();
    const auto& s = app_.settings;
    auto blocker = display.newRect({}, s.CENTER_X, s.CENTER_Y, s.W, s.H);
    blocker->setFillColor(0, 0, 0);
    blocker->alpha = 0;
    // Set explicitly because the blocker starts at alpha 0 and has to swallow taps from the
    // beginning of the fade.
    blocker->isHitTestable = true;
    blockTouches(blocker);

    const bool stage = isStageScene(name);
    auto loading = pictures_.place(kLoadingPicture);
    // In front of the blocker, or the black would hide it; for other scenes it exists but stays
    // invisible until atBlack removes it.
    loading->toFront();
    loading->isVisible = stage;

    // The engine's own calls, as the wrapper holds them: no scene tag, the factor taken here.
    const double half = options.time.value_or(kFadeTime) / 2 * timer::shorteningFactor();
    eng::TweenParams in;
    in.alpha = 1;
    in.time = half;
    in.tag = kTag;
    in.onComplete = [this, name, options, isGotoScene, blocker, loading, stage](eng::Ref<eng::DisplayObject>) {
        atBlack(name, options, isGotoScene, blocker, loading, stage);
    };
    app_.engine().tweens().to(blocker, std::move(in));
}

void SceneChange::atBlack(const std::string& name, eng::SceneOptions options, bool isGotoScene,
                          eng::Ref<eng::Rect> blocker, eng::Ref<eng::Image> loading, bool stage) {
    // Worked out again so that the fade back uses the current factor: with no time given and a
    // factor of 1 it is 350 / 2 = 175 ms.
    const double half = options.time.value_or(kFadeTime) / 2 * timer::shorteningFactor();
    if (options.effect.empty()) options.effect = "fade";
    // The blocker does the fading, so the scene manager gets time 0; half must be computed before
    // this overwrites the time.
    options.time = 0;

    eng::TweenParams out;
    out.alpha = 0;
    out.time = half;
    out.tag = kTag;
    app_.engine().tweens().to(blocker, std::move(out));
    app_.engine().timers().after(half, [blocker](const eng::TimerEvent&) {
        if (blocker) blocker->removeSelf();
    });

    try {
        if (isGotoScene)
            app_.composer().gotoScene(name, options);
        else
            showOverlay(name, options);
    } catch (...) {
        // A change that fails takes down what it put up: the player stays on the screen they were
        // on, and the error goes on to the error report.
        if (blocker) blocker->removeSelf();
        if (loading) loading->removeSelf();
        throw;
    }

    if (stage)
        removeLoadingAtShow(name, loading);
    else if (loading)
        loading->removeSelf();
}

// The listener needs its own id to remove itself, but the id is known only after addEventListener
// returns, hence the shared pointer filled in afterwards.
void SceneChange::removeLoadingAtShow(const std::string& name, eng::Ref<eng::Image> loading) {
    eng::Scene* scene = app_.composer().getScene(name);
    if (!scene) return;
    auto id = std::make_shared<eng::Scene::ListenerId>(0);
    *id = scene->addEventListener("show", [scene, id, loading](const eng::SceneEvent& e) {
        if (e.phase != "did") return;
        if (loading) loading->removeSelf();
        scene->removeEventListener(*id);
    });
}

} // namespace game
