/*
 * Plays the opening animation and hands over to play. The constructor builds the hidden layer and
 * hangs the skeleton's listeners; show() then reveals it, plays the music and starts the skeleton.
 * The skeleton's completion and the skip button both lead to finish(), which fades to black, and
 * from there to close(), which calls the stored callback. The flag ending_ ties these together: it
 * lets one finish through and keeps a closing popup from restarting the skeleton.
 */
#include "game/stages/takeuma/prologue_layer.h"

#include "engine/core/engine.h"
#include "game/app.h"
#include "game/models/stage.h"
#include "game/modu/positions.h"
#include "game/scenes/stage_frame.h"
#include "game/stages/kit/skeleton_listeners.h"
#include "game/stages/kit/tap_once.h"
#include "game/stages/takeuma/park_scroll.h"
#include "game/views/stage_kit.h"

namespace game::takeuma {

namespace {

constexpr double kOpenScrollTime = 10;

} // namespace

PrologueLayer::PrologueLayer(StageFrame& scene, StageVisit& visit) : scene_(scene), m_(visit) {
    layer_ = scene.addLayer("prologueLayer");
    layer_->isVisible = false;
    kit::onTap(layer_, visit, [] {});
    scroll_ = createParkScroll(layer_, 3);

    auto ground = loadPositioned("bg/bg_jimen.png", scroll_->content());
    SkeloOptions s;
    s.dataDir = "skelo_data/takeuma";
    s.atlasFile = "prologue.atlas";
    s.jsonFile = "prologue.json";
    // The skeleton stands at the middle of the ground picture; if that picture did not load, one
    // screen width stands in for it.
    s.x = ground ? ground->width() / 2 : kit::W;
    s.y = kit::CENTER_Y;
    s.baseDir = scene._stage->baseDir;
    skelo_ = SkeloHelper::load(s);
    scroll_->insert(skelo_->group());
    scene.addSkelo("prologue", skelo_);
    // In three screens of content, an offset of minus two widths brings the third screen into
    // view.
    scroll_->scrollToPosition({.x = -2 * kit::W, .time = kOpenScrollTime});
    listen();
}

void PrologueLayer::listen() {
    const auto& v = m_.visit();
    kit::onSkeletonEvent(skelo_, v, "jump", [this] { m_.se("se/1jump.mp3"); });
    kit::onSkeletonEvent(skelo_, v, "run", [this] { m_.se("se/42nigeru.mp3"); });
    kit::onSkeletonEvent(skelo_, v, "bijo_toujou", [this] { m_.se("se/105horeru.mp3"); });
    kit::onSkeletonEvent(skelo_, v, "horeru", [this] { m_.se("se/128horeru2.mp3"); });
    kit::onSkeletonEvent(skelo_, v, "sekkin", [this] { m_.se("se/1jump.mp3"); });
    kit::onSkeletonEvent(skelo_, v, "kiduku", [this] { m_.se("se/106kiduku.mp3"); });
    kit::onSkeletonEvent(skelo_, v, "kanojo_okoru", [this] { m_.se("se/127okoru.mp3"); });
    kit::onSkeletonComplete(skelo_, v, [this](const std::string&) { finish(); });
}

void PrologueLayer::show(std::function<void()> onEnd) {
    onEnd_ = std::move(onEnd);
    layer_->isVisible = true;
    if (auto* bar = scene_.itemList()) bar->group()->isVisible = false;
    m_.bgm("bgm/15dounyu1.mp3");
    if (auto* menu = scene_.menuList()) {
        auto halt = m_.guard([this] { skelo_->stopAnimation(); });
        auto go = m_.guard([this] {
            // A popup can close during the fade to black; without this test it would restart the
            // skeleton that finish() has stopped.
            if (!ending_) skelo_->startAnimation();
        });
        menu->menu().onOpen = halt;
        menu->hint().onOpen = halt;
        menu->menu().onClose = go;
        menu->hint().onClose = go;
    }
    skelo_->startAnimation();
    scene_.showPrologueSkip([this] { finish(); });
}

void PrologueLayer::stop() {
    if (skelo_) skelo_->stopAnimation();
}

// The end and the skip alike: black in 500 ms, then play.
void PrologueLayer::finish() {
    if (ending_) return;
    ending_ = true;
    skelo_->stopAnimation();
    app().animation.showFadeBlackFilter(layer_, kFade, m_.guard([this] { close(); }));
}

void PrologueLayer::close() {
    // Taps must open before the callback runs, because play's show() shuts them again for the
    // heroine's entrance.
    if (auto* filter = scene_.tapFilter()) filter->enableTap();
    layer_->isVisible = false;
    // The callback is moved out and the member emptied before the call, so it cannot run a second
    // time.
    auto done = std::move(onEnd_);
    onEnd_ = nullptr;
    if (done) done();
    if (auto* menu = scene_.menuList()) menu->clearListener();
    if (auto* skip = scene_.skipBtn()) skip->hide();
}

void PrologueLayer::remove() {
    if (layer_) layer_->removeSelf();
    layer_ = {};
}

} // namespace game::takeuma
