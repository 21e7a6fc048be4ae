// The aquarium's times (ms), distances (content units) and scroll offsets, named once.
#pragma once

namespace game::suizokukan {

// Scroll filter: a drag moves the view only once it is this far from where it began.
inline constexpr double kScrollSlop = 5;

// Ambient life.
inline constexpr double kWalkFrames = 500;
inline constexpr double kWalkBy = 500, kWalkTime = 5000;
inline constexpr double kWaterFrames = 500;
inline constexpr double kDogIdle = 300;
inline constexpr double kSeaweedSway[] = {600, 660, 760};
inline constexpr double kKidFrames[] = {600, 630, 670, 580};
inline constexpr double kKid5Frames = 720;
inline constexpr double kClerkFrames = 800;
inline constexpr double kBeautyStartX = -400;
inline constexpr double kBeautyFrames = 800, kBeautyBy = 400, kBeautyTime = 8000;
inline constexpr double kOctopusEvery = 2000, kOctopusBob = 1000;
inline constexpr double kEelEvery = 1200, kEelBob = 600;
inline constexpr double kBob = 5;

// Fish: the swim's bob height and its delay before each lap (100 ms steps).
inline constexpr double kFishBob = 10;
inline constexpr int kFishDelayFrom = 5, kFishDelayTo = 10;

// The swimming heroine's two spots: left of the line she moves one screen right.
inline constexpr double kSwimLine = 547 + 640;

// Lockers.
inline constexpr double kLockerFrames = 700;
inline constexpr double kLockerCloseSound = 700, kLockerBack = 2800;
inline constexpr double kLeftLockerShift = -50;

// The shop without money.
inline constexpr double kNoMoneyAt = 800, kNoMoneyBack = 2400;
inline constexpr double kHop = 30, kHopTime = 300;

// Climb and dive.
inline constexpr double kClimbSoundAgain = 700;
inline constexpr double kClimbFrames = 500, kClimbRise = 400, kClimbTime = 1500;
inline constexpr double kDiveAt = 2000, kSwimAt = 2500;
inline constexpr double kSplashFrames = 800;
inline constexpr double kDiveScrollX = -230;
inline constexpr double kSwimFrames = 500, kSwimBob = 10, kSwimBobTime = 1000;

// The money shell.
inline constexpr double kMoneyGot = 1000, kMoneyPopup = 2000;

// The turtle tapped.
inline constexpr double kTurtleScrollX = -830;
inline constexpr double kTurtleFrames = 800, kTurtleNudge = 10, kTurtleNudgeTime = 600;
inline constexpr double kTurtleBack = 2000;

// Buying the food in the tank.
inline constexpr double kZoom = 1.3, kZoomTime = 700;
inline constexpr double kShopZoomX = -180, kShopZoomY = -200;
inline constexpr double kFoodBought = 2000, kFoodGot = 4000;

// Pulling a seaweed.
inline constexpr double kPullFrames = 1000, kPullSoundAgain = 1000, kPullBack = 3000;
inline constexpr int kPullShakes = 30;
inline constexpr int kPullShake = 2;

// Endings.
inline constexpr double kClearScrollX = -640 - 180;
inline constexpr double kClearScrollLeft = 300, kClearScrollRight = -300, kClearScrollCentre = 50;
inline constexpr double kBeautyTurnX = -100, kBeautyTurnTime = 3000;
inline constexpr double kDrownScrollX = -250;
inline constexpr double kSippaiFast = 100;
inline constexpr double kEelScrollX = -300;
inline constexpr double kEelFrames = 700, kMouthBy = 50, kMouthTime = 1000;
inline constexpr double kZapAt = 2000, kZapFrames = 500;
inline constexpr int kZapCount = 6, kZapShakes = 100, kZapShake = 3;
inline constexpr double kZapEndAt = 5000, kFloatUp = 200, kFloatTime = 5000;
inline constexpr double kGameOverAt = 8000;
inline constexpr double kOctopusScrollX = -320 - 100;
inline constexpr double kOctopusEndDelay = 1000;
inline constexpr double kSeahorseZoomX = -100;
inline constexpr double kFadeOut = 1000, kCoverFade = 1000;
inline constexpr double kWhirlSounds[] = {100, 500, 1000, 1500, 2000};
inline constexpr int kWhirlSoundLoops = 3;
inline constexpr double kWorryFrames = 700;

} // namespace game::suizokukan
