/*
 * Plays ending 2 as a list of timed steps handed to the scene's startEnding. The lambdas run after
 * playBossDogEnding has returned and hold bare pointers into the layer, so the layer has to
 * outlive them. The chase is seen twice: first through the skeleton, while the heroine's and the
 * boss dog's pictures are hidden, then through chase(), which brings those pictures back once the
 * skeleton is gone. The crash step cancels the named cycles that chase() starts, and scare()
 * supplies the repeated beat on the pole.
 */
#include "game/stages/gomibako1/boss_dog_ending.h"

#include "engine/anim/easing.h"
#include "game/config/settings.h"
#include "game/scenes/stage_frame.h"
#include "game/stages/gomibako1/stage_layer.h"
#include "game/views/stage_kit.h"

#include <memory>

namespace game::gomibako1 {

namespace {

using Names = std::vector<std::string>;

// Step 5: everybody runs in from the right towards the utility pole.
void chase(StageLayer* l) {
    Motions* m = &l->motions();
    // Each call puts its group above the ones before it, so the runners pass behind the can, with
    // the lid over the can and the hand over the lid.
    for (auto key : {"ゴミ箱大", "蓋大", "ダミーの手"}) l->group(key)->toFront();
    ExImage* heroine = &l->group("彼女");
    ExImage* boss = &l->group("ボス犬");
    ExImage* dust = &l->group("ボス犬の土埃");
    ExImage* dog = &l->group("ぶるぞう");
    const std::pair<ExImage*, Names> runners[] = {{heroine, {"nigeru_tate", "nigeru_tate2"}},
                                                  {boss, {"oikakeru_tate", "oikakeru_tate_2"}},
                                                  {dust, {"oikakeru_tate_kemuri_1", "oikakeru_tate_kemuri_2"}}};
    for (const auto& [g, names] : runners)
        for (const auto& n : names)
            if (auto p = (*g)[n]) {
                p->x = Settings::W + 100;
                p->y = 385;
            }
    m->to(dust->group(), {.alpha = 0.5, .time = 300, .iterations = 0});  // each trip from 1 again
    if (auto p = (*dog)["nigeru"]) {
        p->x = 565;
        p->y = 370;
    }
    // The crash step cancels these three cycles by the same strings, so a name changed here has to
    // change there too.
    m->cycle(*heroine, "彼女が走る", 300, 0, Names{"nigeru_tate", "nigeru_tate2"});
    m->cycle(*boss, "ボス犬が走る", 300, 0, Names{"oikakeru_tate", "oikakeru_tate_2"});
    m->cycle(*dust, "土埃が舞う", 100, 0, Names{"oikakeru_tate_kemuri_1", "oikakeru_tate_kemuri_2"});
    auto run = [m](ExImage* g, const std::string& name, double x, double y, double time, double delay) {
        g->simpleRun(name, {.runTime = time, .lastPositionX = x, .lastPositionY = y, .delay = delay,
                            .timers = &m->visit().timers()});
    };
    // Both frames of a runner get the same run: the cycle keeps swapping the visible one, and a
    // frame left behind would make the figure jump. The crash comes 2000 ms after chase() starts.
    // The heroine's run is just over by then, while the boss dog's would need 500 + 2000 = 2500 ms
    // and is cut off when its group is hidden.
    for (auto n : {"nigeru_tate", "nigeru_tate2"}) run(heroine, n, 78, 500, 2000, 0);
    for (auto n : {"oikakeru_tate_kemuri_1", "oikakeru_tate_kemuri_2"}) run(dust, n, Settings::CENTER_X, 468, 1500, 700);
    for (auto n : {"oikakeru_tate", "oikakeru_tate_2"}) run(boss, n, 78, 500, 2000, 500);
    run(dog, "nigeru", 78, 500, 2000, 300);
    // Matches the 300 ms delay of the dog's run, so the running picture appears as it begins to
    // move.
    m->later(300, [dog] { dog->show("nigeru"); });
}

// Step 7's scare beat: the boss dog hops and barks, the heroine hops on the pole.
void scare(StageLayer* l) {
    Motions* m = &l->motions();
    ExImage* boss = &l->group("ボス犬");
    m->hop(boss->group(), 10);
    m->later(200, [l, m] { m->hop(l->group("彼女").group(), 20); });
    m->se("se/54dog.mp3");
    m->cycle(*boss, "", 300, 2, std::string("denchu"));
}

// Each number is the wait after the step before, not a time from the start: 0 + 500 + 200 + 1500 +
// 4000 + 2000 + 1000 + 3000 = 12200 ms until endEnding(). Changing one wait shifts the steps after
// it as well.
std::vector<Step> steps(StageLayer* l) {
    Motions* m = &l->motions();
    ExImage* heroine = &l->group("彼女");
    ExImage* boss = &l->group("ボス犬");
    ExImage* effect = &l->group("ボス犬が出た時のエフェクト");
    // Shared because the lambdas capture by copy: the chase step writes the channel number into
    // this int, and the crash step reads it there to stop the looping sound.
    auto run = std::make_shared<int>(0);  // the run sound's channel
    return {
        {"ゴミ箱中開ける", 0, [=] {
             l->group("ホワンホワン").hide();
             heroine->show("gomi_akeru_m");
             m->shake(l->picture("ゴミ箱中", "normal"));
         }},
        {"ゴミ箱倒れる", 500, [=] {
             m->se("se/20openhuta.mp3");
             effect->show("kouka_doki1");
             m->se("se/106kiduku.mp3");
             if (auto face = (*heroine)["odoroku_m"]) {
                 // Turns the anchored position into the picture's top left corner. With x 200,
                 // width 100 and anchorX 0.5, left is 150, and the effect goes to x 160, 80 above
                 // the top edge.
                 const double left = face->x - face->width() * face->anchorX;
                 const double top = face->y - face->height() * face->anchorY;
                 (*effect)->x = left + 10;
                 (*effect)->y = top - 80;
             }
             heroine->show("odoroku_m");
             m->cycle(l->group("ゴミ箱中"), "", 300, 2, Names{"boss_dog", "kara"});  // one pass
         }},
        {"ボス犬飛び出る", 200, [=] {
             m->bgm("bgm/16sippai.mp3", 500);
             m->se("se/54dog.mp3");
             boss->show("tobideru");
             m->loop(boss->group(), {.x = 5, .time = 100, .iterations = 10});
             m->loop(heroine->group(), {.y = -30, .time = 300, .delay = 500, .iterations = 2});
         }},
        {"ボス犬が追いかける", 1500, [=] {
             *run = m->se("se/53hashiru.mp3", {.loops = -1});
             boss->hide();
             heroine->hide();
             effect->hide();
             if (auto skelo = l->bossDog()) skelo->startAnimation();
         }},
        {"アニメを消す", 4000, [=] {
             // The skeleton leaves the display before chase() shows the pictures again, otherwise
             // two sets of figures would be on screen together.
             if (auto skelo = l->bossDog()) {
                 skelo->stopAnimation();
                 if (auto g = skelo->group()) g->removeSelf();
             }
             chase(l);
         }},
        {"電柱にぶつかる", 2000, [=] {
             Motions::stopChannel(*run);
             m->se("se/8hunmer.mp3");
             m->to(l->layer(), {.x = 0, .xScale = 1.5, .yScale = 1.5, .time = 700, .transition = eng::easing::outBack});
             // Cancelled before the groups are hidden, since a further tick would show one of
             // their pictures again.
             for (auto key : {"彼女が走る", "ボス犬が走る", "土埃が舞う"}) m->visit().cancelTimer(key);
             for (auto key : {"ボス犬の土埃", "ボス犬", "ぶるぞう", "彼女"}) l->group(key).hide();
             l->group("煙").show("butukaru");
             m->shake(l->layer(), 15, 15);
             // The delay equals the wait of the next step, so the smoke starts to clear as the
             // heroine appears on the pole.
             m->to(l->group("煙").group(), {.alpha = 0, .time = 1000, .delay = 1000});
         }},
        {"電柱に登る", 1000, [=] {
             (*heroine)->y -= 50;
             // The group has just gone up 50 and this picture goes down 120, so on the pole the
             // heroine stands 70 lower than without the two shifts.
             if (auto p = (*heroine)["denchu_ue"]) p->y += 120;
             if (auto p = (*boss)["denchu_2"]) p->y += 30;
             heroine->show("denchu_ue");
             boss->show("denchu_2");
             scare(l);
             // With the direct call above this makes three beats, at 0, 1000 and 2000 ms, before
             // the result step at 3000.
             m->every("ビクビクする", 1000, [l](int) { scare(l); }, 2);
         }},
        {"失敗表示", 3000, [=] { l->scene().endEnding(); }},
    };
}

} // namespace

void playBossDogEnding(StageLayer& layer) {
    // These loops would keep swapping and moving the same figures during the ending, so they stop
    // before the first step is scheduled. The 2 below is the ending's number, as in
    // StageLayer::playEnding.
    layer.cancelTimers({StageLayer::kWalkFrames, StageLayer::kRoam, StageLayer::kRattle, StageLayer::kDog,
                        StageLayer::kBeauty});
    layer.scene().startEnding(2, steps(&layer));
}

} // namespace game::gomibako1
