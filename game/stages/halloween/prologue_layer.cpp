/*
 * Plays the prologue as one skeleton animation with music and event sounds, and calls the given
 * callback once when it ends or is skipped. The constructor builds everything unseen; show hooks
 * up the popups, the skip button and the listeners, and starts the animation last. Both ways out
 * meet in finish, while stop only halts the animation and hands nothing over.
 */
#include "game/stages/halloween/prologue_layer.h"

#include "engine/core/engine.h"
#include "game/app.h"
#include "game/stages/halloween/halloween_scene.h"
#include "game/stages/halloween/street_art.h"
#include "game/stages/kit/menu_hold.h"
#include "game/stages/kit/motions.h"
#include "game/stages/kit/skeleton_listeners.h"

#include <memory>
#include <utility>
#include <vector>

namespace game::halloween {

PrologueLayer::PrologueLayer(HalloweenScene& scene, StageVisit& visit, eng::Ref<eng::Group> layer)
    : scene_(scene), visit_(visit), layer_(std::move(layer)) {
    layer_->isVisible = false;
    // Every touch on the prologue stops here.
    auto cover = app().engine().display().newRect(layer_, CENTER_X, CENTER_Y, W, H);
    cover->alpha = 0;
    // The cover is transparent, so it must be marked as hit-testable to catch touches; returning
    // true keeps them from what lies below.
    cover->isHitTestable = true;
    cover->addTouchListener([](const eng::TouchEvent&) { return true; });
    cover->addTapListener([](const eng::TapEvent&) { return true; });
    scene_.loadSkeleton(skel::prologue, layer_);
}

void PrologueLayer::show(std::function<void()> onComplete) {
    onComplete_ = std::move(onComplete);
    kit::Motions(visit_).bgm("bgm/2halloween.mp3");
    // While the menu or the hint popup is open the prologue stands still.
    kit::holdUnderPopups(scene_.menuList(), scene_.skelo(skel::prologue), visit_);
    // The item bar may be absent, and it is not turned back on in this class.
    if (auto* bar = scene_.itemList()) bar->group()->isVisible = false;
    scene_.showPrologueSkip([this] { finish(); });
    layer_->isVisible = true;
    // The sounds and the complete listener are attached before the animation starts, so that an
    // event on its first frame is not missed.
    hangSounds();
    auto prologue = scene_.skelo(skel::prologue);
    kit::onSkeletonComplete(prologue, visit_, [this](const std::string&) {
        // At a natural end the skip button is still on screen and has to be taken away here.
        if (auto* skip = scene_.skipBtn()) skip->hide();
        finish();
    });
    prologue->startAnimation();
}

void PrologueLayer::hangSounds() {
    static const std::vector<std::pair<const char*, const char*>> sounds = {
        {"run", "se/42nigeru.mp3"},      {"jump", "se/128horeru2.mp3"},   {"bijo_toujou", "se/105horeru.mp3"},
        {"horeru", "se/128horeru2.mp3"}, {"tameiki", "se/106kiduku.mp3"},
    };
    auto prologue = scene_.skelo(skel::prologue);
    // The listeners fire long after this method returns, so they share ownership of the helper
    // that plays the sounds.
    auto m = std::make_shared<kit::Motions>(visit_);
    for (const auto& [event, file] : sounds) {
        std::string sound = file;
        kit::onSkeletonEvent(prologue, visit_, event, [m, sound] { m->se(sound); });
    }
}

// The end and the skip both come here; only the first hands over.
void PrologueLayer::finish() {
    if (finished_) return;
    // Set before stop, so that a complete event raised by the stopping would find the door closed.
    // It is not set back in these methods: one layer object hands over once.
    finished_ = true;
    stop();
    if (auto* menu = scene_.menuList()) menu->clearListener();
    if (onComplete_) onComplete_();
}

// Also called by the scene when the stage is hidden, possibly with no skeleton there, hence the
// check.
void PrologueLayer::stop() {
    if (auto s = scene_.skelo(skel::prologue)) s->stopAnimation();
}

} // namespace game::halloween
