// Ending 4: the third dig at the bear's snow rouses the bear; the result opens 5 s after it wakes.
#include "game/stages/kit/skeleton_listeners.h"
#include "game/stages/yukiyama/snow_art.h"
#include "game/stages/yukiyama/snow_endings.h"
#include "game/stages/yukiyama/snow_layer.h"
#include "game/stages/yukiyama/snow_taps.h"
#include "game/stages/yukiyama/snow_timings.h"
#include "game/stages/yukiyama/yukiyama_scene.h"

namespace game::yukiyama {

namespace {

void bearWakes(SnowLayer& l) {
    l.visit().cancelTimer(timer::dogIdles);
    l.group(key::kanojo).hide();
    l.group(key::buruzou).hide();
    l.group(key::bear).hide();
    endingScroll(l, kBearView);
    auto bear = l.skelo(skel::bearYusayusa);
    SnowLayer* p = &l;
    kit::onSkeletonEvent(bear, l.visit(), "odoroku", [p] { p->motions().se("se/111odoroita.mp3"); });
    kit::onSkeletonEvent(bear, l.visit(), "piyopiyo", [p] { p->motions().se("se/55piyopiyo.mp3"); });
    bear->startAnimation();
    l.motions().bgm("bgm/16sippai.mp3", static_cast<int>(kBigSceneMusicFade));
    l.visit().after(timer::bearResult, kBearResult, [p](const eng::TimerEvent&) {
        if (auto s = p->skelo(skel::bearYusayusa)) s->stopAnimation();
        p->scene().endEnding();
    });
}

} // namespace

// The tap on the snow has crouched the heroine and readied the dog.
void startBearEnding(SnowLayer& l) {
    beginEnding(l, 4);
    SnowLayer* p = &l;
    digAtBearSnow(l, [p] { bearWakes(*p); });
}

} // namespace game::yukiyama
