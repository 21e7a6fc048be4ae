// The names of the terrace's timers and steps, as its timer tables hold them, and its timings.
#pragma once

namespace game::openterrace {

namespace step {
// play
inline constexpr const char* pacing = "彼女がうろうろしている";
inline constexpr const char* walking = "彼女が歩く";
inline constexpr const char* coupleEats = "老夫婦が食事を楽しむ";
inline constexpr const char* hearts = "彼氏がメロメロ";
inline constexpr const char* sparkle = "美女がキラキラ";
inline constexpr const char* heartSound = "ハートの音";
inline constexpr const char* mobuEats = "モブが食事を楽しむ";
inline constexpr const char* dogSleeps = "ぶるぞうが寝てる";
inline constexpr const char* prologueSe = "プロローグSE";
inline constexpr const char* order = "注文";
inline constexpr const char* dishWait = "料理を待つ";
inline constexpr const char* chefCooks = "シェフが料理を作っている";
inline constexpr const char* dogEats = "ぶるぞうがご飯を食べている";
// the prologue
inline constexpr const char* lookUp = "上を見る";
inline constexpr const char* spotted = "彼氏を見つけるぞ！";
inline constexpr const char* startSearch = "探し始める";
// the old couple's meal (its own table)
inline constexpr const char* mealFrames = "減っていくご飯";
inline constexpr const char* mealLessens = "ご飯が減っていく";
inline constexpr const char* standUp = "席を立つ";
inline constexpr const char* staffThanks = "スタッフがお礼";
inline constexpr const char* staffClears = "スタッフが片付ける";
inline constexpr const char* staffCleared = "スタッフが片付けた";
// ending 2
inline constexpr const char* kaidanFound = "階段発見";
inline constexpr const char* kaidanBreaks = "階段を走って底が抜ける";
inline constexpr const char* fell = "落ちた！";
inline constexpr const char* cries = "泣く";
inline constexpr const char* gameOver = "ゲームオーバー";
// ending 3
inline constexpr const char* stars = "星がピヨピヨ";
} // namespace step

// Timings (ms).
inline constexpr double kPacingEvery = 4000;
inline constexpr double kWalkEvery = 500;
inline constexpr double kHeartCheckEvery = 100;
inline constexpr double kHeartAboveY = -500;  // content y above which the upper half is in view
inline constexpr double kPrologueLength = 5000;
inline constexpr double kRetryScroll = 10;
inline constexpr double kReplayScroll = 10;
inline constexpr double kMealFrameEvery = 6000;
inline constexpr double kMealStandUp = 30000;
inline constexpr double kMealCleared = 35000;
inline constexpr double kOrderWait = 1000;   // from a dish menu's drop to the order
inline constexpr double kCookTime = 2000;    // the chef cooking, then sliding back in
inline constexpr double kDishWait = 1000;    // after a dish is served
inline constexpr double kServedWalkEvery = 1000;
inline constexpr double kSpringReplayAfter = 18000;

// Places (content units).
inline constexpr double kPaceRight = 740;  // W + 100
inline constexpr double kPaceLeft = 400;
inline constexpr double kWalkStartShift = 200;
inline constexpr double kDishViewX = -150;  // the view's x on the served table
inline constexpr double kChefAway = 200;
inline constexpr double kChefSlideFrom = 400;
inline constexpr double kBoxAside = 70;
struct ContentPoint {
    double x, y;
};
inline constexpr ContentPoint kDogEatsAt{880, 1896};  // (240 + W, 760 + H)
inline constexpr double kSteamAbove = 60;

// Names of the skeleton animations of the visit.
namespace skel {
inline constexpr const char* becomeAnim = "becomeAnim";
inline constexpr const char* kareshiButtobuAnim = "kareshiButtobuAnim";
inline constexpr const char* fireBallAnim = "fireBallAnim";
inline constexpr const char* kanojoAtamaUtu = "kanojoAtamaUtu";
inline constexpr const char* yuge = "yuge";
inline constexpr const char* buruzouOkosu = "buruzouOkosu";
inline constexpr const char* buruzouSettoku = "buruzouSettoku";
inline constexpr const char* kanojoPiyopiyo = "kanojoPiyopiyo";
} // namespace skel

} // namespace game::openterrace
