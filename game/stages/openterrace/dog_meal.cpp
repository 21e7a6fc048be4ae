/*
 * Plays the dog's meal as one timed list in the visit's timer table, and moves the box off the
 * spring. The cooking and eating loops run under step names, so a later step or an ending can
 * cancel them by name. In ordinary play taps are off from the first step until the dog arrives.
 * The spring is armed before that, as the dog sets off.
 */
#include "game/stages/openterrace/dog_meal.h"

#include "game/app.h"
#include "game/modu/timer_additions.h"
#include "game/stages/openterrace/openterrace_scene.h"
#include "game/stages/openterrace/terrace_art.h"
#include "game/stages/openterrace/terrace_layer.h"
#include "game/stages/openterrace/terrace_steps.h"

namespace game::openterrace {

namespace {

void startsCooking(TerraceLayer& l, bool replay) {
    // dogArrives() turns taps on again 15500 ms later: 1000 + 3000 + 3000 + 1000 + 2000 + 2000 +
    // 3500.
    if (!replay) l.disableTap();
    l.groups().show(key::chef, "dogmenu_dougudasu");
    l.groups().show(key::waiting, "order_2");
}

void cooksNow(TerraceLayer& l) {
    // Named so that dogGoes() can cancel it 11 s later.
    l.motions().cycle(l.group(key::chef), step::chefCooks, 500, 0,
                      std::vector<std::string>{"dogmenu_tukuru1", "dogmenu_tukuru2"});
    l.motions().se("se/86cook.mp3");
}

void smellSpreads(TerraceLayer& l) {
    auto& kaori = l.group(key::kaori);
    l.motions().cycle(kaori, "", 500, kaori.onePass(std::string("kaori")), std::string("kaori"));
    l.motions().se("se/47tobu.mp3");
}

void dogWakes(TerraceLayer& l) {
    // Cancelled before the new picture shows, or the sleeping loop could put its own back.
    l.visit().cancelTimer(step::dogSleeps);
    l.motions().se("se/52okiru.mp3");
    l.groups().show(key::buruzou, "okiru");
    l.groups().show(key::buruzouEsa, "buruzou_esa");
    l.motions().shake(l.group(key::buruzou).group(), 10, 5);
}

void dogExcited(TerraceLayer& l) {
    l.groups().show(key::buruzou, "yodare_walk");
    l.motions().se("se/108happy.mp3");
    auto dog = l.group(key::buruzou).group();
    l.motions().later(1000, [&l, dog] { l.motions().loop(dog, {.y = -20, .time = 300, .iterations = 2}); });
    auto kaori = l.group(key::kaori).group();
    // The whole group is faded, so after hiding it the alpha goes back to 1; otherwise the next
    // show of the smell would be invisible. The 3000 ms fade runs on into dogGoes(), which starts
    // after 2000.
    l.motions().to(kaori, {.alpha = 0, .time = 3000, .onComplete = [&l](eng::Ref<eng::DisplayObject> g) {
        l.group(key::kaori).hide();
        if (g) g->alpha = 1;
    }});
}

void dogGoes(TerraceLayer& l) {
    l.armSpring();
    l.visit().cancelTimer(step::chefCooks);
    l.motions().se("se/48buruzou.mp3");
    // Six frames of 500 ms fill the 3000 ms walk below, and dogArrives() follows at 3500 with the
    // eating picture.
    l.motions().cycle(l.group(key::buruzou), "", 500, 6, std::vector<std::string>{"yodare_walk1", "yodare_walk2"});
    // Both frames make the same move, since the cycle swaps them on the way; a frame left behind
    // would make the dog jump back.
    for (const char* name : {"yodare_walk1", "yodare_walk2"})
        l.motions().to(l.picture(key::buruzou, name), {.x = kDogEatsAt.x, .y = kDogEatsAt.y, .time = 3000});
    l.motions().loop(l.group(key::buruzou).group(), {.y = -30, .time = 500, .iterations = 6});
    l.scrollTo(-W, std::nullopt, 2000);
}

void dogArrives(TerraceLayer& l, bool replay) {
    l.enableTap();
    l.groups().show(key::chef, "normal");
    l.groups().show(key::buruzou, "taberu_1");
    l.group(key::buruzou).find();
    l.group(key::waiting).hide();
    if (!replay) l.startWalking(kServedWalkEvery);
}

void dogEats(TerraceLayer& l) {
    l.motions().se("se/76eat.mp3", {.loops = 2});
    // The name also serves as a state: startClearEnding() looks for it to learn whether the dog is
    // eating.
    l.motions().cycle(l.group(key::buruzou), step::dogEats, 1000, 0, std::vector<std::string>{"taberu_2", "taberu_3"});
}

} // namespace

void startDogMeal(TerraceLayer& l, bool replay) {
    auto& v = l.visit();
    // Delays count from the step before: the dog wakes at 8000 ms, sets off at 12000, arrives at
    // 15500 and eats at 17500.
    const std::vector<Step> steps = {
        {"シェフが料理を作り出す", 0, v.guard([&l, replay] { startsCooking(l, replay); })},
        {"シェフ料理なう", 1000, v.guard([&l] { cooksNow(l); })},
        {"料理の匂いが漂う", 3000, v.guard([&l] { smellSpreads(l); })},
        {"画面左へ移動", 3000, v.guard([&l] { l.scrollTo(0, std::nullopt); })},
        {"ぶるぞうが起きる", 1000, v.guard([&l] { dogWakes(l); })},
        {"ぶるぞうがご飯に興奮", 2000, v.guard([&l] { dogExcited(l); })},
        {"ぶるぞうメニューに向かう", 2000, v.guard([&l] { dogGoes(l); })},
        {"ぶるぞうご飯を食べるぞー！", 3500, v.guard([&l, replay] { dogArrives(l, replay); })},
        {"ぶるぞうご飯を食す", 2000, v.guard([&l] { dogEats(l); })},
    };
    timer::performSequentially(steps, v.timers());
}

void moveBox(TerraceLayer& l) {
    l.groups().show(key::bane, "bane_1");
    l.motions().se("se/22yukihoru.mp3");
    l.motions().to(l.picture(key::hako, "hako"), {.x = kBoxAside, .time = 500});
    // Reported at once, while the box is still in its 500 ms slide.
    l.boxMoved();
}

} // namespace game::openterrace
