// The rod, the fish and the puffer, the boyfriend's tap, the 24-second check
// and the banana boat.
#include "engine/core/engine.h"
#include "game/app.h"
#include "game/stages/sea2/sea2_scene.h"
#include "game/stages/sea2/stage_layer.h"
#include "game/stages/sea2/timings.h"

namespace game::sea2 {

namespace {

using Names = std::vector<std::string>;
// Timer name of the heroine's run. The endings cancel the run by the same string, so both files
// must agree on it.
constexpr const char* kHeroineRun = "彼女が走る";
// Serves both as the key of the picture group and as the name of the timer that changes the boat's
// frames.
constexpr const char* kBoat = "バナナボート";

} // namespace

// Trades the rod in the bar for the rod in her hands: the item leaves, the flag opens the taps on
// fish and puffer, and the run with the rod takes over the old run's timer name. Later pauses and
// cancels therefore reach it unchanged.
void StageLayer::takeRod() {
    takeAway("turizao");
    heroine_.hasTurizao = true;
    m_.visit().cancelTimer(kHeroineRun);
    m_.cycle(group("彼女の行動"), kHeroineRun, kRodRunFrames, 0, std::string("run_turi_1"));
}

// The fish needs a free slot before it is caught, or it would be lost.
void StageLayer::tapFish() {
    if (!heroine_.hasTurizao || heroine_.hasFish || ending_ || !roomFor({"fish"}, {})) return;
    // Set at the tap, while the item itself arrives only at the end of catchFish. A second tap is
    // thus refused, and a boatCheck in between already counts the fish.
    heroine_.hasFish = true;
    group("魚").hide();
    m_.visit().cancelTimer("魚ゆらゆら");
    scene_.transitions().cancel("魚が泳ぐ");
    showAnim.at("魚を捕まえる")({});
}

void StageLayer::catchFish() {
    steps({
        {"引っ掛ける", 0,
         [this] {
             disableTap();
             moveBoyfriend(kBoyfriendAway, kBoyfriendMove, "彼氏が去る");
             beach_.stopBg();
             // Paused, not cancelled, because the second step resumes this same run.
             m_.pauseTimer(kHeroineRun);
             m_.cycle(group("彼女の行動"), "", kBoyfriendMove, 1, Names{"fishing_1", "fishing_2"});
         }},
        {"魚をゲットして再開", kReelIn,
         [this] {
             // Undoes the first step: background, run, taps and the boyfriend's place at x = 0 all
             // come back.
             beach_.resumeBg();
             m_.resumeTimer(kHeroineRun);
             give("fish");
             enableTap();
             moveBoyfriend(0, kBoyfriendMove, "彼氏が戻ってくる");
         }},
    });
}

// Unlike tapFish this asks for no free slot, since the puffer never goes into the bar but leads
// straight to an ending.
void StageLayer::tapPuffer() {
    if (!heroine_.hasTurizao || ending_) return;
    group("ふぐ").hide();
    beach_.removePuffer();
    showAnim.at("ふぐを捕まえる")({});
}

void StageLayer::tapBoyfriend() {
    // The comeback is tested first, so once it is set a tap gives the dolphin ending whatever she
    // holds. Before that a tap matters only with the rod in hand; otherwise nothing happens and
    // the listener stays.
    if (comeback_) {
        showAnim.at("イルカエンド")({});
    } else if (heroine_.hasTurizao) {
        groups_.object("彼氏の行動")->removeListener(boyfriendTap_);
        boyfriendTap_ = 0;
        showAnim.at("タコを捕まえる")({});
    }
}

// Having caught the fish decides the visit's course: with it the boat comes, without it the
// children's ending begins.
void StageLayer::boatCheck() {
    if (heroine_.hasFish)
        boatComes();
    else
        showAnim.at("子どもたち登場")({});
}

void StageLayer::boatComes() {
    auto boat = groups_.object(kBoat);
    steps({
        {"バナナボートが登場", 0,
         [this, boat] {
             beach_.removeFish();
             beach_.removePuffer();
             // With the rod gone, tapFish and tapPuffer return at once, and a tap on the boyfriend
             // does nothing until his comeback.
             heroine_.hasTurizao = false;
             groups_.show(kBoat, "banana_boat_oku");
             auto boyfriend = groups_.object("彼氏の行動");
             m_.to(boyfriend,
                   {.x = boyfriend->x + kBoyfriendBack, .time = kBoyfriendMove, .transition = eng::easing::inQuad});
             boat->x = kBoatFarX;
             // The boat's moves share this tag, so tapBoat can stop whichever one is running.
             m_.to(
                 boat,
                 {.x = 0, .time = kBoatFarTime, .transition = eng::easing::continuousLoop, .tag = "tapAreaBananaBoat"});
         }},
        {"バナナボートが手前に出てくる", kBoatNear,
         [this, boat] {
             groups_.show(kBoat, "banana_boat_1");
             m_.cycle(group(kBoat), kBoat, kBoatFrames, 0, Names{"banana_boat_1", "banana_boat_2"});
             m_.to(boat, {.x = 0, .time = kBoatNearTime, .tag = "tapAreaBananaBoat"});
         }},
        {"バナナボート通り過ぎる", kBoatPasses,
         [this, boat] {
             m_.to(boat, {.x = kBoatPassX,
                          .time = kBoatPassTime,
                          .transition = eng::easing::inQuad,
                          .tag = "tapAreaBananaBoat",
                          .onComplete = [this](eng::Ref<eng::DisplayObject>) { boatPassed(); }});
         }},
        {"バナナボート通り過ぎた後", kBoatGone, [this] { group(kBoat).hide(); }},
    });
}

void StageLayer::boatPassed() {
    // The frame cycle stops first, or its next frame would bring the near picture back.
    m_.visit().cancelTimer(kBoat);
    groups_.show(kBoat, "banana_boat_oku");
    // Puts the far picture at the near one's x, so the boat does not jump sideways when the
    // pictures change.
    groups_.picture(kBoat, "banana_boat_oku")->x = groups_.picture(kBoat, "banana_boat_1")->x;
    m_.to(groups_.object(kBoat),
          {.x = kBoatGoneX, .time = kBoatGoneTime, .transition = eng::easing::inQuad, .tag = "tapAreaBananaBoat"});
}

// The heroine boards; the boat's later steps are void from now on, the near one
// too.
void StageLayer::tapBoat() {
    if (ending_) return;
    // The list mixes three step names with kBoat, the timer of the boat's own frames.
    for (const char* step :
         {"バナナボートが手前に出てくる", "バナナボート通り過ぎる", "バナナボート通り過ぎた後", kBoat})
        m_.visit().cancelTimer(step);
    app().engine().tweens().cancelTag("tapAreaBananaBoat");
    group(kBoat).hide();
    groups_.object(kBoat)->removeListener(boatTap_);
    boatTap_ = 0;
    m_.visit().cancelTimer(kHeroineRun);
    auto heroine = groups_.object("彼女の行動");
    heroine->x = heroine->y = 0;
    groups_.show("彼女の行動", "kanojo_bananaboat_1");
    m_.loop(heroine,
            {.y = kBobY, .rotation = kBobRotation, .time = kBobTime, .iterations = 0, .tag = "kanojoRideBananaBoat"});
    // Reuses the boat's timer name for her ride, so it must start after the cancelling above;
    // tapDolphin later stops it by that name.
    m_.cycle(group("彼女の行動"), kBoat, kBoatFrames, 0, Names{"kanojo_bananaboat_1", "kanojo_bananaboat_2"});
    m_.later(kDolphinAfterBoat, [this] { showAnim.at("イルカ登場")({}); });
}

} // namespace game::sea2
