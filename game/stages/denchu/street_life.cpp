/*
 * Keeps the background alive with loops that need no player. buildClouds() prepares the sky once;
 * start() then sets off the frame cycles, the crows' flights, the blinking marker and the
 * twitching shoes. The repeating parts run on keyed timers, while each crow's flight is a chain of
 * tweens in which the end of one leg starts the next.
 */
#include "game/stages/denchu/street_life.h"

#include "game/app.h"
#include "game/modu/positions.h"
#include "game/views/stage_kit.h"

#include <vector>

namespace game::denchu {

namespace {

using Names = std::vector<std::string>;

// The idle frame cycles: group, timer key, pictures, ms a frame.
struct IdleCycle {
    const char* group;
    const char* key;
    // A single string is a pattern, so "cat_normal" takes in cat_normal_a; a Names list gives the
    // pictures one by one.
    ExNames names;
    double every;
};

const std::vector<IdleCycle>& idleCycles() {
    static const std::vector<IdleCycle> cycles = {
        {"猫", StreetLife::kCatSleeps, std::string("cat_normal"), 1500},
        {"ブルゾウ", StreetLife::kDogWaits, std::string("buruzou_taiki2"), 500},
        {"美女", StreetLife::kBeautyWaits, std::string("normal"), 2000},
        {"大工", StreetLife::kCarpenterWaits, std::string("normal"), 800},
        {"カラス1", StreetLife::kCrow1Flaps, Names{"karasu_1a", "karasu_1b"}, 700},
        {"カラス2", StreetLife::kCrow2Flaps, Names{"karasu_2a", "karasu_2b"}, 600},
    };
    return cycles;
}

// Crow 1 caws at each start to the left and bobs faster; crow 2 flies slower, silent.
constexpr double kCrowLeftX = -kit::W, kCrowRightX = 200, kCrowBob = 10;

} // namespace

// Both arguments are kept as references, so they must outlive this object; StageLayer declares
// them before street_.
StreetLife::StreetLife(const kit::ImageGroups& groups, kit::Motions& motions) : groups_(groups), m_(motions) {}

void StreetLife::buildClouds() {
    auto clouds = groups_.group("雲のレイヤー").group();
    loadPositioned("1/bg/kumo.png", clouds);
    auto second = loadPositioned("1/bg/kumo.png", clouds);
    // The gap between the copies equals the length of the trip in start(), so the two must change
    // together. 1280 units in 20000 ms is 64 units a second.
    if (second) second->x += kCloudShift;
}

void StreetLife::start() {
    app().animation.moveBackgroudLayer(groups_.group("雲のレイヤー").group(), {.time = kCloudTime, .x = kCloudShift});
    for (const auto& c : idleCycles()) m_.cycle(groups_.group(c.group), c.key, c.every, 0, c.names);
    // The flight time is for one leg: crow 1 needs 10 s for a round trip and caws once in it, crow
    // 2 needs 16 s.
    for (const Crow& crow : {Crow{"カラス1", 900, 5000, true}, Crow{"カラス2", 1200, 8000, false}}) {
        m_.loop(groups_.object(crow.key), {.y = -kCrowBob, .time = crow.bobTime, .iterations = 0});
        fly(crow);
    }
    blinkFeet();
    m_.every(kShoesTwitch, kTwitchEvery, [this](int) { twitch(); });
}

void StreetLife::fly(const Crow& crow) {
    if (crow.caws) m_.se("se/34crow.mp3");
    // The callbacks copy the crow, because the reference comes from a temporary list in start()
    // that is gone before the first leg ends.
    m_.to(groups_.object(crow.key), {.x = kCrowLeftX, .time = crow.flyTime, .onComplete = [this, crow](auto) {
                                         turn(crow);
                                         m_.to(groups_.object(crow.key),
                                               {.x = kCrowRightX, .time = crow.flyTime, .onComplete = [this, crow](auto) {
                                                    turn(crow);
                                                    fly(crow);
                                                }});
                                     }});
}

// Every picture of the crow faces the other way.
void StreetLife::turn(const Crow& crow) {
    // The frame cycle alternates between the pictures; turning just the visible one would make the
    // crow flip back at the next frame.
    auto& group = groups_.group(crow.key);
    for (const auto& name : group.imageNames()) app().animation.reverseObj(group[name]);
}

// Odd counts show the marker and even ones hide it, so kBlinks has to stay even for it to end
// hidden, after 8 x 250 = 2000 ms.
void StreetLife::blinkFeet() {
    m_.every(kFeetBlink, kBlinkEvery, [this](int count) {
        auto& marker = groups_.group("足強調");
        if (count % 2 == 1) marker.show("kareshi_kyoucyou");
        else marker.hide();
    }, kBlinks);
}

// Stops further tries; a twitch already moving runs to its end.
void StreetLife::stopTwitching() { m_.visit().cancelTimer(kShoesTwitch); }

void StreetLife::twitch() {
    if (app().random.between(1, kTwitchOdds) != 1) return;
    // Drawn once for both objects, so foot and shoe move together. Two twitches take 1000 ms, less
    // than the 2000 ms between tries, so the next one reads x and y at rest and the position does
    // not creep.
    const int times = app().random.between(1, 2);
    for (const char* key : {"彼氏", "靴"}) {
        auto obj = groups_.object(key);
        m_.loop(obj, {.x = obj->x + kTwitchStep, .y = obj->y - kTwitchStep, .time = kTwitchTime, .iterations = times});
    }
}

} // namespace game::denchu
