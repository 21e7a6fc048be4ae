#include "game/stages/kareshi_sagasu/prologue_layer.h"

#include "game/app.h"
#include "game/modu/sound.h"
#include "game/stages/kareshi_sagasu/house_art.h"
#include "game/stages/kareshi_sagasu/house_sounds.h"
#include "game/stages/kareshi_sagasu/house_steps.h"
#include "game/stages/kareshi_sagasu/house_timings.h"
#include "game/stages/kareshi_sagasu/kareshi_sagasu_scene.h"
#include "game/stages/kit/motions.h"
#include "game/stages/kit/skeleton_listeners.h"

#include <utility>
#include <vector>

namespace game::kareshi_sagasu {

namespace {

// Events of the prologue that only play a sound.
const std::vector<std::pair<const char*, const char*>>& eventSounds() {
    static const std::vector<std::pair<const char*, const char*>> list = {
        {"bijo_kirakira", "se/105horeru.mp3"},
        {"talk", "se/129hanasu.mp3"},
        {"kareshi_kizuku", "se/106kiduku.mp3"},
        {"jump", "se/1jump.mp3"},
    };
    return list;
}

} // namespace

PrologueLayer::PrologueLayer(KareshiSagasuScene& scene, StageVisit& visit, eng::Ref<eng::Group> layer,
                             std::function<void()> onPlay)
    : scene_(scene), visit_(visit), layer_(layer), onPlay_(std::move(onPlay)) {
    auto prologue = scene_.loadSkeleton(prologueSkeleton(), layer_);
    prologue->show();
    kit::onSkeletonComplete(prologue, visit_, [this](const std::string&) { showStage(); });
}

void PrologueLayer::show() {
    scene_.showPrologueSkip([this] { showStage(); });
    if (auto* bar = scene_.itemList()) bar->group()->isVisible = false;
    auto prologue = scene_.skelo(skel::prologueAnim);
    hangMenuHooks(prologue);
    setHandlers(prologue);
    prologue->startAnimation();
    kit::Motions m(visit_);
    fireworks_ = m.se("se/33hanabi.mp3");
    m.bgm("bgm/15dounyu1.mp3");
}

// While the menu or the hint popup is open the prologue stands still.
void PrologueLayer::hangMenuHooks(const SkeloAnimationPtr& prologue) {
    auto* menu = scene_.menuList();
    if (!menu) return;
    std::weak_ptr<SkeloAnimation> weak = prologue;
    auto stop = visit_.guard([weak] {
        if (auto s = weak.lock()) s->stopAnimation();
    });
    auto start = visit_.guard([weak] {
        if (auto s = weak.lock()) s->startAnimation();
    });
    menu->menu().onOpen = menu->hint().onOpen = stop;
    menu->menu().onClose = menu->hint().onClose = start;
}

void PrologueLayer::setHandlers(const SkeloAnimationPtr& prologue) {
    auto m = std::make_shared<kit::Motions>(visit_);
    for (const auto& [event, file] : eventSounds()) {
        std::string sound = file;
        kit::onSkeletonEvent(prologue, visit_, event, [m, sound] { m->se(sound); });
    }
    kit::onSkeletonEvent(prologue, visit_, "kareshi_horeru", [m] { m->se("se/128horeru2.mp3", {.loops = 1}); });
    kit::onSkeletonEvent(prologue, visit_, "nigeru", [this, m] {
        app().animation.kemuri({.group = layer_, .x = kSmokeNigeruX, .y = kSmokeNigeruY, .animation = "run_right"});
        m->se("se/42nigeru.mp3");
    });
    kit::onSkeletonEvent(prologue, visit_, "kanojo_oikakeru", [this] {
        app().animation.kemuri({.group = layer_, .x = kSmokeChaseX, .y = kSmokeChaseY, .animation = "run_right"});
    });
}

// The skeleton's end and the skip both come here; the stage must start once.
void PrologueLayer::showStage() {
    if (handedOver_) return;
    handedOver_ = true;
    if (auto* skip = scene_.skipBtn()) skip->skipListener() = nullptr;
    if (auto* menu = scene_.menuList()) menu->clearListener();
    fadeOutActivePlayOnce(1000);
    if (auto prologue = scene_.skelo(skel::prologueAnim)) prologue->stopAnimation();
    app().animation.showFadeBlackFilter({}, std::nullopt, visit_.guard([this] { atFullBlack(); }));
}

void PrologueLayer::atFullBlack() {
    if (auto* bar = scene_.itemList()) bar->group()->isVisible = true;
    if (auto* skip = scene_.skipBtn()) skip->hide();
    fadeChannel(fireworks_, kFireworksFade);
    volumeBackAfter(visit_, step::fireworksVolume, fireworks_, kFireworksFade);
    auto play = onPlay_;
    if (play) play();  // the stage layer's show, then this layer goes
}

void PrologueLayer::remove() {
    if (layer_) layer_->removeSelf();
    layer_ = {};
}

} // namespace game::kareshi_sagasu
