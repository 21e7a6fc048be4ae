// What the endings share: the fade cover, the start, the slide's sounds.
#include "game/stages/kit/fade_cover.h"
#include "game/stages/kit/skeleton_listeners.h"
#include "game/stages/yukiyama/snow_art.h"
#include "game/stages/yukiyama/snow_endings.h"
#include "game/stages/yukiyama/snow_layer.h"
#include "game/stages/yukiyama/snow_timings.h"
#include "game/stages/yukiyama/yukiyama_scene.h"

namespace game::yukiyama {

// With no visit under way it returns at once and atBlack never runs, so a caller must not count on
// the callback for work that has to happen. The skip state is read through a lambda when the cover
// asks for it, not fixed at the call.
void showFadeBlackCover(YukiyamaScene& scene, std::function<void()> atBlack) {
    auto* v = scene.visit();
    if (!v) return;
    YukiyamaScene* s = &scene;
    kit::showFadeBlackCover(*v, scene.frontLayer(),
                            {.fadeIn = kFadeCover, .hold = kCoverHold, .fadeOut = kFadeCover, .tag = kFadeTag,
                             .stopsAtBlack = [s] { return s->skiped(); }},
                            std::move(atBlack));
}

void beginEnding(SnowLayer& l, int n) { l.scene().beginEnding(n); }

// A replay scrolls with kReplayScroll as its time; in normal play nullopt leaves the time to
// scrollTo itself.
void endingScroll(SnowLayer& l, double x) {
    l.scrollTo(x, l.scene().isReplay() ? std::optional<double>(kReplayScroll) : std::nullopt);
}

// Hangs the sounds and the shake that endings 2 and 3 share, since both play this one skeleton
// under different animations. What follows its completion is not set here: startSlideEnding and
// startLakeEnding add that when they begin.
void hangEndingListeners(SnowLayer& l) {
    auto slide = l.skelo(skel::kanojoSuberu);
    SnowLayer* p = &l;
    kit::onSkeletonEvent(slide, l.visit(), "subette_ochita", [p] {
        auto& m = p->motions();
        m.bgm("bgm/16sippai.mp3", static_cast<int>(kBigSceneMusicFade));
        m.se("se/8hunmer.mp3");
        m.se("se/53hashiru.mp3", {.loops = 1});
        p->shake(10, 10);
    });
    kit::onSkeletonEvent(slide, l.visit(), "walk", [p] { p->motions().se("se/69noboru.mp3", {.loops = 1}); });
    kit::onSkeletonEvent(slide, l.visit(), "tobu", [p] { p->motions().se("se/1jump.mp3"); });
}

} // namespace game::yukiyama
