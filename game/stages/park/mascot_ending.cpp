// Ending 3: a balloon tied to the female mascot lifts her head off; the worker scolds the heroine.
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

// Three plays of the startled sound, 600 ms apart.
void startledThrice(Motions& m) {
    // The first play comes after one interval, so they fall at 600, 1200 and 1800, within the 2000
    // ms between the two apology steps.
    m.every("", 600, [&m](int) { m.se("se/106kiduku.mp3"); }, 3);
}

} // namespace

// Does nothing if beginEnding refuses. The step times are measured from the start of the ending:
// the head flies at 4800 for 800 ms, and the step at 5600 shows the result.
void playMascotEnding(StageLayer& l) {
    if (!l.scene().beginEnding(3)) return;
    auto& m = l.motions();
    // These idle timers would otherwise go on changing the pictures of the heroine and the female
    // mascot under the steps.
    for (auto key : {timer_key::kyorokyoro, timer_key::kigurumi2Watya, timer_key::kigurumi2Dance})
        l.visit().cancelTimer(key);
    l.group("彼女").hide();
    ExImage* mascot = &l.group("着ぐるみ女");
    ExImage* heroine = &l.group("彼女");
    l.runChained({
        {"風船をくくりつける", 0, [&l, &m] {
             l.scrollView()->scrollToPosition({.x = -100, .time = 50});
             l.zoom(1.2, -250, std::nullopt, kZoomTime, ease::outBack, 50);
             l.show("着ぐるみ女", "kigurumi2_balloon_1");
             l.show("彼女", "1_kigurumi2_kukurituke");
             m.se("se/11musubu.mp3");
         }},
        {"頭が浮き始める", 1000, [&l, &m, mascot] {
             m.se("se/15rope.mp3");
             l.show("着ぐるみ女", "kigurumi2_balloon_3");
             l.show("彼女", "2_kigurumi2_ayashimu");
             auto g = mascot->group();
             // The tug is measured from where she stands now, 20 units up, and the rope sound is
             // repeated with each repeat of the loop.
             m.loop(g, {.y = g->y - 20, .time = 300, .iterations = 2,
                        .onRepeat = [&m](eng::Ref<eng::DisplayObject>) { m.se("se/15rope.mp3"); }});
         }},
        {"頭とれかかる", 3000, [&l] {
             // The head with its balloon is a group of its own, so it can swell here and later fly
             // off while the body stays where it is.
             l.show("着ぐるみ女頭", "kigurumi2_balloon_4_balloon");
             l.pulseScale(l.picture("着ぐるみ女頭", "kigurumi2_balloon_4_balloon"), 1.02, 0.98, 300, 5, -5);
         }},
        {"頭がとれる", 4800, [&l, &m] {
             m.bgm("bgm/16sippai.mp3");
             m.se("se/122kpunchi.mp3");
             // The picture itself flies to y -200, up and off the screen with the balloon.
             m.to(l.picture("着ぐるみ女頭", "kigurumi2_balloon_4_balloon"), {.y = -200, .time = 800});
             l.show("着ぐるみ女の衝撃", "kigurumi2_balloon_4_balloon2");
             l.show("着ぐるみ女", "kigurumi2_balloon_4_a");
         }},
        {"頭がとれた", 5600, [&l, &m, heroine] {
             m.se("se/92ojisan.mp3");
             // The shock picture is up for 800 ms only, as long as the head's flight.
             l.group("着ぐるみ女の衝撃").hide();
             l.show("彼女", "3_kigurumi2_odoroku");
             l.hop(heroine->group(), -30, 300);
             l.show("着ぐるみ女", "kigurumi2_balloon_4");
             auto& anger = l.group("着ぐるみ女のいかり");
             // The anger mark is two shared effect pictures, so its place and tilt are set here
             // before the endless cycle shows it.
             anger->x = 280;
             anger->y = 250;
             anger->rotation = -40;
             m.cycle(anger, "", 450, 0, Names{"kouka_kaminari", "kouka_kaminari_b"});
             l.hopsNowAndThen("着ぐるみが怒る", "着ぐるみ女", -30, 1000);
         }},
        {"作業員の登場", 7600, [&l] {
             // The worker has to leave his patrol before the dash, or both would move him.
             takeWorkerOffPatrol(l);
             workerDashes(l, -200, [&l] { l.group("作業員")->x = 100; });
         }},
        {"作業員がめっちゃ怒る", 10600, [&l] { workerGetsAngry(l); }},
        {"彼女が謝る1", 11600, [&m, heroine] {
             (*heroine)->x = 100;
             // Six passes of 300 take 1800 ms, so this cycle is over before the step at 13600
             // starts another under the same timer name.
             m.cycle(*heroine, "彼女が謝る", 300, 6, Names{"6_ayamaru_a", "6_ayamaru_b"});
             startledThrice(m);
         }},
        {"彼女が謝る2", 13600, [&m, heroine] {
             (*heroine)->x = 0;
             // 17 passes of 300 make 5100 ms, which carries her bowing from 13600 to 18700 unless
             // the ending closes first.
             m.cycle(*heroine, "彼女が謝る", 300, 17, std::string("4_kigurumi2_ayamaru"));
             startledThrice(m);
         }},
        {"結果表示", kMascotEnd, [&l] { l.scene().endEnding(); }},
    });
}

} // namespace game::park
