// Ending 4: the rope on the male mascot; the heroine pulls until his nose comes off before the
// children, and the worker scolds her.
#include "engine/anim/easing.h"
#include "game/stages/park/park_endings.h"
#include "game/stages/park/park_scene.h"
#include "game/stages/park/park_timings.h"
#include "game/stages/park/stage_layer.h"
#include "game/stages/park/worker_scolds.h"

namespace game::park {

namespace {

using Names = std::vector<std::string>;
namespace ease = eng::easing;

// Children 1 to 4 leave their loops for a startled, sad sequence.
void childrenDismayed(StageLayer& l) {
    auto& m = l.motions();
    for (int i = 1; i <= 4; ++i) {
        // The new sequence takes over the key of the cancelled loop, so a child has one timer
        // under its name.
        const std::string key = timer_key::children + std::to_string(i);
        l.visit().cancelTimer(key);
        // Child 3 has two sad pictures; the others repeat their single one so that each sequence
        // has three frames.
        const Names frames = i == 3 ? Names{"1_odoroki", "2_kanashimi_a", "2_kanashimi_b"}
                                    : Names{"1_odoroki", "2_kanashimi", "2_kanashimi"};
        // The period grows with the number, 550 ms for child 1 up to 700 for child 4, so they
        // don't change in step.
        m.cycle(l.group("子供たち" + std::to_string(i)), key, 500.0 + 50 * i, 3, frames);
    }
    // Ticks 0, 1 and 2 of every three go to children 1, 3 and 4.
    m.every("子供たちががっくりする", 300, [&l](int count) {
        static const char* const kChild[] = {"子供たち1", "子供たち3", "子供たち4"};
        // About one tick in three passes. With a child's turn every 900 ms, it hops about once in
        // 2700 ms on average.
        if (Motions::random(1, 3) != 1) return;
        l.hop(l.group(kChild[count % 3]).group(), -10, 300, Motions::random(1, 2));
    });
}

} // namespace

void playRopeEnding(StageLayer& l) {
    // A refusal returns before anything on the stage is touched.
    if (!l.scene().beginEnding(4)) return;
    auto& m = l.motions();
    // The steps run after this function has returned, so these local pointers are captured by
    // value.
    ExImage* heroine = &l.group("彼女");
    ExImage* mascot = &l.group("着ぐるみ");
    l.runChained({
        {"きぐるみを引っ張る0", 0, [&l, &m, heroine] {
             l.scrollView()->scrollToPosition({.x = 0, .time = 100});
             l.zoom(1.2, -100, std::nullopt, kZoomTime, ease::outBack, 100);
             for (auto key : {timer_key::kyorokyoro, timer_key::watya, timer_key::kigurumi2Watya})
                 l.visit().cancelTimer(key);
             takeWorkerOffPatrol(l);
             m.later(1000, [&m] { m.se("se/134rope.mp3"); });
             l.show("着ぐるみ女", "go_nawa_mimamoru");
             m.cycle(*heroine, "", 1000, 2, Names{"1_kamaeru", "2_nawa_kakeru"});
             l.show("着ぐるみ", "1_yabai");
         }},
        {"きぐるみを引っ張る1", 3000, [&m, heroine, mascot] {
             m.se("se/15rope.mp3");
             // The two repeats come at 4400 and 5800, before the nose comes off at 7200.
             m.every("縄を引っ張る音", 1400, [&m](int) { m.se("se/15rope.mp3"); }, 2);
             mascot->hide();
             // Six turns of 700 ms fill the 4200 ms up to the next step.
             m.cycle(*heroine, "", 700, 6, Names{"hipparu1", "hipparu2"});
         }},
        {"鼻がとれちゃう", 7200, [&l, &m] {
             m.se("se/88hana.mp3");
             m.bgm("bgm/16sippai.mp3");
             childrenDismayed(l);
             m.shake(l.layer(), 15, 10);
             l.show("彼女", "3_hikkonukeru");
             l.show("着ぐるみ", "hana_toreta");
             // The flashing lasts 6 * 300 = 1800 ms; the step at 9200 hides the group 200 ms
             // later.
             m.cycle(l.group("集中線"), "", 300, 6, Names{"syuucyuu_1_a", "syuucyuu_1_b"});
             l.show("衝撃", "go_nawa_syougeki");
         }},
        {"作業員が注意しに来る", 8200, [&l] { workerDashes(l, -300); }},
        {"慌てて手を離す", 9200, [&l, &m, heroine, mascot] {
             l.group("集中線").hide();
             l.group("衝撃").hide();
             // Cycles with a count run out by themselves and need no name. This one has count 0,
             // so it is named for the apology step to cancel.
             m.cycle(*heroine, "彼女があわてる", 500, 0, Names{"4_awawa_a", "4_awawa_b"});
             m.cycle(*mascot, "着ぐるみが倒れる", 100, 0, Names{"2_yarareta_a", "2_yarareta_b"});
         }},
        {"作業員がめっちゃ怒る", 12200, [&l] {
             l.visit().cancelTimer(timer_key::worker);
             l.group("作業員")->x = 0;
             workerGetsAngry(l);
         }},
        {"作業員に謝る", 13200, [&l, &m, heroine] {
             m.se("se/69noboru.mp3", {.loops = 9});
             l.visit().cancelTimer("彼女があわてる");
             m.cycle(*heroine, "彼女が謝る", 300, 0, Names{"6_ayamaru_a", "6_ayamaru_b"});
         }},
        {"子供たちに謝る", 16200, [&l, &m, heroine] {
             // The next cycle uses the same name and the same group, so the old one has to go
             // first, or both would keep switching her pictures.
             l.visit().cancelTimer("彼女が謝る");
             // This apology is held for 5000 ms, from 16200 until kRopeEnd.
             m.cycle(*heroine, "彼女が謝る", 300, 0, Names{"6_kodomo_ni_ayamaru_a", "6_kodomo_ni_ayamaru_b"});
         }},
        {"ゲームオーバー", kRopeEnd, [&l] { l.scene().endEnding(); }},
    });
}

} // namespace game::park
