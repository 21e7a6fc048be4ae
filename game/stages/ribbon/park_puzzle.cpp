/*
 * Turns taps and drops into moves of the puzzle. tapHandler looks up the act for an area key and
 * dropItem runs the act that a matched drop row names; both work on the stage layer's groups,
 * timers, view and item bar. Jumps and the crown scene lock taps, pause the heroine's walk and
 * undo both when they end, while the boss dog, the ball and the ribbon cancel the walk for good
 * and report an ending to the scene. Longer scenes are chains of tween and timer callbacks, so the
 * functions return long before the scene is over.
 */
#include "game/stages/ribbon/park_puzzle.h"

#include "engine/anim/easing.h"
#include "game/app.h"
#include "game/modu/positions.h"
#include "game/modu/sound.h"
#include "game/stages/ribbon/park_timings.h"
#include "game/stages/ribbon/ribbon_scene.h"
#include "game/stages/ribbon/stage_layer.h"

#include <map>
#include <memory>

namespace game::ribbon {

namespace {

// How a jump at something out of reach goes: where the view goes, the heroine's shift, the
// sounds, the smoke under her feet, and whether she waits on landing.
struct JumpSpec {
    double scrollX;
    bool atHive;  // she stands 150 to the left, the bees buzz, and she waits on landing
    double smokeX, smokeY, smokeToY;
};
// Both specs have static storage, which matters because the jump callbacks keep them by address.
constexpr JumpSpec kHiveJump{kHiveScrollX, true, kHiveSmokeX, kHiveSmokeY, kHiveSmokeToY};
constexpr JumpSpec kKareshiJump{kKareshiScrollX, false, kKareshiSmokeX, kKareshiSmokeY, kKareshiSmokeToY};

// Makes a fresh puff for each jump in the scrolled content, lets it rise 20 units while it grows
// and fades, and removes it when the tween completes, so puffs don't pile up.
void puffSmoke(StageLayer& l, const JumpSpec& s) {
    auto smoke = loadPositioned("common/kemuri_5_a.png", l.scrollView()->content());
    smoke->x = s.smokeX;
    smoke->y = s.smokeY;
    smoke->alpha = 1;
    l.motions().to(smoke, {.y = s.smokeToY, .xScale = kSmokeScale, .yScale = kSmokeScale, .alpha = 0, .time = kSmokeTime,
                           .transition = eng::easing::outCubic,
                           .onComplete = [](eng::Ref<eng::DisplayObject> o) { o->removeSelf(); }});
}

// One jump, then the next, then done.
void jumpOnce(StageLayer* l, const JumpSpec* s, int left, std::function<void()> done) {
    // A jump takes 700 ms: 300 of delay, 200 up and 200 down. With left = 2 the landing calls this
    // again with 1, and that landing calls done, 1400 ms after the tap.
    auto& m = l->motions();
    l->groups().show(key::kanojo, "todokanai_1");
    if (!s->atHive) m.se("se/51kinoue.mp3");
    auto g = l->group(key::kanojo).group();
    // Read anew for each jump; the fall ends exactly on this value, so repeated jumps don't drift.
    const double ground = g->y;
    m.to(g, {.y = ground - kJumpHeight, .time = kJumpTime, .delay = kJumpDelay, .transition = eng::easing::outCubic,
             .onStart = [l, s](eng::Ref<eng::DisplayObject>) {
                 puffSmoke(*l, *s);
                 l->motions().se("se/1jump.mp3");
                 l->groups().show(key::kanojo, "todokanai_2");
             },
             .onComplete = [l, s, left, ground, done](eng::Ref<eng::DisplayObject> o) {
                 l->motions().to(o, {.y = ground, .time = kJumpTime, .transition = eng::easing::inCubic,
                                     .onComplete = [l, s, left, done](eng::Ref<eng::DisplayObject>) {
                                         if (left > 1) jumpOnce(l, s, left - 1, done);
                                         else done();
                                     }});
             }});
}

// Ends a jump scene. The phase and the tap lock are released only after the zoom-out, so no tap
// can start a new jump while the view is still moving.
void land(StageLayer* l) {
    l->motions().resumeTimer(timer::kanojoWalks);
    l->zoomOut([l] {
        l->scrollView()->setScrollWidth(3 * W);
        l->phase.reset();
        l->enableTap();
    });
}

void jumpAt(StageLayer& layer, const JumpSpec& s) {
    // A second guard beside the tap lock: a jump already under way must not be started again, or
    // two tweens would fight over the heroine's height.
    if (layer.phase == kJumping) return;
    StageLayer* l = &layer;
    layer.scrollTo(s.scrollX);
    layer.zoomIn(kHiveZoomX, kHiveZoomY);
    layer.phase = kJumping;
    layer.motions().pauseTimer(timer::kanojoWalks);
    if (s.atHive) layer.group(key::kanojo)->x = kHiveShiftX;
    layer.disableTap();
    if (s.atHive) layer.motions().se("se/14fly.mp3");
    // The boyfriend's jump goes straight to land. At the hive she waits another 500 ms, so zooming
    // out starts about 1900 ms after the tap instead of 1400; then her shift is undone and the
    // buzzing fades.
    jumpOnce(l, &s, kJumps, [l, &s] {
        if (!s.atHive) return land(l);
        l->motions().later(kHiveLanding, [l] {
            l->group(key::kanojo)->x = 0;
            app().sound.fadeOutActivePlayOnce(static_cast<int>(kHiveLanding));
            land(l);
        });
    });
}

// Flowers count in whatever order they are picked. The first two go into the bar; the third is not
// given at all, but hides the flower items and brings the crown. The three item keys must exist,
// as item returns an empty reference for an unknown one.
void pickFlower(StageLayer& l, const std::string& flowerKey, const char* groupKey) {
    l.group(groupKey)->isVisible = false;
    if (++l.flowerCount < 3) return l.giveItem(flowerKey);
    for (auto k : {"flower1", "flower2", "flower3"}) l.item(k)->isVisible = false;
    l.giveItem("kanmuri");
}

// The ending is reported at once, without waiting for the scroll; taps come back when the scroll
// is done. The snore loop is cancelled because the dog is about to wake.
void wakeBoss(StageLayer& l) {
    l.stopKanojoWalk();
    l.disableTap();
    StageLayer* p = &l;
    l.scrollTo(kBossScrollX, std::nullopt, [p] { p->enableTap(); });
    l.visit().cancelTimer(timer::bossSnores);
    l.scene().finishEnding(2);
}

// These are acts, not ending numbers: kBallAtBees is 1 but leads to ending 3, and kRibbonOnDog is
// 2 but leads to ending 1.
enum Act { kBallAtBees = 1, kRibbonOnDog = 2, kCrownToGirl = 3 };

// Each row reads item key, drop area key, act. The ball has two areas with the same result, and
// the area keys must match those registered in StageLayer::buildAreas.
const kit::DropRow kDropRows[] = {
    {"ball", "failureballHati", kBallAtBees},
    {"ball", "failureballKareshi", kBallAtBees},
    {"ribbon", "successRibbon", kRibbonOnDog},
    {"kanmuri", "successKanmuri", kCrownToGirl},
};

void removeFromBar(StageLayer& l, const eng::Ref<eng::Image>& item) {
    if (auto* bar = l.scene().itemList()) bar->removeItem(item);
}

// The girl takes the crown and gives the ribbon back.
void handOverCrown(StageLayer& layer) {
    // Each delay counts from the step before: the joy sound comes at 1000 ms and the last step
    // 3000 - 1000 = 2000 ms later, at 3000.
    StageLayer* l = &layer;
    auto& m = layer.motions();
    m.runInTurn({
        {"花冠を渡す", 0, [l] {
             auto& m = l->motions();
             m.se("se/69noboru.mp3");
             auto g = l->group(key::kanojo).group();
             g->x = CENTER_X;
             g->y = kCrownKanojoY;
             l->groups().show(key::kanojo, "kanmuri_1");
             m.later(kCrownSecondPicture, [l] { l->groups().show(key::kanojo, "kanmuri_2"); });
             // The count comes from onePass, so the giving pictures run through once, where the
             // park's loops pass 0 to go on.
             auto& girl = l->group(key::onnanoko);
             m.cycle(girl, "", kCrownGirlEvery, girl.onePass(std::string("hanakazari_ageru")),
                     std::string("hanakazari_ageru"));
         }},
        {"喜ぶ", kCrownJoyAt, [l] { l->motions().se("se/133present.mp3"); }},
        {"花をもらった", kCrownDoneAt - kCrownJoyAt, [l] {
             auto& m = l->motions();
             // The boy goes over to cheering and his hops stay cancelled, while the girl's hops
             // start again with her crowned picture.
             m.cycle(l->group(key::otokonoko), timer::kidsCheer, kCheerEvery, 0, std::string("kodomo_otoko2"));
             l->groups().show(key::onnanoko, "nomal_kanmuri");
             l->startHops(timer::girlHops, key::onnanoko, kGirlHopEvery);
             // Undoes the place set in the first step before the walk resumes, or she would walk
             // on where she handed over the crown.
             l->group(key::kanojo).resetPosition();
             m.resumeTimer(timer::kanojoWalks);
             l->giveItem("ribbon");
             l->enableTap();
             app().animation.zoomOut();
         }},
    });
}

// The children's hops are cancelled so they stand still for the scene, but the walk is only
// paused, since the last step resumes it. The crown is hidden, not taken out of the bar as the
// ball and the ribbon are.
bool giveCrown(StageLayer& l, const eng::Ref<eng::Image>& crown) {
    l.visit().cancelTimer(timer::girlHops);
    l.visit().cancelTimer(timer::boyHops);
    l.scrollTo(kCrownScrollX);
    l.zoomIn(kCrownZoomX, kCrownZoomY);
    l.disableTap();
    l.motions().pauseTimer(timer::kanojoWalks);
    crown->isVisible = false;
    handOverCrown(l);
    return true;
}

} // namespace

// The map is static, so the reference to its entry held by the returned listener stays valid. An
// unknown key throws from at() while the areas are being built, not later at the tap.
std::function<void()> tapHandler(StageLayer& layer, const std::string& key) {
    StageLayer* l = &layer;
    static const std::map<std::string, std::function<void(StageLayer&)>> acts = {
        {"hachi", [](StageLayer& s) { jumpAt(s, kHiveJump); }},
        {"kareshi", [](StageLayer& s) { jumpAt(s, kKareshiJump); }},
        {"ball", [](StageLayer& s) {
             s.group(key::ball)->isVisible = false;
             s.giveItem("ball");
         }},
        {"flower1", [](StageLayer& s) { pickFlower(s, "flower1", key::hana1); }},
        {"flower2", [](StageLayer& s) { pickFlower(s, "flower2", key::hana2); }},
        {"flower3", [](StageLayer& s) { pickFlower(s, "flower3", key::hana3); }},
        {"bossDog", [](StageLayer& s) { wakeBoss(s); }},
    };
    const auto& act = acts.at(key);
    return [l, &act] { act(*l); };
}

std::span<const kit::DropRow> dropRows() { return kDropRows; }

// The ball and ribbon cases tidy the bar and stop the walk before they report the ending. An act
// not listed returns false, so the drop counts as unused.
bool dropItem(StageLayer& l, int act, eng::Ref<eng::Image> item) {
    switch (act) {
    case kBallAtBees:
        removeFromBar(l, item);
        l.stopKanojoWalk();
        l.scene().finishEnding(3);
        return true;
    case kRibbonOnDog:
        removeFromBar(l, item);
        l.stopKanojoWalk();
        l.groups().show(key::buruzou, "rbon_tuketa");
        l.motions().se("se/11musubu.mp3");
        // The ending's skeleton plays this same snore on its own event, so the loop has to stop
        // first.
        l.visit().cancelTimer(timer::bossSnores);
        l.scene().finishEnding(1);
        return true;
    case kCrownToGirl: return giveCrown(l, item);
    default: return false;
    }
}

} // namespace game::ribbon
