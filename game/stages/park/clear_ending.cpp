// Ending 1: three balloons tied, the male mascot struggles and takes off; after the sky flight
// he crashes into the ground before the heroine, and the stage is cleared.
#include "engine/anim/easing.h"
#include "engine/core/engine.h"
#include "game/app.h"
#include "game/stages/park/park_art.h"
#include "game/stages/park/park_endings.h"
#include "game/stages/park/park_scene.h"
#include "game/stages/park/park_timings.h"
#include "game/stages/park/stage_layer.h"

namespace game::park {

namespace {
using Names = std::vector<std::string>;
}

void playClearEnding(StageLayer& l) {
    if (!l.scene().beginEnding(1)) return;
    auto& m = l.motions();
    auto mascot = l.group("着ぐるみ").group();
    m.bgm("bgm/18seikou.mp3");
    // The second tie set an endless x loop on this group. Cancelling by target takes every tween
    // of the group, so it has to come before the rise is started below.
    app().engine().tweens().cancelTarget(mascot);  // his sway stops
    m.cycle(l.group("彼女"), "", 1000, 2, Names{"1_kigurumi_kukurituke", "2_kigurumi_ayashimu"});
    // 15 ticks of 200 ms make 3000 ms of struggling. Ticks count from 1, so he ends on the odd
    // frame, 5b.
    m.every("きぐるみがジタバタする", 200, [&l](int tick) {
        l.show("着ぐるみ", tick % 2 == 1 ? "kigurumi_balloon_5b" : "kigurumi_balloon_5a");
    }, 15);
    // A single tick, used as a delay. The sky flight hangs on the rise's completion: if that tween
    // were cancelled, the ending would stop here.
    m.every("きぐるみが空へとんでいく", kTakeOff, [&l, &m, mascot](int) {
        m.se("se/47tobu.mp3");
        l.show("彼女", "kigurumi_balloon_clear1");
        m.to(mascot, {.y = -500, .time = kRise, .tag = kTransition,
                      .onComplete = [&l](eng::Ref<eng::DisplayObject>) { showKigurumiInSky(l); }});
    }, 1);
}

void clearGame(StageLayer& l) {
    auto& m = l.motions();
    // Has to come before the steps, since the cycles they start are timers of this same visit.
    l.visit().cancelTimers();  // the park's idle loops stop on their frames
    ExImage* mascot = &l.group("着ぐるみ");
    l.runAt({
        {"彼氏が地面に急降下する", 0, [&l, &m, mascot] {
             // Cancelling the timers leaves tweens running, so this one is ended separately.
             app().engine().tweens().cancelTarget(l.group("浮気相手").group());
             for (auto key : {"子供たち1", "子供たち2", "子供たち3", "子供たち4", "浮気相手", "着ぐるみ女"}) l.group(key).hide();
             l.show("彼女", "kigurumi_balloon_clear1");
             auto g = mascot->group();
             // The rise left him far above the stage, and the sway may have left him off centre.
             g->x = 0;
             g->y = 0;
             m.cycle(*mascot, "彼氏がバタバタする", 1000, 0, Names{"kigurumi_balloon_11a", "kigurumi_balloon_11b"});
             g->xScale = g->yScale = 0.7;
             g->y = -kit::H;
             // He waits one screen height up for 1000 and falls for 500, landing at 1500, when the
             // next step plays the crash.
             m.to(g, {.y = 0, .time = 500, .delay = 1000, .tag = kTransition});
         }},
        {"彼氏が落ちた後", 1500, [&l, &m, mascot] {
             m.se("se/8hunmer.mp3");
             mascot->hide();
             // The dizzy cycle at 4500 uses this timer name again for other frames.
             l.visit().cancelTimer("彼氏がバタバタする");
             m.shake(l.layer(), 15, 10);
             l.show("彼女", "kigurumi_balloon_clear2");
             l.show("穴", "kigurumi_ana");
         }},
        {"彼女が地面を覗き込む", 4500, [&l, &m, mascot] {
             auto g = mascot->group();
             g->x = 0;
             g->y = 0;
             g->xScale = g->yScale = 1;
             m.se("se/55piyopiyo.mp3");
             m.cycle(*mascot, "彼氏がバタバタする", 500, 0,
                     Names{"kigurumi_balloon_13_kurakura_a", "kigurumi_balloon_13_kurakura_b"});
             m.cycle(l.group("落ちた後の星クルクル"), "落ちた後の星クルクル", 100, 0, Names{"hoshi_a", "hoshi_b"});
             // The first tick comes only after a full interval, hence the separate play above: the
             // sound is heard at 4500, 6500 and so on, until the last step cancels it.
             m.every("ぴよぴよ", 2000, [&m](int) { m.se("se/55piyopiyo.mp3"); });
         }},
        {"やれやれ", 7500, [&l, &m] {
             m.se("se/92ojisan.mp3");
             m.cycle(l.group("彼女"), "彼女がやれやれとする", 800, 0, Names{"clear_yareyare_a", "clear_yareyare_b"});
         }},
        {"ゲームクリア", kLandingSteps, [&l] {
             l.visit().cancelTimer("ぴよぴよ");
             l.scene().endEnding();
         }},
    });
}

} // namespace game::park
