// Ending 4: the chubby man, fed the super-spicy snack before he joined, turns red, runs about
// and breathes fire on the heroine.
#include "engine/core/engine.h"
#include "game/app.h"
#include "game/stages/depart/depart_scene.h"
#include "game/stages/depart/endings.h"
#include "game/stages/depart/floor_buttons.h"
#include "game/stages/depart/third_floor.h"

namespace game::depart {

namespace {

using Names = std::vector<std::string>;

} // namespace

// The steps start at 0, 1500, 3500, 4500, 5500, 6500, 9000, 11500 and 16000 ms; the last is
// kGekikaraLength, to be kept equal to the sum of the delays. It works on the floor's own groups_,
// layer_ and kanojo_, so it is a method of ThirdFloor.
void ThirdFloor::showOdebuEatGekikara() {
    auto& m = scene_.motions();
    auto& v = visit_;
    auto kanojo = group("彼女");
    auto odebu = group("おデブ");
    auto flames = group("おデブの炎");
    auto koge = group("彼女の焦げ");
    std::vector<Step> steps = {
        {"激辛お菓子をプレゼント", 0, [this, &m, kanojo]() mutable {
             // She is moved into the ending's own layer before her first picture is shown, and
             // takes that layer's place in the drawing order from here on.
             eng::refCast<eng::Group>(groups_.object("おデブエンドのレイヤー"))->insert(kanojo.group());
             m.to(layer_, {.x = -260, .xScale = 1.4, .yScale = 1.4, .time = 700, .transition = eng::easing::outBack});
             scene_.beginEnding(4);
             scene_.floorButtons()->hide();
             visit_.cancelTimer(kHarapeko);
             kanojo_->stay();
             kanojo.show("1_gekikara_ageru");
         }},
        {"激辛お菓子を食べ始め", 1500, [&m, kanojo, odebu]() mutable {
             m.se("se/76eat.mp3", {.loops = 4});
             // Ten changes of 200 ms fill the 2000 ms up to the next step.
             m.cycle(odebu, "", 200, 10, std::string("2_gekikara_taberu"));
             kanojo.show("2_gekikara_ageta");
         }},
        {"赤くなっていく", 2000, [&m, kanojo, odebu]() mutable {
             m.bgm("bgm/16sippai.mp3");
             m.se("se/45hotping.mp3");
             // One here, then two more at 1000 and 2000 ms; the last falls together with the step
             // of the burning eyes.
             m.every("赤くなる音", 1000, [&m](int) { m.se("se/45hotping.mp3"); }, 2);
             m.cycle(odebu, "", 200, odebu.onePass(std::string("3_akakunaru")), std::string("3_akakunaru"));
             // Three pictures of 1000 ms reach across this step and the next two, up to the point
             // where she starts to run.
             m.cycle(kanojo, "", 1000, 3, Names{"3_bikkuri", "3_mada_taberuno_a", "3_mada_taberuno_b"});
         }},
        {"赤く染まる", 1000, [&m, odebu]() mutable {
             odebu.show("4_karai");
             m.shake(odebu.group(), 50, 2);
         }},
        {"目から火が！！！", 1000, [&m, odebu]() mutable {
             m.se("se/1jump.mp3");
             odebu.surprise("5_fire_eye");
         }},
        {"口からも火が！！", 1000, [&m, kanojo, odebu]() mutable {
             m.se("se/123karai.mp3");
             // A count of 0 sets no end: the next step cancels both cycles by these names, so the
             // names must stay the same in both places.
             m.cycle(odebu, "辛くて走るデブ", 100, 0, std::string("6_fire"));
             m.cycle(kanojo, "辛くて走る彼女", 130, 0, std::string("4_nigeru"));
         }},
        {"火を吹きかける", 2500, [&v, &m, odebu, flames, koge]() mutable {
             m.se("se/60fire.mp3");
             v.cancelTimer("辛くて走るデブ");
             v.cancelTimer("辛くて走る彼女");
             m.se("se/123karai.mp3");
             m.se("se/123karai.mp3");
             m.later(2000, [&m] { m.se("se/123karai.mp3"); });
             m.cycle(odebu, "辛くて火を吐くデブ", 305, 0, std::string("7_hiwohuku"));
             m.cycle(flames, "吐かれた炎", 100, 0, Names{"", "", "", "honoo_a", "honoo_b", "honoo_a"});
             m.to(koge.group(), {.y = -50, .alpha = 0, .time = 1000});
         }},
        {"彼女が焦げる", 2500, [&v, &m, kanojo, flames, koge]() mutable {
             v.cancelTimer("辛くて火を吐くデブ");
             // The flame cycle has to stop before flames.hide() below, or its next change would
             // show a flame again.
             v.cancelTimer("吐かれた炎");
             m.se("se/92ojisan.mp3");
             m.later(2000, [&m] { m.se("se/95poka.mp3"); });
             kanojo.show("5_kogeru");
             // Falls together with the sound set for 2000 ms above and leaves the burnt picture
             // 2500 ms before the end.
             m.later(2000, [kanojo]() mutable { kanojo.show("6_kogeta"); });
             flames.hide();
             // The scorch faded out above; it comes back to be seen on her.
             koge->alpha = 1;
             koge.show("kanojo_koge");
         }},
        {"ゲームオーバー", 4500, [this] { scene_.endEnding(); }},
    };
    for (auto& s : steps) s.func = v.guard(std::move(s.func));
    timer::performSequentially(steps, v.timers());
}

// Between visits there is no third floor and nothing plays.
void playGekikaraEnding(DepartScene& scene) {
    if (auto* third = scene.thirdFloor()) third->showOdebuEatGekikara();
}

} // namespace game::depart
