// The house's artwork as data: the twenty picture groups of the stage layer (bottom to top),
// the skeletons the stage layer loads at build and where each goes, the stage's picture and
// skeleton folders, and the places the house fixes in its scroll view's content.
// Not here: what the groups and skeletons do in play (the puzzle and ending files).
#pragma once
#include "game/config/settings.h"
#include "game/modu/ex_image.h"

#include <string>
#include <vector>

namespace game::kareshi_sagasu {

inline constexpr const char* kStageId = "kareshi_sagasu";
inline constexpr const char* kSkeloDir = "skelo_data/kareshi_sagasu";
// Pictures loaded by path, not through the positions file: ImgDir + kPictureDir + name.
inline constexpr const char* kPictureDir = "stages/kareshi_sagasu/";

// Content coordinates of the three screens: the top one from y 0, the bottom floor from 2H.
inline constexpr double W = Settings::W, H = Settings::H;
inline constexpr double CENTER_X = Settings::CENTER_X, CENTER_Y = Settings::CENTER_Y;
inline constexpr double kContentHeight = 3 * H;
inline constexpr double kFloorOffset = -2 * H;           // content offset y of the bottom floor
inline constexpr double kMiddleY = H + CENTER_Y;          // the house background's centre (1704)
inline constexpr double kSkeletonY = H + 2 + CENTER_Y;    // where the stage's skeletons stand (1706)

// Keys of the picture groups.
namespace key {
inline constexpr const char* juunin = "住人たち";
inline constexpr const char* hashira = "柱";
inline constexpr const char* hibi = "ひび";
inline constexpr const char* hanabi = "花火";
inline constexpr const char* himo = "ひも";
inline constexpr const char* kareshi = "彼氏";
inline constexpr const char* ropeKareshi = "ロープに捕まる彼氏";
inline constexpr const char* fallingHanabi = "打ち上げ花火";
inline constexpr const char* hammer = "ハンマー";
inline constexpr const char* poster = "ポスター";
inline constexpr const char* tvTana = "TV棚";
inline constexpr const char* tv = "TV";
inline constexpr const char* match = "マッチ";
inline constexpr const char* buruzou = "ブルゾウ";
inline constexpr const char* dogfood = "ドッグフード";
inline constexpr const char* hideLater = "あとで非表示にするためのレイヤー";
inline constexpr const char* kanojo = "彼女";
inline constexpr const char* esaBako = "エサ箱";
inline constexpr const char* animationLayer = "アニメーションレイヤー";
inline constexpr const char* parman = "パーマン演出";
} // namespace key

// Names of the skeleton animations of the visit.
namespace skel {
inline constexpr const char* endingAnim = "endingAnim";
inline constexpr const char* posterKanojo = "posterKanojo";
inline constexpr const char* yukaEnd = "yukaEnd";
inline constexpr const char* kareshiAse = "kareshiAse";
inline constexpr const char* ochiruAnim = "ochiruAnim";
inline constexpr const char* prologueAnim = "prologueAnim";
} // namespace skel

// The stage layer's image-set list (`stageSettings`), bottom to top.
const std::vector<ImageSetEntry>& stageSettings();

// A skeleton of the stage: its files in kSkeloDir, its animation, where it stands.
struct SkeletonSpec {
    const char* name;   // in the visit's skeleton list
    const char* files;  // "<files>.atlas" and "<files>.json"
    const char* animation;
    bool loop;
    double x, y;
    const char* group;  // the picture group it goes into ("" when its layer places it)
};

// The four loaded with the stage layer, in loading order.
const std::vector<SkeletonSpec>& stageSkeletons();
// The neighbour's room (ending 2), the prologue and the per-blow floor skeleton.
const SkeletonSpec& roomSkeleton();
const SkeletonSpec& prologueSkeleton();
const SkeletonSpec& floorBlowSkeleton();

} // namespace game::kareshi_sagasu
