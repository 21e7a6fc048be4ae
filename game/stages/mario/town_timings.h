// The town's timings (ms) and the keys its timers are kept under.
#pragma once

namespace game::mario {

// The run, from the heroine's "run_start".
inline constexpr double kRoadScrollTime = 40000;
// The later moments of the run are offsets from this one, so changing it moves them all. None of
// them follows kRoadScrollTime: with a new scroll time the road would stand elsewhere when they
// come.
inline constexpr double kBeforeBridge = 8300;     // "橋につく直前"
inline constexpr double kClimbSettles = 2500;     // then she is on the bridge (10800)
// Counted from kBeforeBridge like kClimbSettles, not after it: 8300 + 2800 = 11100, only 300 after
// the climb settles.
inline constexpr double kBridgeTop = 2800;        // "橋の頂上", 11100
inline constexpr double kSplashSound1 = 8000;     // from the bridge top: 19100
inline constexpr double kSplashSound2 = 9500;     // 20600
// Side by side with the two splash sounds, not added to them: it comes 3200 after the first and
// 1700 after the second.
inline constexpr double kBeforeAunt = 11200;      // "おばちゃんの手前", 22300
inline constexpr double kDebrisEvery = 300;
inline constexpr double kBreakEvery = 100;
inline constexpr double kBridgeHides = 200;

// Picture loops of the town.
inline constexpr double kAuntEvery = 450, kKidsEvery = 500, kCrossingEvery = 1200, kCrowEvery = 700;
inline constexpr double kSparrowEvery = 900, kMobEvery = 500;
// Counted from Town::show, not from "run_start". kCrowSoundEvery is a period; the other three are
// single delays.
inline constexpr double kCrowSound1 = 3000, kTofuSound = 4000, kCrowSoundEvery = 8000, kBikeSound = 27000;
// The second crow sets off at 3000 and is done at 18000, while the first is still flying.
inline constexpr double kKarasu1Time = 40000, kKarasu2Time = 15000, kKarasu2Delay = 3000;
// The walks follow one another with overlap: 0 to 20000, 10000 to 30000 and 20000 to 40000.
inline constexpr double kMobTime = 20000, kMob2Delay = 10000, kMob3Delay = 20000;

// The umbrella.
inline constexpr double kLiftFade = 500;
inline constexpr double kDogBarks = 5000;
inline constexpr double kAuntZoomTime = 700;
// A scale factor, not a time.
inline constexpr double kAuntZoomScale = 1.2;
inline constexpr double kRestartTime = 200;
inline constexpr double kCrossingBell = 1000, kCrossingFade = 3000, kCrossingFadesOut = 6000;
inline constexpr double kReachCliff = 8320;
// The first value is a distance, the second the time it takes.
inline constexpr double kCliffShift = 150, kCliffShiftTime = 500;
// Moments of the cliff scene and of the dog's scene, from their start (their steps' delays are
// the gaps between them).
inline constexpr double kKidsStop = 1000, kKidsPlay = 2000, kKidsPairEvery = 300;

// The sky.
inline constexpr double kSkyTime = 20000;
inline constexpr double kBirdEvery = 500;
inline constexpr double kBirdDelay = 2000, kBirdTime = 3500;
// The flights keep apart: the plain bird is done at 2000 + 3500 = 5500, this one flies from 7500
// to 12000, well inside kSkyTime.
inline constexpr double kSenbeiBirdDelay = 7500, kSenbeiBirdTime = 4500;
// Longer than kSkyTime, so clouds that start with the section are still drifting when its 20000
// are over. kCloudsTo is an x.
inline constexpr double kCloudTime = 25000, kCloudsTo = -1500;
inline constexpr double kBirdStartOffset = 200, kBirdEndOffset = 300;
// Heights in y, which grows downwards, so the highest is the smaller number.
inline constexpr int kBirdHighest = 0, kBirdLowest = 200;
inline constexpr double kSkyFade = 500;

// The landing and the dog.
inline constexpr double kLandingX = -4160;
inline constexpr double kLandingRun = 300, kLandingRunTime = 1000;
inline constexpr double kLandingBack = 250, kLandingBackTime = 500;
inline constexpr double kDogEvery = 500;
inline constexpr double kWakeEvery = 500, kBalloonEvery = 300;
// Counts of picture changes: 4 at kWakeEvery take 2000, 6 at kBalloonEvery take 1800, three rounds
// of the balloon's two pictures.
inline constexpr int kWakePictures = 4, kBalloonPictures = 6;
// Moments from the scene's start; as delays of chained steps they become 3000, 2000 and 1000.
inline constexpr double kDogWakes = 3000, kDogHungry = 5000, kDogDone = 6000;

// Timer keys.
namespace timer {
// The texts only have to differ from one another, because a timer is found by its key. The
// passers-by loops in Town::startLoops use literal keys, which must stay distinct from these too.
inline constexpr const char* auntSplashes = "おばちゃん水掛け";
inline constexpr const char* kid1Plays = "子供１遊ぶ";
inline constexpr const char* kid2Plays = "子供２遊ぶ";
inline constexpr const char* crossingBlinks = "遮断器の点滅";
inline constexpr const char* crow1Flaps = "カラス１羽ばたき";
inline constexpr const char* crow2Flaps = "カラス２羽ばたき";
inline constexpr const char* sparrow1Flaps = "雀１羽ばたき";
inline constexpr const char* sparrow2Flaps = "雀２羽ばたき";
inline constexpr const char* crowCry1 = "カラスの鳴き声1";
inline constexpr const char* tofu = "お豆腐屋さん通過音";
inline constexpr const char* crowCry2 = "カラスの鳴き声2";
inline constexpr const char* bikePasses = "自転車通過音";
inline constexpr const char* beforeBridge = "橋につく直前";
inline constexpr const char* onBridge = "登り始めのいち調整";
inline constexpr const char* bridgeTop = "橋の頂上";
inline constexpr const char* beforeAunt = "おばちゃんの手前";
inline constexpr const char* splashSound1 = "おばちゃん水掛音1";
inline constexpr const char* splashSound2 = "おばちゃん水掛音2";
inline constexpr const char* debrisFalls = "橋の破片が落ちる";
inline constexpr const char* bridgeHides = "鳥を隠す";
inline constexpr const char* updraft = "上昇気流";
inline constexpr const char* dogBarks = "ワンちゃん吠える音";
inline constexpr const char* runsAgain = "再び走りだす";
inline constexpr const char* crossingBell = "遮断機の前通過";
inline constexpr const char* crossingBellFades = "遮断機の音が消える";
inline constexpr const char* reachCliff = "ホッングに到達する";
inline constexpr const char* cliffWorry = "彼女が崖の下で悩む";
inline constexpr const char* kidsStop = "子どもたちが遊ぶのを辞める";
inline constexpr const char* kidsGame = "ゲームで遊び出す";
inline constexpr const char* kidsPair = "子供１と２で遊ぶ";
inline constexpr const char* birdFlaps = "鳥の羽ばたき";
inline constexpr const char* senbeiBirdFlaps = "せんべい鳥の羽ばたき";
inline constexpr const char* skyEnds = "空ステージ終了";
inline constexpr const char* dogSleeps = "ぶるぞうすやすや";
inline constexpr const char* kanojoWorries = "彼女どうしよう";
inline constexpr const char* wakeDog = "ブルゾウを起こそうとする";
inline constexpr const char* dogWakes = "ぶるぞう目覚める";
inline constexpr const char* dogHungry = "ぶるぞう腹ペコ";
inline constexpr const char* dogDone = "ぶるぞうタップ終わり";
// One character away from dogHungry, べ here and ペ there. They are two keys; made equal, the
// balloon and the dog's step would share one.
inline constexpr const char* balloon = "ぶるぞう腹べこ";
inline constexpr const char* wakePictures = "彼女がぶるぞうを起こす";
inline constexpr const char* rideStarts = "ぶるぞうエンディングスタート";
inline constexpr const char* smokeSound = "煙の音が流れる";
inline constexpr const char* unicycleEnds = "一輪車エンドのページ遷移";
inline constexpr const char* shake = "画面が揺れる";
} // namespace timer

// The endings.
inline constexpr double kRoadJumpTime = 300;
inline constexpr double kFeedZoomTime = 400, kFeedZoomScale = 1.4, kFeedZoomY = 200;
inline constexpr double kFeedSecondPicture = 1000, kFeedThirdPicture = 2000, kFeedEats = 1000, kRideStarts = 3000;
inline constexpr double kRideStageX = -200, kRideKanojoX = 320;
inline constexpr double kHoppingShift = 200;
inline constexpr double kHoppingZoomScale = 1.4, kHoppingZoomY = -400, kHoppingZoomTime = 700;
inline constexpr double kChariKanojoX = 376;
inline constexpr double kWhiteIn = 500, kWhiteOut = 1000, kWhiteOutDelay = 1000;
inline constexpr double kSmokeTime = 9000, kSmokeDrift = 50, kSmokeAlpha = 0.5;
// The end comes 500 after a smoke of kSmokeTime that starts at the same moment.
inline constexpr double kSmokeSound = 1500, kUnicycleEnd = 9500;
inline constexpr double kStone1Delay = 2000, kStone2Delay = 3500, kStoneFall = 1000, kStoneTop = -100;
// Falls for each stone: without gaps the first stone is done at 2000 + 3 * 1000 = 5000 and the
// second at 6500, before kUnicycleEnd.
inline constexpr int kStoneFalls = 3;
inline constexpr double kStoneMargin = 100;

// Road places of the endings.
inline constexpr double kRoadAtClear = -4160, kRoadAtFall = -1420, kRoadAtShower = -2472;
// x of the road layers; the further along the road, the more negative. In road order: fall -1420,
// shower -2472, hopping -3720, unicycle -3774, clear -4160, bicycle -4420. kRoadAtClear equals
// kLandingX, so the two should change together.
inline constexpr double kRoadAtUnicycle = -3774, kRoadAtHopping = -3720, kRoadAtChari = -4420;

} // namespace game::mario
