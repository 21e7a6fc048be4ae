// Ending 3: the heroine steps on the spring, is thrown against the ceiling, and falls back
// dazed under circling stars.
#include "engine/display/image.h"
#include "game/app.h"
#include "game/modu/positions.h"
#include "game/modu/timer_additions.h"
#include "game/plugin/skelo/skelo_helper.h"
#include "game/stages/openterrace/dog_meal.h"
#include "game/stages/openterrace/openterrace_scene.h"
#include "game/stages/openterrace/terrace_art.h"
#include "game/stages/openterrace/terrace_endings.h"
#include "game/stages/openterrace/terrace_layer.h"
#include "game/stages/openterrace/terrace_steps.h"

namespace game::openterrace {

namespace {

// Counted from the top of the scroll content: one screen height and 280 more.
constexpr double kCeilingY = 280 + H;
// How far she stands higher on the unpressed spring. stepsOn() takes it off the y of "tobu_1" and
// springSinks() adds it back, so 900 becomes 870 and then 900 again; change both together.
constexpr double kRaise = 30;

// A picture of the app's common effects in the scroll view, fading out.
void effect(TerraceLayer& l, const std::string& file, double x, double y, double scale, double delay) {
    auto pic = newImage(l.scrollView()->content(), app().settings.ImgDir + "common/" + file, eng::BaseDir::Resource, x, y);
    pic->xScale = pic->yScale = scale;
    l.motions().to(pic, {.alpha = 0, .time = 2000, .delay = delay});
}

void stepsOn(TerraceLayer& l) {
    l.scrollTo(0, std::nullopt);
    l.group(key::kanojoIsu).group()->toFront();
    l.motions().cycle(l.group(key::kanojo), "", 1000, 3, std::vector<std::string>{"kiduku", "noru", "tobu_1"});
    // "bane_1" is listed twice to keep the spring in time with her three poses: it changes to
    // "bane_2" as she takes "tobu_1". Three turns of 1000 ms lead up to springSinks() at 3000.
    l.motions().cycle(l.group(key::bane), "", 1000, 3, std::vector<std::string>{"bane_1", "bane_1", "bane_2"});
    l.picture(key::kanojo, "tobu_1")->y -= kRaise;
}

void springSinks(TerraceLayer& l) {
    l.motions().se("se/67stamp.mp3");
    l.groups().show(key::bane, "bane_3");
    l.picture(key::kanojo, "tobu_1")->y += kRaise;
}

void jumps(TerraceLayer& l) {
    l.motions().se("se/75jump2.mp3");
    l.groups().show(key::bane, "bane_4");
    auto up = l.picture(key::kanojo, "tobu_2");
    // Takes over the height of the picture it replaces before it is shown, so the swap is not seen
    // as a jump.
    up->y = l.picture(key::kanojo, "tobu_1")->y;
    l.groups().show(key::kanojo, "tobu_2");
    // Lasts exactly the 300 ms until hitsCeiling().
    l.motions().to(up, {.y = kCeilingY, .time = 300});
}

void hitsCeiling(TerraceLayer& l) {
    l.shake(15, 10);
    // After the jump this picture is at kCeilingY, so the shock appears 170 above it, at H + 110.
    // Hiding the group leaves the position readable for fallsDown().
    auto up = l.picture(key::kanojo, "tobu_2");
    effect(l, "kouka_shock_1.png", up->x - 30, up->y - 170, 1, 0);
    l.group(key::kanojo).hide();
    l.motions().se("se/32hunmer2.mp3");
    l.motions().bgm("bgm/16sippai.mp3", 500);
    if (auto s = l.scene().skelo(skel::kanojoAtamaUtu)) s->startAnimation();
}

void fallsDown(TerraceLayer& l) {
    // Taken away before "otiru" shows, so that she is not seen twice.
    if (auto s = l.scene().skelo(skel::kanojoAtamaUtu)) {
        s->stopAnimation();
        s->group()->removeSelf();
    }
    l.groups().show(key::kanojo, "otiru");
    auto fall = std::make_shared<int>(l.motions().se("se/12rakka.mp3"));
    auto down = l.picture(key::kanojo, "otiru");
    // The picture's own place is the landing point, so it is saved before the picture is lifted to
    // the ceiling; the tween then brings it back down.
    const double y = down->y;
    down->y = l.picture(key::kanojo, "tobu_2")->y;
    // The landing effects hang on the end of the tween, not on a step, so they match the moment
    // she reaches the floor.
    l.motions().to(down, {.y = y, .time = 1000, .onComplete = [&l, fall, down](eng::Ref<eng::DisplayObject>) {
        l.shake(10, 10);
        kit::Motions::stopChannel(*fall);
        l.motions().se("se/32hunmer2.mp3");
        effect(l, "kouka_kemuri_3.png", down->x, down->y - 70, 1.3, 1000);
    }});
}

void dazed(TerraceLayer& l) {
    l.motions().se("se/55piyopiyo.mp3");
    auto head = l.picture(key::kanojo, "hosi_1");
    for (const char* name : {"kouka_hoshi_a", "kouka_hoshi_b"}) {
        auto star = l.picture(key::stars, name);
        star->x = head->x - 130;
        star->y = head->y - 70;
    }
    // Ten turns of 500 ms last 5000, longer than the 3000 left before the ending closes, so she
    // stays dazed to the end.
    l.motions().cycle(l.group(key::kanojo), "星がピヨピヨ1", 500, 10, std::string("hosi"));
    l.motions().cycle(l.group(key::stars), "星がピヨピヨ2", 500, 10, std::string("kouka_hoshi"));
}

void baneAnim(TerraceLayer& l) {
    auto& v = l.visit();
    // Delays count from the step before: the spring sinks at 3000 ms, she jumps at 4000, hits the
    // ceiling at 4300, falls at 6800, is dazed at 8800, and the ending closes at 11800.
    const std::vector<Step> steps = {
        {"彼女がバネに乗る", 0, v.guard([&l] { stepsOn(l); })},
        {"バネが沈む", 3000, v.guard([&l] { springSinks(l); })},
        {"飛び上がる", 1000, v.guard([&l] { jumps(l); })},
        {"天井に頭を打つ", 300, v.guard([&l] { hitsCeiling(l); })},
        {"落ちる", 2500, v.guard([&l] { fallsDown(l); })},
        {step::stars, 2000, v.guard([&l] { dazed(l); })},
        {step::gameOver, 3000, v.guard([&l] { l.scene().endEnding(); })},
    };
    timer::performSequentially(steps, v.timers());
}

} // namespace

void startSpringEnding(TerraceLayer& l) {
    l.beginEnding(3);
    l.visit().cancelTimer(step::walking);
    // The couple's meal has its own timer table, so it is paused separately. The dog's meal is in
    // the visit's table and is left running.
    l.meal().pause();
    baneAnim(l);
}

// The replay's set-up: the box moved and the dog's meal under way, the spring taken 18 s later.
void replaySpringEnding(TerraceLayer& l) {
    // The ending is begun here and not 18 s later, so the callback below repeats the rest of
    // startSpringEnding() instead of calling it, which would begin the ending twice.
    l.beginEnding(3);
    l.group(key::kanojo).hide();
    moveBox(l);
    l.group(key::dogMenu).hide();
    l.scrollTo(-W, kLowerHalf, kReplayScroll);
    startDogMeal(l, true);
    // The dog begins to eat at 17500 ms, so the spring is taken half a second after that.
    l.visit().after("バネアニメを開始する", kSpringReplayAfter, [&l](const eng::TimerEvent&) {
        l.visit().cancelTimer(step::walking);
        l.meal().pause();
        baneAnim(l);
    });
}

} // namespace game::openterrace
