/*
 * Runs the losing ending from a time limit. scheduleMissEnding sets the limit; in play its expiry
 * goes through the scene, in a replay straight to playMissEnding, which claims the ending and
 * starts the timed steps. The first step, appear, sets the runners and the old man moving, and the
 * end of the old man's move, not a step, calls stamp. The steps after it rely on the jump in stamp
 * being over when they begin.
 */
#include "game/stages/sea1/miss_ending.h"

#include "engine/anim/easing.h"
#include "engine/core/engine.h"
#include "game/app.h"
#include "game/scenes/stage_frame.h"
#include "game/stages/sea1/stage_layer.h"
#include "game/views/stage_kit.h"

namespace game::sea1 {

namespace {

using Names = std::vector<std::string>;

constexpr const char* kLimit = "雷親父の登場";
constexpr double kOldManFrom = 600, kComeTime = 3000;
const std::vector<std::string> kVibeAll = {"up", "down", "left", "right"};

eng::Ref<eng::DisplayObject> obj(ExImage& g) { return g.group(); }

// She lands on him: the crash, then up and into the sea.
void stamp(StageLayer* l) {
    Motions* m = &l->motions();
    m->se("se/8hunmer.mp3");
    m->bgm("bgm/16sippai.mp3", 1000);
    // She stops on the spot, so the background has to stop with her; her run frames end too, or
    // they would replace the stamping picture.
    app().engine().tweens().cancelTag(Backgrounds::kScrollTag);
    m->visit().cancelTimer(StageLayer::kHeroineRun);
    ExImage& oldMan = l->group("雷親父");
    // appear slid both groups towards each other. They go back to their own places before the
    // stamping pictures are shown.
    oldMan.resetPosition();
    l->show("雷親父", "ozisan_humu");
    ExImage* heroine = &l->group("彼女");
    heroine->resetPosition();
    l->show("彼女", "humu");
    ExImage& shock = l->group("おじさんと激突");
    l->show("おじさんと激突", "kouka_shock_2");
    shock->rotation = 50;
    shock->x = 440;
    shock->y = 540;
    // No completion is passed: the ending goes on by its steps, whether or not the shake is over.
    auto shake = app().animation.vibeObj(l->layer(), nullptr, 10, 20, kVibeAll, &m->visit().timers());
    m->visit().timers().store(TimerTable::uniqueKey(), shake);
    auto humu = l->picture("彼女", "humu");
    // Without the picture the jump is left out, but the later steps are timers and still follow.
    if (!humu) return;
    // Both legs are measured from the place before the jump. She rises 100, then moves 100 to the
    // left and down to 100 below the start, a fall of 200 from the top.
    const double x0 = humu->x, y0 = humu->y;
    m->to(humu, {.y = y0 - 100, .time = 200, .delay = 1000, .transition = eng::easing::outQuint,
                 .onComplete = [m, l, heroine, x0, y0](eng::Ref<eng::DisplayObject> h) {
                     m->to(h, {.x = x0 - 100, .y = y0 + 100, .time = 200, .transition = eng::easing::inQuint,
                               .onComplete = [l, heroine](eng::Ref<eng::DisplayObject> landed) {
                                   // The apologising picture is moved to where she came down
                                   // before it is shown, so the change of pose makes no jump.
                                   auto sorry = l->picture("彼女", "ayamaru_umi1");
                                   if (sorry && landed) {
                                       sorry->x = landed->x;
                                       sorry->y = landed->y;
                                   }
                                   heroine->show("ayamaru_umi1");
                               }});
                 }});
}

// The limit: the boyfriend gets away, she runs on, the sleeping old man comes under her feet.
void appear(StageLayer& layer) {
    StageLayer* l = &layer;
    Motions* m = &layer.motions();
    m->pauseTimer(StageLayer::kHops);
    ExImage& oldMan = layer.group("雷親父");
    layer.show("雷親父", "ozisan_neteru");
    oldMan->x = kOldManFrom;
    // Two screen widths to the right, the heroine's drop area is out of reach, so no item can be
    // given to her once the limit has passed.
    if (auto area = layer.kanojoDropArea()) area->x = 2 * Settings::W;
    layer.stopOikake();

    ExImage* boyfriend = &layer.group("彼氏が走る");
    // The same key is used again with 50 ms frames, so the old timer goes first. The new one is
    // endless and is cancelled when he has got away.
    m->visit().cancelTimer(StageLayer::kBoyfriendRun);
    m->cycle(*boyfriend, StageLayer::kBoyfriendRun, 50, 0, Names{"run_1a", "run_1b"});
    m->to(obj(*boyfriend), {.x = 200, .time = 1000, .tag = "彼氏が走る",
                            .onStart = [m](eng::Ref<eng::DisplayObject>) { m->se("se/42nigeru.mp3"); },
                            .onComplete = [m, boyfriend](eng::Ref<eng::DisplayObject>) {
                                m->visit().cancelTimer(StageLayer::kBoyfriendRun);
                                boyfriend->hide();
                            }});
    auto heroine = layer.group("彼女").group();
    m->loop(heroine, {.y = heroine->y - 15, .time = 100, .delay = 1000, .tag = "彼女が走る"});
    // Her run and the old man's slide both take kComeTime, so she arrives just as he lies under
    // her and stamp begins.
    m->to(heroine, {.x = 100, .time = kComeTime, .tag = "彼女が走る", .onComplete = [m](eng::Ref<eng::DisplayObject>) {
                        m->visit().cancelTimer(StageLayer::kHeroineRun);
                    }});
    // stamp starts at 3000 ms and its jump ends 1400 ms later (1000 wait, 200 up, 200 down), at
    // about 4400 ms. The raging step comes at 6000 ms; a longer kComeTime has to leave that gap.
    m->to(obj(oldMan), {.x = 0, .time = kComeTime, .tag = "雷おじさんが怒る",
                        .onComplete = [l](eng::Ref<eng::DisplayObject>) { stamp(l); }});
}

// Each delay counts from the step before: the limit at 0, the rage at 6000, the apology at 7000
// and the end at 12000 ms.
std::vector<Step> steps(StageLayer& layer) {
    StageLayer* l = &layer;
    Motions* m = &layer.motions();
    ExImage* heroine = &layer.group("彼女");
    ExImage* oldMan = &layer.group("雷親父");
    return {
        {kLimit, 0, [l] { appear(*l); }},
        {"雷親父がめちゃくちゃ怒る", 6000, [=] {
             // stamp moved this picture to the landing place. It is put back so that it lines up
             // with ayamaru_umi2, with which it alternates from the next step on.
             heroine->resetObjectPosition("ayamaru_umi1");
             l->group("おじさんと激突").hide();
             ExImage* anger = &l->group("おじさんのいかり");
             (*anger)->x = 300;
             (*anger)->y = 300;
             (*anger)->rotation = -40;
             m->cycle(*anger, "", 450, 0, Names{"kouka_kaminari", "kouka_kaminari_b"});
             m->se("se/139foot.mp3");
             // The first sound is played directly, as the timer gives its own only after 900 ms.
             // It has no count and repeats until it is cancelled.
             m->every("怒る音", 900, [m](int) { m->se("se/139foot.mp3"); });
             m->cycle(*oldMan, "おじさんが怒る", 450, 0, Names{"ozisan_okoru1", "ozisan_okoru2"});
         }},
        {"ねみちゃん謝る", 1000, [=] {
             m->se("se/69noboru.mp3");
             m->every("謝る音", 700, [m](int) { m->se("se/69noboru.mp3"); });
             m->cycle(*heroine, "彼女が謝る", 350, 0, Names{"ayamaru_umi1", "ayamaru_umi2"});
         }},
        {"終わり", 5000, [l] { l->scene().endEnding(); }},
    };
}

} // namespace

const std::vector<std::string>& missEndingSteps() {
    // The same keys as in steps, written out a second time; a step renamed or added there has to
    // be changed here too.
    static const std::vector<std::string> keys = {kLimit, "雷親父がめちゃくちゃ怒る", "ねみちゃん謝る", "終わり"};
    return keys;
}

void scheduleMissEnding(StageLayer& layer) {
    StageLayer* l = &layer;
    layer.layer()->isVisible = true;
    if (layer.showAnimOnly()) layer.runInPlace();
    const double firstDelay = layer.showAnimOnly() ? kReplayLimit : kChaseLimit;
    // The limit uses the key of the ending's first step, so one key reaches both.
    layer.motions().every(kLimit, firstDelay, [l](int) {
        if (l->showAnimOnly()) playMissEnding(*l);
        else l->scene().finishEnding(2);  // nothing when ending 1 came first
    }, 1);
}

void playMissEnding(StageLayer& layer) {
    // Nothing has been moved or stopped up to here, so a refused ending leaves the stage as it
    // was.
    if (!layer.scene().beginEnding(2)) return;
    layer.motions().runInTurn(steps(layer));
}

} // namespace game::sea1
