// Ending 2: the heroine runs up the stairs, they give way, and she cries at the bottom while
// the other guests come to look.
#include "game/app.h"
#include "game/stages/openterrace/openterrace_scene.h"
#include "game/stages/openterrace/terrace_art.h"
#include "game/stages/openterrace/terrace_endings.h"
#include "game/stages/openterrace/terrace_layer.h"
#include "game/stages/openterrace/terrace_steps.h"

namespace game::openterrace {

namespace {

// The group comes to its place from dx, dy away, after delay ms.
void slideIn(TerraceLayer& l, const std::string& key, double dx, double dy, double delay) {
    auto g = l.group(key).group();
    // Where the group stands now is its goal, so this is read before the group is moved. A couple
    // at x 300, y 800 with offsets -150 and 200 starts from 150, 1000, waits there for the delay,
    // and slides back in 1000 ms.
    const double x = g->x, y = g->y;
    g->x = x + dx;
    g->y = y + dy;
    l.motions().to(g, {.x = x, .y = y, .time = 1000, .delay = delay});
}

void kaidanFound(TerraceLayer& l) {
    l.scrollTo(-100, kLowerHalf, l.scene().isReplay() ? std::optional<double>(kReplayScroll) : std::nullopt);
    l.groups().show(key::kanojo, "kaidan_1");
    l.group(key::kanojo).find();
}

void kaidanBreaks(TerraceLayer& l) {
    l.motions().se("se/69noboru.mp3", {.loops = 1});
    auto up = l.picture(key::kanojo, "kaidan_2"), on = l.picture(key::kanojo, "kaidan_3");
    // The second running frame starts where the first one is, so that swapping them does not shift
    // her.
    on->x = up->x;
    on->y = up->y;
    // Six turns of 200 ms fill the 1200 ms until fell().
    l.motions().cycle(l.group(key::kanojo), "", 200, 6, std::vector<std::string>{"kaidan_2", "kaidan_3"});
    auto bottom = l.picture(key::kanojo, "kaidan_5a");
    // Both frames move alike, so whichever one is showing is on the path. They arrive at 1000 ms,
    // 200 before the fall.
    for (const auto& pic : {up, on}) l.motions().to(pic, {.x = bottom->x - 30, .y = bottom->y, .time = 1000});
}

void fell(TerraceLayer& l) {
    l.motions().se("se/32hunmer2.mp3");
    l.motions().bgm("bgm/16sippai.mp3", 500);
    l.groups().show(key::kanojo, "kaidan_4");
    l.shake(15, 15);
}

void cries(TerraceLayer& l) {
    l.motions().se("se/103people.mp3");
    // Ten turns of 300 ms end at 3000, within the 4000 left before the ending closes.
    l.motions().cycle(l.group(key::kanojo), "", 300, 10, std::vector<std::string>{"kaidan_5a", "kaidan_5b"});
    l.groups().show(key::staff, "sinnpai_staff");
    l.groups().show(key::couple, "sinnpai_couple");
    l.groups().show(key::mobu, "sinnpai_temae_mobu");
    // The guests arrive one after another: the last slide begins at 500 ms and ends at 1500.
    slideIn(l, key::mobu, 300, 0, 0);
    slideIn(l, key::couple, -150, 200, 300);
    slideIn(l, key::staff, 200, 0, 500);
    l.group(key::couple).group()->toFront();
}

} // namespace

void startStairsEnding(TerraceLayer& l) {
    l.beginEnding(2);
    l.visit().cancelTimers();  // every loop of play stops where it is
    // cancelTimers() does not reach the meal's timers, which are in a table of their own.
    l.meal().pause();
    auto& v = l.visit();
    // Queued after cancelTimers(), so the new steps are not among the timers it stops. They come
    // at 0, 1000, 2200, 3200 and 7200 ms.
    l.motions().runInTurn({
        {step::kaidanFound, 0, v.guard([&l] { kaidanFound(l); })},
        {step::kaidanBreaks, 1000, v.guard([&l] { kaidanBreaks(l); })},
        {step::fell, 1200, v.guard([&l] { fell(l); })},
        {step::cries, 1000, v.guard([&l] { cries(l); })},
        {step::gameOver, 4000, v.guard([&l] { l.scene().endEnding(); })},
    });
}

} // namespace game::openterrace
