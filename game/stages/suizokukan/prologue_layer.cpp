/*
 * Plays the prologue as a chain of timed steps over picture groups, three of which the constructor
 * puts off to the left. Cycles started with a name run on across steps, and a later step ends them
 * by that name, so the two strings must stay the same; tweens are ended by their target instead.
 * The last step and the skip both pass through beginHandOver, and whichever gets through lays a
 * black cover and then calls the scene's handOver. The timers belong to the visit, which the stage
 * layer uses too.
 */
#include "game/stages/suizokukan/prologue_layer.h"

#include "engine/anim/easing.h"
#include "engine/core/engine.h"
#include "game/app.h"
#include "game/models/stage.h"
#include "game/modu/positions.h"
#include "game/stages/suizokukan/aquarium_art.h"
#include "game/stages/suizokukan/stage_layer.h"
#include "game/stages/suizokukan/suizokukan_scene.h"

namespace game::suizokukan {

namespace {

// A group's x is an offset from where its pictures were placed: 0 is in place, and this is half a
// screen to the left of it.
constexpr double kEntryX = -CENTER_X;
constexpr double kWalkFrames = 500, kDogFrames = 400, kSparkleFrames = 300;
constexpr double kHop = 10, kHopTime = 1000;
constexpr int kKareshiHops = 3;
constexpr double kKareshiWalkTime = 3000, kKanojoWalkTime = 4000, kKanojoStopX = 100;
constexpr double kFlirtFrames = 800, kJump = 100;
constexpr double kHeartRock = 5, kHeartRockTime = 500, kHeartRise = 50, kHeartRiseTime = 2500;
constexpr double kFlirtEvery = 1000, kFlirtHop = 50, kFlirtHopTime = 300;
constexpr int kFlirts = 2, kFlirtHops = 2;
constexpr double kFleeRock = 5, kFleeRockTime = 50, kFleeTime = 5000;
// Four sounds 600 apart and eight picture changes 300 apart both fill 2400 ms, so the apology is
// over when the chase begins 3000 ms after it.
constexpr double kSorryEvery = 600, kSorryFrames = 300;
constexpr int kSorrySounds = 4, kSorryCount = 8;
constexpr double kRunFrames = 100, kRunToX = W + 200, kRunTime = 4000;
constexpr double kSceneCover = 500, kSkipCover = 1000;

} // namespace

PrologueLayer::PrologueLayer(SuizokukanScene& scene, StageVisit& visit)
    : scene_(scene), visit_(visit), m_(visit), layer_(scene.addLayer("prologueLayer")) {
    // Made before the groups, so it lies under them.
    newImage(layer_, app().settings.ImgDir + "stages/suizokukan/1/bg.png", scene_._stage->baseDir, CENTER_X, CENTER_Y);
    groups_ = kit::ImageGroups(kStageId, prologueSetting(), layer_);
    // Only these three walk in from the left; the beauty's group keeps its place.
    for (auto k : {key::kareshi, key::kanojo, key::buruzou}) groups_.object(k)->x = kEntryX;
}

void PrologueLayer::show() {
    m_.bgm("bgm/15dounyu1.mp3");
    // The delays add up: the beauty is spotted at 3500 ms, approached at 4500, the heroine notices
    // at 6400, the boyfriend flees at 10900 and the scene changes at 17900. Lengthening one step
    // moves the later ones back by as much.
    m_.runInTurn({
        {"彼女が歩いてくる", 0, [this] { walkIn(); }},
        {"美女を発見", 3500, [this] { spotBeauty(); }},
        {"美女に近づく", 1000, [this] { m_.se("se/111odoroita.mp3"); }},
        {"美女もびっくりする", 1600, [this] { beautySurprised(); }},
        {"彼女が気づく", 300, [this] { kanojoNotices(); }},
        {"彼女が怒る", 2000, [this] { kanojoAngry(); }},
        {"彼氏がびっくりする", 500, [this] { kareshiSurprised(); }},
        {"彼氏が逃げる", 2000, [this] { kareshiFlees(); }},
        {"彼女が謝る", 1000, [this] { apologise(); }},
        {"彼氏を追いかける", 3000, [this] { chase(); }},
        {"場面変更", 3000, [this] { changeScene(); }},
    });
    scene_.showPrologueSkip([this] { skip(); });
}

void PrologueLayer::walkIn() {
    m_.se("se/50bijo.mp3");
    m_.cycle(groups_.group(key::kareshi), "彼氏が歩く", kWalkFrames, 0, std::string("aruku"));
    m_.cycle(groups_.group(key::kanojo), "彼女が歩く", kWalkFrames, 0, std::string("aruku"));
    m_.cycle(groups_.group(key::buruzou), "ぶるぞうがあるく", kDogFrames, 0, std::string("normal_1"));
    m_.cycle(groups_.group(key::aite), "美女があるく", kWalkFrames, 0, std::string("normal"));
    m_.se("se/105horeru.mp3");
    m_.cycle(groups_.group(key::kirakira), "キラキラする", kSparkleFrames, 0, std::string("kirakira"));
    auto kareshi = groups_.object(key::kareshi);
    // The hop changes y and the walk below changes x, so the two tweens run on the same group
    // without disturbing each other.
    m_.loop(kareshi, {.y = kareshi->y - kHop, .time = kHopTime, .iterations = kKareshiHops});
    for (auto k : {key::kanojo, key::buruzou}) {
        auto g = groups_.object(k);
        // With 0 iterations the hop has no end of its own; for the heroine kanojoNotices ends it
        // by cancelling her group's tweens.
        m_.loop(g, {.y = g->y - kHop, .time = kHopTime, .iterations = 0});
        m_.to(g, {.x = kKanojoStopX, .time = kKanojoWalkTime});
    }
    m_.to(kareshi, {.x = 0, .time = kKareshiWalkTime});
}

void PrologueLayer::spotBeauty() {
    auto& kareshi = groups_.group(key::kareshi);
    // Ends what may be left of the hop and the walk. A cancelled tween leaves its target where it
    // was, so x is then set to its final place by hand.
    app().engine().tweens().cancelTarget(kareshi.group());
    visit_.cancelTimer("彼氏が歩く");
    kareshi->x = 0;
    const ExNames flirt = std::vector<std::string>{"nanpa_1", "nanpa_2"};
    m_.cycle(kareshi, "", kFlirtFrames, kareshi.onePass(flirt), flirt);
    kareshi.find({.height = kJump});
}

void PrologueLayer::beautySurprised() {
    auto& aite = groups_.group(key::aite);
    // The group's tweens and its walk cycle are stopped separately, since a cycle is a timer and
    // cancelTarget does not reach it; the same pair of calls stands in spotBeauty and
    // kanojoNotices.
    app().engine().tweens().cancelTarget(aite.group());
    visit_.cancelTimer("美女があるく");
    visit_.cancelTimer("キラキラする");
    groups_.object(key::kirakira)->isVisible = false;
    groups_.show(key::heart, "nanpa_heart");
    groups_.object(key::heart)->isVisible = true;
    auto heart = groups_.picture(key::heart, "nanpa_heart");
    m_.loop(heart, {.rotation = kHeartRock, .time = kHeartRockTime, .iterations = 0});
    m_.to(heart, {.y = heart->y - kHeartRise, .time = kHeartRiseTime, .transition = eng::easing::inSine});
    // Runs on beneath the following steps: two rounds 1000 ms apart last 2000 ms, while the
    // heroine notices after only 300.
    m_.every("彼氏がナンパする", kFlirtEvery, [this](int) {
        m_.se("se/128horeru2.mp3");
        auto kareshi = groups_.object(key::kareshi);
        m_.loop(kareshi, {.y = kareshi->y - kFlirtHop, .time = kFlirtHopTime, .iterations = kFlirtHops});
    }, kFlirts);
    const ExNames shy = std::vector<std::string>{"nanpa_bikkuri", "komaru"};
    m_.cycle(aite, "", kFlirtFrames, aite.onePass(shy), shy);
}

void PrologueLayer::kanojoNotices() {
    auto& kanojo = groups_.group(key::kanojo);
    app().engine().tweens().cancelTarget(kanojo.group());
    visit_.cancelTimer("彼女が歩く");
    groups_.show(key::kanojo, "kareshi_hakken");
    kanojo.find({.height = kJump, .repeatTimes = 1});
}

void PrologueLayer::kanojoAngry() {
    groups_.show(key::kanojo, "okoru");
    groups_.group(key::kanojo).find({.height = kJump});
}

void PrologueLayer::kareshiSurprised() {
    groups_.object(key::heart)->isVisible = false;
    m_.se("se/106kiduku.mp3");
    groups_.group(key::kareshi).surprise("odoroku", {.tag = "彼氏が驚く"});
}

void PrologueLayer::kareshiFlees() {
    m_.se("se/42nigeru.mp3");
    groups_.show(key::aite, "nigeru_bikkuri");
    groups_.show(key::kareshi, "nigeru");
    // The trembling turns the picture and the flight moves the group around it, so he shakes while
    // he runs. The flight takes 5000 ms and so goes on behind the next steps.
    m_.loop(groups_.picture(key::kareshi, "nigeru"), {.rotation = kFleeRock, .time = kFleeRockTime, .iterations = 0});
    m_.to(groups_.object(key::kareshi), {.x = W, .time = kFleeTime, .transition = eng::easing::outQuart});
}

void PrologueLayer::apologise() {
    // She has stood at kKanojoStopX, 100 to the right, since walking in; 0 is her pictures' own
    // place.
    groups_.object(key::kanojo)->x = 0;
    m_.every("謝る音", kSorryEvery, [this](int) { m_.se("se/69noboru.mp3"); }, kSorrySounds);
    // A string is a pattern over the picture names, here "ayamaru_" and exactly one more
    // character, where a vector names the pictures outright.
    m_.cycle(groups_.group(key::kanojo), "彼女が美女に謝る", kSorryFrames, kSorryCount, std::string("^ayamaru_.$"));
    groups_.show(key::aite, "nigawarai");
}

void PrologueLayer::chase() {
    m_.se("se/42nigeru.mp3");
    m_.cycle(groups_.group(key::kanojo), "彼女が走る", kRunFrames, 0, std::string("^hashiru_.$"));
    m_.to(groups_.object(key::kanojo), {.x = kRunToX, .time = kRunTime, .transition = eng::easing::outQuart});
    // The dog's walk has run since walkIn and is ended before the run takes over its name. The
    // heroine's walk was already ended in kanojoNotices, so she needs no such call.
    visit_.cancelTimer("ぶるぞうがあるく");
    m_.cycle(groups_.group(key::buruzou), "ぶるぞうがあるく", kRunFrames, 0, std::string("^buruzou_hasiru_.$"));
    m_.to(groups_.object(key::buruzou), {.x = kRunToX, .time = kRunTime, .transition = eng::easing::outQuart});
}

// The flag is never lowered again, so one prologue hands over once at most.
bool PrologueLayer::beginHandOver() {
    if (handingOver_) return false;
    handingOver_ = true;
    return true;
}

// The cover lies in the stage layer, still hidden: the prologue stays in view until the cover
// is opaque, and the stage then comes out of black.
void PrologueLayer::changeScene() {
    if (!beginHandOver()) return;
    if (auto* skip = scene_.skipBtn()) skip->hide();  // a skip now would start a second hand-over
    // The callback captures the scene alone, so it does not touch this layer when it runs.
    SuizokukanScene* scene = &scene_;
    auto stageLayer = scene_.stage() ? scene_.stage()->layer() : eng::Ref<eng::Group>();
    app().animation.showFadeBlackFilter(stageLayer, kSceneCover, visit_.guard([scene] { scene->handOver(); }));
}

void PrologueLayer::skip() {
    if (!beginHandOver()) return;
    if (auto p = groups_.picture(key::kareshi, "odoroku")) app().engine().tweens().cancelTarget(p);
    // Stops the steps still to come as well as the running cycles; otherwise the chain would go on
    // changing pictures and playing sounds under the cover. It empties the timers of the whole
    // visit, which is possible because the stage layer starts its own only in show().
    visit_.timers().cancelAll();
    SuizokukanScene* scene = &scene_;
    // This cover lies in the prologue's own layer, unlike the one in changeScene, and so goes away
    // with that layer.
    app().animation.showFadeBlackFilter(layer_, kSkipCover, visit_.guard([scene] { scene->handOver(); }));
}

void PrologueLayer::remove() {
    if (layer_) layer_->removeSelf();
    // Emptied so that a second call finds nothing to remove.
    layer_ = {};
}

} // namespace game::suizokukan
