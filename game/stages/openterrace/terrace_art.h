// The terrace's artwork as data: the thirty-six picture groups of the stage layer (bottom to
// top), the first frames shown at the build, the stage's picture folder and the places the
// terrace fixes in its scroll view's content (two screens wide, two high).
// Not here: what the groups do in play.
#pragma once
#include "game/modu/ex_image.h"
#include "game/views/stage_kit.h"

#include <vector>

namespace game::openterrace {

inline constexpr const char* kStageId = "openterrace";
// Pictures loaded by path, not through the positions file: ImgDir + kPictureDir + name.
inline constexpr const char* kPictureDir = "stages/openterrace/";

using kit::CENTER_X;
using kit::CENTER_Y;
using kit::H;
using kit::W;
inline constexpr double kContentWidth = 2 * W, kContentHeight = 2 * H;
inline constexpr double kLowerHalf = -H;  // content offset y of the lower half

// Keys of the picture groups.
namespace key {
inline constexpr const char* bane = "バネ";
inline constexpr const char* kaidan = "階段";
inline constexpr const char* hako = "箱";
inline constexpr const char* chef = "シェフ";
inline constexpr const char* counter = "カウンター";
inline constexpr const char* coupleTable = "老夫婦の机";
inline constexpr const char* couple = "老夫婦";
inline constexpr const char* coupleMeal = "老夫婦のご飯";
inline constexpr const char* waiting = "彼女が料理を待つ";
inline constexpr const char* staff = "スタッフ";
inline constexpr const char* redMenu = "赤キノコメニュー";
inline constexpr const char* buruzou = "ぶるぞう";
inline constexpr const char* buruzouEsa = "ぶるぞうの餌";
inline constexpr const char* isu = "椅子";
inline constexpr const char* tukue = "机";
inline constexpr const char* coupleLeaves = "老夫婦が帰る";
inline constexpr const char* kaori = "香り";
inline constexpr const char* bijo = "浮気相手";
inline constexpr const char* bijoKirakira = "浮気相手のキラキラ";
inline constexpr const char* kareshiIsu = "彼氏の椅子";
inline constexpr const char* kanojoIsu = "彼女の椅子";
inline constexpr const char* others = "彼女以外の人たち";
inline constexpr const char* kareshi = "彼氏";
inline constexpr const char* kanojo = "彼女";
inline constexpr const char* stars = "星がピヨピヨ";
inline constexpr const char* dust = "彼氏が落ちた煙";
inline constexpr const char* fireBall = "ファイアーボール";
inline constexpr const char* heart = "ハート";
inline constexpr const char* bikkuri = "ビックリマーク";
inline constexpr const char* mobu = "手前のモブ";
inline constexpr const char* kanojoTukue = "彼女の机";
inline constexpr const char* dogMenu = "犬用メニュー";
inline constexpr const char* dokuMenu = "毒キノコメニュー";
inline constexpr const char* blueDish = "青キノコ料理";
inline constexpr const char* redDish = "赤キノコ料理";
inline constexpr const char* kareshiTukue = "彼氏の机";
} // namespace key

// The stage layer's image-set list (`stageSetting`), bottom to top.
const std::vector<ImageSetEntry>& stageSetting();

} // namespace game::openterrace
