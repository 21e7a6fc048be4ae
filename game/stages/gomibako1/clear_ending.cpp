/*
 * Plays ending 1: playClearEnding makes the immediate changes at the tap, then gives the scene a
 * list of timed steps. The steps work on the stage layer's own picture groups and put their
 * sounds, cycles and tweens on its Motions. Cycles that would overwrite a later picture have
 * names, by which a following step cancels them. The view zooms in at the start and back out once
 * the hammer has fallen.
 */
#include "game/stages/gomibako1/clear_ending.h"

#include "engine/anim/easing.h"
#include "game/scenes/stage_frame.h"
#include "game/stages/gomibako1/stage_layer.h"

namespace game::gomibako1 {

namespace {

using Names = std::vector<std::string>;

// Step 5: the hammer dragged over, 100 units at a time.
void dragHammer(StageLayer* l) {
    // One pull at once, the others from the timer. A pull takes 800 of the 1000 ms, so it has
    // ended before the next one reads x: from 300, where the walk of the step before leads, the
    // heroine goes to 200, then to 100. A shorter interval would read x halfway and make the pulls
    // fall short.
    Motions* mp = &l->motions();
    auto heroine = l->group("彼女").group();
    mp->to(heroine, {.x = heroine->x - 100, .time = 800});
    mp->every("", 1000, [l, mp, heroine](int) {
        mp->se("se/93hikizuri.mp3");
        if (heroine) mp->to(heroine, {.x = heroine->x - 100, .time = 800});
        mp->shake(l->layer(), 2, 5);
    }, 3);
}

// The waits add up, each counted from the step before: 800 + 400 + 1400 + 2800 + 2000 + 3000 + 500
// + 1500 + 1000 + 3000 = 16400 ms from the tap to endEnding().
std::vector<Step> steps(StageLayer& layer) {
    // Pointers into the layer: the steps run later, from the visit's timers, while it lives.
    StageLayer* l = &layer;
    Motions* mp = &layer.motions();
    ExImage* heroine = &layer.group("彼女");
    ExImage* can = &layer.group("ゴミ箱小");
    return {
        {"蓋を取る", 800, [=] {
             mp->se("se/20openhuta.mp3");
             heroine->show("clear_2_kanojo");
             can->show("clear_2_kareshi");
             l->group("蓋小").show("futa_s");
         }},
        {"彼氏青ざめる", 400, [=] {
             mp->se("se/106kiduku.mp3");
             can->show("clear_2b_kareshi");
         }},
        {"睨みつける", 1400, [=] {
             l->group("蓋小").hide();
             heroine->show("clear_3_kanojo");
             can->show("clear_3_kareshi");
             mp->shake(can->group(), 10, 2);
         }},
        {"後ずさる", 2800, [=] {
             mp->se("se/69noboru.mp3");
             // With the sound just played, the steps are heard at 0, 500, 1000 and 1500 ms, within
             // the 2000 ms walk below.
             mp->every("endの歩く音", 500, [mp](int) { mp->se("se/69noboru.mp3"); }, 3);
             mp->cycle(*heroine, "彼女がうろうろする", 500, 0, Names{"clear_3_b1_kanojo", "clear_3_b2_kanojo"});
             mp->walk(heroine->group(), 300, 2000);
         }},
        {"ハンマー引きずってくる", 2000, [=] {
             // Must stop before clear_4_kanojo is shown, or the next tick would put a pacing
             // picture back in its place.
             mp->visit().cancelTimer("彼女がうろうろする");
             mp->shake(can->group(), 150, 2);
             heroine->show("clear_4_kanojo");
             dragHammer(l);
         }},
        {"ハンマーを振り上げる", 3000, [=] {
             (*heroine)->x = 50;
             heroine->show("clear_5_kanojo");
             // The next step also comes after 500 ms, so the trembling starts with this picture.
             mp->later(500, [heroine] { heroine->show("clear_6_kanojo"); });
         }},
        {"ハンマーを持った彼女がプルプルする", 500, [=] { mp->shake(heroine->group(), 50, 5); }},
        {"ハンマーを振り下ろす", 1500, [=] {
             mp->se("se/8hunmer.mp3");
             heroine->show("clear_7_kanojo");
             mp->shake(l->layer(), 20, 20);
             l->group("ぶるぞう").show("bikkuri");
             mp->cycle(l->group("集中線"), "", 100, 4, Names{"oome", "sukuname"});
         }},
        {"彼氏クラクラ&彼女謝る", 1000, [=] {
             // Undoes the zoom of playClearEnding: x from -200 back to 0, scale from 1.3 back to
             // 1.
             mp->to(l->layer(), {.x = 0, .xScale = 1, .yScale = 1, .time = 700, .transition = eng::easing::inBack});
             if (auto dog = l->picture("ぶるぞう", "bikkuri")) {
                 // The tilt is chained to the end of the drop, so the dog first sinks 50 units and
                 // then leans over.
                 mp->to(dog, {.y = dog->y + 50, .time = 300, .onComplete = [mp](eng::Ref<eng::DisplayObject> d) {
                                mp->to(d, {.rotation = 10, .time = 200});
                            }});
             }
             l->group("集中線").hide();
             mp->cycle(*heroine, "彼女ペコペコ", 500, 0, Names{"clear_8b_kanojo", "clear_8a_kanojo"});
             mp->cycle(*can, "彼氏クラクラ", 100, 0, Names{"clear_4b_karesh", "clear_4a_karesh"});
             mp->cycle(l->group("美女"), "美女いえいえ", 400, 0, Names{"ieie_1", "ieie_2"});
             mp->se("se/55piyopiyo.mp3");
             // Has no count, so it goes on until the result step cancels it by name; the three
             // cycles above are not cancelled there and keep moving.
             mp->every("ぴよぴよ音", 2000, [mp](int) { mp->se("se/55piyopiyo.mp3"); });
         }},
        {"クリア画面表示", 3000, [=] {
             mp->visit().cancelTimer("ぴよぴよ音");
             l->scene().endEnding();
         }},
    };
}

} // namespace

void playClearEnding(StageLayer& layer) {
    auto& m = layer.motions();
    // Comes before clear_1_kanojo is shown: the walk cycle would otherwise replace it with a
    // normal picture during the 800 ms before the first step.
    layer.cancelTimers({StageLayer::kWalkFrames, StageLayer::kRoam, StageLayer::kRattle, StageLayer::kDog,
                        StageLayer::kBeauty});
    m.bgm("bgm/18seikou.mp3");
    layer.group("彼女").show("clear_1_kanojo");
    layer.group("ホワンホワン").hide();
    m.to(layer.layer(), {.x = -200, .xScale = 1.3, .yScale = 1.3, .time = 700, .transition = eng::easing::outBack});
    layer.scene().startEnding(1, steps(layer));
}

} // namespace game::gomibako1
