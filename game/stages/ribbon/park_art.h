// The park's artwork and places as data: the picture groups of the stage layer (bottom to top),
// the skeletons and where each lies, the tap and drop areas laid on pictures, and the items.
// Not here: what the taps, drops and endings do (park_puzzle, park_endings).
#pragma once
#include "game/modu/ex_image.h"
#include "game/views/stage_kit.h"
#include "game/stages/kit/stage_skeleton.h"
#include "game/stages/kit/drop_table.h"

#include <string>
#include <vector>

namespace game::ribbon {

inline constexpr const char* kStageId = "ribbon";
inline constexpr const char* kSkeloDir = "skelo_data/ribbon";

using kit::CENTER_X;
using kit::CENTER_Y;
using kit::H;
using kit::W;

// Keys of the picture groups.
namespace key {
inline constexpr const char* haikei = "背景";
inline constexpr const char* hati = "ハチ";
inline constexpr const char* hana1 = "花1";
inline constexpr const char* hana2 = "花2";
inline constexpr const char* hana3 = "花3";
inline constexpr const char* ojisan = "おじさん";
inline constexpr const char* ki = "木";
inline constexpr const char* ki2 = "木2";
inline constexpr const char* kareshi = "彼氏";
inline constexpr const char* onnanoko = "女子供";
inline constexpr const char* otokonoko = "男子供";
inline constexpr const char* kemuriLayer = "煙のレイヤー";
inline constexpr const char* kanojo = "彼女";
inline constexpr const char* bossInu = "ボス犬";
inline constexpr const char* ball = "ボール";
inline constexpr const char* hatiSu = "蜂の巣";
inline constexpr const char* happaLayer = "葉っぱのレイヤー";
inline constexpr const char* yumeLayer = "夢のレイヤー";
inline constexpr const char* buruzou = "ぶるぞう";
} // namespace key

// Names of the skeletons of the visit.
namespace skel {
inline constexpr const char* prologue = "prologueAnim";
inline constexpr const char* sky = "skyAnim";
inline constexpr const char* happa = "happaAnim";
inline constexpr const char* bee = "beeAnim";
inline constexpr const char* yume = "yumeAnim";
inline constexpr const char* kemuri = "kemuriAnim";
inline constexpr const char* boss = "bossAnim";
inline constexpr const char* success = "successAnim";
inline constexpr const char* hati = "hatiAnim";
} // namespace skel

// Keys of the timers.
namespace timer {
inline constexpr const char* bossSleeps = "ボス犬が寝てる";
inline constexpr const char* bossSnores = "ボス犬寝息";
inline constexpr const char* girlHops = "女の子がぴょんぴょんする";
inline constexpr const char* boyHops = "男の子がぴょんぴょんする";
inline constexpr const char* dogHops = "ブルぞうがぴょんぴょんする";
inline constexpr const char* newspaper = "おじさんが新聞を読んでる";
inline constexpr const char* kanojoWalks = "彼女があるく";
inline constexpr const char* kareshiWobbles = "彼氏がグラグラ動く";
inline constexpr const char* kidsCheer = "子供が盛り上がってる";
inline constexpr const char* treeShake = "木にぶつかる振動";
inline constexpr const char* bossShake = "彼氏とボスぶつかる振動";
} // namespace timer

// Tween tags of the stage.
inline constexpr const char* kWobbleTag = "彼氏がグラグラ動く";
inline constexpr const char* kBobTag = "pyonpyon";

// The heroine's phase while she jumps at the beehive or the boyfriend.
inline constexpr const char* kJumping = "ジャンプする";

// The stage layer's image-set list, bottom to top.
const std::vector<ImageSetEntry>& stageSetting();

// The skeleton of the stage's data folder under its name in the visit.
const kit::StageSkeleton& skeletonSpec(const char* name);

// A tap or drop area laid on a picture of a group: a fixed size, or the picture's own size
// grown by the padding.
struct AreaSpec {
    const char* key;
    const char* group;
    const char* picture;
    double width = 0, height = 0;  // 0: the picture's own plus the padding
    double padX = 0, padY = 0;
    bool once = true;  // a tap area that answers its first tap only
};
// Tap areas in the order they lie (the beehive's lies below the boss dog skeleton, the rest above).
const std::vector<AreaSpec>& tapAreaTable();
const std::vector<AreaSpec>& dropAreaTable();

// The items: key and picture of the item folder.
using kit::ItemSpec;
const std::vector<ItemSpec>& itemTable();

} // namespace game::ribbon
