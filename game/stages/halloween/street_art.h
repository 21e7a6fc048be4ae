// The halloween street's artwork and places as data: the picture groups of the stage layer
// (bottom to top), the parade's walkers in spawn order, the items, the drop areas, the skeletons
// and the keys of the stage's timers.
// Not here: what the taps, drops, scenes and endings do.
#pragma once
#include "game/modu/ex_image.h"
#include "game/stages/kit/drop_table.h"
#include "game/stages/kit/stage_skeleton.h"
#include "game/views/stage_kit.h"

#include <span>
#include <string>
#include <vector>

namespace game::halloween {

inline constexpr const char* kStageId = "halloween";
inline constexpr const char* kSkeloDir = "skelo_data/halloween";

using kit::CENTER_X;
using kit::CENTER_Y;
using kit::H;
using kit::W;

// Keys of the picture groups.
namespace key {
inline constexpr const char* haikei = "背景";
inline constexpr const char* moya = "もや";
inline constexpr const char* mirua = "ミルア";
inline constexpr const char* doorLeft = "左側のドア";
inline constexpr const char* lock = "左側のドアの鍵";
inline constexpr const char* doorRight = "右側のドア";
inline constexpr const char* juunin = "右側の家の住人";
inline constexpr const char* kids = "子ども";
inline constexpr const char* walkerLayer = "動くキャラレイヤー";
inline constexpr const char* charaShadow = "キャラの影";
inline constexpr const char* dracula = "ドラキュラ";
inline constexpr const char* jason = "ジェイソン";
inline constexpr const char* kabocya = "かぼちゃ";
inline constexpr const char* ninniku = "にんにく";
inline constexpr const char* matchGirl = "マッチ売りの少女";
inline constexpr const char* majo = "魔女";
inline constexpr const char* ossan = "おっさん";
inline constexpr const char* monster = "モンスター";
inline constexpr const char* zombie1 = "ゾンビ1";
inline constexpr const char* zombie2 = "ゾンビ2";
inline constexpr const char* kanojoShadow = "彼女の影";
inline constexpr const char* kanojo = "彼女";
inline constexpr const char* dissolve = "彼女の魔法が解ける";
inline constexpr const char* balloon = "彼女吹き出し";
inline constexpr const char* pair = "彼氏と彼女";
inline constexpr const char* carried = "彼女とドラキュラ";
inline constexpr const char* kareshi = "彼氏";
inline constexpr const char* spellEffect = "魔女の魔法のエフェクト";
inline constexpr const char* kanojoLight = "彼女の魔法";
inline constexpr const char* majoLight = "魔女の魔法";
} // namespace key

// Keys of the timers (each walker's walk frames go under its name).
namespace timer {
inline constexpr const char* lookAround = "彼女がキョロキョロする";
inline constexpr const char* mirua = "ミルア";
inline constexpr const char* doorRattle = "ドアが動いてる";
inline constexpr const char* lockRattle = "鍵が動いてる";
inline constexpr const char* kidsHop = "子供ぴょんぴょん";
inline constexpr const char* spawner = "キャラがたくさん歩いてくる";
inline constexpr const char* doorRearm = "左ドアタップ復活";
inline constexpr const char* candySound = "あめ上げる音";
inline constexpr const char* kidsWalkHome = "子供が歩いて帰る";
inline constexpr const char* noCandySound = "あげないよの音";
inline constexpr const char* moonSound = "月を連想する音";
inline constexpr const char* crossFearSound = "十字架に怯える音";
inline constexpr const char* meltSound = "とける音";
inline constexpr const char* bowSound = "ペコリ";
inline constexpr const char* apologySound = "謝る音";
inline constexpr const char* doorOpens = "左ドア開く";
inline constexpr const char* zombiesOut = "ゾンビが出てくる";
inline constexpr const char* zombie1 = "ゾンビ1";
inline constexpr const char* zombie2 = "ゾンビ2";
inline constexpr const char* toAnimation = "アニメパートへ";
inline constexpr const char* flapSound = "羽ばたく音";
} // namespace timer

// Names of the skeletons of the visit.
namespace skel {
inline constexpr const char* prologue = "prologue";
inline constexpr const char* zombies = "zombies";
} // namespace skel

// The stage layer's image-set list, bottom to top.
const std::vector<ImageSetEntry>& stageLayerSetting();

// One walker of the parade: its name (the key of its drop area, its walk timer and the scene's
// group of the same character) and its own picture folder.
struct WalkerType {
    const char* name;
    const char* folder;
};
// `manType`, in spawn order: tick n sends entry (n - 1) mod 7.
std::span<const WalkerType> manType();

// The items: key and picture.
using kit::ItemSpec;
std::span<const ItemSpec> items();

// Which item is taken where, and what it starts.
enum Act { kCandyOnMan = 1, kCrossOnDracula, kLitCandleOnMummy, kAxOnPumpkin, kGarlicOnDracula, kKeyOnDoor };
std::span<const kit::DropRow> dropRows();

// The fixed drop areas of the stage layer.
struct AreaSpec {
    const char* key;
    double x, y, width, height;
};
std::span<const AreaSpec> dropAreas();

const kit::StageSkeleton& skeletonSpec(const char* name);

} // namespace game::halloween
