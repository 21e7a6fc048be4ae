/*
 * Plays an opening scene at the foot of the cliff and then hands over to play. The constructor
 * loads the pictures and the skeleton into a hidden layer; show() reveals them, ties the sounds to
 * the skeleton's events and sets up two ways out, the "end" event and the skip button. Both lead
 * to finish(), where a flag lets only the first one through.
 */
#include "game/stages/rock_climbing/prologue_layer.h"

#include "game/modu/positions.h"
#include "game/stages/kit/skeleton_listeners.h"
#include "game/stages/rock_climbing/cliff_art.h"
#include "game/stages/rock_climbing/rock_climbing_scene.h"
#include "game/stages/rock_climbing/stage_layer.h"

namespace game::rock_climbing {

namespace {

// The foot of the cliff as the stage layer will show it, with the same nudges.
struct Piece {
    const char* path;
    double dy;
};
const Piece kPieces[] = {
    {"1/kabe4.png", 2}, {"1/kabe5.png", 0}, {"1/ki4.png", 1}, {"1/ki5.png", 0}, {"1/jimen.png", 0},
};

struct EventSound {
    const char* event;
    const char* sound;
};
const EventSound kSounds[] = {
    {"kirakira", "se/105horeru.mp3"},  {"sound_climb", "se/130noboru.mp3"}, {"sound_horeru", "se/1jump.mp3"},
    {"sound_kiduku", "se/106kiduku.mp3"}, {"sound_jump", "se/127okoru.mp3"}, {"sound_heart", "se/128horeru2.mp3"},
};

} // namespace

PrologueLayer::PrologueLayer(RockClimbingScene& scene, StageVisit& visit, eng::Ref<eng::Group> layer,
                             std::function<void()> onFinish)
    : scene_(scene), m_(visit), layer_(std::move(layer)), onFinish_(std::move(onFinish)) {
    layer_->isVisible = false;
    // The nudge is added to the position the picture was loaded at, so kabe4 ends up 2 lower.
    for (const auto& p : kPieces) loadPositioned(p.path, layer_)->y += p.dy;
    auto opening = scene_.loadSkeleton(kOpeningSkeleton);
    opening->group()->x = 0;
    opening->group()->y = 0;
    scene_.views()["opening"] = opening->group();
}

void PrologueLayer::show() {
    layer_->isVisible = true;
    // The item bar stays away until StageLayer::show() turns it on again.
    if (auto* bar = scene_.itemList()) bar->group()->isVisible = false;
    if (auto* menu = scene_.menuList()) menu->group()->isVisible = true;
    // The stage layer starts play at this same height, so the cliff does not jump at the handover.
    layer_->y = StageLayer::kStartY;
    auto opening = scene_.skelo("opening");
    opening->startAnimation();
    auto* m = &m_;
    for (const auto& s : kSounds) {
        // The callback keeps its own copy of the name, as it runs long after this loop.
        const std::string sound = s.sound;
        kit::onSkeletonEvent(opening, m_.visit(), s.event, [m, sound] { m->se(sound); });
    }
    kit::onSkeletonEvent(opening, m_.visit(), "end", [this] { finish(); });
    scene_.showPrologueSkip([this] { finish(); });
    m_.bgm("bgm/15dounyu1.mp3");
}

void PrologueLayer::finish() {
    if (finished_) return;
    finished_ = true;
    layer_->isVisible = false;
    if (auto opening = scene_.skelo("opening")) opening->stopAnimation();
    // The stage is shown before the skip button goes and taps are let through again.
    if (onFinish_) onFinish_();
    if (auto* skip = scene_.skipBtn()) skip->hide();
    if (auto* filter = scene_.tapFilter()) filter->enableTap();
}

} // namespace game::rock_climbing
