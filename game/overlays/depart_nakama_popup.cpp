/*
 * Shows one picture with a jingle, then lets a timer and a fade lead to the overlay's own closing.
 */
#include "game/overlays/depart_nakama_popup.h"

#include "engine/core/engine.h"
#include "engine/scene/scene_manager.h"
#include "game/app.h"
#include "game/modu/positions.h"
#include "game/modu/wrapped_calls.h"

namespace game {

void DepartNakamaPopup::show(const eng::SceneEvent& e) {
    if (e.phase != "did") return;
    if (picture_) picture_->removeSelf();
    picture_ = loadPositioned(e.params.value("image", std::string()), view());
    app().sound.playOnce(app().settings.AudioDir + "se/82nakama.mp3");
    auto pic = picture_;
    wrapped::after(kShowTime, [pic](const eng::TimerEvent&) {
        // The callback holds the picture and not this object; if the picture is already gone, the
        // chain ends here without hiding the overlay.
        if (!pic) return;
        eng::TweenParams p;
        p.alpha = 0;
        p.time = kFadeTime;
        p.onComplete = [](eng::Ref<eng::DisplayObject> t) {
            if (t) t->removeSelf();
            auto& composer = app().composer();
            // Another overlay may have taken over by now, and must stay up.
            if (composer.overlaySceneName() == kName) composer.hideOverlay();
        };
        wrapped::to(pic, p);
    });
}

} // namespace game
