// Ending 3: the fan, plugged in, blows the boyfriend and the heroine through the shop window;
// two skeletons play the crash and what follows, one after the other.
#include "engine/core/engine.h"
#include "game/app.h"
#include "game/stages/depart/depart_scene.h"
#include "game/stages/depart/endings.h"
#include "game/stages/depart/first_floor.h"
#include "game/stages/depart/floor_buttons.h"
#include "game/stages/kit/skeleton_listeners.h"

namespace game::depart {

namespace {

// A null or hidden picture is left alone, so a coat or scarf that is not showing on him does not
// fly.
void flyAway(kit::Motions& m, eng::Ref<eng::DisplayObject> pic, double rotation, double x, double y, double time) {
    if (pic && pic->isVisible) m.to(pic, {.x = x, .y = y, .rotation = rotation, .time = time});
}

// The crash, a black fade, then what follows; 1500 ms after that the natural end.
void playSkeletons(DepartScene& scene, FirstFloor& f) {
    auto& v = *scene.visit();
    auto& m = scene.motions();
    // Nothing plays yet, the listeners are only set: the first skeleton is started by the last
    // step of playFanEnding, and from then on each part starts the next.
    auto mado = f.madoWareru();
    auto baibai = f.baibaikin();
    kit::onSkeletonEvent(mado, v, "tobu", [&m] { m.se("se/56kaze.mp3"); });
    kit::onSkeletonEvent(mado, v, "mado_wareta", [&m, mado] {
        m.se("se/99glass.mp3");
        m.se("se/56kaze.mp3");
        m.shake(mado->group(), 15, 10);
    });
    kit::onSkeletonEvent(baibai, v, "kiran_sound", [&m] { m.se("se/9kiran.mp3"); });
    kit::onSkeletonEvent(baibai, v, "nigeru_sound", [&m] { m.se("se/42nigeru.mp3"); });
    // The second skeleton is not started straight at the crash's end but in the fade's callback,
    // where the first is stopped too, so the change of skeletons is tied to the fade.
    kit::onSkeletonComplete(mado, v, [&scene, mado, baibai](const std::string&) {
        app().animation.showFadeBlackFilter(scene.frontLayer(), std::nullopt, scene.visit()->guard([mado, baibai] {
            mado->stopAnimation();
            baibai->startAnimation();
        }));
    });
    kit::onSkeletonComplete(baibai, v, [&scene, &m, baibai](const std::string&) {
        baibai->stopAnimation();
        // The step list has no closing step: the ending ends here, so its length hangs on the two
        // skeletons' animations and not on a sum of delays.
        m.later(kFanAfterSkeletons, [&scene] { scene.endEnding(); });
    });
}

} // namespace

// The steps start at 0, 1000, 3000, 4000 and 6000 ms; the last is kFanCover, when the covering
// fade begins.
void playFanEnding(DepartScene& scene) {
    auto* f = scene.firstFloor();
    if (!f) return;
    auto& v = *scene.visit();
    auto& m = scene.motions();
    auto kanojo = f->group("彼女");
    auto kareshi = f->group("彼氏");
    auto fan = f->group("扇風機");
    playSkeletons(scene, *f);
    std::vector<Step> steps = {
        {"扇風機スイッチON", 0, [&scene, &m, f, kanojo]() mutable {
             m.to(f->layer(), {.xScale = 1.3, .yScale = 1.3, .time = 700, .transition = eng::easing::outBack});
             f->stopYuge();
             scene.beginEnding(3);
             m.bgm("bgm/16sippai.mp3");
             scene.floorButtons()->hide();
             m.se("se/3swich.mp3");
             scene.visit()->cancelTimer(FirstFloor::kUrouro);
             scene.visit()->cancelTimer(FirstFloor::kGuragura);
             kanojo.show("swich_on");
         }},
        {"扇風機弱", 1000, [&m, f, kanojo, fan]() mutable {
             kanojo.show("go_senpuki_1");
             m.se("se/43kasa.mp3");
             f->plugLeftCordPicture();
             m.cycle(fan, "扇風機弱風", 50, 0, std::string("on_1"));
             fan->toFront();
             m.shake(fan.group(), 50, 1);
         }},
        {"扇風機強", 2000, [&scene, &m, f, kanojo, kareshi, fan]() mutable {
             m.se("se/56kaze.mp3");
             scene.visit()->cancelTimer("扇風機弱風");
             // His pictures have an x of their own, so the blown one is put where the normal one
             // stands before it is shown, or he could jump sideways.
             kareshi["senpuki"]->x = kareshi["normal_a"]->x;
             kanojo.show("go_senpuki_2");
             kareshi.show("senpuki");
             m.cycle(fan, "扇風機強風", 50, 0, std::string("on_2"));
             m.shake(fan.group(), 100, 2);
             m.shake(kareshi.group(), 50, 2);
             m.shake(kanojo.group(), 50, 2);
             // The coat and the scarf take 1000 ms to pass the right edge, which is the time until
             // the next step lifts him and her.
             flyAway(m, f->groups().picture("彼氏の上着", "fuku_uwagi"), 700, kit::W + 300, 100, 1000);
             flyAway(m, f->groups().picture("彼氏のマフラー", "fuku_scarf"), 700, kit::W + 300, 100, 1000);
         }},
        {"扇風機に吹き飛ばされる", 1000, [&m, kanojo, kareshi]() mutable {
             m.se("se/42nigeru.mp3");
             // Both flights last 2000 ms, the next step's delay, so the two are beyond the right
             // edge when the fade begins.
             flyAway(m, kareshi["senpuki"], 700, kit::W + 300, 100, 2000);
             flyAway(m, kanojo["go_senpuki_2"], 900, kit::W + 200, 770, 2000);
         }},
        {"窓ガラスに当たる", 2000, [&scene, &m, f]() {
             app().animation.showFadeBlackFilter(scene.frontLayer(), 500, scene.visit()->guard([&m, f] {
                 // The first step zoomed the layer to 1.3, and the skeletons lie in that same
                 // layer; without this they would play enlarged.
                 f->layer()->xScale = f->layer()->yScale = 1;
                 m.later(1000, [f] { f->madoWareru()->startAnimation(); });
             }), 1000);
         }},
    };
    for (auto& s : steps) s.func = v.guard(std::move(s.func));
    timer::performSequentially(steps, v.timers());
}

} // namespace game::depart
