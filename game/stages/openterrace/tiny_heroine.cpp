/*
 * Plays the tiny-heroine scene as a relay in which the end of one part starts the next. The
 * constructor loads three skeletons into the layer and wires their listeners; nothing moves until
 * show() starts the first. The first one's completion starts the second, and the second one's
 * completion brings a black cover, whose callback calls process(). From there timed steps take
 * over: the layer is hidden while the dog of the stage acts, then comes back with the third
 * skeleton, and the last step ends the ending.
 */
#include "game/stages/openterrace/tiny_heroine.h"

#include "game/app.h"
#include "game/modu/timer_additions.h"
#include "game/stages/kit/skeleton_listeners.h"
#include "game/stages/openterrace/black_cover.h"
#include "game/stages/openterrace/openterrace_scene.h"
#include "game/stages/openterrace/terrace_art.h"
#include "game/stages/openterrace/terrace_layer.h"
#include "game/stages/openterrace/terrace_steps.h"

namespace game::openterrace {

TinyHeroine::TinyHeroine(TerraceLayer& l, eng::Ref<eng::Group> layer) : l_(l), layer_(std::move(layer)) {
    auto& v = l_.visit();
    auto okosu = l_.loadSkeleton(skel::buruzouOkosu, "small_anim", "buruzou_okosu", false, CENTER_X, CENTER_Y, layer_);
    auto settoku = l_.loadSkeleton(skel::buruzouSettoku, "small_anim", "buruzou_settoku", false, CENTER_X, CENTER_Y, layer_);
    l_.loadSkeleton(skel::kanojoPiyopiyo, "small_anim", "kanojo_piyopiyo", false, CENTER_X, CENTER_Y, layer_);
    // Weak references, so that the listeners do not themselves keep the skeletons alive. Once one
    // is gone, lock() gives null and that part of the callback is skipped.
    std::weak_ptr<SkeloAnimation> weakOkosu = okosu, weakSettoku = settoku;
    kit::onSkeletonComplete(okosu, v, [weakOkosu, weakSettoku](const std::string&) {
        if (auto s = weakOkosu.lock()) s->stopAnimation();
        if (auto s = weakSettoku.lock()) s->startAnimation();
    });
    kit::onSkeletonEvent(settoku, v, "settoku", [this] { l_.motions().se("se/69noboru.mp3"); });
    kit::onSkeletonComplete(settoku, v, [this, weakSettoku](const std::string&) {
        showFadeBlackCover(l_, [this, weakSettoku] {
            if (auto s = weakSettoku.lock()) s->stopAnimation();
            process();
        });
    });
}

// The idle timers and the meal are stopped first so that they don't run on beneath the scene.
// Without the first skeleton nothing follows, because its completion is what sets off the rest.
void TinyHeroine::show() {
    l_.visit().cancelTimers();
    l_.meal().pause();
    auto okosu = l_.scene().skelo(skel::buruzouOkosu);
    if (!okosu) return;
    auto& v = l_.visit();
    kit::onSkeletonEvent(okosu, v, "basibasi", [this] { l_.motions().se("se/97tataku.mp3"); });
    kit::onSkeletonEvent(okosu, v, "wake_up", [this] { l_.motions().se("se/52okiru.mp3"); });
    kit::onSkeletonEvent(okosu, v, "sleep", [this] { l_.motions().se("se/110neru.mp3"); });
    okosu->startAnimation();
}

void TinyHeroine::process() {
    auto& v = l_.visit();
    const std::vector<Step> steps = {
        {"場面が戻りぶるぞうが彼女を潰す", 0, v.guard([this] {
             layer_->isVisible = false;
             auto& dog = l_.group(key::buruzou);
             l_.motions().cycle(dog, "", 2000, dog.onePass(std::string("tataku")), std::string("tataku"));
             // Counted from the start of this step, so the blow and the shake come at 4000, while
             // the layer is still hidden; the step that shows it again waits 6500.
             l_.visit().after("ふるわす", 4000, [this](const eng::TimerEvent&) {
                 l_.motions().se("se/97tataku.mp3");
                 l_.motions().shake(l_.group(key::buruzou).group(), 10, 7);
             });
         })},
        {"場面がまた小さい彼女", 6500, v.guard([this] {
             auto piyo = l_.scene().skelo(skel::kanojoPiyopiyo);
             if (piyo) piyo->show();
             layer_->isVisible = true;
             if (piyo) piyo->startAnimation();
             l_.motions().se("se/55piyopiyo.mp3");
         })},
        {step::gameOver, 4000, v.guard([this] {
             if (auto piyo = l_.scene().skelo(skel::kanojoPiyopiyo)) piyo->stopAnimation();
             l_.scene().endEnding();
         })},
    };
    timer::performSequentially(steps, v.timers());
}

} // namespace game::openterrace
