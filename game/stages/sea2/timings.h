// The beach's times and distances, in ms and content units.
#pragma once

namespace game::sea2 {

// The passers-by cross from x 320 to -640; walkers in 6 s, what stands on the
// beach in 12 s.
inline constexpr double kEnterX = 320, kLeaveX = -640;
inline constexpr double kWalkerCross = 6000, kStandCross = 12000;
// The background scrolls 1280 in 15 s and jumps back.
inline constexpr double kBgScroll = -1280, kBgScrollTime = 15000;
// The fish and the puffer swim in from x -300.
inline constexpr double kSwimmerX = -300, kSwimBy = 300, kSwimTime = 4000, kSwimDelay = 4000;
inline constexpr double kSwimFrames = 700, kPufferStart = 7000;
// Frame loops of play.
inline constexpr double kRunFrames = 250, kWalkFrames = 500, kRodRunFrames = 200;

// The 24-second check: the banana boat comes, or the children.
inline constexpr double kBoatCheck = 24000;
// Fishing: taps blocked while the heroine reels the fish in.
inline constexpr double kReelIn = 3000, kBoyfriendAway = 320, kBoyfriendMove = 1000;
// The banana boat.
inline constexpr double kBoatFarX = -300, kBoatFarTime = 4000, kBoatNear = 5000, kBoatNearTime = 2000;
inline constexpr double kBoatPasses = 12000, kBoatPassX = -200, kBoatPassTime = 2000;
inline constexpr double kBoatGoneX = 840, kBoatGoneTime = 3000, kBoatGone = 17000, kBoatFrames = 200;
inline constexpr double kDolphinAfterBoat = 2000;
// Riding: the bob of the heroine and of the dolphin.
inline constexpr double kBobTime = 1000, kBobY = -5, kBobRotation = -3;
// The dolphin.
inline constexpr double kDolphinFromX = 320, kDolphinSwim = 3000, kDolphinFrames = 500;
inline constexpr double kFeedBounceTime = 500, kFeedBounceY = -20, kFedFrames = 350;
inline constexpr double kBoyfriendBack = 300, kBoyfriendBackTime = 2000, kBoyfriendBackDelay = 400;
inline constexpr double kSharkComes = 3000;
// The shark.
inline constexpr double kSharkShakeBy = 15, kAfterShake = 100, kBoyfriendFlees = 400;
inline constexpr double kSharkFrames = 350, kTrembleTime = 100, kTrembleX = 3;
inline constexpr double kAngerTick = 2000, kNextOrderBubble = 2000;
inline constexpr int kAngerLimit = 3;
inline constexpr double kEatBounceTime = 300, kEatBounceY = -10;
inline constexpr double kSharkLeavesX = -640, kSharkLeaves = 2000, kSharkLeavingFrames = 500;

// The endings.
inline constexpr double kPufferStep = 1000, kPoison = 3000, kPoisonFrames = 300, kPufferOver = 6000;
inline constexpr double kOctopusRunAway = 2500, kOctopusAnim = 3000;
inline constexpr double kChildrenWalk = 2800, kChildrenCrash = 5500, kChildrenRepair = 9000, kChildrenOver = 10000;
inline constexpr double kSorryFrames = 500, kCryFrames = 100;
inline constexpr int kSorryPictures = 6, kCryPictures = 80, kRepairPictures = 6, kPoisonPictures = 3;

} // namespace game::sea2
