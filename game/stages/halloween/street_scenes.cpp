/*
 * Plays the street's scenes and decides what starts them. `hangStreetTaps` hangs the listeners on
 * the resident, the left door, the pumpkin and the garlic, and `dropItem` turns an act of the drop
 * table into a scene or an ending. A scene switches off the look-around, the taps and the parade,
 * runs on timers after its function has returned, and switches them on again in its last callback.
 * The scenes meet through the layer's flags: the smashed pumpkin frees the garlic, and a match
 * already held turns the melted candle into a lit one.
 */
#include "game/stages/halloween/street_scenes.h"

#include "engine/core/engine.h"
#include "game/app.h"
#include "game/stages/halloween/halloween_scene.h"
#include "game/stages/halloween/stage_layer.h"
#include "game/stages/kit/tap_once.h"

#include <memory>
#include <string>
#include <vector>

namespace game::halloween {

namespace {

using Names = std::vector<std::string>;

// The sweets and the refusal.
constexpr double kSweetsEvery = 1000, kCandySoundAt = 1000, kKidsLeaveAt = 3000;
// The children start 500 ms after the resident and walk for 1500 ms, so the scene ends about 5 s
// after the tap: 3000 + 500 + 1500.
constexpr double kHomeTime = 1500, kKidsDelay = 500, kJuuninToX = 200, kJuuninToY = 30, kKidsToX = 200, kKidsToY = 80;
constexpr double kKidsWalkEvery = 300;
constexpr double kNoSweetsSoundAt = 1000, kNoSweetsDoneAt = 4000;
// The wolf man.
constexpr double kWolfEvery = 1000, kMoonSoundAt = 1000, kSighAt = 2000;
// Each wait counts from the step before it, so the steps fall at about 0, 3, 5 and 8 s.
constexpr double kOmenAfter = 3000, kChangeAfter = 2000, kBackAfter = 3000;
constexpr int kOmenShakes = 60;
// The cross.
constexpr double kCrossEvery = 1000, kFearSoundAt = 1000, kMeltSoundAt = 2000, kCandleAt = 6000;
// The axe.
constexpr double kSwingAfter = 1000, kSmashAfter = 2000;
// The door and the pumpkin.
constexpr double kDoorRearm = 1000;
constexpr int kPumpkinShakes = 5, kPumpkinShakeDelta = 2;

// S1: in costume the resident hands out sweets and her children go home.
void sweets(StageLayer& l) {
    // The callbacks run after this function has returned. They hold a pointer to the layer, which
    // has to outlive their timers.
    StageLayer* p = &l;
    l.startScene();
    const Names her = {"door_tap_1", "door_tap2", "door_tap3", "door_tap4"};
    // `onePass` gives the count that runs the list through once, so she stops on the last picture.
    l.motions().cycle(l.group(key::kanojo), "", kSweetsEvery, l.group(key::kanojo).onePass(her), her);
    const Names juunin = {"candy_ageru_1", "candy_ageru_2", "candy_ageru_3"};
    l.motions().cycle(l.group(key::juunin), "", kSweetsEvery, l.group(key::juunin).onePass(juunin), juunin);
    l.at(timer::candySound, kCandySoundAt, [p] { p->motions().se("se/76eat.mp3"); });
    l.at("", kKidsLeaveAt, [p] {
        // The children are raised last and so stand in front of the door. The resident is not
        // raised and passes behind both.
        p->group(key::doorRight)->toFront();
        p->group(key::kids)->toFront();
        // Has a count of 0 and no end of its own, so the callback that ends the walk must cancel
        // it by this key.
        p->motions().cycle(p->group(key::kids), timer::kidsWalkHome, kKidsWalkEvery, 0, Names{"walk_2", "walk_1"});
        p->motions().to(p->group(key::juunin).group(), {.x = kJuuninToX, .y = kJuuninToY, .time = kHomeTime});
        // This is the later of the two moves to finish, so the end of the scene hangs on it and
        // not on the resident's move.
        p->motions().to(p->group(key::kids).group(),
                        {.x = kKidsToX, .y = kKidsToY, .time = kHomeTime, .delay = kKidsDelay,
                         .onComplete = [p](eng::Ref<eng::DisplayObject>) {
                             p->visit().cancelTimer(timer::kidsWalkHome);
                             p->group(key::juunin).hide();
                             p->group(key::kids).hide();
                             // The resident and the children are gone for good, so the door
                             // changes from the picture it had at the start.
                             p->showPicture(key::doorRight, "door_right_nomal");
                             p->enableTap();
                             p->giveItem("ame");
                             p->showWalkingCharaLayer();
                             p->kyorokyoro();
                         }});
    });
}

// S2: without the costume she gets nothing.
void noSweets(StageLayer& l) {
    StageLayer* p = &l;
    l.startScene();
    const Names her = {"n_door_tap_1", "n_door_tap_2"};
    l.motions().cycle(l.group(key::kanojo), "", kSweetsEvery, l.group(key::kanojo).onePass(her), her);
    const Names juunin = {"no_candy_1", "no_candy_2", "no_candy_3"};
    l.motions().cycle(l.group(key::juunin), "", kSweetsEvery, l.group(key::juunin).onePass(juunin), juunin);
    l.at(timer::noCandySound, kNoSweetsSoundAt, [p] { p->motions().se("se/106kiduku.mp3"); });
    l.at("", kNoSweetsDoneAt, [p] {
        p->enableTap();
        // Back to the resident's start picture. The tap is still hung, so she can be asked again.
        p->showPicture(key::juunin, "okan_normal_1");
        p->showWalkingCharaLayer();
        p->kyorokyoro();
    });
}

// S3: candy for the middle-aged man, who turns into a wolf man under the moon.
void wolfMan(StageLayer& l) {
    // The candy goes and metWolfMan is set before the first step, so both hold from the start of
    // the scene and not from its end.
    StageLayer* p = &l;
    l.takeItem("ame");
    l.startScene();
    l.flags.metWolfMan = true;
    std::vector<Step> steps = {
        {"飴をあげる", 0, [p] {
             // Both figures stand at new places in these pictures, so each shadow is set under the
             // foot of its own figure. No dx is needed, as the shadow takes the picture's x.
             p->shadowAt(key::kanojoShadow, key::kanojo, "ossan_ame_ageru_1", 0, p->footOf(key::kanojo, "ossan_ame_ageru_1"));
             p->shadowAt(key::charaShadow, key::ossan, "ossan_ame_ageru_1", 0, p->footOf(key::ossan, "ossan_ame_ageru_1"));
             p->zoomIn();
             // One list serves both figures, because their two groups hold pictures of the same
             // names.
             const Names both = {"ossan_ame_ageru_1", "ossan_ame_ageru_2"};
             p->motions().cycle(p->group(key::kanojo), "", kWolfEvery, p->group(key::kanojo).onePass(both), both);
             p->motions().cycle(p->group(key::ossan), "", kWolfEvery, p->group(key::ossan).onePass(both), both);
             p->at(timer::moonSound, kMoonSoundAt, [p] { p->motions().se("se/47tobu.mp3"); });
             p->at("", kSighAt, [p] { p->motions().se("se/106kiduku.mp3"); });
         }},
        {"狼男に変身前ぶれ", kOmenAfter, [p] {
             // The shadows are measured on the pictures that this step is about to show, not on
             // those still on show.
             p->shadowAt(key::kanojoShadow, key::kanojo, "ossan_ame_ageru_4_bikkuri", 0,
                         p->footOf(key::kanojo, "ossan_ame_ageru_4_bikkuri"));
             p->shadowAt(key::charaShadow, key::ossan, "ossan_ame_ageru_3", 0, p->footOf(key::ossan, "ossan_ame_ageru_3"));
             p->showPicture(key::ossan, "ossan_ame_ageru_3");
             // Shakes the whole group of the man 60 times by 5, so the picture shown inside it can
             // change meanwhile.
             app().animation.vibeObj(p->group(key::ossan).group(), nullptr, kOmenShakes, 5,
                                     {"up", "down", "left", "right"}, &p->visit().timers());
             p->showPicture(key::kanojo, "ossan_ame_ageru_4_bikkuri");
         }},
        {"狼男に変身", kChangeAfter, [p] {
             p->motions().se("se/59wolf.mp3");
             const Names his = {"ossan_ame_ageru_4", "ossan_ame_ageru_5"};
             p->motions().cycle(p->group(key::ossan), "", kWolfEvery, p->group(key::ossan).onePass(his), his);
             auto& her = p->group(key::kanojo);
             p->motions().cycle(her, "", kWolfEvery, her.onePass(std::string("ossan_ame_ageru_._bikkuri")),
                                std::string("ossan_ame_ageru_._bikkuri"));
         }},
        {"もとに戻る", kBackAfter, [p] {
             p->resetShadow(key::kanojoShadow);
             // `endScene` puts just her shadow back, so the second one has to be put back and
             // hidden here.
             p->resetShadow(key::charaShadow);
             p->group(key::charaShadow).hide();
             p->group(key::ossan).hide();
             p->endScene();
             p->zoomOut();
         }},
    };
    l.motions().runInTurn(std::move(steps));
}

// S4: the cross melts Dracula into a candle.
void crossOnDracula(StageLayer& l) {
    StageLayer* p = &l;
    l.takeItem("juujika");
    l.startScene();
    // The second picture is named twice and so stays for two ticks, 2 s.
    const Names her = {"juujika_to_kanojo1", "juujika_to_kanojo2", "juujika_to_kanojo2", "juujika_to_kanojo3_bikkuri"};
    l.motions().cycle(l.group(key::kanojo), "", kCrossEvery, l.group(key::kanojo).onePass(her), her);
    // Five pictures at one a second bring up the candle before the call at 6 s hides the group and
    // gives the item.
    const Names his = {"juujika_wo_miseruto0", "juujika_wo_miseruto1", "juujika_wo_miseruto2", "juujika_wo_miseruto3",
                       "rousoku"};
    l.motions().cycle(l.group(key::dracula), "", kCrossEvery, l.group(key::dracula).onePass(his), his);
    l.at(timer::crossFearSound, kFearSoundAt, [p] { p->motions().se("se/111odoroita.mp3"); });
    l.at(timer::meltSound, kMeltSoundAt, [p] { p->motions().se("se/78tako.mp3"); });
    l.at("", kCandleAt, [p] {
        // Set on both paths, whether she gets the plain candle or the lit one.
        p->flags.hasRousoku = true;
        p->group(key::dracula).hide();
        // With the match in hand the bar loses "macci" and gains "fireRousoku", which the mummy
        // takes. Otherwise she gets "rousoku", which has no drop row.
        if (p->flags.hasMacci) {
            p->takeItem("macci");
            p->giveItem("fireRousoku");
        } else {
            p->giveItem("rousoku");
        }
        p->endScene();
    });
}

// S5: the axe smashes the pumpkin open on the garlic.
void axeOnPumpkin(StageLayer& l) {
    StageLayer* p = &l;
    // Does the work of `startScene` in two parts: taps and look-around stop at once, and the
    // parade is hidden in the first step.
    l.disableTap();
    l.stopKyorokyoro();
    std::vector<Step> steps = {
        {"斧を振り上げる", 0, [p] {
             p->takeItem("ax");
             p->hideWalkingCharaLayer();
             // The costume is looked up again in each step, so the picture fits the flag at that
             // moment.
             p->showPicture(key::kanojo, p->dressed("waru_1", "m_waru_1"));
         }},
        {"斧を振り下ろす", kSwingAfter, [p] {
             p->motions().se("se/58pumpkin.mp3");
             app().animation.vibeObj(p->layer(), nullptr, 10, 5, {"up", "down", "left", "right"}, &p->visit().timers());
             p->showPicture(key::kanojo, p->dressed("waru_2", "m_waru_2"));
             // The pumpkin is out of sight for the 2 s of the blow and comes back in the last step
             // with its broken picture.
             p->group(key::kabocya)->isVisible = false;
         }},
        {"かぼちゃを叩き割る", kSmashAfter, [p] {
             p->showWalkingCharaLayer();
             p->group(key::kabocya)->isVisible = true;
             p->showPicture(key::kabocya, "kabocya_wareta");
             // Ends the pumpkin's shudder in its tap handler. Together with canGet it is set
             // before the taps come back, so the first tap already finds the new state.
             p->flags.isBroken = true;
             p->showPicture(key::ninniku, "ninniku");
             p->flags.canGet = true;
             p->kyorokyoro();
             p->enableTap();
         }},
    };
    l.motions().runInTurn(std::move(steps));
}

} // namespace

void hangStreetTaps(StageLayer& l) {
    StageLayer* p = &l;
    const auto& v = l.visit();
    // The resident: sweets once in costume, a refusal each time without it.
    auto juunin = l.group(key::juunin).group();
    // The handler has to know its own listener id to remove it, but the id exists only once
    // `onTap` has returned. The shared cell is filled then and read at a later tap.
    auto juuninTap = std::make_shared<eng::ListenerId>(0);
    *juuninTap = kit::onTap(juunin, v, [p, juunin, juuninTap] {
        if (!p->flags.isWitch) return noSweets(*p);
        // Removed before the scene starts, so the sweets cannot be asked for twice. The refusal
        // above returns earlier and keeps the listener.
        juunin->removeListener(*juuninTap);
        sweets(*p);
    });
    // The left door rattles and rests a second; taps go on below it.
    auto door = l.group(key::doorLeft).group();
    // Shared with the timer callback, which clears it after 1 s. Taps in between make no sound but
    // still go on below.
    auto doorBusy = std::make_shared<bool>(false);
    kit::onTapAnswer(door, v, [p, doorBusy] {
        if (*doorBusy) return false;
        *doorBusy = true;
        p->motions().se("se/90close.mp3");
        p->at(timer::doorRearm, kDoorRearm, [doorBusy] { *doorBusy = false; });
        return false;
    });
    // The pumpkin shudders until it is smashed; a smashed one takes taps silently.
    auto pumpkin = l.group(key::kabocya).group();
    auto pumpkinBusy = std::make_shared<bool>(false);
    kit::onTap(pumpkin, v, [p, pumpkin, pumpkinBusy] {
        // The busy flag keeps a second shudder from starting on a group that is still being moved
        // by the first.
        if (p->flags.isBroken || *pumpkinBusy) return;
        *pumpkinBusy = true;
        p->motions().se("se/69noboru.mp3");
        // The end of the shudder clears the flag, so the wait is as long as the shaking itself and
        // needs no time of its own.
        app().animation.vibeObj(pumpkin, p->visit().guard([pumpkinBusy] { *pumpkinBusy = false; }), kPumpkinShakes,
                                kPumpkinShakeDelta, {"left", "up", "down"}, &p->visit().timers());
    });
    // The garlic is taken once the pumpkin lies open; before, the tap passes.
    auto garlic = l.group(key::ninniku).group();
    auto garlicTap = std::make_shared<eng::ListenerId>(0);
    *garlicTap = kit::onTapAnswer(garlic, v, [p, garlic, garlicTap] {
        if (!p->flags.canGet) return false;
        p->group(key::ninniku).hide();
        // Taken once: without the listener a later tap cannot give a second garlic.
        garlic->removeListener(*garlicTap);
        p->giveItem("garlic");
        return true;
    });
}

// The act alone tells which item was dropped, so the picture is not used. An act without a case
// changes nothing and gives false.
bool dropItem(StageLayer& l, int act, eng::Ref<eng::Image>) {
    switch (act) {
    case kCandyOnMan: wolfMan(l); return true;
    case kCrossOnDracula: crossOnDracula(l); return true;
    case kAxOnPumpkin: axeOnPumpkin(l); return true;
    case kLitCandleOnMummy:
        // The parade is not hidden here, because `playStreetEnding` does that for endings 1 and 2.
        l.stopKyorokyoro();
        l.takeItem("fireRousoku");
        l.scene().finishEnding(1);
        return true;
    case kGarlicOnDracula:
        // Ending 3 is the one for which `playStreetEnding` leaves the parade alone, so it has to
        // be hidden before the ending starts.
        l.hideWalkingCharaLayer();
        l.stopKyorokyoro();
        l.scene().finishEnding(3);  // the garlic leaves the bar when the ending completes
        return true;
    case kKeyOnDoor:
        l.takeItem("key");
        l.stopKyorokyoro();
        // Both rattles run without end from `startLoops`. Left running, they would go on changing
        // the pictures of the door and the lock during the ending.
        l.visit().cancelTimer(timer::doorRattle);
        l.visit().cancelTimer(timer::lockRattle);
        l.scene().finishEnding(2);
        return true;
    default: return false;
    }
}

} // namespace game::halloween
