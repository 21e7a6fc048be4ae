// Ending 2: a tap on the boy before the ice; the heroine snatches his ice and his mother comes.
#include "engine/anim/easing.h"
#include "engine/core/engine.h"
#include "game/app.h"
#include "game/stages/park/park_endings.h"
#include "game/stages/park/park_scene.h"
#include "game/stages/park/park_timings.h"
#include "game/stages/park/stage_layer.h"
#include "game/views/stage_kit.h"

namespace game::park {

namespace {

using Names = std::vector<std::string>;
namespace ease = eng::easing;

// A replay comes in from the collection's black.
void fadeFromBlack(StageLayer& l) {
    // Covers the whole screen and fades to nothing within FADE_TIME. The rectangle removes itself
    // at the end, so a replay leaves no invisible sheet in the view.
    auto black = app().engine().display().newRect(l.scene().view(), kit::CENTER_X, kit::CENTER_Y, kit::W, kit::H);
    black->setFillColor(0, 0, 0, 1);
    l.motions().to(black, {.alpha = 0, .time = static_cast<double>(app().settings.FADE_TIME), .onComplete = [](eng::Ref<eng::DisplayObject> b) {
                                if (b) b->removeSelf();
                            }});
}

} // namespace

// If beginEnding refuses, nothing is touched. The step times count from the start of the ending,
// not from the step before.
void playBoyEnding(StageLayer& l) {
    if (!l.scene().beginEnding(2)) return;
    auto& m = l.motions();
    // The steps run after this function has returned, so they capture these local pointers by
    // value.
    ExImage* mother = &l.group("お母さん");
    ExImage* heroine = &l.group("彼女");
    l.runAt({
        {"子どもからアイスを取り上げる", 0, [&l, &m] {
             const bool replay = l.showAnimOnly();
             if (replay) fadeFromBlack(l);
             // In the stage's list her own group stands near the front; this empty layer lies
             // behind the fountain and the clowns, but in front of the boy.
             l.moveInto("彼女", "彼女のアニメレイヤー");
             m.bgm("bgm/16sippai.mp3");
             l.scrollView()->scrollToPosition({.x = -550, .time = replay ? 50.0 : 100.0});
             l.zoom(1.3, -200, std::nullopt, kZoomTime, ease::outBack, 100);
             // The joint picture of the two replaces both single figures until the step at 4000
             // swaps them back.
             l.group("彼女").hide();
             l.group("少年").hide();
             l.pauseLookAround();
             l.visit().cancelTimer(timer_key::boy);
             m.every("ジタバタする音", 1000, [&m](int) { m.se("se/107zitabata.mp3"); }, 1);
             auto& both = l.group("少年と彼女");
             m.cycle(both, "", 500, both.onePass(std::string("gameover_boy_kanojo")), std::string("gameover_boy_kanojo"));
         }},
        {"怒ったおかんが歩いてくる", 2000, [&l, &m, mother] {
             m.se("se/79okan.mp3");
             // Zero passes means the flames go on until their timer is cancelled by this name.
             m.cycle(*mother, "お母さんメラメラ", 500, 0, Names{"1_fire_a", "1_fire_b"});
             (*mother)->x = 200;
             l.pulseRotation(mother->group(), 1, 1000, 2);
             // The walk starts at 2000 and takes 2000, so she arrives at 4000, just as the next
             // step begins.
             m.to(mother->group(), {.x = 0, .time = 2000});
         }},
        {"怒ったおかんが登場する", 4000, [&l, &m, heroine] {
             l.group("少年と彼女").hide();
             l.show("少年", "gameover_boy_2");
             l.show("彼女", "1_odoroku");
             m.to(heroine->group(), {.y = 100, .time = 300, .transition = ease::inCubic});
             l.hopsNowAndThen("少年が泣く", "少年", -30, 800);
         }},
        {"おかんが激怒する", 5000, [&l] {
             // Without this the next 500 ms flame frame would replace the scolding picture.
             l.visit().cancelTimer("お母さんメラメラ");
             l.show("お母さん", "2_kora");
             l.hopsNowAndThen("お母さんが怒る", "お母さん", -20, 1000, 200);
         }},
        {"彼女が土下座する", 5500, [&m, heroine] {
             (*heroine)->y = 0;
             m.se("se/69noboru.mp3", {.loops = 2});
             m.cycle(*heroine, "彼女謝る", 500, 0, Names{"2_dogeza_a", "2_dogeza_b"});
         }},
        {"ゲームオーバー", kBoyEnd, [&l] { l.scene().endEnding(); }},
    });
}

} // namespace game::park
