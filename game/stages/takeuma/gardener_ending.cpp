/*
 * Ties the gardener's accident to the events of his skeleton: listenGardener attaches the sounds,
 * the failure music and the star burst, and playGardenerEnding clears the heroine away and starts
 * "jiko". The listeners must be attached before that. closeGardenerEnding stops the skeleton and
 * closes the ending.
 */
#include "game/stages/takeuma/gardener_ending.h"

#include "game/app.h"
#include "game/scenes/stage_frame.h"
#include "game/stages/kit/skeleton_listeners.h"
#include "game/stages/takeuma/stage_layer.h"

namespace game::takeuma {

namespace {

constexpr double kStarEvery = 150;
constexpr int kMusicFade = 100;

// The star burst: each of its pictures in turn, then it goes and the screen shakes.
void starBurst(StageLayer& l) {
    auto& m = l.motions();
    auto& burst = l.group("パーマン演出");
    m.cycle(burst, "", kStarEvery, std::nullopt, std::string("parman"));
    // One full turn of the pictures: with eight of them, 8 × 150 = 1200 ms. The time follows the
    // picture count, so adding a picture lengthens the burst by itself.
    const double lasts = kStarEvery * static_cast<double>(burst.imageNames().size());
    StageLayer* p = &l;
    m.every("パーマン演出終わり", lasts, [p](int) {
        p->group("パーマン演出").hide();
        auto& timers = p->motions().visit().timers();
        timers.store("枝ヒット画面揺れ", app().animation.vibeObj(p->layer(), nullptr, 10, 5,
                                                               {"up", "down", "left", "right"}, &timers));
    }, 1);
}

} // namespace

void listenGardener(StageLayer& l) {
    auto oyaji = l.oyajiAnim();
    const auto& v = l.motions().visit();
    auto& m = l.motions();
    StageLayer* p = &l;
    kit::onSkeletonEvent(oyaji, v, "talk", [&m] { m.se("se/69noboru.mp3"); });
    kit::onSkeletonEvent(oyaji, v, "eda_cut", [&m] {
        m.bgm("bgm/16sippai.mp3", kMusicFade);
        m.se("se/101hasami.mp3");
    });
    kit::onSkeletonEvent(oyaji, v, "eda_hit", [p, &m] {
        m.se("se/8hunmer.mp3");
        starBurst(*p);
    });
    kit::onSkeletonEvent(oyaji, v, "piyopiyo", [&m] { m.se("se/55piyopiyo.mp3"); });
}

void playGardenerEnding(StageLayer& l) {
    l.scene().beginEnding(2);
    // The content moves left by one screen width, which brings the right screen into view.
    l.scrollView()->scrollToPosition({.x = -kit::W});
    l.stopKanojoWalk();
    l.hideKanojo();
    l.oyajiAnim()->changeAnimation("jiko", false);
}

void closeGardenerEnding(StageLayer& l) {
    l.oyajiAnim()->stopAnimation();
    l.scene().endEnding();
}

} // namespace game::takeuma
