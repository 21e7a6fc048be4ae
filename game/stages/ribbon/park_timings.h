// The park's timings and places in play, in ms and content units.
#pragma once
#include "game/stages/ribbon/park_art.h"

namespace game::ribbon {

// The entrance: the heroine runs in from the right screen while the view slides to the middle.
inline constexpr double kRunInFromX = 2 * W + 200, kRunInFromY = -150, kRunInToX = W + 100;
inline constexpr double kRunInTime = 2000, kRunSoundAfter = 300, kRunInSettle = 500;
inline constexpr double kBobHeight = 20, kBobTime = 300;
inline constexpr double kJumpToRightTime = 10, kSlideToMiddleTime = 2500;

// The park's loops.
inline constexpr double kBossSleepEvery = 500, kSnoreEvery = 8000;
inline constexpr double kGirlHopEvery = 1500, kBoyHopEvery = 4000, kDogHopEvery = 7000, kHopTime = 300;
inline constexpr double kNewspaperEvery = 3000;
inline constexpr int kNewspaperTurn = 4;  // the man lowers his paper on every fourth tick
inline constexpr double kWalkEvery = 300, kWobbleEvery = 3000, kWobbleTime = 1000, kWobbleDrop = 20;
inline constexpr double kCheerEvery = 200;

// The zooms of the stage layer.
inline constexpr double kZoomScale = 1.3, kZoomOutTime = 400;

// The jumps at the beehive and the boyfriend.
inline constexpr double kJumpDelay = 300, kJumpTime = 200, kJumpHeight = 100;
inline constexpr double kHiveScrollX = -W, kHiveZoomX = 378, kHiveZoomY = 455, kHiveShiftX = -150;
inline constexpr double kHiveSmokeX = 2 * W - 250, kHiveSmokeY = 725, kHiveSmokeToY = 705;
inline constexpr double kKareshiScrollX = -W - 150;
inline constexpr double kKareshiSmokeX = 2 * W - 90, kKareshiSmokeY = 720, kKareshiSmokeToY = 700;
inline constexpr double kSmokeTime = 200, kSmokeScale = 1.5, kHiveLanding = 500;
inline constexpr int kJumps = 2;

// The boss dog's tap brings him into view.
inline constexpr double kBossScrollX = -110;

// The crown hand-over.
inline constexpr double kCrownScrollX = -W + 270, kCrownZoomX = 288, kCrownZoomY = 445;
inline constexpr double kCrownKanojoY = 100, kCrownSecondPicture = 1000, kCrownGirlEvery = 1000;
inline constexpr double kCrownJoyAt = 1000, kCrownDoneAt = 3000;

// The endings' scrolls.
inline constexpr double kSuccessScrollX = -W + 150;
inline constexpr double kHatiHideAfter = 100;

} // namespace game::ribbon
