/*
 * Runs the story before play and hands over to it under a black cover. The constructor builds
 * everything hidden; show reveals the layer, hangs the menu hooks and the sounds, and starts the
 * skeleton. Its completion and the skip button both lead to toStage, which stops the skeleton and
 * starts the fade. Once the screen is black, showStage swaps the layers and calls onPlay, and the
 * cover then fades away over running play.
 */
#include "game/stages/ribbon/prologue_layer.h"

#include "engine/core/engine.h"
#include "game/app.h"
#include "game/models/stage.h"
#include "game/modu/positions.h"
#include "game/modu/sound.h"
#include "game/stages/kit/motions.h"
#include "game/stages/kit/skeleton_listeners.h"
#include "game/stages/ribbon/park_art.h"
#include "game/stages/ribbon/ribbon_scene.h"

#include <utility>
#include <vector>

namespace game::ribbon {

namespace {

// In all 1100 ms: 500 to black, where play starts, 100 of hold and 500 back to clear.
constexpr double kFadeTime = 500, kFadeHold = 100;
constexpr double kGroundX = -CENTER_X, kGroundY = CENTER_Y + 60;

const std::vector<std::pair<const char*, const char*>>& eventSounds() {
    static const std::vector<std::pair<const char*, const char*>> list = {
        {"bijo_kiduku", "se/105horeru.mp3"},   {"kanojo_run", "se/140run.mp3"},
        {"kanojo_kiduku", "se/106kiduku.mp3"}, {"kareshi_kiduku", "se/128horeru2.mp3"},
        {"kareshi_jump", "se/1jump.mp3"},      {"kanojo_okoru", "se/127okoru.mp3"},
        {"kanojo_ayamaru", "se/69noboru.mp3"}, {"kareshi_nigeru", "se/42nigeru.mp3"},
    };
    return list;
}

} // namespace

// The ground goes into the layer before the skeleton, so the figures are drawn above it.
PrologueLayer::PrologueLayer(RibbonScene& scene, StageVisit& visit, eng::Ref<eng::Group> layer,
                             std::function<void()> onPlay)
    : scene_(scene), visit_(visit), layer_(std::move(layer)), onPlay_(std::move(onPlay)) {
    layer_->isVisible = false;
    newImage(layer_, app().settings.ImgDir + "stages/ribbon/2/bg/bg_jimen.png", scene_._stage->baseDir, kGroundX,
             kGroundY);
    scene_.loadSkeleton(skel::prologue, layer_);
}

void PrologueLayer::show() {
    kit::Motions(visit_).bgm("bgm/15dounyu1.mp3");
    // The item bar has no use during the story; showStage brings it back.
    if (auto* bar = scene_.itemList()) bar->group()->isVisible = false;
    layer_->isVisible = true;
    hangMenuHooks();
    hangSounds();
    auto prologue = scene_.skelo(skel::prologue);
    // On this path the skip button is still on screen and has to be hidden here before the change
    // to play.
    kit::onSkeletonComplete(prologue, visit_, [this](const std::string&) {
        if (auto* skip = scene_.skipBtn()) skip->hide();
        toStage();
    });
    prologue->startAnimation();
    scene_.showPrologueSkip([this] { toStage(); });
}

// While the menu or the hint popup is open the prologue stands still.
void PrologueLayer::hangMenuHooks() {
    auto* menu = scene_.menuList();
    if (!menu) return;
    // The menu holds these hooks, so they keep only a weak reference and do nothing once the
    // skeleton is gone.
    std::weak_ptr<SkeloAnimation> weak = scene_.skelo(skel::prologue);
    auto stop = visit_.guard([weak] {
        if (auto s = weak.lock()) s->stopAnimation();
    });
    auto start = visit_.guard([weak] {
        if (auto s = weak.lock()) s->startAnimation();
    });
    menu->menu().onOpen = menu->hint().onOpen = stop;
    menu->menu().onClose = menu->hint().onClose = start;
}

void PrologueLayer::hangSounds() {
    auto prologue = scene_.skelo(skel::prologue);
    // Shared by the listeners, which still need it after this function has returned.
    auto m = std::make_shared<kit::Motions>(visit_);
    for (const auto& [event, file] : eventSounds()) {
        std::string sound = file;
        kit::onSkeletonEvent(prologue, visit_, event, [m, sound] { m->se(sound); });
    }
}

// The end and the skip both come here; only the first leaves.
void PrologueLayer::toStage() {
    // Without this a skip close to the natural end would lay a second cover and start play twice.
    if (leaving_) return;
    leaving_ = true;
    if (auto s = scene_.skelo(skel::prologue)) s->stopAnimation();
    showFadeBlackCover([this] { showStage(); });
}

void PrologueLayer::showStage() {
    if (auto* bar = scene_.itemList()) bar->group()->isVisible = true;
    layer_->isVisible = false;
    // Drops the pause hooks; otherwise closing the menu during play would start the prologue
    // skeleton again behind the scenes.
    if (auto* menu = scene_.menuList()) menu->clearListener();
    if (onPlay_) onPlay_();
}

// Black over the whole screen in the front layer; it goes once it has faded out again.
void PrologueLayer::showFadeBlackCover(std::function<void()> onComplete) {
    auto front = scene_.frontLayer();
    if (!front) return;
    auto cover = app().engine().display().newRect(front, CENTER_X, CENTER_Y, W, H);
    cover->setFillColor(0, 0, 0, 1);
    cover->alpha = 0;
    kit::Motions m(visit_);
    // Wrapped by the visit's guard, as the callback runs half a second later.
    auto fn = visit_.guard(std::move(onComplete));
    StageVisit* v = &visit_;
    m.to(cover, {.alpha = 1, .time = kFadeTime, .onComplete = [fn, v](eng::Ref<eng::DisplayObject> o) {
                     fn();
                     // The handler has just switched layers and started play, so the cover is
                     // raised again before it fades, above whatever was added to the front layer.
                     o->toFront();
                     // The outer Motions is a local of a function that has already returned, so a
                     // new one is made from the visit.
                     kit::Motions(*v).to(o, {.alpha = 0, .time = kFadeTime, .delay = kFadeHold,
                                             .onComplete = [](eng::Ref<eng::DisplayObject> c) { c->removeSelf(); }});
                 }});
}

// Called whenever the stage is hidden, including visits that went straight to play, so it must not
// rely on show having run.
void PrologueLayer::stop() {
    app().sound.fadeOutActivePlayOnce();
    if (auto s = scene_.skelo(skel::prologue)) s->stopAnimation();
}

} // namespace game::ribbon
