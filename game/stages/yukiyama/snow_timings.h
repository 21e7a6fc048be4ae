// The snow mountain's times (ms) and the scroll offsets its scenes move to.
#pragma once

namespace game::yukiyama {

// Ambient life.
inline constexpr double kSnowEvery = 500;
// Twenty times kSnowEvery, so one snowfall has about 20 flakes in the air at once (10000 / 500). A
// longer fall or a shorter interval raises that count, and with it the number of circles and
// tweens alive.
inline constexpr double kFlakeFall = 10000;
inline constexpr double kDogFrame = 400;
inline constexpr double kPaceLeg = 8000;
inline constexpr double kPaceLeft = 400, kPaceRight = 1280;
inline constexpr double kWalkFrame = 500;
inline constexpr double kLodgeGlow = 300;
inline constexpr double kAurora = 5000;

// The puzzle's little scenes.
inline constexpr double kClimb = 1000;
inline constexpr double kPotDown = 1000;
inline constexpr double kBallMelts = 1000;
inline constexpr double kGauge = 1500;
inline constexpr double kFishGrills = 1000;
inline constexpr double kBoilScroll = 1000, kBoils = 2000;
inline constexpr double kDrillDone = 5000;
inline constexpr double kFishBites = 1000, kFishCaught = 3000, kFishLanded = 4500, kFishingPose = 1000;
inline constexpr double kFireFrame = 100, kSmokeFrame = 300, kFireGlow = 200;

// The endings.
inline constexpr double kFadeCover = 500, kCoverHold = 100;
inline constexpr double kOsiriDelay = 1000;
inline constexpr double kBearResult = 5000;
// Ten milliseconds is less than one frame at 60 per second, so a scroll of this length looks like
// a jump.
inline constexpr double kReplayScroll = 10;
inline constexpr double kReplayFix = 10;
inline constexpr double kGoLeftScroll = 3000;
inline constexpr double kDryer = 4000;
inline constexpr double kRollFade = 300;
inline constexpr double kZoom = 700;
inline constexpr double kBigSceneMusicFade = 500;

// Scroll offsets (x) of the content.
inline constexpr double kLeftScreen = 0;
// Going right makes the offset more negative: at -600 the content's x 600 stands at the view's
// left edge. The views here stay between kRightScreen and kLeftScreen, -1280 to 0.
inline constexpr double kBrazierView = -600;
inline constexpr double kCentreScreen = -640;
inline constexpr double kRightScreen = -1280;
inline constexpr double kDrillView = -1180;
inline constexpr double kFishingView = -1080;
inline constexpr double kBearView = -150;
inline constexpr double kSmokeView = -100;

} // namespace game::yukiyama
