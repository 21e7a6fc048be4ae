// The park's fixed times (ms) and places: what the tests and the endings share.
#pragma once

namespace game::park {

// Play.
inline constexpr double kCloudLap = 20000;          // the clouds cross both screens
inline constexpr double kBallFollowEvery = 250;     // the ball's tap area catches up with the ball
inline constexpr double kWorkerLeg = 10000;         // one leg of the worker's patrol
inline constexpr double kWorkerRight = 500, kWorkerLeft = -250;  // his offsets at the turns
inline constexpr double kRopeRight = 1180, kRopeLeft = 370;      // the rope area's x at the turns
inline constexpr double kRopeJump = 100;            // the rope area's jump at a turn
inline constexpr double kBeautyLeg = 5000;
inline constexpr double kZoomTime = 700;
inline constexpr double kAfterTie = 3000;           // a tied balloon keeps the view locked
inline constexpr double kPieroGuard = 2500, kKigurumi2Guard = 3000;
inline constexpr double kStallScene = 3000, kMoneyScene = 4000, kIceScene = 2000, kWave = 2500;
inline constexpr double kHanaScene = 8800;

// Endings, from the decisive act to the result.
inline constexpr double kTakeOff = 2000;      // the mascot starts flying
inline constexpr double kRise = 2000;         // his rise to the sky flight
inline constexpr double kSkyFall = 20800;     // the sky flight's last step
inline constexpr double kLandingSteps = 12500;
inline constexpr double kBoyEnd = 10500, kMascotEnd = 16600, kRopeEnd = 21200;

// Prologue.
inline constexpr double kPrologueEnd = 19100;
inline constexpr double kPrologueFade = 500, kSkipFade = 800;

// Places of the stage layer (content units).
struct Box {
    double x, y, width, height;
};
inline constexpr Box kSuccessBaloon{230, 380, 250, 350};
inline constexpr Box kFailureBaloon{420, 380, 250, 350};
inline constexpr Box kSuccessIce{840, 350, 200, 300};
inline constexpr Box kSuccessMoney{1090, 400, 300, 400};
inline constexpr double kPieroWidth = 240, kPieroHeight = 280;

} // namespace game::park
