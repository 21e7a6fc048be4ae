/*
 * Plays two skeleton openings in turn over a cover that swallows input, then hands over to play
 * through onEnd_. The first one's completion calls secondPart and the second one's calls ended,
 * while the skip button takes a shorter way through skip; both ways meet in playStarts.
 * currentAnimation_ tells the menu hooks which opening to hold. Both skeletons must be loaded
 * before listen hangs the listeners on them.
 */
#include "game/stages/bee/prologue_layer.h"

#include "engine/core/engine.h"
#include "game/app.h"
#include "game/models/stage.h"
#include "game/scenes/stage_frame.h"
#include "game/stages/kit/skeleton_listeners.h"
#include "game/views/stage_kit.h"

namespace game::bee {

PrologueLayer::PrologueLayer(StageFrame& scene, StageVisit& visit) : scene_(scene), m_(visit) {
    layer_ = scene.addLayer("prologueLayer");
    // Every touch and tap stops here while the prologue is up.
    auto cover = app().engine().display().newRect(layer_, Settings::CENTER_X, Settings::CENTER_Y, Settings::W, Settings::H);
    // The cover draws nothing, and isHitTestable keeps it taking hits although it is not visible.
    cover->isVisible = false;
    cover->isHitTestable = true;
    cover->addTapListener([](const eng::TapEvent&) { return true; });
    cover->addTouchListener([](const eng::TouchEvent&) { return true; });
    beeOpening1_ = load("beeOpening1", "bee_opening1");
    beeOpening2_ = load("beeOpening2", "bee_opening2");
    listen();
}

SkeloAnimationPtr PrologueLayer::load(const std::string& key, const std::string& file) {
    SkeloOptions o;
    o.dataDir = "skelo_data/bee";
    o.atlasFile = file + ".atlas";
    o.jsonFile = file + ".json";
    o.animation = "animation";
    o.baseDir = scene_._stage->baseDir;
    auto skelo = SkeloHelper::load(o);
    // Inside the layer the skeleton is hidden and removed together with it.
    layer_->insert(skelo->group());
    scene_.addSkelo(key, skelo);
    return skelo;
}

void PrologueLayer::listen() {
    auto& v = m_.visit();
    auto* m = &m_;
    auto a = beeOpening1_, b = beeOpening2_;
    kit::onSkeletonEvent(a, v, "bee", [m] { m->se("se/14fly.mp3"); });
    // Three fly sounds start at once, for a swarm.
    kit::onSkeletonEvent(a, v, "bees", [m] {
        for (int i = 0; i < 3; ++i) m->se("se/14fly.mp3");
    });
    kit::onSkeletonEvent(a, v, "run", [m] { m->se("se/42nigeru.mp3"); });
    kit::onSkeletonEvent(a, v, "jump", [m] { m->se("se/1jump.mp3"); });
    kit::onSkeletonEvent(a, v, "odoroku", [m] { m->se("se/106kiduku.mp3"); });
    kit::onSkeletonEvent(b, v, "bee", [m] { m->se("se/14fly.mp3"); });
    kit::onSkeletonEvent(b, v, "jump", [m] { m->se("se/1jump.mp3"); });
    kit::onSkeletonEvent(b, v, "kanojo_bikkuri", [m] { m->se("se/106kiduku.mp3"); });
    kit::onSkeletonEvent(b, v, "bashi", [m] { m->se("se/122kpunchi.mp3"); });
    kit::onSkeletonComplete(a, v, [this](const std::string&) { secondPart(); });
    kit::onSkeletonComplete(b, v, [this](const std::string&) { ended(); });
}

void PrologueLayer::show(std::function<void()> onEnd) {
    // Stored before anything plays, because both the completion and the skip end by calling it.
    onEnd_ = std::move(onEnd);
    m_.bgm("bgm/16sippai.mp3");
    if (auto* bar = scene_.itemList()) bar->group()->isVisible = false;
    hangHooks();
    scene_.showPrologueSkip([this] { skip(); });
    beeOpening1_->startAnimation();
}

// The menu and the hint hold the opening that plays.
void PrologueLayer::hangHooks() {
    auto* menu = scene_.menuList();
    if (!menu) return;
    // The opening is looked up when the hook runs, not here, so the same pair of hooks serves both
    // parts.
    auto hold = m_.guard([this] { opening(currentAnimation_)->stopAnimation(); });
    auto goOn = m_.guard([this] { opening(currentAnimation_)->startAnimation(); });
    for (auto* button : {&menu->menu(), &menu->hint()}) {
        button->onOpen = hold;
        button->onClose = goOn;
    }
}

void PrologueLayer::secondPart() {
    // Set before the second opening starts, so a menu opened during the fade holds the new one and
    // not the one on its way out.
    currentAnimation_ = 2;
    beeOpening2_->startAnimation();
    // The second opening already runs while the fade covers the first, which is hidden and stopped
    // only in the callback.
    app().animation.showFadeBlackFilter(layer_, kChangeFade, m_.guard([this] {
        beeOpening1_->group()->isVisible = false;
        beeOpening1_->stopAnimation();
    }), kChangeFade);
}

void PrologueLayer::ended() {
    // The hooks go first, or closing the menu during play would start an opening again.
    if (auto* menu = scene_.menuList()) menu->clearListener();
    if (auto* skip = scene_.skipBtn()) skip->hide();
    beeOpening2_->stopAnimation();
    layer_->isVisible = false;
    playStarts();
}

void PrologueLayer::skip() {
    // Both openings stop before the fade, so neither plays on behind it; the hiding and the start
    // of play wait for the fade's callback.
    stop();
    app().animation.showFadeBlackFilter(layer_, kSkipFade, m_.guard([this] {
        if (auto* filter = scene_.tapFilter()) filter->enableTap();
        if (auto* menu = scene_.menuList()) menu->clearListener();
        layer_->isVisible = false;
        playStarts();
    }));
}

void PrologueLayer::stop() {
    for (const auto& s : {beeOpening1_, beeOpening2_})
        if (s) s->stopAnimation();
}

// The bar shows and play starts, once whichever way the prologue ends.
void PrologueLayer::playStarts() {
    if (auto* bar = scene_.itemList()) bar->group()->isVisible = true;
    // The callback is moved out and the member emptied before the call, so a second way in finds
    // nothing to run. The explicit nullptr is needed because a moved-from std::function is left in
    // an unspecified state.
    auto done = std::move(onEnd_);
    onEnd_ = nullptr;
    if (done) done();
}

void PrologueLayer::remove() {
    stop();
    if (layer_) layer_->removeSelf();
    // Clearing the reference makes a second remove skip the layer.
    layer_ = {};
}

} // namespace game::bee
