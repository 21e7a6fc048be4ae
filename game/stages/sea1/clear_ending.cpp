/*
 * Plays the winning ending in two parts. playClearEnding claims the ending from the scene, quiets
 * the chase and runs a list of timed steps; the last step shakes the layer, fades to black and,
 * behind the black, calls walkHome, which sets up the walk and finally reports the end to the
 * scene. The group of the hooked boyfriend serves both parts, first reeled off the screen and then
 * as the couple walking home.
 */
#include "game/stages/sea1/clear_ending.h"

#include "engine/anim/easing.h"
#include "engine/core/engine.h"
#include "game/app.h"
#include "game/modu/positions.h"
#include "game/scenes/stage_frame.h"
#include "game/stages/sea1/stage_layer.h"

namespace game::sea1 {

namespace {

using Names = std::vector<std::string>;

constexpr double kHomeTime = 7500;            // from the black cut to the result
// The ticks come a second apart, so the last falls at 7000 ms, and the result at 7500 ms cuts its
// 1000 ms slide halfway. With outQuint that slide is by then about 97% done.
constexpr int kDragTicks = 7;
constexpr double kDragStep = 18.75;           // tick n drags n steps further
constexpr const char* kDragTag = "彼氏を引きずる";
const std::vector<std::string> kVibeAll = {"up", "down", "left", "right"};

eng::Ref<eng::DisplayObject> obj(ExImage& g) { return g.group(); }

// At full black: back on the beach, she drags him home.
void walkHome(StageLayer* l, eng::Ref<eng::Image> impact) {
    Motions* m = &l->motions();
    if (impact) impact->removeSelf();
    l->show("浮気相手", "clear");
    if (auto beauty = l->picture("浮気相手", "clear"))
        m->loop(beauty, {.y = beauty->y - 5, .rotation = 5, .time = 2000, .iterations = 0});
    ExImage* stars = &l->group("星がチラチラ");
    (*stars)->x = 720;
    (*stars)->y = 450;
    m->cycle(*stars, "星がチラチラする", 100, 0, Names{"kouka_hoshi_a", "kouka_hoshi_b"});
    // The reel-in left this group near x -1500, so it is put back at 300 before its x is recorded
    // below.
    ExImage* couple = &l->group("彼氏を釣る");
    m->cycle(*couple, "彼氏を引きずって歩く", 500, 0, Names{"kaeru_a", "kaeru_b"});
    (*couple)->x = 300;
    m->loop(obj(*couple), {.y = (*couple)->y - 5, .time = 1000, .iterations = 0, .tag = kDragTag});
    // The slides are measured from these starting points and not from the current x, so a slide
    // that has not quite ended adds no error to the next.
    const double coupleX = (*couple)->x, starsX = (*stars)->x;
    m->every("彼氏を引きずる演出", 1000, [m, couple, stars, coupleX, starsX](int n) {
        if (n % 2 == 1) m->se("se/55piyopiyo.mp3");
        // The sum of the steps so far: 18.75 at tick 1, 56.25 at tick 2, 525 at tick 7. The couple
        // thus goes from 300 to -225 and the stars from 720 to 195, keeping their distance.
        const double dragged = kDragStep * n * (n + 1) / 2;  // 18.75 x n further at tick n
        for (auto [g, from] : {std::pair{couple, coupleX}, std::pair{stars, starsX}})
            m->to(obj(*g), {.x = from - dragged, .time = 1000, .transition = eng::easing::outQuint, .tag = kDragTag});
    }, kDragTicks);
    m->every("結果画面表示", kHomeTime, [l](int) {
        // The bobbing of the couple and both slides share this tag, so one call stills them before
        // the result.
        app().engine().tweens().cancelTag(kDragTag);
        l->scene().endEnding();
    }, 1);
}

// Each delay counts from the step before, so the steps fall at 0, 1000, 1500, 3500 and 5000 ms.
std::vector<Step> steps(StageLayer& layer) {
    StageLayer* l = &layer;
    Motions* m = &layer.motions();
    ExImage* heroine = &layer.group("彼女");
    ExImage* boyfriend = &layer.group("彼氏が走る");
    ExImage* hooked = &layer.group("彼氏を釣る");
    // The reel's sound channel is known only when the third step runs, and the fourth must stop
    // it. The lambdas copy what they capture, so the number is shared through a pointer.
    auto reel = std::make_shared<int>(0);
    return {
        {"彼氏を釣る前のモーション", 0, [=] {
             app().engine().tweens().cancelTag(Backgrounds::kScrollTag);
             m->visit().cancelTimer(StageLayer::kHeroineRun);
             l->show("彼女", "turi_1");
             // The run is started again under the same key with 50 ms frames, and it has no end of
             // its own, so his arrival at x 200 cancels it.
             m->visit().cancelTimer(StageLayer::kBoyfriendRun);
             m->cycle(*boyfriend, StageLayer::kBoyfriendRun, 50, 0, Names{"run_1a", "run_1b"});
             m->se("se/42nigeru.mp3");
             m->to(obj(*boyfriend), {.x = 200, .time = 500, .tag = "kareshiEscape",
                                     .onComplete = [m, boyfriend](eng::Ref<eng::DisplayObject>) {
                                         m->visit().cancelTimer(StageLayer::kBoyfriendRun);
                                         boyfriend->hide();
                                     }});
         }},
        {"彼氏を釣るアニメ", 1000, [=] {
             m->se("se/66tsuri.mp3");
             l->show("彼女", "turi_2");
             m->loop(obj(*hooked), {.y = (*hooked)->y - 20, .time = 500, .tag = "jumpKanojo"});
         }},
        {"彼氏を釣るためにジャンプした後", 500, [=] {
             *reel = m->se("se/16real.mp3");
             l->show("彼女", "turi_3");
             auto cast = l->picture("彼女", "turi_3");
             m->shake(cast, 10, 5);
             if (cast) m->loop(cast, {.x = cast->x + 10, .time = 300, .iterations = 5});
         }},
        {"彼氏が針にかかった後", 2000, [=] {
             Motions::stopChannel(*reel);
             heroine->hide();
             l->show("彼氏を釣る", "tureta");
             // The heroine's group is hidden by now, but her last picture still gives the height
             // at which the catch is to hang.
             auto cast = l->picture("彼女", "turi_3");
             if (auto caught = l->picture("彼氏を釣る", "tureta"); caught && cast) caught->y = cast->y;
             auto& bg = l->backgrounds();
             app().engine().tweens().cancelTarget(bg.sky());
             for (auto layer : {bg.sea(), bg.sky()})
                 m->to(layer, {.x = -100, .time = 1500, .tag = Backgrounds::kScrollTag});
             // The pull lasts as long as the next step's delay, 1500 ms, so he is out of sight
             // when the crash sounds.
             m->to(obj(*hooked), {.x = -1500, .time = 1500, .tag = "fishingKareshi"});
         }},
        {"彼氏を引き上げた後", 1500, [=] {
             m->se("se/8hunmer.mp3");
             auto impact = loadPositioned("1/kare_kano/syogeki.png", l->layer());
             // Made before the shake because the shake takes it as its completion: shake, then 200
             // ms to black, then walkHome changes the scene unseen.
             auto cut = m->guard([l, impact] {
                 app().animation.showFadeBlackFilter(l->layer(), 200, l->motions().guard([l, impact] { walkHome(l, impact); }));
             });
             auto shake = app().animation.vibeObj(l->layer(), cut, 30, 20, kVibeAll, &m->visit().timers());
             // Stored among the visit's timers, under a key of its own so that it replaces no
             // other.
             m->visit().timers().store(TimerTable::uniqueKey(), shake);
         }},
    };
}

} // namespace

void playClearEnding(StageLayer& layer) {
    auto& scene = layer.scene();
    layer.layer()->isVisible = true;
    // The scene may refuse the ending; then nothing below runs and the chase's timers and walkers
    // stay untouched.
    if (!scene.beginEnding(1)) return;
    layer.motions().bgm("bgm/18seikou.mp3");
    if (layer.showAnimOnly()) layer.runInPlace();
    // Holds the chase's limit, which would otherwise run on during this ending.
    layer.pauseGameOverTimers();
    // This tag covers three walkers: 子ども, おかん and ガリ勉. The swimmer moves under the scene's tag, so
    // he is merely hidden.
    app().engine().tweens().cancelTag("モブがテクテク歩く");
    for (auto key : {"子ども", "おかん", "ガリ勉", "泳ぎだすモブ"}) layer.group(key).hide();
    layer.motions().runInTurn(steps(layer));
}

} // namespace game::sea1
