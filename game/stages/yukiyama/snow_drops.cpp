/*
 * Item releases become puzzle moves here: a table pairs an item and an area with an act, and
 * `drop` hands that act to its function. A function that refuses returns false before it touches
 * the bar or the state; one that accepts takes the item out of the bar, updates the flags and
 * starts the scene or ending that follows. The brazier's flags are shared with the taps and
 * scenes, so pot, snow, fish and fire may arrive in different orders.
 */
#include "game/stages/yukiyama/snow_drops.h"

#include "game/stages/yukiyama/snow_art.h"
#include "game/stages/yukiyama/snow_layer.h"
#include "game/stages/yukiyama/snow_scenes.h"
#include "game/stages/yukiyama/snow_timings.h"
#include "game/views/drop_area.h"

#include <string>

namespace game::yukiyama {

namespace {

// The three balls must stay consecutive, because `drop` computes the ball number from the act:
// Ball3 is 3, and 3 - 1 + 1 gives ball 3.
enum Act { Ball1 = 1, Ball2, Ball3, Pot, HotWater, LadderWall, LadderLake, Match, Rod, Drill, Wood, Fish };

const kit::DropRow kRows[] = {
    {"yukiBall1", "successNabe", Ball1},   {"yukiBall2", "successNabe", Ball2},
    {"yukiBall3", "successNabe", Ball3},   {"nabe", "successNabe", Pot},
    {"huttoOyu", "successOyu", HotWater},  {"hashigo", "houseArea", LadderWall},
    {"hashigo", "successDoriru", LadderLake}, {"match", "successNabe", Match},
    {"turizao", "successDoriru", Rod},     {"doriru", "successDoriru", Drill},
    {"mokuzai", "successNabe", Wood},      {"fish", "successNabe", Fish},
};

const char* const kAreas[] = {"successNabe", "successOyu", "successDoriru", "houseArea"};

// Only a pot on the brazier takes snow. The count rises before the fire is looked at: with a fire
// burning, a first ball makes 1 and melts, a third makes 3 and boils. Without fire the snow waits
// for `useMatch`.
bool dropBall(SnowLayer& l, int n) {
    static const char* const groups[] = {key::yukidama1, key::yukidama2, key::yukidama3};
    auto& s = l.state();
    if (!s.onHibachi) return false;
    l.scrollTo(kBrazierView);
    l.outOfBar("yukiBall" + std::to_string(n));
    ++s.yukiBallNum;
    l.groups().show(groups[n - 1], "nabe_" + std::to_string(n));
    if (!s.isFire) return true;
    if (s.yukiBallNum == 3) {
        oyuHuttoProcess(l);
    } else {
        meltSnowballs(l);
    }
    return true;
}

bool dropPot(SnowLayer& l) {
    auto& s = l.state();
    l.outOfBar("nabe");
    s.onHibachi = true;
    l.motions().se("se/7key.mp3");
    // Pot and fish exclude each other on the brazier, so a grilling fish goes back to the bar,
    // where the pot has just left a slot.
    if (s.setFish) {
        l.group(key::fish).hide();
        s.setFish = false;
        l.intoBar("fish", true);
    }
    oyuOkuProcess(l);
    return true;
}

bool dropLadder(SnowLayer& l, bool onLake) {
    auto& s = l.state();
    l.motions().se("se/20openhuta.mp3");
    l.outOfBar("hashigo");
    if (onLake) {
        s.onLake = true;
        l.groups().show(key::hashigo, "hashigo_oku");
    } else {
        s.onWall = true;
        l.groups().show(key::hashigo, "hashigo_noboru");
    }
    return true;
}

bool dropMatch(SnowLayer& l) {
    if (!l.picture(key::hibati, "mokuzai_in")->isVisible) return false;
    l.outOfBar("match");
    useMatch(l);
    return true;
}

bool dropRod(SnowLayer& l) {
    if (!l.picture(key::doriruAna, "ice_drill_ana")->isVisible || l.state().onLake) return false;
    l.outOfBar("turizao");
    turizaoProcess(l);
    return true;
}

bool dropDrill(SnowLayer& l) {
    if (l.state().onLake) return false;
    l.outOfBar("doriru");
    doriruProcess(l);
    return true;
}

bool dropWood(SnowLayer& l) {
    l.motions().se("se/20openhuta.mp3");
    l.outOfBar("mokuzai");
    l.groups().show(key::hibati, "mokuzai_in");
    return true;
}

// The mirror of `dropPot`: past the first test, a pot still on the brazier is empty and returns to
// the bar. Once the boiled water was taken, `got` lets the fish on although the count is still 3.
// On a burning brazier ending 5 follows at once; otherwise `useMatch` finds `setFish` and decides
// it later.
bool dropFish(SnowLayer& l) {
    auto& s = l.state();
    if (s.yukiBallNum > 0 && !s.got) return false;  // snow in the unboiled pot
    l.outOfBar("fish");
    l.pauseWalk();
    l.groups().show(key::kanojo, "fish_yaku_1");
    s.setFish = true;
    if (s.onHibachi && !s.got) {  // the empty pot comes off
        s.onHibachi = false;
        l.group(key::oyu).hide();
        l.intoBar("nabe", true);
    }
    if (s.isFire) {
        l.decide(5);
        return true;
    }
    l.tapsOff();
    l.motions().later(kFishGrills, [&l] {
        l.groups().show(key::fish, "fish");
        l.tapsOn();
        l.resumeWalk();
    });
    return true;
}

bool drop(SnowLayer& l, int act) {
    switch (act) {
    case Ball1:
    case Ball2:
    case Ball3: return dropBall(l, act - Ball1 + 1);
    case Pot: return dropPot(l);
    case HotWater:
        l.outOfBar("huttoOyu");
        useHuttoOyu(l);
        return true;
    case LadderWall: return dropLadder(l, false);
    case LadderLake: return dropLadder(l, true);
    case Match: return dropMatch(l);
    case Rod: return dropRod(l);
    case Drill: return dropDrill(l);
    case Wood: return dropWood(l);
    case Fish: return dropFish(l);
    default: return false;
    }
}

} // namespace

// Needs the areas and items already registered, since it looks both up while building.
std::unique_ptr<kit::Drops> buildDrops(SnowLayer& l) {
    SnowLayer* p = &l;
    auto drops = std::make_unique<kit::Drops>(l.visit(), kRows, [p](int act, eng::Ref<eng::Image>) { return drop(*p, act); });
    const auto space = kit::PointSpace::lessScroll(l.scrollView());
    for (const char* name : kAreas) {
        DropArea area;
        area.rect = l.area(name);
        drops->addTarget(name, kit::DropTarget(area, space));
    }
    for (const auto& [key, item] : l.items()) drops->watch(key, item);
    return drops;
}

} // namespace game::yukiyama
