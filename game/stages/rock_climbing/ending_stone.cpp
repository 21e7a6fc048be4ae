// Ending 4: at the top the stone she holds crumbles and she falls with it.
#include "engine/anim/easing.h"
#include "game/stages/kit/skeleton_listeners.h"
#include "game/stages/rock_climbing/cliff_endings.h"
#include "game/stages/rock_climbing/rock_climbing_scene.h"
#include "game/stages/rock_climbing/stage_layer.h"

namespace game::rock_climbing {

namespace {

using Names = std::vector<std::string>;

constexpr double kCameraX = -500, kCameraY = -400, kCrumbleMs = 500;
// The fall waits 700 ms and lasts 1500, so it is over after 2200 ms, just before the 2300 ms step
// starts the skeleton.
constexpr double kFall = 600, kFallMs = 1500, kFallDelay = 700;

void listen(StageLayer& l) {
    auto skelo = l.scene().skelo("boroStoneEnding");
    const auto& v = l.motions().visit();
    auto* m = &l.motions();
    l.listenFall(skelo);
    kit::onSkeletonEvent(skelo, v, "sound_piyopiyo", [m] { m->se("se/55piyopiyo.mp3"); });
    // This ending closes on the skeleton's "end" event, not on completion, so the skeleton is
    // stopped by hand first.
    kit::onSkeletonEvent(skelo, v, "end", [&l] {
        l.scene().skelo("boroStoneEnding")->stopAnimation();
        l.scene().endEnding();
    });
}

} // namespace

void playStoneEnding(StageLayer& l, bool) {
    auto& m = l.motions();
    listen(l);
    l.scene().startEnding(4, {
        {"挙動設定", 0, [&l] {
             l.missBegins();
             l.setCamera(kCameraX, kCameraY);
             l.show("彼女", "1_nobotta");
         }},
        {"石を掴む", 1000, [&l, &m] {
             l.show("彼女", "2_ishi_ni_kiduku");
             // A count of 0 keeps the two frames alternating until the next step cancels them by
             // this key.
             m.cycle(l.group("石"), "石ボロボロ", kCrumbleMs, 0, Names{"ishi_porporo_a", "ishi_porporo_b"});
             m.shake(l.group("彼女").group(), 10, 15);
             m.se("se/44hashi.mp3");
         }},
        {"石が取れる", 2000, [&l, &m] {
             // Cancelled before the stone is hidden, as a later frame would show a stone picture
             // again.
             m.visit().cancelTimer("石ボロボロ");
             l.group("石").hide();
             // The falling picture takes over the position of the reaching one, so she does not
             // jump when they swap. The tween's target below is worked out from this new y.
             auto at = l.picture("彼女", "2_ishi_ni_kiduku");
             auto pic = l.picture("彼女", "3_rakka_with_ishi");
             pic->x = at->x;
             pic->y = at->y;
             l.show("彼女", "3_rakka_with_ishi");
             m.to(pic, {.y = pic->y + kFall, .time = kFallMs, .delay = kFallDelay, .transition = eng::easing::inQuad});
         }},
        {"ゲームオーバー", 2300, [&l] { l.scene().skelo("boroStoneEnding")->startAnimation(); }},
    });
}

} // namespace game::rock_climbing
