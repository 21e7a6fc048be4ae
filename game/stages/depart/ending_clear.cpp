// Ending 1: the boyfriend, far too hot, flings off his disguise, is found and apologises.
#include "engine/core/engine.h"
#include "game/app.h"
#include "game/modu/positions.h"
#include "game/stages/depart/depart_scene.h"
#include "game/stages/depart/endings.h"
#include "game/stages/depart/first_floor.h"
#include "game/stages/depart/floor_buttons.h"

namespace game::depart {

namespace {

const char* const kFlungClothes[] = {"1f/nuida_youhuku_gurasan.png", "1f/nuida_youhuku_katura.png",
                                     "1f/nuida_youhuku_scarf.png", "1f/nuida_youhuku_uwagi.png",
                                     "1f/nuida_youhuku.png"};

// Each piece flies from where he stands to its own place and vanishes half a second later.
void flingClothes(DepartScene& scene, FirstFloor& f) {
    auto& m = scene.motions();
    auto layer = eng::refCast<eng::Group>(f.groups().object("飛び散る服のレイヤー"));
    auto from = f.groups().picture("彼氏", "nuida_a");
    for (auto file : kFlungClothes) {
        auto piece = loadPositioned(file, layer);
        // The piece as loaded stands at its own place, so that place must be read here, as the
        // flight's target, before the next lines move it to where he stands.
        const double x = piece->x, y = piece->y;
        piece->x = from->x;
        piece->y = from->y;
        // Both tweens start together: the flight is over at 150 ms, the piece lies still until 500
        // ms and is gone at 510 ms.
        m.to(piece, {.x = x, .y = y, .time = 150});
        m.to(piece, {.alpha = 0, .time = 10, .delay = 500});
    }
}

} // namespace

// The delays count from step to step, so the steps start at 0, 2000, 3600, 6600 and 10600 ms; the
// last is kClearLength and must be kept equal to it when a delay changes. Between visits there is
// no first floor and nothing happens.
void playClearEnding(DepartScene& scene) {
    auto* f = scene.firstFloor();
    if (!f) return;
    auto& v = *scene.visit();
    auto& m = scene.motions();
    // Done before the sequence is set up, so none of the steps' own timers is among those
    // cancelled. The two timers spared here run on through the first step and are cancelled by the
    // second.
    v.timers().cancelAllExcept({FirstFloor::kMacho, FirstFloor::kOdebu});
    scene.floorButtons()->hide();
    f->scrollTo(-50, 10);
    auto kanojo = f->group("彼女");
    auto kareshi = f->group("彼氏");
    auto sen = f->group("集中線");
    m.runInTurn({
        {"彼氏が暑くて震える", 0, [&scene, &m, f, kanojo, kareshi]() mutable {
             m.later(50, [&m, f] {
                 m.to(f->layer(), {.x = -100, .xScale = 1.2, .yScale = 1.2, .time = 700, .transition = eng::easing::outBack});
             });
             scene.beginEnding(1);
             m.bgm("bgm/18seikou.mp3");
             scene.visit()->cancelTimer(FirstFloor::kUrouro);
             scene.visit()->cancelTimer(FirstFloor::kGuragura);
             kanojo.show("clear_hakken");
             for (auto key : {"彼氏", "彼氏のマフラー", "彼氏の上着"}) m.shake(f->groups().object(key), 40, 2);
         }},
        {"彼氏が暑くて脱ぐ", 2000, [&scene, &m, f, kareshi, sen]() mutable {
             f->group("彼氏の汗")->isVisible = false;
             f->group("彼氏の湯気")->isVisible = false;
             scene.visit()->cancelTimer(FirstFloor::kMacho);
             scene.visit()->cancelTimer(FirstFloor::kOdebu);
             f->stopYuge();
             f->group("マッチョ").show("clear");
             f->group("おデブ").show("hakken");
             // The flying pieces are loaded and the worn scarf and coat hidden in the same step,
             // so the clothes seem to leave him.
             flingClothes(scene, *f);
             f->group("彼氏のマフラー").hide();
             f->group("彼氏の上着").hide();
             m.se("se/43kasa.mp3");
             // Fifteen changes of 100 ms take 1500 ms, inside the 1600 ms before the next step,
             // which also cancels the timer by this same name.
             m.cycle(kareshi, "脱いだ彼氏", 100, 15, std::vector<std::string>{"nuida_a", "nuida_b"});
             m.to(kareshi.group(), {.y = -100, .time = 250, .transition = eng::easing::inQuart});
             m.to(kareshi.group(), {.y = 0, .time = 250, .delay = 800, .transition = eng::easing::outQuart});
             m.se("se/117flash.mp3");
             m.cycle(sen, "", 100, 8, std::vector<std::string>{"sen_a", "sen_b"});
         }},
        {"彼氏ヘトヘト", 1600, [&scene, &m, kareshi, sen]() mutable {
             scene.visit()->cancelTimer("脱いだ彼氏");
             sen.hide();
             m.cycle(kareshi, "", 300, 10, std::string("down"));
             m.se("se/107zitabata.mp3");
         }},
        {"彼氏謝る", 3000, [&scene, &m, kanojo, kareshi, sen]() mutable {
             sen.hide();
             m.cycle(kanojo, "", 400, 10, std::string("clear_2"));
             m.cycle(kareshi, "", 400, 10, std::string("ayamaru"));
             // The sounds come at 400, 1200, 2000, 2800 and 3600 ms of this step, one for two
             // changes of the 400 ms pictures, before endEnding runs at 4000 ms.
             scene.visit()->after("彼氏が謝る音", 400, [&m](const eng::TimerEvent&) {
                 m.se("se/106kiduku.mp3");
                 m.every("彼氏が謝る音続き", 800, [&m](int) { m.se("se/106kiduku.mp3"); }, 9);
             });
         }},
        {"ゲームクリア", 4000, [&scene] { scene.endEnding(); }},
    });
}

} // namespace game::depart
