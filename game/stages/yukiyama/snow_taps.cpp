/*
 * Holds the rules for tapping things on the stage. `buildTaps` hangs one handler on each object or
 * area, and `answer` wraps it so that it falls silent once an ending runs. A handler checks the
 * puzzle flags and the item bar, then takes an item, reveals something, starts a scene or calls
 * `decide`; its result tells whether it answered the tap. Flags for one-time acts are set before
 * an animation begins, while taps are off until it ends, so a quick second tap cannot repeat the
 * act.
 */
#include "game/stages/yukiyama/snow_taps.h"

#include "game/stages/kit/skeleton_listeners.h"
#include "game/stages/kit/tap_once.h"
#include "game/stages/yukiyama/snow_areas.h"
#include "game/stages/yukiyama/snow_art.h"
#include "game/stages/yukiyama/snow_layer.h"
#include "game/stages/yukiyama/snow_scenes.h"
#include "game/stages/yukiyama/snow_timings.h"

#include <string>

namespace game::yukiyama {

namespace {

// Opens once. The ladder's picture appears with the door, and `tapLadder` refuses until
// `lodgeOpened` is set.
bool tapLodge(SnowLayer& l) {
    auto& s = l.state();
    if (s.lodgeOpened) return false;
    l.motions().se("se/20openhuta.mp3");
    l.groups().show(key::house, "open");
    s.lodgeOpened = true;
    l.groups().show(key::hashigo, "hashigo");
    return true;
}

// Works wherever the ladder stands: by the lodge, at the wall or over the lake. Clearing both
// flags undoes its effect, so drill and rod are accepted at the lake again, and hot water or a tap
// on the snowman leads back to ending 2.
bool tapLadder(SnowLayer& l) {
    if (l.barFull()) return false;
    auto& s = l.state();
    if (!s.lodgeOpened) return false;
    l.group(key::hashigo).hide();
    l.intoBar("hashigo");
    s.onWall = s.onLake = false;
    return true;
}

// n counts from 1, the arrays from 0: ball 2 uses index 1. The callers check the bar for room
// first.
void takeBall(SnowLayer& l, int n) {
    static const char* const groups[] = {key::yukidama1, key::yukidama2, key::yukidama3};
    l.group(groups[n - 1]).hide();
    l.state().onNabe[n - 1] = true;
    l.intoBar("yukiBall" + std::to_string(n));
}

// Without the ladder against the wall she jumps for it in vain.
void cannotReach(SnowLayer& l) {
    // The walk resumes only on completion, and its cycle then brings the hidden heroine's picture
    // back.
    l.tapsOff();
    l.pauseWalk();
    l.group(key::kanojo).hide();
    auto anim = l.skelo(skel::kanojo);
    SnowLayer* layer = &l;
    kit::onSkeletonEvent(anim, l.visit(), "jump", [layer] { layer->motions().se("se/1jump.mp3"); });
    kit::onSkeletonComplete(anim, l.visit(), [layer](const std::string&) {
        layer->tapsOn();
        layer->resumeWalk();
        if (auto s = layer->skelo(skel::kanojo)) s->stopAnimation();
    });
    anim->changeAnimation("snow_ball_torenai", false);
}

// `climbing` is set before the steps start, so the ball cannot be fetched twice. Without the
// ladder at the wall nothing is set, and she may try again as often as the player likes.
bool tapBall1(SnowLayer& l) {
    if (l.state().climbing || l.barFull()) return false;
    if (l.state().onWall) {
        l.state().climbing = true;
        getYukidamaOnHouseProcess(l);
    } else {
        cannotReach(l);
    }
    return true;
}

// The ball is free only after the pot on it was taken. Until then the tap counts as answered but
// changes nothing.
bool tapBall2(SnowLayer& l) {
    if (l.barFull()) return false;
    if (l.state().gotNabe) takeBall(l, 2);
    return true;
}

bool tapBall3(SnowLayer& l) {
    if (l.barFull()) return false;
    takeBall(l, 3);
    return true;
}

// `gotNabe` stays set when the pot later goes to the brazier or back to the bar, so ball 2 remains
// free.
bool tapPotOnBall(SnowLayer& l) {
    auto& s = l.state();
    if (s.gotNabe || l.barFull()) return false;
    l.group(key::yukidamaUeNabe).hide();
    s.gotNabe = true;
    l.intoBar("nabe");
    return true;
}

// The taken flag is tested before the bar, so wood already gone does not bring up the notice of a
// full bar.
bool tapWood(SnowLayer& l) {
    auto& s = l.state();
    if (s.woodTaken || l.barFull()) return false;
    l.group(key::mokuzai).hide();
    s.woodTaken = true;
    l.intoBar("mokuzai");
    return true;
}

// What one snow patch needs for its dig: its group, the picture shown afterwards, the dog's offset
// from the hole, its facing, and the group its skeleton is moved into.
struct Patch {
    const char* key;
    const char* dug;
    // Offset and facing belong together: -50 with 1 puts the dog left of the hole looking right,
    // 50 with -1 right of it looking left.
    double dx;
    int muki;
    const char* dogIn;
};
const Patch kPatches[] = {
    {key::holuYuki1, "hole_1", -50, 1, key::kanojoFront},
    {key::holuYuki2, "hole_2", 50, -1, key::buruzou},
    {key::holuYuki3, "hole_3", 50, -1, key::kanojoFront},
};

// The index i runs from 0 to 2 and serves both the table and `dug`. The hole's picture gives the
// position before it is shown; it appears only when the dog has finished.
bool tapPatch(SnowLayer& l, int i) {
    auto& s = l.state();
    if (s.dug[i]) return false;
    s.dug[i] = true;
    const Patch& p = kPatches[i];
    l.tapsOff();
    l.putInto(skel::buruzou, p.dogIn);
    auto hole = l.picture(p.key, p.dug);
    horuBuruzou(l, hole->x + p.dx, hole->y + 30, p.muki, [&l, i] {
        l.tapsOn();
        l.groups().show(kPatches[i].key, kPatches[i].dug);
        // Only the third patch hides the match. `isAna` is set together with its picture, and
        // `tapMatch` refuses without it.
        if (i != 2) return;
        l.groups().show(key::match, "match");
        l.state().isAna = true;
    });
    return true;
}

bool tapMatch(SnowLayer& l) {
    auto& s = l.state();
    if (s.matchTaken || l.barFull()) return false;
    if (!s.isAna) return false;
    s.matchTaken = true;
    l.group(key::match).hide();
    l.intoBar("match");
    return true;
}

// The count rises before the dig and picks the picture after it: the second dig shows
// "snow_koyama_2". When no picture exists for the count, the mound is hidden and stops answering.
// The fourth dig clears `exist`, which lets the cooler box open.
bool tapMound(SnowLayer& l) {
    auto& s = l.state();
    if (s.moundGone) return false;
    l.tapsOff();
    l.putInto(skel::buruzou, key::kanojoFront);
    if (++s.holuCount == 4) s.exist = false;
    // Measured from one fixed picture, so the dog stands at the same spot however small the mound
    // has become.
    const double x = l.picture(key::koyama, "snow_koyama_3")->x - 50;
    horuBuruzou(l, x, 720, 1, [&l] {
        auto& st = l.state();
        const std::string next = "snow_koyama_" + std::to_string(st.holuCount);
        if (l.groups().has(key::koyama, next)) {
            l.groups().show(key::koyama, next);
        } else {
            l.group(key::koyama).hide();
            st.moundGone = true;
        }
        l.tapsOn();
    });
    return true;
}

bool tapCoolerbox(SnowLayer& l) {
    auto& s = l.state();
    if (s.exist || s.boxOpened) return false;
    l.motions().se("se/20openhuta.mp3");
    l.groups().show(key::coolerbox, "coolerbox_open");
    l.groups().show(key::doriru, "ice_drill");
    l.groups().show(key::turizao, "turi_zao");
    s.boxOpened = true;
    return true;
}

// `taken` refers to the item's own flag in the puzzle state, so drill and rod share this code and
// are still taken separately.
bool tapBoxItem(SnowLayer& l, const char* groupKey, const char* itemKey, bool& taken) {
    if (taken || l.barFull()) return false;
    if (!l.state().boxOpened) return false;
    taken = true;
    l.group(groupKey).hide();
    l.intoBar(itemKey);
    return true;
}

// Called with 1 or 2 balls in the pot, which selects the gauge picture "nabe_meyasu1" or
// "nabe_meyasu2". The gauge goes and taps return after kGauge.
void notEnoughSnow(SnowLayer& l) {
    const int n = l.state().yukiBallNum;
    l.pauseWalk();
    l.motions().se("se/45hotping.mp3");
    l.groups().show(key::kanojo, "yuki_tarinai");
    l.groups().show(key::nabeMeter, "nabe_meyasu" + std::to_string(n));
    l.tapsOff();
    l.motions().later(kGauge, [&l] {
        l.resumeWalk();
        l.group(key::nabeMeter).hide();
        l.tapsOn();
    });
}

// What the tap gives depends on fire and count: three balls over a fire give the hot water, an
// empty pot goes back to the bar, one or two balls show the gauge. Three balls without fire change
// nothing. After the hot water is taken `onHibachi` stays true, so `got` is what tells that the
// pot has gone.
bool tapPotOnBrazier(SnowLayer& l) {
    auto& s = l.state();
    if (!s.onHibachi || s.got) return false;
    if (l.barFull()) return false;
    if (s.isFire && s.yukiBallNum == 3) {
        l.group(key::oyu).hide();
        if (auto steam = l.skelo(skel::yuge)) {
            steam->stopAnimation();
            steam->group()->isVisible = false;
        }
        l.intoBar("huttoOyu");
        s.got = true;
    } else if (s.yukiBallNum == 0) {
        l.group(key::oyu).hide();
        s.onHibachi = false;
        l.intoBar("nabe");
    } else if (s.yukiBallNum < 3) {
        notEnoughSnow(l);
    }
    return true;
}

// A full bar refuses first, with its notice, even when no fish lies on the grill.
bool tapFish(SnowLayer& l) {
    // Clearing `setFish` matters beyond the picture: a match used afterwards no longer leads to
    // ending 5.
    auto& s = l.state();
    if (l.barFull() || !s.setFish) return false;
    l.group(key::fish).hide();
    l.intoBar("fish");
    l.resumeWalk();
    s.setFish = false;
    return true;
}

// With the ladder over the lake she only looks him over.
void inspectSnowman(SnowLayer& l) {
    l.tapsOff();
    l.pauseWalk();
    l.group(key::kareshi).hide();
    l.group(key::kanojo).hide();
    auto anim = l.skelo(skel::kanojo);
    SnowLayer* layer = &l;
    kit::onSkeletonEvent(anim, l.visit(), "yukidaruma_ugoku", [layer] { layer->motions().se("se/22yukihoru.mp3"); });
    kit::onSkeletonEvent(anim, l.visit(), "hashigo_aruku",
                         [layer] { layer->motions().se("se/69noboru.mp3", {.loops = 1}); });
    kit::onSkeletonComplete(anim, l.visit(), [layer](const std::string&) {
        layer->tapsOn();
        if (auto s = layer->skelo(skel::kanojo)) s->stopAnimation();
        layer->resumeWalk();
        // He has no frame loop to bring him back as the heroine has, so his picture must be shown
        // again here.
        layer->groups().show(key::kareshi, "normal_1");
    });
    anim->changeAnimation("ayashimu", false);
}

} // namespace

// The ladder over the lake decides between a harmless look and ending 2. `slideBy` is set before
// `decide`, since the ending may start within that call.
bool tapKareshi(SnowLayer& l) {
    if (!l.state().kareshiAnswers) return false;
    if (l.state().onLake) {
        inspectSnowman(l);
    } else {
        l.slideBy = SlideBy::Tap;
        l.decide(2);
    }
    return true;
}

// A ladder over the lake rules out ending 3, so the tap is refused while it lies there.
bool tapLake(SnowLayer& l) {
    auto& s = l.state();
    if (s.onLake || !s.lakeAnswers) return false;
    l.decide(3);
    return true;
}

void digAtBearSnow(SnowLayer& l, std::function<void()> onComplete) {
    auto snow = l.picture(key::snowOfBear, "snow_1");
    horuBuruzou(l, snow->x + 80, snow->y + 70, -1, std::move(onComplete));
}

// The patch stops answering before the dig and answers again only in the callback. The first tap
// leads to "snow_2", the second to "snow_3"; the third decides ending 4 without a dig here, and
// the patch stays silent.
bool tapBearSnow(SnowLayer& l) {
    auto& s = l.state();
    if (!s.bearSnowAnswers) return false;
    s.bearSnowAnswers = false;
    l.pauseWalk();
    ++s.holuNum;
    l.groups().show(key::kanojo, "kagamu");
    l.putInto(skel::buruzou, key::frontmost);
    if (s.holuNum >= 3) {
        l.decide(4);
        return true;
    }
    l.tapsOff();
    digAtBearSnow(l, [&l] {
        auto& st = l.state();
        l.tapsOn();
        st.bearSnowAnswers = true;
        l.groups().show(key::snowOfBear, "snow_" + std::to_string(st.holuNum + 1));
        l.resumeWalk();
    });
    return true;
}

namespace {

// Once an ending runs no rule of play answers, not even the skip button's tap that passes on.
void answer(SnowLayer& l, eng::Ref<eng::DisplayObject> target, std::function<bool(SnowLayer&)> fn) {
    SnowLayer* p = &l;
    kit::onTapAnswer(target, l.visit(), [p, fn = std::move(fn)] { return !p->endingRuns() && fn(*p); });
}

} // namespace

// The areas come first, because `area` gives an empty reference for a name not yet registered. The
// balls answer through their "ball_n" pictures and not their whole groups, so a ball shown in the
// pot cannot be picked up again.
void buildTaps(SnowLayer& l) {
    buildAreas(l);
    answer(l, l.area("lodge"), [](SnowLayer& s) { return tapLodge(s); });
    answer(l, l.object(key::hashigo), [](SnowLayer& s) { return tapLadder(s); });
    answer(l, l.picture(key::yukidama1, "ball_1"), [](SnowLayer& s) { return tapBall1(s); });
    answer(l, l.picture(key::yukidama2, "ball_2"), [](SnowLayer& s) { return tapBall2(s); });
    answer(l, l.picture(key::yukidama3, "ball_3"), [](SnowLayer& s) { return tapBall3(s); });
    answer(l, l.object(key::yukidamaUeNabe), [](SnowLayer& s) { return tapPotOnBall(s); });
    answer(l, l.object(key::mokuzai), [](SnowLayer& s) { return tapWood(s); });
    for (int i = 0; i < 3; ++i) answer(l, l.object(kPatches[i].key), [i](SnowLayer& s) { return tapPatch(s, i); });
    answer(l, l.object(key::match), [](SnowLayer& s) { return tapMatch(s); });
    answer(l, l.object(key::koyama), [](SnowLayer& s) { return tapMound(s); });
    answer(l, l.object(key::coolerbox), [](SnowLayer& s) { return tapCoolerbox(s); });
    answer(l, l.object(key::doriru),
           [](SnowLayer& s) { return tapBoxItem(s, key::doriru, "doriru", s.state().drillTaken); });
    answer(l, l.object(key::turizao),
           [](SnowLayer& s) { return tapBoxItem(s, key::turizao, "turizao", s.state().rodTaken); });
    answer(l, l.object(key::oyu), [](SnowLayer& s) { return tapPotOnBrazier(s); });
    answer(l, l.area("fish"), [](SnowLayer& s) { return tapFish(s); });
    answer(l, l.object(key::kareshi), [](SnowLayer& s) { return tapKareshi(s); });
    answer(l, l.area("lake"), [](SnowLayer& s) { return tapLake(s); });
    answer(l, l.object(key::snowOfBear), [](SnowLayer& s) { return tapBearSnow(s); });
}

} // namespace game::yukiyama
