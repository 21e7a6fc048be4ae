// Ending 4: the blue mushroom shrinks the heroine to nothing; the scene turns to the tiny
// heroine and the dog (tiny_heroine).
#include "game/app.h"
#include "game/modu/timer_additions.h"
#include "game/stages/openterrace/black_cover.h"
#include "game/stages/openterrace/openterrace_scene.h"
#include "game/stages/openterrace/terrace_art.h"
#include "game/stages/openterrace/terrace_endings.h"
#include "game/stages/openterrace/terrace_layer.h"
#include "game/stages/openterrace/terrace_steps.h"
#include "game/stages/openterrace/tiny_heroine.h"

namespace game::openterrace {

namespace {

void eatsPoison(TerraceLayer& l) {
    l.groups().show(key::blueDish, "aokinoko_ryouri_kara");
    l.groups().show(key::kanojo, "eat_3");
    l.motions().shake(l.group(key::kanojo).group(), 5, 5);
}

void tingles(TerraceLayer& l) {
    l.motions().bgm("bgm/16sippai.mp3", 500);
    l.motions().shake(l.group(key::kanojo).group(), 120, 5);
    l.motions().cycle(l.group(key::kanojo), "", 1000, 3, std::vector<std::string>{"small_1", "small_2", "small_3"});
    l.groups().show(key::kanojoIsu, "kanojo_isu_big1");
    l.motions().later(1000, [&l] { l.groups().show(key::kanojoIsu, "kanojo_isu_big2"); });
    // The 2000 ms delay covers the turns of "small_1" and "small_2", so the shrinking belongs to
    // "small_3". It ends at 4000, when vanishes() brings the next picture.
    l.motions().to(l.picture(key::kanojo, "small_3"), {.xScale = 0.01, .yScale = 0.01, .time = 2000, .delay = 2000});
    l.motions().se("se/74henshin.mp3");
    // Three more after the sound just played, one for each further second of the change.
    l.motions().every("彼女が小さくなっていく音", 1000, [&l](int) { l.motions().se("se/74henshin.mp3"); }, 3);
}

void vanishes(TerraceLayer& l) {
    l.motions().se("se/52okiru.mp3");
    l.groups().show(key::kanojo, "small_4");
    // She stays visible for 1000 ms and is gone at 2000, a second before sceneChanges().
    l.motions().to(l.picture(key::kanojo, "small_4"), {.alpha = 0, .time = 1000, .delay = 1000});
}

void sceneChanges(TerraceLayer& l) {
    // The swap runs in the cover's callback, at full black, so the spring and chair are not seen
    // to vanish.
    showFadeBlackCover(l, [&l] {
        l.group(key::bane).hide();
        l.group(key::kanojoIsu).hide();
        l.tiny().show();
    });
}

} // namespace

void startTinyEnding(TerraceLayer& l) {
    l.beginEnding(4);
    // Stopped before "eat_1" shows, so that the walk cannot change her picture during the meal.
    l.visit().cancelTimer(step::walking);
    l.stopSteam();
    l.groups().show(key::kanojo, "eat_1");
    // Starts at 1000 ms and runs for 6 x 300 = 1800, so it is over at 2800, before eatsPoison()
    // changes her picture at 3000.
    l.visit().after("食べるアニメ", 1000, [&l](const eng::TimerEvent&) {
        l.motions().cycle(l.group(key::kanojo), "", 300, 6, std::vector<std::string>{"eat_2a", "eat_2b"});
    });
    l.motions().se("se/76eat.mp3");
    l.motions().every("もぐもぐ食べる", 600, [&l](int) { l.motions().se("se/76eat.mp3"); }, 3);
    l.scrollTo(0, kLowerHalf, l.scene().isReplay() ? std::optional<double>(kReplayScroll) : std::nullopt);
    auto& v = l.visit();
    // Delays count from the step before: 3000, 5000, 9000 and 12000 ms. No step closes the ending
    // here, unlike in the other endings' lists; the last one hands over to tiny().
    const std::vector<Step> steps = {
        {"毒キノコ食べた", 3000, v.guard([&l] { eatsPoison(l); })},
        {"ビリビリなる", 2000, v.guard([&l] { tingles(l); })},
        {"パット消える", 4000, v.guard([&l] { vanishes(l); })},
        {"場面切り替わり小さくなった彼女に", 3000, v.guard([&l] { sceneChanges(l); })},
    };
    timer::performSequentially(steps, v.timers());
}

// The served dish is shown first, since eatsPoison() later swaps it for the empty one; from there
// the replay takes the same path as play.
void replayTinyEnding(TerraceLayer& l) {
    l.group(key::dogMenu).hide();
    l.startWalking(kWalkEvery);
    l.groups().show(key::blueDish, "aokinoko_ryouri");
    startTinyEnding(l);
}

} // namespace game::openterrace
