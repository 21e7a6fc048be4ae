// The street of denchu going about its day while the player looks for a way up the pole: the
// clouds drifting behind the buildings, the cat asleep, the dog waiting, the beauty and the
// carpenter at rest, two crows flapping to and fro across the sky (turned round at each end),
// the marker blinking on the boyfriend's feet, his shoes twitching now and then.
// Not here: the heroine (heroine.h), anything the player's taps start.
#pragma once
#include "engine/display/group.h"
#include "game/stages/kit/image_groups.h"
#include "game/stages/kit/motions.h"

#include <string>

namespace game::denchu {

class StreetLife {
public:
    // Timer keys.
    static constexpr const char* kCatSleeps = "猫がすやすや";
    static constexpr const char* kDogWaits = "ぶるぞう待機";
    static constexpr const char* kBeautyWaits = "美女待機";
    static constexpr const char* kCarpenterWaits = "大工待機";
    static constexpr const char* kCrow1Flaps = "カラス1パタパタ";
    static constexpr const char* kCrow2Flaps = "カラス2パタパタ";
    static constexpr const char* kFeetBlink = "足の強調を点滅させる";
    static constexpr const char* kShoesTwitch = "彼氏の足がもじもじ動く";
    // The clouds' trip (the second copy lies this far right of the first).
    static constexpr double kCloudShift = 1280, kCloudTime = 20000;
    // The marker on his feet: every 250 ms, 8 times.
    static constexpr double kBlinkEvery = 250;
    static constexpr int kBlinks = 8;
    // His shoes: a try every 2000 ms, one in three twitches (5 right, 5 up, 500 ms), once or twice.
    static constexpr double kTwitchEvery = 2000, kTwitchStep = 5, kTwitchTime = 500;
    static constexpr int kTwitchOdds = 3;

    StreetLife(const kit::ImageGroups& groups, kit::Motions& motions);

    // The clouds into their layer, two copies side by side (at build).
    void buildClouds();
    // Every loop of the street starts.
    void start();
    void blinkFeet();
    // His shoes keep still from now on (an ending begins).
    void stopTwitching();

private:
    struct Crow {
        const char* key;
        double bobTime, flyTime;
        bool caws;
    };
    void fly(const Crow& crow);
    void turn(const Crow& crow);
    void twitch();

    const kit::ImageGroups& groups_;
    kit::Motions& m_;
};

} // namespace game::denchu
