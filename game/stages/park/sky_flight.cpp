// The clear ending's flight through the sky, on the scene's sky layer above the park: the male
// mascot rises past clouds, birds and a hot-air balloon, loses his head and dives; at the black
// moment of the fall the sky goes and the landing starts.
#include "engine/anim/easing.h"
#include "engine/core/engine.h"
#include "game/app.h"
#include "game/models/stage.h"
#include "game/modu/positions.h"
#include "game/stages/kit/image_groups.h"
#include "game/stages/park/park_art.h"
#include "game/stages/park/park_endings.h"
#include "game/stages/park/park_scene.h"
#include "game/stages/park/park_timings.h"
#include "game/stages/park/stage_layer.h"
#include "game/views/stage_kit.h"

#include <memory>

namespace game::park {

namespace {

using Names = std::vector<std::string>;
namespace ease = eng::easing;
constexpr double H = kit::H, W = kit::W;
constexpr const char* kSameName = "着ぐるみが地面に落ちていく";  // six steps share it

// The sky's group and what its steps reach.
struct Sky {
    // Parent of all that buildSky creates, so removing it takes the whole sky down at once;
    // fallIntoPark empties it afterwards.
    eng::Ref<eng::Group> root;
    kit::ImageGroups groups;
    eng::Ref<eng::Rect> black;
    // Channel of the latest flapping sound, renewed by the 1700 ms timer so that the 12000 ms step
    // can stop the one still playing.
    int flapChannel = 0;

    eng::Ref<eng::Group> g(const std::string& key) const { return groups.group(key).group(); }
    eng::Ref<eng::DisplayObject> o(const std::string& key) const { return groups.object(key); }
};

// The sky is shared because the steps, timers and tweens that capture it run long after
// showKigurumiInSky has returned. Creation order is drawing order: background, image groups, then
// the black rectangle.
std::shared_ptr<Sky> buildSky(StageLayer& l) {
    auto sky = std::make_shared<Sky>();
    auto& display = app().engine().display();
    sky->root = display.newGroup(l.scene().skyLayer());
    auto bg = newImage(sky->root, app().settings.ImgDir + kParkBackground, l.scene()._stage->baseDir, W, kit::CENTER_Y);
    if (bg) bg->setSize(2 * W, H);
    sky->groups = kit::ImageGroups(kStageId, skySetting(), sky->root);
    // These wait one screen above the view. Tweens to y 0 or H later bring them down past the
    // mascot, which makes him seem to climb; 奥の雲1 is left out because it is in view from the
    // start.
    for (auto key : {"奥の雲2", "奥の雲3", "気球", "雲1", "雲2"}) sky->o(key)->y = -H;
    // The second bird waits one screen to the left and flies right, against the first bird, so
    // both its wing pictures are mirrored.
    auto bird2 = sky->g("トリ2");
    bird2->x = -W;
    bird2->y = -kit::CENTER_Y;
    for (auto name : {"tori_1", "tori_2"}) sky->groups.picture("トリ2", name)->xScale = -1;
    // Added last so that it covers the sky, and opaque until the first step fades it out in 230
    // ms.
    sky->black = display.newRect(sky->root, kit::CENTER_X, kit::CENTER_Y, W, H);
    sky->black->setFillColor(0, 0, 0, 1);
    return sky;
}

// The fall's black moment: the sky goes and the landing starts.
void fallIntoPark(StageLayer& l, const std::shared_ptr<Sky>& sky) {
    auto& m = l.motions();
    // The cover belongs to the front layer and not to the sky, so it survives the sky's removal
    // and hides the change to the landing.
    auto cover = app().engine().display().newRect(l.scene().frontLayer(), kit::CENTER_X, kit::CENTER_Y, W, H);
    cover->setFillColor(0, 0, 0, 1);
    cover->alpha = 0;
    // The dive's frame loop has to stop before the mascot is hidden, or its next frame would show
    // him again.
    l.visit().cancelTimer("地面に急降下する");
    sky->groups.group("着ぐるみ").hide();
    m.to(cover, {.alpha = 1, .time = 500, .tag = kTransition, .onComplete = [&l, &m, sky](eng::Ref<eng::DisplayObject> c) {
                     // The background loop runs on under the fade and ends only once the cover is
                     // opaque. It must end before the root goes, since it works on a group inside
                     // it.
                     l.visit().cancelTimer("地面に落ちる");
                     if (sky->root) sky->root->removeSelf();
                     sky->root = {};
                     clearGame(l);
                     if (c) m.to(c, {.alpha = 0, .time = 500, .delay = 100, .tag = kTransition});
                 }});
}

// Each delay is a time from the start of the flight, so the list must stay in ascending order for
// runAt. The mascot pointer leads into the sky's groups; a step that uses it also captures the
// sky, which keeps it valid.
std::vector<Step> flightSteps(StageLayer& l, const std::shared_ptr<Sky>& sky) {
    auto& m = l.motions();
    ExImage* mascot = &sky->groups.group("着ぐるみ");
    auto to = [&m](eng::Ref<eng::DisplayObject> o, eng::TweenParams p) { m.to(o, std::move(p)); };
    return {
        {kSameName, 0, [&l, &m, sky, mascot, to] {
             m.se("se/56kaze.mp3");
             to(sky->black, {.alpha = 0, .time = 230});
             l.visit().cancelTimer(timer_key::kyorokyoro);
             sky->groups.show("着ぐるみ", "kigurumi_balloon_6b");
             m.every("バタバタ音", 1700, [&m, sky](int) { sky->flapChannel = m.se("se/53hashiru.mp3"); });
             m.every("着ぐるみバタバタ", 100, [sky](int tick) {
                 sky->groups.show("着ぐるみ", tick % 2 == 1 ? "kigurumi_balloon_6a" : "kigurumi_balloon_6b");
             });
             (*mascot)->y = H;
             to(mascot->group(), {.y = 0, .time = 3000, .tag = kTransition});
             m.cycle(sky->groups.group("トリ1"), "トリが羽ばたく1", 450, 0, Names{"tori_1", "tori_2"});
             m.cycle(sky->groups.group("トリ2"), "トリが羽ばたく2", 450, 0, Names{"tori_1", "tori_2"});
             // Once out on the left, the bird is parked below the view at x 0, ready for the
             // dive's step at 19800 to send it up.
             to(sky->g("トリ1"), {.x = -W, .time = 2000, .onComplete = [](eng::Ref<eng::DisplayObject> b) {
                                       if (!b) return;
                                       b->x = 0;
                                       b->y = H;
                                   }});
             // The descent from -H lasts until the 12000 ms step, where the balloon's hop takes
             // the y it then has as its base.
             to(sky->o("気球"), {.y = 0, .time = 12000});
             to(sky->o("奥の雲1"), {.y = H, .time = 3000});
         }},
        {"上昇する1", 3000, [sky, to] {
             to(sky->o("奥の雲2"), {.y = H, .time = 6000});
             to(sky->o("雲1"), {.y = H, .time = 6000});
             auto bird = sky->g("トリ2");
             // The target is taken from the x at this moment: -W + 2W = W, out on the right. The
             // callback then subtracts W, which leaves the bird at x 0 below the view.
             to(bird, {.x = bird->x + 2 * W, .time = 4000, .onComplete = [](eng::Ref<eng::DisplayObject> b) {
                           if (!b) return;
                           b->x -= W;
                           b->y = H;
                       }});
         }},
        {"上昇する2", 6000, [&m, sky, to] {
             m.se("se/56kaze.mp3");
             to(sky->o("雲2"), {.y = H, .time = 6000});
             // This cloud stops at 0 instead of passing through, so it is still in view when the
             // head comes off.
             to(sky->o("奥の雲3"), {.y = 0, .time = 6000});
         }},
        {"着ぐるみの頭が取れる", 12000, [&l, &m, sky, mascot] {
             m.se("se/56kaze.mp3");
             l.hop(sky->o("気球"), -10, 800, 0);
             (*mascot)->x = 0;
             (*mascot)->y = 0;
             // Cancelling the sound timer only prevents further sounds; the one already playing
             // has to be stopped by its channel.
             Motions::stopChannel(sky->flapChannel);
             l.visit().cancelTimer("バタバタ音");
             // Without this the next 100 ms tick would put a flapping frame back over the picture
             // shown below.
             l.visit().cancelTimer("着ぐるみバタバタ");
             sky->groups.show("着ぐるみ", "kigurumi_balloon_7");
             m.shake(mascot->group(), 10, 5);
             m.se("se/15rope.mp3");
         }},
        {"頭が取れて持ちこたえる", 13000, [&l, &m, sky, to] {
             sky->groups.show("着ぐるみ", "kigurumi_balloon_7_karada");
             sky->groups.show("着ぐるみ頭", "kigurumi_balloon_7_atama");
             sky->groups.show("着ぐるみ取れた", "kigurumi_balloon_7_kouka");
             m.se("se/122kpunchi.mp3");
             m.se("se/43kasa.mp3");
             l.pulseScale(sky->groups.picture("着ぐるみ頭", "kigurumi_balloon_7_atama"), 1.2, 0.8, 100, 1);
             // The head jumps to -200 in 100 ms, then the 13300 step carries it on to -800 at a
             // slower pace.
             to(sky->g("着ぐるみ頭"), {.y = -200, .time = 100, .tag = kTransition});
         }},
        {kSameName, 13300, [sky, to] {
             to(sky->g("着ぐるみ取れた"), {.alpha = 0, .time = 1000, .tag = kTransition});
             to(sky->g("着ぐるみ頭"), {.y = -800, .time = 2000, .tag = kTransition});
         }},
        {kSameName, 14300, [&m, sky] {
             m.se("se/106kiduku.mp3");
             sky->groups.show("着ぐるみ", "kigurumi_balloon_8");
         }},
        {kSameName, 15300, [&m, sky, mascot, to] {
             // Six ticks of 200 ms give three rises and three falls in 1200 ms, which ends before
             // the dive at 17300. Each tween lasts one tick, so the next starts where it ended.
             m.every("", 200, [&m, sky, mascot, to](int tick) {
                 const bool up = tick % 2 == 1;
                 if (up) m.se("se/69noboru.mp3");
                 sky->groups.show("着ぐるみ", up ? "kigurumi_balloon_9b" : "kigurumi_balloon_9a");
                 to(mascot->group(), {.y = up ? -10.0 : 0.0, .time = 200, .transition = up ? ease::outCubic : ease::inCubic});
             }, 6);
         }},
        {kSameName, 17300, [&m, sky, mascot, to] {
             m.se("se/12rakka.mp3");
             m.cycle(*mascot, "地面に急降下する", 100, 0, Names{"kigurumi_balloon_10a", "kigurumi_balloon_10b"});
             m.cycle(sky->groups.group("背景"), "地面に落ちる", 300, 0, Names{"sora_1", "sora_2"});
             m.shake(mascot->group(), 250, 5);
             // The balloon's endless hop also drives y and would compete with the tween below.
             app().engine().tweens().cancelTarget(sky->o("気球"));
             // The scenery now moves up, which reads as falling. The balloon and this cloud leave
             // from 0; the clouds and birds parked at H follow at 500 ms intervals, each crossing
             // from H to -H in 500 ms.
             to(sky->o("気球"), {.y = -H, .time = 500});
             to(sky->o("奥の雲3"), {.y = -H, .time = 500});
         }},
        {"急降下1", 18300, [sky, to] { to(sky->o("雲2"), {.y = -H, .time = 500}); }},
        {"急降下2", 18800, [sky, to] { to(sky->g("トリ2"), {.y = -H, .time = 500}); }},
        {"急降下3", 19300, [sky, to] { to(sky->o("雲1"), {.y = -H, .time = 500}); }},
        {"急降下4", 19800, [sky, to] { to(sky->g("トリ1"), {.y = -H, .time = 500}); }},
        {kSameName, kSkyFall, [&l, sky, mascot, to] {
             to(mascot->group(), {.y = H, .time = 500, .tag = kTransition,
                                  .onComplete = [&l, sky](eng::Ref<eng::DisplayObject>) { fallIntoPark(l, sky); }});
         }},
    };
}

} // namespace

// The sky is built first because the step list takes a pointer to the mascot in its groups.
void showKigurumiInSky(StageLayer& l) {
    auto sky = buildSky(l);
    l.runAt(flightSteps(l, sky));
}

} // namespace game::park
