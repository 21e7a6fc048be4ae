// Ending 2: the third look behind the right curtain finds the aunt changing; she blazes with
// anger and the heroine bows and sweats.
#include "engine/core/engine.h"
#include "game/app.h"
#include "game/stages/depart/depart_scene.h"
#include "game/stages/depart/endings.h"
#include "game/stages/depart/first_floor.h"
#include "game/stages/depart/floor_buttons.h"

namespace game::depart {

namespace {

using Names = std::vector<std::string>;

void rockPicture(kit::Motions& m, eng::Ref<eng::DisplayObject> pic, double delay = 0) {
    m.loop(pic, {.rotation = 5, .time = 300, .delay = delay, .iterations = 3});
}

} // namespace

// In play the steps start at 0, 1000, 1800, 2800, 4100 and 9100 ms, the last being kCurtainLength.
// With no first floor nothing happens.
void playCurtainEnding(DepartScene& scene) {
    auto* f = scene.firstFloor();
    if (!f) return;
    auto& v = *scene.visit();
    auto& m = scene.motions();
    f->scrollTo(-640, 100);
    const double late = scene.isReplay() ? kCurtainReplayLate : 0;
    auto kanojo = f->group("彼女");
    auto curtain = f->group("カーテン右");
    auto aunt = f->group("おばちゃん");
    auto flames = f->group("おばちゃんの炎");
    // The two keys used with this are sets without pictures in the first floor's list: empty
    // groups that hold a place in the depth order, into which others are moved.
    auto layerOf = [f](const char* key) { return eng::refCast<eng::Group>(f->groups().object(key)); };
    std::vector<Step> steps = {
        {"カーテンの中を伺う(3回目)", 0, [&scene, f, kanojo]() mutable {
             f->stopYuge();
             scene.beginEnding(2);
             scene.floorButtons()->hide();
             kanojo.show("1st_1_utagau");
             f->showPuff("kanojo_curtain_right_tap_howahowa");
         }},
        {"カーテンを空ける(3回目)", 1000, [&m, f, kanojo]() mutable {
             f->stopYuge();
             f->hidePuffs();
             kanojo.show("1st_2_akeruzo");
             rockPicture(m, kanojo["1st_2_akeruzo"]);
         }},
        {"おばちゃん登場", 800, [&m, f, kanojo, curtain, aunt, layerOf]() mutable {
             m.bgm("bgm/16sippai.mp3");
             m.to(f->layer(), {.x = -100, .xScale = 1.3, .yScale = 1.3, .time = 700, .transition = eng::easing::outBack});
             m.se("se/19katen.mp3");
             m.se("se/112odoroku2.mp3");
             kanojo.show("3rd_3_akeru");
             m.cycle(curtain, "", 800, 2, Names{"kanojo_3rd_tap_kanojo_hipparu", "open"});
             // This layer lies just below both curtains and above the clothes that stick out, so
             // she comes in front of the clothes and still stands behind the curtain.
             layerOf("おばちゃん発見時のレイヤー")->insert(aunt.group());
             aunt.show("obatyan_1");
             m.loop(aunt.group(), {.y = -50, .time = 300, .iterations = 2});
         }},
        {"おばちゃんにびっくりする", 1000, [&m, kanojo]() mutable {
             m.se("se/106kiduku.mp3");
             kanojo.show("3rd_4_bikkuri");
             m.to(kanojo.group(), {.y = -30, .time = 150, .transition = eng::easing::inQuart});
             // The hop moves her group and the rocking turns the picture inside it, so the two do
             // not disturb each other; the rocking waits 150 ms for the rise to end.
             rockPicture(m, kanojo["3rd_4_bikkuri"], 150);
             // 1150 + 150 = 1300 ms: she lands just as the next step begins.
             m.to(kanojo.group(), {.y = 0, .time = 150, .delay = 1150, .transition = eng::easing::outQuart});
         }},
        {"おばあちゃんが激怒して謝る", 1300, [&m, f, kanojo, aunt, flames, layerOf]() mutable {
             // This layer lies above both curtains, so she now stands in front of them. The flames
             // go in before her, the same order as in the floor's list.
             auto endLayer = layerOf("おばちゃんのエンドのレイヤー");
             endLayer->insert(flames.group());
             endLayer->insert(aunt.group());
             aunt.show("obatyan_2");
             m.every("おばちゃんが怒る", 500, [&m, aunt](int) mutable {
                 if (kit::Motions::random(1, 2) != 1) return;
                 m.loop(aunt.group(), {.y = -30, .time = 200, .iterations = kit::Motions::random(1, 2)});
             });
             m.se("se/79okan.mp3");
             m.cycle(flames, "炎が燃え上がる", 550, 0, Names{"honoo_a", "honoo_b"});
             m.se("se/69noboru.mp3", {.loops = 4});
             m.cycle(kanojo, "彼女謝る", 400, 0, Names{"3rd_5_dogeza_a", "3rd_5_dogeza_b"});
             auto sweat = f->group("彼女の汗");
             sweat->x = 1100;
             sweat->y = 400;
             m.cycle(sweat, "彼女の汗", 200, 0, Names{"kouka_ase", "kouka_ase_b"});
         }},
        {"ゲームオーバー", 5000, [&scene] { scene.endEnding(); }},
    };
    for (auto& s : steps) s.func = v.guard(std::move(s.func));
    // Each delay runs from the step before, so a longer first delay moves the whole sequence: a
    // replay's steps start at 1000, 2000, 2800 and so on to 10100 ms.
    steps.front().delay += late;
    timer::performSequentially(steps, v.timers());
}

} // namespace game::depart
