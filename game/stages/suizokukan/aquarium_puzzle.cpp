/*
 * Turns taps and item drops into changes of the layer's state flags, and starts an ending when a
 * decisive act is done. hangTaps ties each target to a small function that checks the flags, acts,
 * and says whether the tap was taken; drops come in through dropRows and dropItem. Longer scenes
 * share one pattern: input is disabled, the timers that would disturb the poses are paused, timed
 * steps play, and the last step enables input again. A flag set by one act opens the next, so the
 * order of play lives in these flags and in the items handed out.
 */
#include "game/stages/suizokukan/aquarium_puzzle.h"

#include "engine/anim/easing.h"
#include "engine/core/engine.h"
#include "game/app.h"
#include "game/stages/kit/skeleton_listeners.h"
#include "game/stages/kit/tap_once.h"
#include "game/stages/suizokukan/aquarium_timings.h"
#include "game/stages/suizokukan/stage_layer.h"
#include "game/stages/suizokukan/suizokukan_scene.h"

#include <string>
#include <vector>

namespace game::suizokukan {

namespace {

// These values travel through the drop table and come back as the act of dropItem. They start at
// 1, so 0 is no act and falls to dropItem's default.
enum Act { kKeyRight = 1, kKeyLeft, kSuit, kMoney, kFood };

// The key has a row for each locker; both end in dropKey, which decides by the lockers' state and
// not by the row alone.
const kit::DropRow kDropRows[] = {
    {"key", "lockerAreaRight", kKeyRight}, {"key", "lockerAreaLeft", kKeyLeft}, {"suit", "kanojoArea", kSuit},
    {"money", "shopArea", kMoney},         {"esa", "kameArea", kFood},
};

// Taps that answer only in some states: false lets the tap on to what lies beneath.
void answer(StageLayer& l, eng::Ref<eng::DisplayObject> target, std::function<bool(StageLayer&)> fn) {
    // The listener runs long after this call, so it holds a bare pointer to the layer, which must
    // outlive it; fn is moved in for the same reason.
    StageLayer* p = &l;
    kit::onTapAnswer(std::move(target), l.visit(), [p, fn = std::move(fn)] { return fn(*p); });
}

// --- The walkway.

void openCurtain(StageLayer& l) {
    l.motions().se("se/19katen.mp3");
    l.state.curtainOpened = true;
    l.groups().show(key::curtain, "rocker_curtain_open");
}

// canGet opens and closes the chance from outside this function. keyTaken makes it a single gift:
// a later tap returns false and goes on to what lies beneath.
bool takeKey(StageLayer& l) {
    if (!l.state.canGet || l.state.keyTaken) return false;
    l.state.keyTaken = true;
    l.giveItem("key");
    auto staff = l.skelo(skel::staffHaveKey);
    staff->skeleton().setAttachment("staff/staff_key", "");
    staff->changeAnimation("no_key", true);
    return true;
}

// The heroine tries a locked locker and gives up.
void tryLocked(StageLayer& layer, bool left) {
    // Input stays off from here to the last step, so the scene can't be started twice. Her walking
    // frames are paused as well, since they belong to the group hidden here.
    StageLayer* l = &layer;
    layer.disableTap();
    layer.motions().pauseTimer(timer::kanojoParapara);
    layer.group(key::walkKanojo).hide();
    layer.playOnce(layer.group(key::lockerKanojo), std::vector<std::string>{"1_ayashimu", "2_akeyouto_suru", "3_akanai"},
                   kLockerFrames);
    layer.runSteps({
        {"ロッカーが開かない", kLockerCloseSound, [l, left] {
             l->motions().se("se/90close.mp3");
             if (left) l->object(key::lockerKanojo)->x = kLeftLockerShift;
         }},
        {"ロッカーをあきらめる", kLockerBack, [l] {
             l->group(key::lockerKanojo).hide();
             // Undoes the shift of the left locker's scene (-50). Without it a later try at the
             // right locker would be drawn at the left one's offset.
             l->object(key::lockerKanojo)->x = 0;
             l->groups().show(key::walkKanojo, "walk_1a");
             l->enableTap();
             l->motions().resumeTimer(timer::kanojoParapara);
         }},
    });
}

// Returns false even when the scene plays, so the tap still reaches what lies beneath. Tapping
// with the key in hand changes nothing: a locker opens by a drop.
bool tapLockerRight(StageLayer& l) {
    if (l.state.curtainOpened && !l.state.rightOpened) tryLocked(l, false);
    return false;
}

// The extra inAquarium test matters because the left locker may still be shut during the swim. The
// right one needs no such test in normal play, as the suit needed for the dive comes out of it.
bool tapLockerLeft(StageLayer& l) {
    if (l.state.curtainOpened && !l.state.leftOpened && !l.state.inAquarium) tryLocked(l, true);
    return false;
}

// A drop matched to the right locker can still open the left one. Example: the right is already
// open and act is kKeyRight; the first branch fails, but if the item also lies in lockerAreaLeft,
// the second opens the left. One drop opens at most one locker, and none opens before the curtain.
bool dropKey(StageLayer& l, int act, const eng::DisplayObject& item) {
    auto& s = l.state;
    if (act == kKeyRight && s.curtainOpened && !s.rightOpened) {
        l.motions().se("se/20openhuta.mp3");
        s.rightOpened = true;
        l.groups().show(key::lockerRight, "open");
        l.object(key::lockerRightKey)->isVisible = false;
    } else if (s.curtainOpened && !s.leftOpened && (act == kKeyLeft || l.lies("lockerAreaLeft", item))) {
        l.motions().se("se/20openhuta.mp3");
        s.leftOpened = true;
        l.groups().show(key::lockerLeft, "open");
        l.object(key::lockerLeftKey)->isVisible = false;
    }
    return false;  // the key is never used up
}

// Needs the right locker open; suitTaken then keeps the set from being handed out twice.
bool takeSuit(StageLayer& l) {
    if (!l.state.rightOpened || l.state.suitTaken) return false;
    l.state.suitTaken = true;
    l.giveItem("suit");
    l.object(key::divingSet)->isVisible = false;
    return true;
}

void wearSuit(StageLayer& l) {
    auto& m = l.motions();
    l.state.isWearingSuit = true;
    l.takeItem("suit");
    m.se("se/45hotping.mp3");
    // Cancelled and not paused: from now on the diving figure replaces the walking one.
    l.visit().cancelTimer(timer::kanojoParapara);
    l.group(key::walkKanojo).hide();
    l.removeKanojoArea();
    l.groups().show(key::scubaKanojo, "walk_1a");
    // The pacing moves the single pictures, not their group, so each frame's x is copied. The
    // diving figure then appears where the walking one stood.
    for (auto name : {"walk_1a", "walk_1b"}) l.picture(key::scubaKanojo, name)->x = l.picture(key::walkKanojo, name)->x;
    // Visibility of the whole object is separate from which picture its group shows. Later code
    // may therefore show a pose on both figures, as tapShop does, and just the diver is seen.
    l.object(key::walkKanojo)->isVisible = false;
    l.object(key::scubaKanojo)->isVisible = true;
    const ExNames walk = std::vector<std::string>{"walk_1a", "walk_1b"};
    m.cycle(l.group(key::scubaKanojo), timer::scuba, kWalkFrames, 0, walk);
    auto& timers = l.visit().timers();
    timers.store(timer::scuba1, app().animation.urouro(l.picture(key::scubaKanojo, "walk_1a"), {.x = kWalkBy, .time = kWalkTime}));
    timers.store(timer::scuba2, app().animation.urouro(l.picture(key::scubaKanojo, "walk_1b"), {.x = kWalkBy, .time = kWalkTime}));
}

// Both heroines hop; only the one shown is seen.
void hopBoth(StageLayer& l) {
    for (auto k : {key::walkKanojo, key::scubaKanojo})
        l.motions().loop(l.object(k), {.y = -kHop, .time = kHopTime, .iterations = 2});
}

// This scene never has to ask about money: the money comes from the shell in the tank, and in the
// tank this returns at once. Buying is done by dropping the money (buyFood).
bool tapShop(StageLayer& layer) {
    if (layer.state.inAquarium) return false;
    StageLayer* l = &layer;
    layer.disableTap();
    layer.runSteps({
        {"お金ないけどえさ買いたい", 0, [l] {
             auto& m = l->motions();
             // Frame cycles left running would replace the poses shown next. Both figures' cycles
             // are named because either may be the one on screen.
             for (auto t : {timer::kanojoParapara, timer::teiin, timer::scuba}) m.pauseTimer(t);
             l->groups().show(key::walkKanojo, "buy_esa");
             l->groups().show(key::scubaKanojo, "scuba_buy_esa");
         }},
        {"お金ないですよ", kNoMoneyAt, [l] {
             l->groups().show(key::teiin, "no_money");
             l->motions().se("se/11musubu.mp3");
             hopBoth(*l);
         }},
        {"諦めて元に戻る", kNoMoneyBack, [l] {
             auto& m = l->motions();
             // No walking picture is put back by hand; that is left to the resumed cycles.
             for (auto t : {timer::kanojoParapara, timer::teiin, timer::scuba}) m.resumeTimer(t);
             l->enableTap();
         }},
    });
    return false;
}

// --- Up the ladder and into the tank.

void climbAndDive(StageLayer& layer) {
    StageLayer* l = &layer;
    auto& m = layer.motions();
    auto& s = layer.state;
    layer.disableTap();
    layer.scrollTo(0);
    layer.visit().cancelTimer(timer::scuba);
    // Set at the start of the climb, while rocksListen waits for the swim. Taps that test just
    // inAquarium are held back in between by the disabled input.
    s.inAquarium = true;
    m.se("se/69noboru.mp3");
    m.every("彼女が登る", kClimbSoundAgain, [l](int) { l->motions().se("se/69noboru.mp3"); }, 1);
    m.cycle(layer.group(key::scubaKanojo), "彼女はしご登る", kClimbFrames, 0, std::string("noboru_1"));
    // Both climbing frames rise together, so a change of frame causes no jump. They go up 400 in
    // 1500 ms and are done 500 ms before the dive step at 2000.
    for (auto name : {"noboru_1a", "noboru_1b"}) {
        auto p = layer.picture(key::scubaKanojo, name);
        m.to(p, {.y = p->y - kClimbRise, .time = kClimbTime});
    }
    layer.runSteps({
        {"飛び込む", kDiveAt, [l] {
             l->scrollTo(kDiveScrollX);
             l->motions().se("se/17tobikomi.mp3");
             // Must end before the dive pose is shown, or the next climbing frame would replace
             // it.
             l->visit().cancelTimer("彼女はしご登る");
             l->splash();
             l->groups().show(key::scubaKanojo, "dive");
         }},
        {"泳ぐ", kSwimAt, [l] {
             auto& m = l->motions();
             m.bgm("bgm/6suizokukan.mp3");
             l->group(key::scubaKanojo).hide();
             l->groups().show(key::swimKanojo, "swim_1b");
             m.cycle(l->group(key::swimKanojo), timer::tachiOyogi, kSwimFrames, 0, std::string("swim_1"));
             m.loop(l->object(key::swimKanojo), {.y = -kSwimBob, .time = kSwimBobTime, .iterations = 0});
             // These two flags wake the shell, the turtle and the eel's rock, which stay silent
             // until she swims.
             l->state.turtleListens = true;
             l->state.rocksListen = true;
             l->enableTap();
         }},
    });
}

// ladderDone lets the ladder answer once. It is set inside tapLadder, so a direct call counts too.
bool tapLadderAnswer(StageLayer& l) {
    if (l.state.ladderDone) return false;
    tapLadder(l);
    return true;
}

bool tapShell(StageLayer& layer) {
    auto& s = layer.state;
    if (!s.rocksListen || s.shellOpened) return false;
    // Set before the scene plays, so the shell gives its money once.
    s.shellOpened = true;
    StageLayer* l = &layer;
    auto& m = layer.motions();
    layer.disableTap();
    m.pauseTimer(timer::tachiOyogi);
    m.se("se/50bijo.mp3");
    layer.groups().show(key::iwaKane, "iwa_money_2");
    layer.groups().show(key::kane, "money");
    layer.moveSwimmerRight();
    layer.groups().show(key::swimKanojo, "iwa_money_tap_1a");
    // The listeners are hung before startAnimation, so that no event of the run is missed. The
    // completion listener looks the skeleton up again by name and does nothing if it is gone.
    auto bubbles = layer.skelo(skel::kaiAwa);
    kit::onSkeletonEvent(bubbles, layer.visit(), "awa", [l] { l->motions().se("se/115bukubuku.mp3"); });
    kit::onSkeletonComplete(bubbles, layer.visit(), [l](const std::string&) {
        if (auto b = l->skelo(skel::kaiAwa)) {
            b->stopAnimation();
            b->group()->isVisible = false;
        }
    });
    bubbles->startAnimation();
    layer.runSteps({
        {"お金GET", kMoneyGot, [l] {
             l->groups().show(key::swimKanojo, "iwa_money_tap_1b");
             l->group(key::kane).hide();
         }},
        {"お金ポップアップ", kMoneyPopup, [l] {
             l->giveItem("money");
             l->motions().resumeTimer(timer::tachiOyogi);
             l->enableTap();
         }},
    });
    return true;
}

bool tapTurtle(StageLayer& layer) {
    auto& s = layer.state;
    if (!s.rocksListen || !s.turtleListens) return false;
    StageLayer* l = &layer;
    auto& m = layer.motions();
    layer.disableTap();
    layer.scrollTo(kTurtleScrollX);
    m.se("se/120kusyami.mp3");
    // Down for the length of the scene and up again in the timer below, so the turtle can be
    // tapped any number of times, unlike the shell.
    s.turtleListens = false;
    m.pauseTimer(timer::tachiOyogi);
    layer.moveSwimmerRight();
    layer.playOnce(layer.group(key::swimKanojo), std::string("iwa4_tap"), kTurtleFrames);
    m.loop(layer.object(key::kame), {.x = -kTurtleNudge, .time = kTurtleNudgeTime, .iterations = 2});
    m.every("亀タップから戻る", kTurtleBack, [l](int) {
        l->enableTap();
        l->state.turtleListens = true;
        l->motions().resumeTimer(timer::tachiOyogi);
    }, 1);
    return true;
}

// The rocksListen test sits here and not in tapEelRock, so a replay that calls tapEelRock directly
// needs just the suit flag.
bool tapEelAnswer(StageLayer& l) {
    if (!l.state.rocksListen || !l.state.isWearingSuit) return false;
    tapEelRock(l);
    return true;
}

bool tapOctopusAnswer(StageLayer& l) {
    if (!l.state.inAquarium) return false;
    tapOctopus(l);
    return true;
}

// i indexes both seaweedTable and state.seaweedGot, so the two must keep the same order and
// length.
bool pullSeaweed(StageLayer& layer, std::size_t i) {
    auto& s = layer.state;
    if (!s.inAquarium || s.seaweedGot[i]) return false;
    const auto& spec = seaweedTable()[i];
    StageLayer* l = &layer;
    auto& m = layer.motions();
    layer.disableTap();
    layer.moveSwimmerRight();
    s.seaweedGot[i] = true;
    layer.object(spec.group)->isVisible = false;
    layer.visit().cancelTimer(spec.swayTimer);
    m.pauseTimer(timer::tachiOyogi);
    layer.scrollToRightEnd();
    // The picture name is built from the seaweed's number: n = 3 gives "kusa3_hikkonuku".
    layer.playOnce(layer.group(key::swimKanojo), "kusa" + std::to_string(spec.n) + "_hikkonuku", kPullFrames);
    m.se("se/15rope.mp3");
    m.later(kPullSoundAgain, [l] { l->motions().se("se/52okiru.mp3"); });
    app().animation.vibeObj(layer.object(key::swimKanojo), nullptr, kPullShakes, kPullShake,
                            {"up", "down", "left", "right"}, &layer.visit().timers());
    const std::string item = spec.item;
    m.every("草抜きからもどる", kPullBack, [l, item](int) {
        l->enableTap();
        l->motions().resumeTimer(timer::tachiOyogi);
        // The check for the last seaweed waits in giveItem's callback, so its own pulling scene
        // plays out before ending 5. The swimmer is hidden first.
        l->giveItem(item, [l] {
            if (!l->state.allSeaweedsGot()) return;
            l->object(key::swimKanojo)->isVisible = false;
            l->reach(5);
        });
    }, 1);
    return true;
}

// --- Money and food.

void buyFood(StageLayer& layer) {
    // Tests no state: the money was handed out in the tank, so she is swimming by now. The diving
    // figure stands in for the swimmer at the shop, and the last step swaps them back and resets
    // the zoom.
    StageLayer* l = &layer;
    layer.disableTap();
    layer.zoom(kZoom, kShopZoomX, kShopZoomY, eng::easing::outBack);
    layer.scrollToRightEnd();
    layer.runSteps({
        {"えさ欲しいよ", 0, [l] {
             l->object(key::swimKanojo)->isVisible = false;
             l->object(key::scubaKanojo)->isVisible = true;
             l->takeItem("money");
             l->group(key::swimKanojo).hide();
             l->groups().show(key::scubaKanojo, "scuba_buy_esa");
         }},
        {"えさ買えた", kFoodBought, [l] {
             auto& m = l->motions();
             m.pauseTimer(timer::teiin);
             l->groups().show(key::teiin, "shop_tenin_watasu");
             m.se("se/69noboru.mp3");
             m.loop(l->object(key::scubaKanojo), {.y = -kHop, .time = kHopTime, .iterations = 2});
         }},
        {"えさGET", kFoodGot, [l] {
             l->motions().resumeTimer(timer::teiin);
             l->object(key::swimKanojo)->isVisible = true;
             l->object(key::scubaKanojo)->isVisible = false;
             l->giveItem("esa");
             l->group(key::scubaKanojo).hide();
             l->zoom(1, 0, 0, eng::easing::inBack);
             l->enableTap();
         }},
    });
}

} // namespace

// Call this after the layer's groups, areas and skeletons are built: the staff skeleton is used
// without a null check.
void hangTaps(StageLayer& l) {
    StageLayer* p = &l;
    kit::tapOnce(l.object(key::curtain), l.visit(), [p] { openCurtain(*p); });
    answer(l, l.skelo(skel::staffHaveKey)->group(), takeKey);
    answer(l, l.area("lockerAreaRight"), tapLockerRight);
    answer(l, l.area("lockerAreaLeft"), tapLockerLeft);
    answer(l, l.picture(key::divingSet, "diving_set"), takeSuit);
    answer(l, l.area("shopArea"), tapShop);
    answer(l, l.object(key::hashigo), tapLadderAnswer);
    answer(l, l.object(key::iwaKane), tapShell);
    answer(l, l.object(key::kame), tapTurtle);
    answer(l, l.object(key::iwaDenki), tapEelAnswer);
    answer(l, l.takoiwa(), tapOctopusAnswer);
    for (std::size_t i = 0; i < seaweedTable().size(); ++i)
        answer(l, l.object(seaweedTable()[i].group), [i](StageLayer& s) { return pullSeaweed(s, i); });
}

std::span<const kit::DropRow> dropRows() { return kDropRows; }

// The result tells whether the item was used. Keys give false even when a locker opens, because
// the same key serves both.
bool dropItem(StageLayer& l, int act, eng::Ref<eng::Image> item) {
    switch (act) {
    case kKeyRight:
    case kKeyLeft: return dropKey(l, act, *item);
    case kSuit:
        if (l.state.isWearingSuit) return false;
        wearSuit(l);
        return true;
    case kMoney:
        buyFood(l);
        return true;
    case kFood:
        l.takeItem("esa");
        l.reach(1);
        return true;
    default: return false;
    }
}

// The suit decides: without it the climb leads to ending 2, with it to the dive. The flag is set
// first, so both ways close the ladder.
void tapLadder(StageLayer& l) {
    l.state.ladderDone = true;
    if (!l.state.isWearingSuit) return l.reach(2);
    climbAndDive(l);
}

void tapEelRock(StageLayer& l) {
    if (l.state.isWearingSuit) l.reach(3);
}

void tapOctopus(StageLayer& l) {
    if (l.state.inAquarium) l.reach(4);
}

} // namespace game::suizokukan
