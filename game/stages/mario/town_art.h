// The town's artwork and places as data: the picture groups of the road (bottom to top) and of
// the sky, the skeletons with where each is made, the drop areas and the items.
// Not here: what the run, the taps and the endings do with them.
#pragma once
#include "game/modu/ex_image.h"
#include "game/stages/kit/stage_skeleton.h"
#include "game/views/stage_kit.h"

#include <vector>

namespace game::mario {

inline constexpr const char* kStageId = "mario";
inline constexpr const char* kSkeloDir = "skelo_data/mario";

using kit::CENTER_X;
using kit::CENTER_Y;
using kit::H;
using kit::W;

// Keys of the picture groups.
namespace key {
inline constexpr const char* road = "道";
inline constexpr const char* karasu1 = "カラス1";
inline constexpr const char* karasu2 = "カラス2";
inline constexpr const char* syadanki = "遮断器";
inline constexpr const char* kasa = "傘";
inline constexpr const char* kaze = "風";
inline constexpr const char* kanojo = "彼女";
inline constexpr const char* kareshi = "彼氏";
inline constexpr const char* obachan = "おばちゃん";
inline constexpr const char* kodomo1 = "子供１";
inline constexpr const char* kodomo2 = "子供２";
inline constexpr const char* kodomoPair = "子供１と２";
inline constexpr const char* mobu1 = "モブ1";
inline constexpr const char* mobu2 = "モブ2";
inline constexpr const char* mobu3 = "モブ3";
inline constexpr const char* mobu4 = "モブ4";
inline constexpr const char* ichirinsya = "一輪車";
inline constexpr const char* hopping = "ホッピング";
inline constexpr const char* bike = "自転車";
inline constexpr const char* buruzou = "ぶるぞう";
inline constexpr const char* hukidashi = "ぶるぞう吹き出し";
inline constexpr const char* bridge = "橋";
inline constexpr const char* bridgeDebris = "橋くず";
inline constexpr const char* suzume1 = "雀1";
inline constexpr const char* suzume2 = "雀2";
// The sky.
inline constexpr const char* clouds = "雲";
inline constexpr const char* tori = "鳥";
inline constexpr const char* senbeiTori = "せんべい鳥";
} // namespace key

// Names of the skeletons of the visit.
namespace skel {
inline constexpr const char* sky = "sky";
inline constexpr const char* happa = "happa";
inline constexpr const char* kanojo = "kanojoAnim";
inline constexpr const char* skyAnim = "skyAnim";
inline constexpr const char* angel = "angelAnim";
inline constexpr const char* chakuchi = "chakuchiAnim";
inline constexpr const char* bike = "kanojo";
inline constexpr const char* buruzou = "buruzou";
} // namespace skel

// Tween tags: the road's scroll (and the zoom at the aunt), the sky's moves.
inline constexpr const char* kRoadTag = "mario_road_move";
inline constexpr const char* kCloudTag = "move_cloud";

// The road's image-set list (into objectsLayer), bottom to top.
const std::vector<ImageSetEntry>& roadSetting();
// The road pieces in order, and what goes up to the foreground layer, in order.
const std::vector<const char*>& roadPieces();
const std::vector<const char*>& foregroundKeys();
// The sky's image-set list and its clouds.
const std::vector<ImageSetEntry>& skySetting();
const std::vector<const char*>& cloudKeys();

const kit::StageSkeleton& skeletonSpec(const char* name);

// Drop areas: centre and size in their layer's coordinates.
struct AreaBox {
    double x, y, width, height;
};
inline constexpr AreaBox kKanojoArea{1585, 733, 450, 350};
inline constexpr AreaBox kShowerArea{CENTER_X - 150, CENTER_Y + 150, 400, 400};
inline constexpr double kBuruzouAreaWidth = 150, kBuruzouAreaHeight = 200;

// The items' pictures.
inline constexpr const char* kKasaItem = "item/kasa.png";
inline constexpr const char* kSenbeiItem = "item/senbei.png";

} // namespace game::mario
