/*
 * Plays the opening skeleton on a layer of its own and then gives the stage over to play. The
 * constructor builds the layer with its shield and skeleton, and show() starts the music, the
 * sounds, the snowfall and the animation. The skip button and the skeleton's completion meet in
 * handOver(), which raises the cover, and at black atBlack() tells the scene that the prologue is
 * over. remove() undoes the timer and the display objects.
 */
#include "game/stages/yukiyama/prologue_layer.h"

#include "engine/core/engine.h"
#include "game/app.h"

#include "game/stages/kit/skeleton_listeners.h"
#include "game/stages/yukiyama/snow_art.h"
#include "game/stages/yukiyama/snow_endings.h"
#include "game/stages/yukiyama/snow_timings.h"
#include "game/stages/yukiyama/snowfall.h"
#include "game/stages/yukiyama/yukiyama_scene.h"

#include <utility>
#include <vector>

namespace game::yukiyama {

namespace {

// Events that play one sound each, in a table built on first use. "okoru" is absent because it
// chains two sounds, which hangSounds() handles by itself.
const std::vector<std::pair<const char*, const char*>>& eventSounds() {
    static const std::vector<std::pair<const char*, const char*>> list = {
        {"bijo_toujou", "se/105horeru.mp3"}, {"jump", "se/1jump.mp3"},       {"nigeru", "se/42nigeru.mp3"},
        {"sekkin", "se/140run.mp3"},         {"heart_appear", "se/128horeru2.mp3"},
        {"horeru", "se/69noboru.mp3"},       {"ayamaru", "se/69noboru.mp3"},
    };
    return list;
}

} // namespace

PrologueLayer::PrologueLayer(YukiyamaScene& scene, StageVisit& visit, eng::Ref<eng::Group> layer)
    : scene_(scene), visit_(visit), m_(visit), layer_(std::move(layer)) {
    // Nothing below it is touched while it is there, not even by the tap that skips it.
    auto shield = app().engine().display().newRect(layer_, CENTER_X, CENTER_Y, W, H);
    // An alpha of 0 would normally take the rectangle out of hit testing, so isHitTestable has to
    // be set. Touch and tap are separate events, and each needs its own listener returning true to
    // stop there.
    shield->alpha = 0;
    shield->isHitTestable = true;
    shield->addTouchListener([](const eng::TouchEvent&) { return true; });
    shield->addTapListener([](const eng::TapEvent&) { return true; });
    auto prologue = scene_.loadSkeleton(skel::prologue, layer_);
    prologue->show();
}

// The skip and the completion listener are both in place before the animation starts. The item bar
// is hidden here and nothing in this class shows it again.
void PrologueLayer::show() {
    scene_.showPrologueSkip([this] { handOver(); });
    hangSounds();
    m_.bgm("bgm/5snow.mp3");
    if (auto* bar = scene_.itemList()) bar->group()->isVisible = false;
    auto prologue = scene_.skelo(skel::prologue);
    kit::onSkeletonComplete(prologue, visit_, [this](const std::string&) { handOver(); });
    prologue->startAnimation();
    // The flakes fall over one screen, 0 to W, since this layer does not scroll like the
    // three-screen content. The timer key is the one remove() cancels.
    startSnowfall(m_, layer_, {.timer = timer::prologueSnow, .fromX = 0, .toX = static_cast<int>(W)});
}

// The lambdas hold a pointer to the member m_, so this object must live as long as they can fire.
// Each has its own copy of the file name.
void PrologueLayer::hangSounds() {
    auto prologue = scene_.skelo(skel::prologue);
    kit::Motions* m = &m_;
    for (const auto& [event, file] : eventSounds()) {
        std::string sound = file;
        kit::onSkeletonEvent(prologue, visit_, event, [m, sound] { m->se(sound); });
    }
    kit::onSkeletonEvent(prologue, visit_, "okoru", [m] {
        // The looping sound starts only when the first has finished.
        m->se("se/106kiduku.mp3", {.onComplete = [m] { m->se("se/127okoru.mp3", {.loops = 1}); }});
    });
}

// The skip and the skeleton's end both come here; only the first hands over.
void PrologueLayer::handOver() {
    // The flag is set before the cover starts, so a skip tapped during the fade, or a completion
    // arriving after a skip, does not raise a second cover.
    if (handedOver_) return;
    handedOver_ = true;
    showFadeBlackCover(scene_, [this] { atBlack(); });
}

// The scene drops this layer here, so this is the last thing it does.
void PrologueLayer::atBlack() {
    // Done first, because prologueEnded() may leave this object unusable.
    if (auto* skip = scene_.skipBtn()) skip->hide();
    scene_.prologueEnded();
}

// The snowfall timer goes first, so no flake is added to a layer that is being taken down.
void PrologueLayer::remove() {
    visit_.cancelTimer(timer::prologueSnow);
    if (auto s = scene_.skelo(skel::prologue)) {
        s->stopAnimation();
        s->group()->removeSelf();
    }
    if (layer_) layer_->removeSelf();
}

} // namespace game::yukiyama
