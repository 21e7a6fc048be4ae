/*
 * Runs the sky section between the umbrella's lift and the landing. The layer is built hidden with
 * the stage and waits for show, which starts the skeleton, the birds, the clouds and the timer
 * that ends the flight. The skeleton plays "sky" once and loops "sky2" until finish changes it to
 * "sky3"; when that completes, a fade leads to land, which hands control back to Town. Birds and
 * clouds move under one tag, so a single cancel stops them together.
 */
#include "game/stages/mario/sky_layer.h"

#include "engine/core/engine.h"
#include "game/app.h"
#include "game/stages/kit/skeleton_listeners.h"
#include "game/stages/kit/tap_once.h"
#include "game/stages/mario/mario_scene.h"
#include "game/stages/mario/town.h"
#include "game/stages/mario/town_art.h"
#include "game/stages/mario/town_timings.h"
#include "game/views/animation.h"
#include "game/views/item_list_view.h"

namespace game::mario {

SkyLayer::SkyLayer(MarioScene& scene, StageVisit& visit, eng::Ref<eng::Group> layer)
    : scene_(scene), visit_(visit), m_(visit), layer_(std::move(layer)) {
    layer_->isVisible = false;
    groups_ = kit::ImageGroups(kStageId, skySetting(), layer_);
    // The cloud pictures are put inside the clouds object, so the one tween in show carries them
    // all.
    auto clouds = groups_.object(key::clouds);
    for (auto k : cloudKeys())
        if (auto* g = dynamic_cast<eng::Group*>(clouds.get())) g->insert(groups_.object(k));
    // The birds wait beyond the right edge.
    for (auto k : {key::tori, key::senbeiTori})
        for (const auto& name : group(k).imageNames())
            if (auto p = group(k)[name]) p->x = W + kBirdStartOffset;
    scene_.loadSkeleton(skel::skyAnim, layer_);
}

void SkyLayer::show() {
    kit::tapOnce(groups_.object(key::senbeiTori), visit_, [this] { tapSenbeiBird(); });
    layer_->isVisible = true;
    auto sky = scene_.skelo(skel::skyAnim);
    kit::onSkeletonComplete(sky, visit_, [this](const std::string& name) {
        auto sky = scene_.skelo(skel::skyAnim);
        // "sky2" loops and so can't end the section by itself; the skyEnds timer below does that
        // through finish.
        if (name == "sky") sky->changeAnimation("sky2", true);
        if (name != "sky3") return;
        sky->stopAnimation();
        app().animation.showFadeBlackFilter(layer_, kSkyFade, visit_.guard([this] { land(); }));
    });
    sky->changeAnimation("sky", false);
    m_.cycle(group(key::tori), timer::birdFlaps, kBirdEvery, 0, std::string("tori"));
    m_.cycle(group(key::senbeiTori), timer::senbeiBirdFlaps, kBirdEvery, 0, std::string("tori_senbei"));
    flyBird();
    flySenbeiBird();
    m_.to(groups_.object(key::clouds), {.x = kCloudsTo, .time = kCloudTime, .tag = kCloudTag});
    visit_.after(timer::skyEnds, kSkyTime, [this](const eng::TimerEvent&) { finish(); });
}

// Across the sky again and again, each time at a new height.
void SkyLayer::flyBird() {
    auto bird = groups_.object(key::tori);
    m_.to(bird, {.x = -W - kBirdEndOffset,
                 .time = kBirdTime,
                 .delay = kBirdDelay,
                 .iterations = 0,
                 .tag = kCloudTag,
                 .onRepeat = [](eng::Ref<eng::DisplayObject> b) {
                     if (auto* o = b.get()) o->y = kit::Motions::random(kBirdHighest, kBirdLowest);
                 }});
}

void SkyLayer::flySenbeiBird() {
    m_.to(groups_.object(key::senbeiTori), {.x = -W - kBirdEndOffset,
                                            .time = kSenbeiBirdTime,
                                            .delay = kSenbeiBirdDelay,
                                            .tag = kCloudTag,
                                            .onStart = [](eng::Ref<eng::DisplayObject>) {
                                                app().sound.playOnce(app().settings.AudioDir + "se/34crow.mp3",
                                                                     eng::BaseDir::Resource, {.loops = 3});
                                            }});
}

// The bird flies on without its cracker; the sky stands still while the popup is open.
void SkyLayer::tapSenbeiBird() {
    // The flapping cycle is replaced under the same timer key, with pictures of the bird alone;
    // the movement across the sky is a tween and goes on.
    visit_.cancelTimer(timer::senbeiBirdFlaps);
    m_.cycle(group(key::senbeiTori), timer::senbeiBirdFlaps, kBirdEvery, 0, Names{"tori_a", "tori_b"});
    auto sky = scene_.skelo(skel::skyAnim);
    sky->stopAnimation();
    auto restart = visit_.guard([this] {
        if (auto s = scene_.skelo(skel::skyAnim)) s->startAnimation();
    });
    // The cracker is Town's item, since it is used later on the road, in Town::dropSenbei; both
    // the bar and Town must exist for it to be handed over.
    if (auto* bar = scene_.itemList(); bar && scene_.town()) bar->setItem(scene_.town()->item("senbei"), false, restart);
}

void SkyLayer::finish() {
    scene_.skelo(skel::skyAnim)->changeAnimation("sky3", false);
    scene_.loadSkeleton(skel::angel, layer_)->startAnimation();
}

void SkyLayer::land() {
    layer_->isVisible = false;
    if (auto* town = scene_.town()) {
        // lift hid the road layer, so it is made visible before the landing starts on it.
        town->layer()->isVisible = true;
        town->showAfterSky();
    }
    // The first bird repeats without end, so its tween has to be cancelled here; hiding the layer
    // alone doesn't end it.
    app().engine().tweens().cancelTag(kCloudTag);
}

} // namespace game::mario
