// The house's timings and distances as named constants: idle loops, scrolls, zooms, shakes,
// debris, the attempts that do not end the stage and the step times of the endings.
// Not here: the timers' keys (house_steps.h) and what runs at each time.
#pragma once

namespace game::kareshi_sagasu {

// Play.
inline constexpr double kLookAboutEvery = 1200;    // the heroine's looking about
inline constexpr double kSleepEvery = 850;         // the dog's sleep loop
inline constexpr double kRocketTilt = 60;          // degrees of the rocket up in the house
inline constexpr double kParmanY = 2 * 1136 + 568; // the star burst on the bottom floor (2840)

// The scroll unlocker and the program's scrolls.
inline constexpr double kUnlockDrag = 200;          // a downward drag of more than this unlocks
inline constexpr double kUnlockGlide = 100;         // the view glides this far up from the floor
inline constexpr double kUnlockGlideTime = 200;
inline constexpr double kToFloorTime = 10;          // before each attempt and ending 1's match

// Zooms (the stage layer, scale 1.2, 700 ms, outBack unless said).
inline constexpr double kZoomScale = 1.2;
inline constexpr double kZoomTime = 700;
inline constexpr double kRoomZoomScale = 1.4;

// The rocket's fall.
inline constexpr double kRocketFallTime = 2000;
inline constexpr double kRocketFallX = 260, kRocketFallY = 2 * 1136 + 666, kRocketFallRotation = 360;

// Debris, in the stage layer's screen coordinates.
inline constexpr double kDebrisRightX = 437, kDebrisLeftX = 201, kDebrisStartY = -200;
inline constexpr double kDebrisFallTime = 1500;
inline constexpr double kGritSecondDelay = 800, kFragmentSecondDelay = 300;
inline constexpr double kChipsTime = 300, kChipsMove = 50;

// Attempts.
inline constexpr double kDogWakeEvery = 1000, kDogAwake = 3000;
inline constexpr double kPosterFall = 500, kPosterFallShift = 50;
inline constexpr double kBlowHideAfter = 1000, kBlowZoomOut = 1000;
inline constexpr double kPillarSwing = 1000, kPillarHit = 1800, kPillarBack = 2800, kSwingSecond = 800;
inline constexpr double kPillarZoomOut = 500, kWallZoomOut = 500, kPosterSkeletonHide = 1000;
inline constexpr double kCrackGrowFirst = 1.1, kCrackGrowSecond = 1.2, kCrackGrowEnding = 1.3;

// Ending 1.
inline constexpr double kToTopTime = 2200, kToFloorFallTime = 3000;
inline constexpr double kIgnitionFade = 1000, kVolumeBack = 1000;

// Ending 2 and the neighbour's room.
inline constexpr double kRoomRise = -300, kRoomRiseTime = 1000;

// Ending 3, counted from the poster skeleton's completion.
inline constexpr double kWallStep2 = 2000, kWallStep3 = 3000, kWallStep4 = 4000, kWallStep5 = 6000,
                        kWallExit = 10000;
inline constexpr double kWallZoomOutEnd = 1000, kWallPictureEvery = 1000;
inline constexpr double kGritEvery = 500, kFragmentsEvery = 800;
inline constexpr double kApologyEvery = 1000;

// Ending 4, counted from its start, and the house collapse, counted from its own start.
inline constexpr double kPillarStep2 = 1000, kPillarStep3 = 1800, kPillarStep4 = 1900;
inline constexpr double kPieceTime = 1200, kPieceRotation = -25, kPieceMoveX = 100, kPieceMoveY = 50;
inline constexpr double kPieceFade = 230;
inline constexpr double kCollapseRubble = 800, kCollapseRoof = 300, kRoofDrop = 700, kRoofTime = 3000;
inline constexpr double kCollapseClear = 3000, kCollapseBackground = 2000, kCollapseExit = 5000;
inline constexpr double kPiyoEvery = 2000, kRaggedEvery = 500, kStarsEvery = 150;

// The dog eating.
inline constexpr double kEatStart = 1400, kEatFade = 100, kEatEvery = 500, kEatSoundEvery = 1000;
inline constexpr int kEatSounds = 3;

// The prologue.
inline constexpr double kSmokeNigeruX = 384, kSmokeNigeruY = 717, kSmokeChaseX = 587, kSmokeChaseY = 830;
inline constexpr double kFireworksFade = 2000;

} // namespace game::kareshi_sagasu
