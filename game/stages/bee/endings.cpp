// The two endings of the bee stage, each one skeleton of the second opening's data with its
// music and the sounds of its events: the flower crown (ending 1) and the sting (ending 2).
// Each sequence ends when its skeleton completes or its skip is tapped; what follows is the
// scene's (bee_scene).
#include "engine/core/engine.h"
#include "game/app.h"
#include "game/scenes/stage_frame.h"
#include "game/stages/bee/stage_layer.h"
#include "game/stages/kit/skeleton_listeners.h"

namespace game::bee {

namespace {

constexpr double kPiyoAfter = 2000;
constexpr int kShakeSteps = 80, kShakeReach = 10;

} // namespace

void StageLayer::showSuccessAnim(std::function<void()> onEnd) {
    m_.bgm("bgm/18seikou.mp3");
    scene_.beginEnding(1);  // the bars go, the skip button for ending 1
    layer_->isVisible = true;
    for (auto key : {"彼氏", "彼女", "ぶるぞう背景"}) groups_.object(key)->isVisible = false;
    auto& v = m_.visit();
    auto* m = &m_;
    auto s = beeEnding2_;
    kit::onSkeletonComplete(s, v, [onEnd](const std::string&) {
        if (onEnd) onEnd();
    });
    kit::onSkeletonEvent(s, v, "bee", [m] { m->se("se/14fly.mp3"); });
    kit::onSkeletonEvent(s, v, "bees", [m] { m->se("se/14fly.mp3"); });
    kit::onSkeletonEvent(s, v, "jump", [m] { m->se("se/1jump.mp3"); });
    kit::onSkeletonEvent(s, v, "run", [m] { m->se("se/42nigeru.mp3"); });
    kit::onSkeletonEvent(s, v, "piko", [m] { m->se("se/69noboru.mp3"); });
    kit::onSkeletonEvent(s, v, "teketeke", [m] { m->se("se/53hashiru.mp3"); });
    kit::onSkeletonEvent(s, v, "kote", [m] { m->se("se/95poka.mp3"); });
    kit::onSkeletonEvent(s, v, "shinpai", [m] { m->se("se/106kiduku.mp3"); });
    kit::onSkeletonEvent(s, v, "don", [this, m] {
        m->se("se/8hunmer.mp3");
        auto& timers = m->visit().timers();
        timers.store("画面揺れる", app().animation.vibeObj(layer_, nullptr, kShakeSteps, kShakeReach,
                                                           {"up", "down", "left", "right"}, &timers));
        m->visit().after("ぴよぴよ音", kPiyoAfter, [m](const eng::TimerEvent&) { m->se("se/55piyopiyo.mp3", {.loops = 1}); });
    });
    s->startAnimation();
}

void StageLayer::showFailureAnim(std::function<void()> onEnd) {
    m_.bgm("bgm/16sippai.mp3");
    scene_.beginEnding(2);
    layer_->isVisible = true;
    auto& v = m_.visit();
    auto* m = &m_;
    auto s = beeEnding_;
    kit::onSkeletonComplete(s, v, [onEnd](const std::string&) {
        if (onEnd) onEnd();
    });
    kit::onSkeletonEvent(s, v, "jump", [m] { m->se("se/1jump.mp3"); });
    kit::onSkeletonEvent(s, v, "run", [m] { m->se("se/42nigeru.mp3"); });
    kit::onSkeletonEvent(s, v, "bees", [m] { m->se("se/14fly.mp3"); });
    kit::onSkeletonEvent(s, v, "kiran", [m] { m->se("se/9kiran.mp3"); });
    kit::onSkeletonEvent(s, v, "bee_die", [m] { m->se("se/35hachiatack.mp3"); });
    kit::onSkeletonEvent(s, v, "teketeke", [m] { m->se("se/53hashiru.mp3"); });
    kit::onSkeletonEvent(s, v, "jitabata", [m] { m->se("se/107zitabata.mp3"); });
    isEndingStart_ = true;  // the crown is refused from now on
    s->startAnimation();
}

} // namespace game::bee
