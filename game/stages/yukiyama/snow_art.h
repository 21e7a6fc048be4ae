// The snow mountain's artwork and names as data: the forty-two picture groups of the stage layer
// (bottom to top), the skeletons and where each stands, the items, and the keys of the timers the
// stage starts. Content units of the scroll view, three screens wide.
// Not here: what the groups do in play.
#pragma once
#include "game/modu/ex_image.h"
#include "game/stages/kit/stage_skeleton.h"
#include "game/views/stage_kit.h"

#include <vector>

namespace game::yukiyama {

inline constexpr const char* kStageId = "yukiyama";
inline constexpr const char* kSkeloDir = "skelo_data/yukiyama";

using kit::CENTER_X;
using kit::CENTER_Y;
using kit::H;
using kit::W;
inline constexpr double kContentWidth = 3 * W;
inline constexpr double kContentCentreX = kContentWidth / 2;

// Keys of the picture groups.
namespace key {
inline constexpr const char* aurora1 = "オーロラ1";
inline constexpr const char* aurora2 = "オーロラ2";
inline constexpr const char* backLayer = "背景レイヤー";
inline constexpr const char* yukidama1 = "雪玉1";
inline constexpr const char* house = "家";
inline constexpr const char* lodgeLight = "家の明かり";
inline constexpr const char* lodgeHikari = "家の光";
inline constexpr const char* coolerbox = "クーラーボックス";
inline constexpr const char* doriruAna = "ドリルの穴";
inline constexpr const char* doriru = "ドリル";
inline constexpr const char* hashigo = "はしご";
inline constexpr const char* hibati = "ひばち";
inline constexpr const char* hibatiSmoke = "ひばちの煙";
inline constexpr const char* hibatiHikari = "ひばちの光";
inline constexpr const char* turizao = "釣竿";
inline constexpr const char* koyama = "雪の小山";
inline constexpr const char* flyingSnow = "雪が飛び散る";
inline constexpr const char* realSnowman = "雪だるま本物";
inline constexpr const char* mokuzai = "木材";
inline constexpr const char* fish = "魚";
inline constexpr const char* oyu = "お湯";
inline constexpr const char* nabeMeter = "鍋のメーター";
inline constexpr const char* yukidama1Nabe = "雪玉1鍋レイヤー";
inline constexpr const char* yukidama2 = "雪玉2";
inline constexpr const char* yukidama3 = "雪玉3";
inline constexpr const char* yukidamaUeNabe = "雪玉の上の鍋";
inline constexpr const char* yuge = "湯気";
inline constexpr const char* holuYuki1 = "掘る雪1";
inline constexpr const char* holuYuki2 = "掘る雪2";
inline constexpr const char* holuYuki3 = "掘る雪3";
inline constexpr const char* match = "マッチ";
inline constexpr const char* kareshi = "彼氏";
inline constexpr const char* kanojoFront = "彼女の手前レイヤー";
inline constexpr const char* kanojo = "彼女";
inline constexpr const char* kareKano = "彼氏と彼女";
inline constexpr const char* buruzou = "ぶるぞう";
inline constexpr const char* bear = "クマ";
inline constexpr const char* snowOfBear = "クマが隠れている雪";
inline constexpr const char* frontmost = "１番手前のレイヤー";
inline constexpr const char* snowLayer = "雪のレイヤー";
} // namespace key

// Names of the skeletons of the visit.
namespace skel {
inline constexpr const char* bearYusayusa = "bearYusayusaAnim";
inline constexpr const char* kanojoSuberu = "kanojoSuberuAnim";
inline constexpr const char* sakanaYaku = "sakanaYakuAnim";
inline constexpr const char* kanojo = "kanojoAnim";
inline constexpr const char* buruzou = "buruzouAnim";
inline constexpr const char* oyuKakeru = "oyuKakeruAnim";
inline constexpr const char* osiriHiyasu = "osiriHiyasu";
inline constexpr const char* yuge = "yugeAnim";
inline constexpr const char* danroNagekomu = "danroNagekomuAnim";
inline constexpr const char* korogaru1 = "korogaru1";
inline constexpr const char* korogaru2 = "korogaru2";
inline constexpr const char* korogaru3 = "korogaru3";
inline constexpr const char* prologue = "prologueAnim";
} // namespace skel

// Keys of the timers.
namespace timer {
inline constexpr const char* snowFalls = "雪が降る";
inline constexpr const char* prologueSnow = "プロローグの雪";
inline constexpr const char* dogIdles = "ぶるぞうが穴を掘っている";
inline constexpr const char* kanojoPaces = "彼女がうろうろしている";
inline constexpr const char* kanojoWalks = "彼女が歩く";
inline constexpr const char* fireBurns = "火鉢が燃えている";
inline constexpr const char* smokeRises = "火鉢の煙が燃えている";
inline constexpr const char* osiriHiyasu = "お尻冷やすアニメ";
inline constexpr const char* bearResult = "結果画面を表示";
} // namespace timer

// The fade cover's tween tag, shared with the park stage.
inline constexpr const char* kFadeTag = "park_transition";

// The stage layer's image-set list (`stageSetting`), bottom to top.
const std::vector<ImageSetEntry>& stageSetting();

// The skeleton of that name (std::logic_error for a name the stage does not have).
const kit::StageSkeleton& skeletonSpec(const char* name);

} // namespace game::yukiyama
