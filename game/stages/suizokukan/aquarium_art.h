// The aquarium's artwork as data: the picture groups of the prologue and of the stage layer
// (bottom to top), the skeletons with where each lies, the items, and the names the layers,
// the puzzle and the endings share (group keys, skeleton and timer names).
// Not here: what the taps, drops and endings do.
#pragma once
#include "game/modu/ex_image.h"
#include "game/stages/kit/stage_skeleton.h"
#include "game/views/stage_kit.h"
#include "game/stages/kit/drop_table.h"

#include <string>
#include <vector>

namespace game::suizokukan {

inline constexpr const char* kStageId = "suizokukan";
inline constexpr const char* kSkeloDir = "skelo_data/suizokukan";

using kit::CENTER_X;
using kit::CENTER_Y;
using kit::H;
using kit::W;

// The scroll filter's fixed width (content units from x 0).
inline constexpr double kScrollFilterWidth = 1542;

// Keys of the picture groups.
namespace key {
// prologue
inline constexpr const char* aite = "相手";
inline constexpr const char* kirakira = "キラキラ";
inline constexpr const char* kareshi = "彼氏";
inline constexpr const char* heart = "ハート";
inline constexpr const char* kanojo = "彼女";
inline constexpr const char* buruzou = "ぶるぞう";
// stage layer
inline constexpr const char* mizu = "水";
inline constexpr const char* unagi = "電気ウナギ";
inline constexpr const char* tako = "タコ";
inline constexpr const char* fish1Layer = "魚1レイヤー";
inline constexpr const char* fish2Layer = "魚2レイヤー";
inline constexpr const char* fish3 = "魚3";
inline constexpr const char* fish4Layer = "魚4レイヤー";
inline constexpr const char* fish5Layer = "魚5レイヤー";
inline constexpr const char* fish6 = "魚6";
inline constexpr const char* fish7Layer = "魚7レイヤー";
inline constexpr const char* fish8Layer = "魚8レイヤー";
inline constexpr const char* tatuLayer = "タツノオトシゴレイヤー";
inline constexpr const char* kusa3 = "海藻3";
inline constexpr const char* kusa4 = "海藻4";
inline constexpr const char* kusa5 = "海藻5";
inline constexpr const char* iwaDenki = "岩1";
inline constexpr const char* iwaTako = "岩2";
inline constexpr const char* kame = "岩4";
inline constexpr const char* kameAwaLayer = "亀の泡レイヤー";
inline constexpr const char* sonotaAwaLayer = "その他の泡レイヤー";
inline constexpr const char* iwaKane = "岩金";
inline constexpr const char* kaiAwaLayer = "貝泡レイヤー";
inline constexpr const char* kane = "金";
inline constexpr const char* mizushibuki = "水しぶき";
inline constexpr const char* swimKanojo = "泳ぐ彼女";
inline constexpr const char* teiin = "店員";
inline constexpr const char* shop = "売店";
inline constexpr const char* divingSet = "ダイビングセット";
inline constexpr const char* lockerRight = "ロッカー右";
inline constexpr const char* lockerRightKey = "ロッカー右鍵";
inline constexpr const char* lockerLeft = "ロッカー左";
inline constexpr const char* lockerLeftKey = "ロッカー左鍵";
inline constexpr const char* lockerKanojo = "ロッカー前彼女";
inline constexpr const char* curtain = "カーテン";
inline constexpr const char* hashigo = "はしご";
inline constexpr const char* stageBuruzou = "ぶるぞう";
inline constexpr const char* kodomo1 = "子供1";
inline constexpr const char* kodomo2 = "子供2";
inline constexpr const char* kodomo3 = "子供3";
inline constexpr const char* kodomo4 = "子供4";
inline constexpr const char* kodomo5 = "子供5";
inline constexpr const char* staffLayer = "スタッフ歩くレイヤー";
inline constexpr const char* walkKanojo = "歩く彼女";
inline constexpr const char* scubaKanojo = "スキューバ彼女";
inline constexpr const char* oboreruLayer = "溺れるエンドレイヤー";
inline constexpr const char* gunpeLayer = "ぐんぺさんレイヤー";
inline constexpr const char* rimanLayer = "サラリーマン夫婦レイヤー";
inline constexpr const char* bijo = "美女";
inline constexpr const char* frontMostLayer = "1番手前のレイヤー";
inline constexpr const char* scrollLayer = "scrollLayer";
} // namespace key

// Names of the skeletons of the visit.
namespace skel {
inline constexpr const char* oboreruEnd = "oboreruEnd";
inline constexpr const char* tatuEnd = "tatuEnd";
inline constexpr const char* kameNoawa = "kameNoawa";
inline constexpr const char* sonotaNoAwa = "sonotaNoAwa";
inline constexpr const char* kaiAwa = "kaiAwa";
inline constexpr const char* fish1Swim = "fish1Swim";
inline constexpr const char* fish2Swim = "fish2Swim";
inline constexpr const char* takoEnd = "takoEnd";
inline constexpr const char* sameEnd = "sameEnd";
inline constexpr const char* staffHaveKey = "staffHaveKey";
inline constexpr const char* rimanPare = "rimanPare";
inline constexpr const char* gunpe = "gunpe";
inline constexpr const char* uzumakiEnd = "uzumakiEnd";
} // namespace skel

// Keys of the timers.
namespace timer {
inline constexpr const char* kanojoParapara = "彼女ウロウロパラパラ";
inline constexpr const char* kanojoUrouro1 = "彼女ウロウロ1";
inline constexpr const char* kanojoUrouro2 = "彼女ウロウロ2";
inline constexpr const char* kanojoArea = "彼女エリアウロウロ";
inline constexpr const char* chapuchapu = "チャプチャプ";
inline constexpr const char* buruzouTaiki = "ぶるぞう待機";
inline constexpr const char* kusa3Yura = "海藻3ゆらゆら";
inline constexpr const char* kusa4Yura = "海藻4ゆらゆら";
inline constexpr const char* kusa5Yura = "海藻5ゆらゆら";
inline constexpr const char* teiin = "店員";
inline constexpr const char* bijo = "美女ウロウロ";
inline constexpr const char* bijo1 = "美女ウロウロ1";
inline constexpr const char* bijo2 = "美女ウロウロ2";
inline constexpr const char* tako = "タコ";
inline constexpr const char* unagi = "電気ウナギ";
inline constexpr const char* scuba = "スキューバ彼女ウロウロ";
inline constexpr const char* scuba1 = "スキューバ彼女ウロウロ1";
inline constexpr const char* scuba2 = "スキューバ彼女ウロウロ2";
inline constexpr const char* tachiOyogi = "立ち泳ぎ1";
} // namespace timer

// The prologue layer's and the stage layer's image-set lists, bottom to top.
const std::vector<ImageSetEntry>& prologueSetting();
const std::vector<ImageSetEntry>& stageSetting();

// The skeleton of the stage's data folder under its name in the visit.
const kit::StageSkeleton& skeletonSpec(const char* name);

// The items: key and picture of the item folder.
using kit::ItemSpec;
const std::vector<ItemSpec>& itemTable();

// The clear ending's skeleton events that only play a sound, with their sounds (loaded with
// the stage, in this order).
struct EventSound {
    const char* event;
    const char* sound;
};
const std::vector<EventSound>& sameEndSounds();

// The pullable seaweeds: number, group, sway timer, item.
struct SeaweedSpec {
    int n;
    const char* group;
    const char* swayTimer;
    const char* item;
};
const std::vector<SeaweedSpec>& seaweedTable();

} // namespace game::suizokukan
