/*
 * Makes debris out of short-lived pictures, each thrown by a motion from the place where it was
 * loaded or set. Grit and fragments share one routine and differ in their pictures and in how far
 * the second piece lags behind.
 */
#include "game/stages/kareshi_sagasu/house_debris.h"

#include "game/modu/positions.h"
#include "game/stages/kareshi_sagasu/house_timings.h"
#include "game/stages/kareshi_sagasu/stage_layer.h"

namespace game::kareshi_sagasu {

namespace {

// Two pictures fall from above the screen to its bottom edge, the second later; both go when
// the second lands.
void fallPair(StageLayer& l, const char* right, const char* left, double secondDelay) {
    auto first = loadPositioned(right, l.layer());
    auto second = loadPositioned(left, l.layer());
    first->x = kDebrisRightX;
    second->x = kDebrisLeftX;
    first->y = second->y = kDebrisStartY;
    // The fall is one screen height plus 200, so a start 200 above the screen would end exactly at
    // y = H.
    const double landY = kDebrisStartY + H + 200;
    auto& m = l.motions();
    m.to(first, {.y = landY, .time = kDebrisFallTime});
    // Both falls take equally long, so the delayed one lands last and its end can clear away both.
    // The first lies at the bottom for secondDelay until then.
    m.to(second, {.y = landY, .time = kDebrisFallTime, .delay = secondDelay,
                  .onComplete = [first](eng::Ref<eng::DisplayObject> o) {
                      if (o) o->removeSelf();
                      if (first) first->removeSelf();
                  }});
    m.se("se/72house2.mp3");
}

} // namespace

void garekiParapara(StageLayer& l) {
    fallPair(l, "1/go_hashira/parapara.png", "1/go_hashira/parapara_2.png", kGritSecondDelay);
}

void garekiHahen(StageLayer& l) {
    fallPair(l, "1/go_hashira/hahen_1.png", "1/go_hashira/hahen_2.png", kFragmentSecondDelay);
}

void hashiraHahen(StageLayer& l) {
    auto up = l.loadIntoScroll("1/hummer_hahen/go_hashira/hahira_hahen_1.png");
    auto down = l.loadIntoScroll("1/hummer_hahen/go_hashira/hahira_hahen_2.png");
    auto& m = l.motions();
    // Both chips drift the same way across but opposite ways in y, fading to nothing as they go.
    m.to(up, {.x = up->x + kChipsMove, .y = up->y + kChipsMove, .alpha = 0, .time = kChipsTime});
    m.to(down, {.x = down->x + kChipsMove, .y = down->y - kChipsMove, .alpha = 0, .time = kChipsTime});
}

} // namespace game::kareshi_sagasu
