/*
 * Holds the fixed tables from which the aquarium's pictures, skeletons, items, ending sounds and
 * seaweeds are set up. Nothing here draws or loads: each function hands out a const reference, and
 * skeletonSpec() picks one row by its name. The list functions keep their vector in a
 * function-local static, built at the first call and shared by later ones, so callers may hold on
 * to the reference. Text keys tie the tables to the code that uses them, so a change of name has
 * to be made on both sides.
 */
#include "game/stages/suizokukan/aquarium_art.h"

namespace game::suizokukan {

// Two folders serve twice: 1/bijo for 相手 and キラキラ, 1/kareshi for 彼氏 and ハート. Each use is a set of
// its own with its own name and hide flag, while a change in the folder touches both.
const std::vector<ImageSetEntry>& prologueSetting() {
    static const std::vector<ImageSetEntry> list = {
        ImageSet{.images = {"1/bijo"}, .name = "相手"},
        ImageSet{.images = {"1/bijo"}, .name = "キラキラ"},
        ImageSet{.images = {"1/kareshi"}, .name = "彼氏", .hide = true},
        ImageSet{.images = {"1/kareshi"}, .name = "ハート", .hide = true},
        ImageSet{.images = {"1/kanojo"}, .name = "彼女"},
        ImageSet{.images = {"1/buruzou"}, .name = "ぶるぞう"},
    };
    return list;
}

// Rows with an empty images list bring no pictures, just a name and a place in the list. The two
// plain strings are single pictures with no name to look them up by. Of the heroine's four sets,
// 歩く彼女 alone starts shown; ロッカー前彼女, スキューバ彼女 and 泳ぐ彼女 carry the hide flag. The folder
// 2/kanojo/rocker_tap_no_key is in two of them, 歩く彼女 and ロッカー前彼女.
const std::vector<ImageSetEntry>& stageSetting() {
    static const std::vector<ImageSetEntry> list = {
        ImageSet{.images = {"2/water"}, .name = "水"},
        std::string("2/kusa_bg_1/kusa_bg_a.png"),
        std::string("2/kusa_bg_1/sango.png"),
        ImageSet{.images = {"2/unagi"}, .name = "電気ウナギ", .hide = true},
        ImageSet{.images = {"2/tako"}, .name = "タコ", .hide = true},
        ImageSet{.images = {}, .name = "魚1レイヤー"},
        ImageSet{.images = {}, .name = "魚2レイヤー"},
        ImageSet{.images = {"2/fish_3"}, .name = "魚3"},
        ImageSet{.images = {}, .name = "魚4レイヤー"},
        ImageSet{.images = {}, .name = "魚5レイヤー"},
        ImageSet{.images = {"2/fish_6"}, .name = "魚6"},
        ImageSet{.images = {}, .name = "魚7レイヤー"},
        ImageSet{.images = {}, .name = "魚8レイヤー"},
        ImageSet{.images = {}, .name = "タツノオトシゴレイヤー"},
        ImageSet{.images = {"2/kusa"}, .name = "海藻"},
        ImageSet{.images = {"2/kusa_1"}, .name = "海藻1"},
        ImageSet{.images = {"2/kusa_2"}, .name = "海藻2"},
        ImageSet{.images = {"2/kusa_3_tatu"}, .name = "海藻3"},
        ImageSet{.images = {"2/kusa_4_tatu"}, .name = "海藻4"},
        ImageSet{.images = {"2/kusa_5_tatu"}, .name = "海藻5"},
        ImageSet{.images = {"2/iwa_bg.png"}, .name = "岩盤"},
        ImageSet{.images = {}, .name = "タコエンドレイヤー"},
        ImageSet{.images = {"2/kareshi"}, .name = "彼氏", .hide = true},
        ImageSet{.images = {"2/iwa_1"}, .name = "岩1"},
        ImageSet{.images = {"2/iwa_2"}, .name = "岩2"},
        ImageSet{.images = {"2/iwa_3"}, .name = "岩3"},
        ImageSet{.images = {"2/iwa_4"}, .name = "岩4"},
        ImageSet{.images = {}, .name = "亀の泡レイヤー"},
        ImageSet{.images = {}, .name = "その他の泡レイヤー"},
        ImageSet{.images = {"2/iwa_money"}, .name = "岩金"},
        ImageSet{.images = {}, .name = "貝泡レイヤー"},
        ImageSet{.images = {"2/iwa_money/money.png"}, .name = "金", .hide = true},
        ImageSet{.images = {"2/awa_4_kame"}, .name = "泡", .hide = true},
        ImageSet{.images = {"2/mizushibuki"}, .name = "水しぶき", .hide = true},
        ImageSet{.images = {"2/suiso.png"}, .name = "水槽"},
        ImageSet{.images = {"2/kanojo/scuba_swim", "2/kanojo/scuba_iwa_money_tap", "2/kanojo/scuba_iwa_4_ni_esa_clear",
                            "2/kanojo/scuba_iwa_4_tap", "2/kanojo/go_tatsumaki_kusa3_tap",
                            "2/kanojo/go_tatsumaki_kusa4_tap", "2/kanojo/go_tatsumaki_kusa5_tap",
                            "2/kanojo/go_denki_iwa1_tap"},
                 .name = "泳ぐ彼女",
                 .hide = true},
        ImageSet{.images = {"2/shark"}, .name = "鮫", .hide = true},
        ImageSet{.images = {"2/shop_tenin"}, .name = "店員"},
        ImageSet{.images = {"2/shop"}, .name = "売店"},
        ImageSet{.images = {"2/kame_esa.png"}, .name = "餌"},
        ImageSet{.images = {"2/diving_set.png"}, .name = "ダイビングセット"},
        ImageSet{.images = {"2/rocker_right_door"}, .name = "ロッカー右"},
        ImageSet{.images = {"2/rocker_key_right"}, .name = "ロッカー右鍵"},
        ImageSet{.images = {"2/rocker_left_door"}, .name = "ロッカー左"},
        ImageSet{.images = {"2/rocker_key_left"}, .name = "ロッカー左鍵"},
        ImageSet{.images = {"2/key.png"}, .name = "鍵", .hide = true},
        ImageSet{.images = {"2/kanojo/rocker_tap_no_key"}, .name = "ロッカー前彼女", .hide = true},
        ImageSet{.images = {"2/rocker_curtain"}, .name = "カーテン"},
        ImageSet{.images = {"2/hashigo.png"}, .name = "はしご"},
        ImageSet{.images = {"2/buruzou"}, .name = "ぶるぞう"},
        ImageSet{.images = {"2/mobu_kodomo1"}, .name = "子供1"},
        ImageSet{.images = {"2/mobu_kodomo4"}, .name = "子供4"},
        ImageSet{.images = {"2/mobu_kodomo5"}, .name = "子供5"},
        ImageSet{.images = {}, .name = "スタッフ歩くレイヤー"},
        ImageSet{.images = {"2/kanojo/nomal", "2/kanojo/rocker_tap_no_key", "2/kanojo/normal_buy_esa"},
                 .name = "歩く彼女"},
        ImageSet{.images = {"2/kanojo/scuba_nomal_walk", "2/kanojo/scuba_hashigo_tap", "2/kanojo/scuba_buy_esa"},
                 .name = "スキューバ彼女",
                 .hide = true},
        ImageSet{.images = {"2/mobu_kodomo2"}, .name = "子供2"},
        ImageSet{.images = {"2/mobu_kodomo3"}, .name = "子供3"},
        ImageSet{.images = {}, .name = "溺れるエンドレイヤー"},
        ImageSet{.images = {}, .name = "ぐんぺさんレイヤー"},
        ImageSet{.images = {}, .name = "サラリーマン夫婦レイヤー"},
        ImageSet{.images = {"2/bijo"}, .name = "美女"},
        ImageSet{.images = {}, .name = "1番手前のレイヤー"},
        ImageSet{.images = {}, .name = "scrollLayer"},
    };
    return list;
}

namespace {

// Offsets from the centre line: with a CENTER_Y of 480, this comes to 380 and kGunpeY to 505.
constexpr double kStaffY = CENTER_Y - 100;
constexpr double kGunpeY = CENTER_Y + 25;
// Used by the gunpe row alone; the rows that stop at the flag leave the scale to the struct's
// default.
constexpr double kGunpeScale = 0.8;
// The stage layer's skeletons stand at the middle of its content, whose width is the
// background's: the layer puts their x there when it loads them.
constexpr double kMidX = 0;

// The third column names the animation: staffHaveKey uses is_key, gunpe uses gunpe_walk and the
// other rows "animation". uzumakiEnd is the one row with CENTER_X in place of kMidX, so its x is a
// real position and not the 0 that the layer replaces on loading.
const kit::StageSkeleton kSkeletons[] = {
    {skel::oboreruEnd, "oboreru_end", "animation", kMidX, CENTER_Y, false},
    {skel::tatuEnd, "tatu_end", "animation", kMidX, CENTER_Y, false},
    {skel::kameNoawa, "kame_awa", "animation", kMidX, CENTER_Y, true},
    {skel::sonotaNoAwa, "awa_sonota", "animation", kMidX, CENTER_Y, true},
    {skel::kaiAwa, "kai_awa", "animation", kMidX, CENTER_Y, false},
    {skel::fish1Swim, "sakana_swim", "animation", kMidX, CENTER_Y, true},
    {skel::fish2Swim, "sakana2_swim", "animation", kMidX, CENTER_Y, true},
    {skel::takoEnd, "tako", "animation", kMidX, CENTER_Y, false},
    {skel::sameEnd, "same_oikakeru", "animation", kMidX, CENTER_Y, false},
    {skel::staffHaveKey, "staff_walk", "is_key", kMidX, kStaffY, true},
    {skel::rimanPare, "riman_aruku", "animation", kMidX, CENTER_Y, true},
    {skel::gunpe, "gunpe_walk", "gunpe_walk", kMidX, kGunpeY, true, kGunpeScale},
    {skel::uzumakiEnd, "uzumaki", "animation", CENTER_X, CENTER_Y, false},
};

} // namespace

// Searches kSkeletons by the name in a row's first column, so pass one of the skel constants
// listed there.
const kit::StageSkeleton& skeletonSpec(const char* name) { return kit::skeletonNamed(kSkeletons, name); }

// The three kusa items share one picture file but keep separate keys, so they stay distinct items.
const std::vector<ItemSpec>& itemTable() {
    static const std::vector<ItemSpec> list = {
        {"key", "item/key.png"},    {"suit", "item/diving_set.png"}, {"money", "item/money.png"},
        {"esa", "item/esa.png"},    {"kusa3", "item/kusa.png"},      {"kusa4", "item/kusa.png"},
        {"kusa5", "item/kusa.png"},
    };
    return list;
}

// Pairs an event name with its sound. Two files serve two events each, se/8hunmer.mp3 for otita
// and bang, se/69noboru.mp3 for kanojo_kiduku and kareshi_ayamaru, so replacing one changes both
// moments.
const std::vector<EventSound>& sameEndSounds() {
    static const std::vector<EventSound> list = {
        {"kareshi_kiduku", "se/106kiduku.mp3"}, {"tohoho", "se/92ojisan.mp3"},
        {"otita", "se/8hunmer.mp3"},            {"kareshi_bikkuri", "se/111odoroita.mp3"},
        {"kanojo_kiduku", "se/69noboru.mp3"},   {"sibuki", "se/114swim.mp3"},
        {"awa", "se/115bukubuku.mp3"},          {"kareshi_ayamaru", "se/69noboru.mp3"},
        {"run", "se/42nigeru.mp3"},             {"bang", "se/8hunmer.mp3"},
        {"mogumogu", "se/76eat.mp3"},
    };
    return list;
}

// A row ties a seaweed's number to its key, its timer and its item; the last column must equal a
// key in itemTable(), such as kusa3 in both.
const std::vector<SeaweedSpec>& seaweedTable() {
    static const std::vector<SeaweedSpec> list = {
        {3, key::kusa3, timer::kusa3Yura, "kusa3"},
        {4, key::kusa4, timer::kusa4Yura, "kusa4"},
        {5, key::kusa5, timer::kusa5Yura, "kusa5"},
    };
    return list;
}

} // namespace game::suizokukan
