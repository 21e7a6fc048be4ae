// Endings 2 and 3: the heroine slides on the frozen lake (tapping the snowman, pouring the water
// from the shore, or stepping on the ice), then rolls down the mountain (end_layers).
#include "game/stages/kit/skeleton_listeners.h"
#include "game/stages/yukiyama/end_layers.h"
#include "game/stages/yukiyama/snow_art.h"
#include "game/stages/yukiyama/snow_endings.h"
#include "game/stages/yukiyama/snow_layer.h"
#include "game/stages/yukiyama/snow_timings.h"
#include "game/stages/yukiyama/yukiyama_scene.h"

namespace game::yukiyama {

namespace {

// The slide's end: behind a cover, the fall down the mountain.
void slide(SnowLayer& l) {
    auto anim = l.skelo(skel::kanojoSuberu);
    SnowLayer* p = &l;
    kit::onSkeletonComplete(anim, l.visit(), [p](const std::string&) {
        if (auto s = p->skelo(skel::kanojoSuberu)) s->stopAnimation();
        auto* scene = &p->scene();
        showFadeBlackCover(*scene, [scene] {
            if (auto* fall = scene->korogaru()) fall->show();
        });
    });
}

} // namespace

void startSlideEnding(SnowLayer& l) {
    auto anim = l.skelo(skel::kanojoSuberu);
    slide(l);
    if (l.slideBy == SlideBy::HotWater) {
        endingScroll(l, kRightScreen);
        l.visit().cancelTimer(timer::kanojoWalks);
        beginEnding(l, 2);
        l.group(key::kanojo).hide();
        l.groups().show(key::kareshi, "normal_2");
        anim->changeAnimation("use_nabe", false);
        return;
    }
    beginEnding(l, 2);
    l.state().kareshiAnswers = false;
    l.visit().cancelTimer(timer::kanojoWalks);
    l.group(key::kanojo).hide();
    l.group(key::kareshi).hide();
    anim->changeAnimation("tap_kareshi", false);
}

void startLakeEnding(SnowLayer& l) {
    beginEnding(l, 3);
    l.state().lakeAnswers = false;
    l.visit().cancelTimer(timer::kanojoWalks);
    l.scrollTo(kRightScreen);
    l.group(key::kanojo).hide();
    slide(l);
    l.skelo(skel::kanojoSuberu)->changeAnimation("tap_ike", false);
}

} // namespace game::yukiyama
