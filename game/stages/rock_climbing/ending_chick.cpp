// Ending 2: the chick, never fed, screams for its flock; the birds peck the heroine off the cliff.
#include "engine/anim/easing.h"
#include "game/stages/kit/skeleton_listeners.h"
#include "game/stages/rock_climbing/cliff_endings.h"
#include "game/stages/rock_climbing/rock_climbing_scene.h"
#include "game/stages/rock_climbing/stage_layer.h"

#include <memory>

namespace game::rock_climbing {

namespace {

constexpr double kCameraY = -2700, kCameraMs = 500, kFrameMs = 500, kKickMs = 80;
constexpr double kFall = 600, kFallMs = 1200, kFallDelay = 600;

// Hooked before the steps begin, though the skeleton starts only in the last one. The listeners
// hold the stage layer by reference, so it must outlive them.
void listen(StageLayer& l) {
    auto skelo = l.scene().skelo("kotoriEnding");
    const auto& v = l.motions().visit();
    auto* m = &l.motions();
    l.listenFall(skelo);
    kit::onSkeletonEvent(skelo, v, "sound_piyopiyo", [m] { m->se("se/55piyopiyo.mp3"); });
    kit::onSkeletonEvent(skelo, v, "kotori_tsutsuki", [m] {
        m->se("se/38birdvoice.mp3", {.loops = 5});
        m->se("se/39birdvoice.mp3", {.loops = 5});
    });
    // The timed steps only start the skeleton; the ending closes when this event arrives.
    kit::onSkeletonEvent(skelo, v, "end", [&l] {
        l.scene().skelo("kotoriEnding")->stopAnimation();
        l.scene().endEnding();
    });
}

} // namespace

// The waits add up to 9000 ms before the skeleton takes over: 2000, three times 1000, then twice
// 2000, after two steps without a wait.
void playChickEnding(StageLayer& l, bool showAnimOnly) {
    auto& m = l.motions();
    // The fall's onStart writes the sound's channel and the last step reads it, both long after
    // this function has returned, hence the shared ownership.
    auto fallSound = std::make_shared<int>(0);
    listen(l);
    l.scene().startEnding(2, {
        {"挙動設定", 0, [&l, &m, showAnimOnly] {
             l.missBegins();
             m.visit().cancelTimer("小鳥が鳴く");
             m.visit().cancelTimer("小鳥が餌を求める");
             l.show("彼女", "1_tori_ni_kigatuku");
             l.show("小鳥", "1_tori_okoru");
             l.group("小鳥吹き出し").hide();
             // A replay puts the camera on the chick at once instead of travelling there.
             m.to(l.layer(), {.y = kCameraY, .time = showAnimOnly ? 0 : kCameraMs});
         }},
        {"小鳥が喚く", 0, [&l, &m] {
             l.show("彼女", "1_tori_ni_kigatuku");
             m.se("se/40birdvoice2.mp3", {.loops = 2});
             // Four frames of 500 ms fill the 2000 ms until the next step; the two frames of the
             // call below fill its 1000 ms the same way.
             m.cycle(l.group("小鳥"), "小鳥が喚く", kFrameMs, 4, std::string("2_tori_sakebu"));
         }},
        {"鳥が飛び出す", 2000, [&l, &m] {
             m.cycle(l.group("小鳥"), "小鳥が仲間を呼ぶ", kFrameMs, 2, std::string("3_tobitachi"));
         }},
        {"飛び出した後", 1000, [&l, &m] {
             l.group("小鳥").hide();
             l.show("彼女", "2_tori_ni_tutukareru");
             m.se("se/40birdvoice2.mp3", {.loops = 2});
             // Count 0 keeps the four birds pecking with no end of their own, through the steps
             // that follow.
             m.cycle(l.group("鳥1"), "鳥が鳴く1", kFrameMs, 0, std::string("tutuku"));
             m.cycle(l.group("鳥2"), "鳥が鳴く2", kFrameMs, 0, std::string("tutuku"));
             m.cycle(l.group("鳥3"), "鳥が鳴く3", kFrameMs, 0, std::string("tutuku"));
             m.cycle(l.group("鳥4"), "鳥が鳴く4", kFrameMs, 0, std::string("tutuku"));
         }},
        {"彼女が下を見る", 1000, [&l] { l.show("彼女", "3_shita_wo_miru"); }},
        {"足をバタバタする", 1000, [&l, &m] {
             m.se("se/53hashiru.mp3");
             m.cycle(l.group("彼女"), "彼女バタつく", kKickMs, 0, std::string("4_ashi_batabata"));
         }},
        {"彼女落下する", 2000, [&l, &m, fallSound] {
             // The kicking cycle changes her picture every 80 ms and would replace the falling one
             // if it kept running.
             m.visit().cancelTimer("彼女バタつく");
             l.show("彼女", "5_ochiru");
             auto pic = l.picture("彼女", "5_ochiru");
             // The delay of 600 ms and the fall of 1200 ms take 1800 ms, which fits into the 2000
             // ms before the last step. Playing the sound from onStart ties it to the movement
             // rather than to the start of the step.
             m.to(pic, {.y = pic->y + kFall, .time = kFallMs, .delay = kFallDelay, .transition = eng::easing::inSine,
                        .onStart = [&m, fallSound](eng::Ref<eng::DisplayObject>) {
                            *fallSound = m.se("se/12rakka.mp3");
                        }});
         }},
        {"画面が揺れる", 2000, [&l, fallSound] {
             l.scene().skelo("kotoriEnding")->startAnimation();
             // Cuts the falling sound as the skeleton takes over the picture.
             kit::Motions::stopChannel(*fallSound);
         }},
    });
}

} // namespace game::rock_climbing
