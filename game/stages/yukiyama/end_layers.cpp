/*
 * Two parts of the endings, each played by skeletons over a black screen. Both constructors load
 * their skeletons hidden, and show() uncovers the black, hangs the listeners and starts the first
 * skeleton. The scene keeps the skeletons, so the callbacks look them up by name and test the
 * result. DanroLayer plays one skeleton, then fades and passes on to showOsiriHiyasu();
 * KorogaruLayer plays three in a row and ends the ending itself.
 */
#include "game/stages/yukiyama/end_layers.h"

#include "engine/core/engine.h"
#include "game/app.h"
#include "game/stages/kit/skeleton_listeners.h"
#include "game/stages/yukiyama/snow_art.h"
#include "game/stages/yukiyama/snow_endings.h"
#include "game/stages/yukiyama/snow_layer.h"
#include "game/stages/yukiyama/snow_timings.h"
#include "game/stages/yukiyama/yukiyama_scene.h"

namespace game::yukiyama {

namespace {

eng::Ref<eng::Rect> hiddenBlack(const eng::Ref<eng::Group>& layer) {
    auto rect = app().engine().display().newRect(layer, CENTER_X, CENTER_Y, W, H);
    rect->setFillColor(0, 0, 0, 1);
    rect->isVisible = false;
    return rect;
}

} // namespace

DanroLayer::DanroLayer(YukiyamaScene& scene, StageVisit& visit, eng::Ref<eng::Group> layer)
    : scene_(scene), visit_(visit), m_(visit), layer_(std::move(layer)) {
    // The black is made before the skeletons are loaded into the same layer, so that they are
    // drawn over it.
    black_ = hiddenBlack(layer_);
    scene_.loadSkeleton(skel::danroNagekomu, layer_)->group()->isVisible = false;
}

void DanroLayer::show() {
    black_->isVisible = true;
    hangEvents();
    auto danro = scene_.skelo(skel::danroNagekomu);
    kit::onSkeletonComplete(danro, visit_, [this](const std::string&) {
        // The fade's callback holds the scene rather than this layer, because it calls
        // removeDanro() and then goes on. Nothing in it may use this layer after that call.
        auto* scene = &scene_;
        showFadeBlackCover(scene_, [scene] {
            if (auto s = scene->skelo(skel::danroNagekomu)) s->stopAnimation();
            scene->removeDanro();
            // The next part plays in the stage layer, so it is skipped if that layer is already
            // gone.
            if (auto* l = scene->stage()) showOsiriHiyasu(*l);
        });
    });
    danro->startAnimation();
}

void DanroLayer::hangEvents() {
    auto danro = scene_.skelo(skel::danroNagekomu);
    // The handlers keep a bare pointer to the member m_, so this layer must live for as long as
    // they can fire.
    kit::Motions* m = &m_;
    kit::onSkeletonEvent(danro, visit_, "atatameru", [m] { m->se("se/126dryer.mp3", {.duration = static_cast<int>(kDryer)}); });
    kit::onSkeletonEvent(danro, visit_, "hashiru", [m] { m->se("se/53hashiru.mp3", {.loops = 2}); });
    kit::onSkeletonEvent(danro, visit_, "tokeru", [m] { m->se("se/78tako.mp3"); });
    kit::onSkeletonEvent(danro, visit_, "toketa", [m] { m->se("se/108happy.mp3"); });
    kit::onSkeletonEvent(danro, visit_, "tenka", [m] { m->se("se/111odoroita.mp3"); });
    // The fire catching in the fireplace is this skeleton's.
    kit::onSkeletonEvent(danro, visit_, "hi_kiduku", [m] { m->se("se/106kiduku.mp3"); });
    // The handler is hung on the skeleton itself; a shared pointer to that skeleton inside it
    // would form a cycle and keep it alive for good.
    std::weak_ptr<SkeloAnimation> weak = danro;
    kit::onSkeletonEvent(danro, visit_, "kareshi_oku", [m, weak] {
        if (auto s = weak.lock()) m->shake(s->group(), 15, 15);
        m->se("se/8hunmer.mp3");
    });
}

void DanroLayer::remove() {
    if (layer_) layer_->removeSelf();
}

KorogaruLayer::KorogaruLayer(YukiyamaScene& scene, StageVisit& visit, eng::Ref<eng::Group> layer)
    : scene_(scene), visit_(visit), m_(visit), layer_(std::move(layer)) {
    black_ = hiddenBlack(layer_);
    // All three are loaded up front, so the change from one to the next needs no loading in the
    // middle of the sequence.
    for (const char* name : {skel::korogaru1, skel::korogaru2, skel::korogaru3})
        scene_.loadSkeleton(name, layer_)->group()->isVisible = false;
}

void KorogaruLayer::show() {
    black_->isVisible = true;
    hangEvents();
    auto first = scene_.skelo(skel::korogaru1);
    auto second = scene_.skelo(skel::korogaru2);
    auto third = scene_.skelo(skel::korogaru3);
    // Each completion stops its own skeleton and starts the next. All three listeners are hung
    // before the first skeleton starts, so no change can be missed.
    kit::onSkeletonComplete(first, visit_, [this](const std::string&) {
        if (auto s = scene_.skelo(skel::korogaru1)) s->stopAnimation();
        if (auto s = scene_.skelo(skel::korogaru2)) s->startAnimation();
        // The channel is remembered because the rolling sound belongs to the second skeleton's
        // time and is faded out when that one completes.
        rollChannel_ = m_.se("se/138gorogoro.mp3", {.loops = 2});
    });
    kit::onSkeletonComplete(second, visit_, [this](const std::string&) {
        // Only a positive channel is faded; with any other value there is no rolling sound to end.
        if (rollChannel_ > 0) app().platform().audio().fadeOut(rollChannel_, static_cast<int>(kRollFade));
        if (auto s = scene_.skelo(skel::korogaru2)) s->stopAnimation();
        if (auto s = scene_.skelo(skel::korogaru3)) s->startAnimation();
    });
    kit::onSkeletonComplete(third, visit_, [this](const std::string&) {
        if (auto s = scene_.skelo(skel::korogaru3)) s->stopAnimation();
        scene_.endEnding();
    });
    first->startAnimation();
}

void KorogaruLayer::hangEvents() {
    kit::Motions* m = &m_;
    // The first two skeletons share this fall event. Each handler gets a weak pointer to its own
    // skeleton, so the shake moves the group in which she fell.
    for (const char* name : {skel::korogaru1, skel::korogaru2}) {
        std::weak_ptr<SkeloAnimation> weak = scene_.skelo(name);
        kit::onSkeletonEvent(scene_.skelo(name), visit_, "kanojo_ochita", [m, weak] {
            if (auto s = weak.lock()) m->shake(s->group(), 10, 5);
            m->se("se/8hunmer.mp3");
        });
    }
    auto first = scene_.skelo(skel::korogaru1);
    kit::onSkeletonEvent(first, visit_, "pyon", [m] { m->se("se/1jump.mp3"); });
    kit::onSkeletonEvent(first, visit_, "pyu", [m] { m->se("se/42nigeru.mp3"); });
    kit::onSkeletonEvent(first, visit_, "rakka_start", [m] { m->se("se/12rakka.mp3", {.duration = 1000}); });
    auto third = scene_.skelo(skel::korogaru3);
    kit::onSkeletonEvent(third, visit_, "byebye", [m] { m->se("se/69noboru.mp3", {.loops = 8}); });
    kit::onSkeletonEvent(third, visit_, "kirakira", [m] { m->se("se/50bijo.mp3", {.loops = 1}); });
}

} // namespace game::yukiyama
