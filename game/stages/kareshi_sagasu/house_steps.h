// The keys of the house's timers and steps in the visit's timer table, and the keys of its
// ending functions in the stage layer's table `showAnim`.
#pragma once

namespace game::kareshi_sagasu::step {

// Play.
inline constexpr const char* lookAbout = "彼女キョロキョロ";
inline constexpr const char* dogSleeps = "ブルゾウが寝ている";
inline constexpr const char* dogBackToSleep = "ぶるぞうを眠らす";
inline constexpr const char* posterFalling = "ポスターが落ちる様子";
inline constexpr const char* blowHide = "叩いたアニメ消去";
inline constexpr const char* posterHide = "ポスター消す";
inline constexpr const char* feed = "餌をあげる";
inline constexpr const char* dogEats = "ブルゾウが飯を食う";
inline constexpr const char* dogEatSound = "ブルゾウが飯を食う音";

// The pillar attempt.
inline constexpr const char* zoomIn = "ズームイン";
inline constexpr const char* hitPillar = "柱を叩く";
inline constexpr const char* pillarHit = "柱叩いた";
inline constexpr const char* backAgain = "元に戻る";

// Ending 1.
inline constexpr const char* ignitionVolume = "点火音を元に戻す";
inline constexpr const char* fallVolume = "落ちた音を元の音に戻す";

// Ending 3.
inline constexpr const char* untilShaking = "画面全体が揺れるまで";
inline constexpr const char* wallFalls2 = "壁が崩れるまで2";
inline constexpr const char* wallFalls3 = "壁が崩れるまで3";
inline constexpr const char* wallDown = "壁倒れた";
inline constexpr const char* untilTroubled = "彼女が困るまで";
inline constexpr const char* untilResidents = "住人たちがやってくるまで";
inline constexpr const char* apologise = "彼女があやまる";
inline constexpr const char* apologySound = "彼女があやまる音";
inline constexpr const char* end = "終わり";
inline constexpr const char* grit = "瓦礫パラパラ";
inline constexpr const char* fragments = "瓦礫破片";

// Ending 4 and the house collapse.
inline constexpr const char* firstSwing = "初期動作";
inline constexpr const char* rubbleFalls = "瓦礫が落ちてくる";
inline constexpr const char* pillarCollapses = "柱が崩れ落ちるまで";
inline constexpr const char* untilRubble = "瓦礫が落ちるまで";
inline constexpr const char* untilRoof = "屋根が落ちてくるまで";
inline constexpr const char* clearThings = "ものを消す";
inline constexpr const char* piyopiyo = "ぴよぴよ";
inline constexpr const char* heroineRagged = "彼女がボロボロになっている";
inline constexpr const char* dogRagged = "ブルゾウがボロボロになっている";
inline constexpr const char* makeStars = "パーマンの演出を作る";
inline constexpr const char* runExit = "スキップボタン実行";

// The prologue.
inline constexpr const char* fireworksVolume = "花火の音を元に戻す";

} // namespace game::kareshi_sagasu::step

namespace game::kareshi_sagasu::anim {

// Keys of the stage layer's table `showAnim`.
inline constexpr const char* clear = "天井から落とす";
inline constexpr const char* floor = "床をたたく";
inline constexpr const char* wall = "壁を破壊する";
inline constexpr const char* pillar = "柱を叩く";
inline constexpr const char* posterFall = "ポスターが落ちてひびが見える";
inline constexpr const char* collapse = "家が崩れていくアニメ";

} // namespace game::kareshi_sagasu::anim
