// The replay of each ending from the collection: the stage set as the ending needs it, then the
// ending as in play, the view put in place 10 ms later.
#include "game/stages/yukiyama/snow_art.h"
#include "game/stages/yukiyama/snow_endings.h"
#include "game/stages/yukiyama/snow_layer.h"
#include "game/stages/yukiyama/snow_scenes.h"
#include "game/stages/yukiyama/snow_taps.h"
#include "game/stages/yukiyama/snow_timings.h"

namespace game::yukiyama {

namespace {

void viewLater(SnowLayer& l, double x) {
    SnowLayer* p = &l;
    l.motions().later(kReplayFix, [p, x] { p->scrollTo(x, kReplayScroll); });
}

} // namespace

void replayEnding(SnowLayer& l, int n) {
    switch (n) {
    case 1:
        l.state().onLake = true;
        l.groups().show(key::hashigo, "hashigo_oku");
        useHuttoOyu(l);
        viewLater(l, kRightScreen);
        break;
    case 2:
        viewLater(l, kRightScreen);
        tapKareshi(l);
        break;
    case 3:
        tapLake(l);
        viewLater(l, kRightScreen);
        break;
    case 4:
        l.groups().show(key::snowOfBear, "snow_2");
        l.state().holuNum = 2;
        tapBearSnow(l);
        break;
    case 5:
        l.visit().cancelTimer(timer::kanojoWalks);
        l.group(key::mokuzai).hide();
        useMatch(l);
        l.decide(5);
        viewLater(l, kCentreScreen);
        break;
    default: break;
    }
}

} // namespace game::yukiyama
