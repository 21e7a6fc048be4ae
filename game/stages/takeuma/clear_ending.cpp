/*
 * Builds the clear ending as a timed step list and hands it to the scene, after fixing the view on
 * the left screen. Each step swaps the pictures of the heroine, the boyfriend or the props and
 * starts the sounds, tweens and shakes that fill the time until the next one. The small helpers
 * supply the recurring motions: puffs, hops, shakes and pokes.
 */
#include "game/stages/takeuma/clear_ending.h"

#include "engine/core/engine.h"
#include "game/app.h"
#include "game/modu/positions.h"
#include "game/scenes/stage_frame.h"
#include "game/stages/takeuma/stage_layer.h"

#include <memory>

namespace game::takeuma {

namespace {

using Names = std::vector<std::string>;
const std::vector<std::string> kLeftAndUp = {"left", "up"};

constexpr double kPokeTime = 150, kPokeEvery = 300, kPokeHeight = -50;
constexpr double kFallFrom = 300, kFallTime = 500;
constexpr double kPuffTime = 500, kPuffFadeTime = 200, kPuffDrift = 100, kPuffScale = 0.3;

// A dust puff at her feet: it drifts right and grows, fades in its last 200 ms and then goes,
// so puffs never pile up on the layer.
void dustPuff(StageLayer& l) {
    // clear_1 serves as the anchor whichever picture of her is showing. The puff belongs to the
    // layer, not to her group, so it does not rise with her during a poke.
    auto from = l.picture("彼女", "clear_1");
    auto puff = newImage(l.layer(), app().settings.ImgDir + "common/kemuri_5_b.png", from->x + 50, from->y + 250);
    puff->xScale = puff->yScale = kPuffScale;
    auto& m = l.motions();
    m.to(puff, {.x = puff->x + kPuffDrift, .xScale = 1, .yScale = 1, .time = kPuffTime});
    // The fade starts at 500 - 200 = 300 ms and ends together with the drift at 500 ms, when the
    // puff can be removed.
    m.to(puff, {.alpha = 0, .time = kPuffFadeTime, .delay = kPuffTime - kPuffFadeTime,
                .onComplete = [](eng::Ref<eng::DisplayObject> o) {
                    if (o) o->removeSelf();
                }});
}

void hopHer(StageLayer& l, double height, int times) {
    app().animation.pyonpyon(l.group("彼女").group(), {.y = -height, .time = 300, .iterations = times});
}

// The vibration is stored under key among the visit's timers, beside the named timers, and vibeObj
// works with that same store.
void shake(StageLayer& l, eng::Ref<eng::DisplayObject> obj, const std::string& key, int n, int d,
           std::vector<std::string> directions = {"up", "down", "left", "right"}) {
    auto& timers = l.motions().visit().timers();
    timers.store(key, app().animation.vibeObj(obj, nullptr, n, d, std::move(directions), &timers));
}

void poke(StageLayer& l) {
    dustPuff(l);
    auto her = l.group("彼女").group();
    StageLayer* layer = &l;
    // Up in 150 ms and down in 150 ms fills the 300 ms between pokes, and the tree shakes at the
    // top. Both targets are absolute, so repeated pokes do not let her drift.
    l.motions().to(her, {.y = kPokeHeight, .time = kPokeTime, .onComplete = [layer, her](eng::Ref<eng::DisplayObject>) {
                             shake(*layer, layer->group("木").group(), "彼氏突いた振動", 10, 5, kLeftAndUp);
                             layer->motions().to(her, {.y = 0, .time = kPokeTime});
                         }});
}

std::vector<Step> clearSteps(StageLayer& l) {
    // m and p refer to the layer's own objects, not to locals, so the steps stay valid after this
    // function returns, as long as the layer lives.
    auto& m = l.motions();
    StageLayer* p = &l;
    // Each number is the wait after the step before: the angry step comes at 3000 ms, the hard
    // poke at 4000, the fall at 8000 and the close at 14000.
    return {
        {"彼氏を竹馬で突く", 0, [p, &m] {
             // The walk stops first, because its frame timer would otherwise replace clear_1.
             p->stopKanojoWalk();
             p->show("彼女", "clear_1");
             m.every("彼女がつつく", 1000, [p, &m](int) {
                 p->show("彼女", "clear_2");
                 m.later(1000, [p, &m] {
                     m.se("se/69noboru.mp3");
                     dustPuff(*p);
                     hopHer(*p, 30, 2);
                 });
             }, 1);
         }},
        {"彼女怒る", 3000, [p] {
             p->show("彼女", "clear_3a");
             dustPuff(*p);
             hopHer(*p, 50, 1);
         }},
        {"彼氏を思い切り突く", 1000, [p, &m] {
             m.bgm("bgm/18seikou.mp3");
             p->show("彼女", "clear_3b");
             m.se("se/51kinoue.mp3");
             poke(*p);
             // One poke at once and two from the timer start at 0, 300 and 600 ms; the last is
             // over at 900, well before the next step at 1500.
             m.every("彼氏を突っつく", kPokeEvery, [p](int) { poke(*p); }, 2);
         }},
        {"彼氏がひょっこり出てくる", 1500, [p, &m] {
             m.se("se/106kiduku.mp3");
             m.visit().cancelTimer("彼氏を突っつく");
             p->show("彼女", "clear_4");
             p->show("彼氏", "clear_1a");
             m.later(1000, [p] { p->show("彼氏", "clear_1b"); });
         }},
        {"彼氏に突っ込み落ちる", 2500, [p, &m] {
             shake(*p, p->group("彼氏").group(), "彼氏落ちる振動", 10, 10);
             p->show("彼女", "clear_5");
             p->show("彼氏", "clear_2");
             m.se("se/122kpunchi.mp3");
             auto falling = p->picture("彼氏", "clear_2");
             const double y = falling->y;
             // He is lifted 300 above his resting place and dropped back in 500 ms, just the wait
             // before the smoke step, so the cloud appears as he lands.
             falling->y = y - kFallFrom;
             m.to(falling, {.y = y, .time = kFallTime,
                            .onComplete = [&m](eng::Ref<eng::DisplayObject>) { m.se("se/8hunmer.mp3"); }});
         }},
        {"煙が出る", 500, [p, &m] {
             p->show("彼女", "clear_6");
             p->show("彼氏", "clear_4");
             p->show("煙", "clear_3");
             shake(*p, p->layer(), "彼氏落ちた振動", 15, 15, kLeftAndUp);
             // The smoke holds for 1000 ms and fades for 1000, so it is gone when the next step
             // begins 2000 ms later.
             m.to(p->picture("煙", "clear_3"), {.alpha = 0, .time = 1000, .delay = 1000});
         }},
        {"柿準備", 2000, [p, &m] {
             p->show("彼女", "clear_7");
             m.se("se/55piyopiyo.mp3");
             auto& stars = p->group("星");
             stars->x = 100;
             stars->y = 680;
             // A repeat count of 0 sets no limit, so the stars keep turning through the remaining
             // steps.
             m.cycle(stars, "星がくるくる", 300, 0, Names{"kouka_hoshi_a", "kouka_hoshi_b"});
             p->show("彼氏", "clear_5");
             m.visit().cancelTimer(StageLayer::kDogFrames);
             p->show("ぶるぞう", "clear_1");
         }},
        {"彼氏待った", 1000, [p, &m] {
             m.loop(p->picture("彼氏", "clear_5"), {.rotation = 5, .time = 1000, .iterations = 0});
         }},
        {"柿投げる", 500, [p, &m] {
             p->show("彼女", "clear_8");
             p->show("柿", "clear_8_kougeki");
             m.se("se/66tsuri.mp3");
         }},
        {"ゲームクリア", 2000, [p] { p->scene().endEnding(); }},
    };
}

} // namespace

void playClearEnding(StageLayer& l) {
    l.scrollView()->scrollToPosition({.x = 0});
    l.scrollView()->setIsLocked(true);
    l.scene().startEnding(1, clearSteps(l));
}

} // namespace game::takeuma
