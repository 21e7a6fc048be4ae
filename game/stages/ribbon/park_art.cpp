/*
 * Holds the ribbon stage's art as tables: image groups, skeletons, tap areas, drop areas and
 * items. The area tables refer to the image groups by name and to a picture within the group, so a
 * name changed in one table has to be changed in the others. The lists are built on first use and
 * handed out by constant reference, so callers share one copy.
 */
#include "game/stages/ribbon/park_art.h"

namespace game::ribbon {

const std::vector<ImageSetEntry>& stageSetting() {
    // Rows without images make empty layers, which hold a place in the order for things added
    // later. The paired figures, such as ボス犬とぶるぞう, have hide set because their members also have
    // groups of their own.
    static const std::vector<ImageSetEntry> list = {
        ImageSet{.images = {"2/bg/bg_jimen.png"}, .name = "背景"},
        ImageSet{.images = {"2/gaitou.png"}, .name = "街灯"},
        ImageSet{.images = {"2/uwaki_aite"}, .name = "浮気相手"},
        ImageSet{.images = {"2/hati.png"}, .name = "ハチ", .hide = true},
        ImageSet{.images = {"2/hana/flower_1.png"}, .name = "花1"},
        ImageSet{.images = {"2/ojisan"}, .name = "おじさん"},
        ImageSet{.images = {"2/bijo"}, .name = "美女"},
        ImageSet{.images = {}, .name = "アニメーションのレイヤー"},
        ImageSet{.images = {"2/tree_2.png"}, .name = "木"},
        ImageSet{.images = {"2/tree.png"}, .name = "木2"},
        ImageSet{.images = {"2/karesi"}, .name = "彼氏"},
        ImageSet{.images = {"2/karesi_kakureru_kusa.png"}, .name = "彼氏が隠れている"},
        ImageSet{.images = {"2/hana/flower_2.png"}, .name = "花2"},
        ImageSet{.images = {"2/hana/flower_3.png"}, .name = "花3"},
        ImageSet{.images = {"2/kodomo_onnna"}, .name = "女子供"},
        ImageSet{.images = {"2/kodomo_otoko"}, .name = "男子供"},
        ImageSet{.images = {}, .name = "煙のレイヤー"},
        ImageSet{.images = {"2/kanojo", "1/buruzou_kanojo", "1/kanojo"}, .name = "彼女"},
        ImageSet{.images = {"2/bossinu"}, .name = "ボス犬"},
        ImageSet{.images = {"2/ball.png"}, .name = "ボール"},
        ImageSet{.images = {"2/hati_su.png"}, .name = "蜂の巣"},
        ImageSet{.images = {}, .name = "葉っぱのレイヤー"},
        ImageSet{.images = {}, .name = "夢のレイヤー"},
        ImageSet{.images = {"2/buruzou", "3_game_over_hati/buruzou"}, .name = "ぶるぞう"},
        ImageSet{.images = {"2/bossinu_buruzou"}, .name = "ボス犬とぶるぞう", .hide = true},
        ImageSet{.images = {"2/kanojo_buruzou"}, .name = "ぶるぞうと彼女", .hide = true},
        ImageSet{.images = {"2/kare_kano"}, .name = "彼氏と彼女", .hide = true},
        ImageSet{.images = {"2/kareshi_bossinu"}, .name = "彼氏とボス犬", .hide = true},
        ImageSet{.images = {}, .name = "アニメーションのレイヤー(上)"},
    };
    return list;
}

namespace {

// Loop skeletons stand off the right edge of the first screen, the endings' in the middle one.
const kit::StageSkeleton kSkeletons[] = {
    {skel::prologue, "prologue", "prologue", CENTER_X, CENTER_Y, false},
    {skel::sky, "sky", "animation", CENTER_X, CENTER_Y, true},
    {skel::happa, "happa", "happa", W + 300, CENTER_Y - 50, true},
    {skel::bee, "bee", "bee_stage", W + 300, CENTER_Y, true},
    {skel::yume, "boss_yume", "yume", W + 300, CENTER_Y, true},
    {skel::kemuri, "prologue_kemuri", "kemuri", W + 300, CENTER_Y, false},
    {skel::boss, "skeleton", "oikakeru", 960, CENTER_Y, false},
    {skel::success, "ribbon", "success", W * 1.5, CENTER_Y, false},
    {skel::hati, "hati", "hati", W * 1.5, CENTER_Y, false},
};

} // namespace

// The lookup goes by the skel constant in the first column, not by the names after it: skel::boss
// finds the row with "skeleton" and "oikakeru" at x 960. An x of W * 1.5 is the centre of the
// second screen.
const kit::StageSkeleton& skeletonSpec(const char* name) {
    return kit::skeletonNamed(kSkeletons, name);
}

// A row names its area, the group and the picture it belongs to: flower1 goes with flower_1 in 花1.
// Of the two number pairs one is filled and the other left at zero, as with 200, 200 for hachi and
// 100, 100 for ball.
const std::vector<AreaSpec>& tapAreaTable() {
    static const std::vector<AreaSpec> list = {
        {"hachi", "蜂の巣", "hati_su", 200, 200, 0, 0, false},
        {"ball", "ボール", "ball", 0, 0, 100, 100},
        {"kareshi", "彼氏", "nomal", 120, 120, 0, 0, false},
        {"bossDog", "ボス犬", "nomal_a", 0, 0, 100, 100},
        {"flower1", "花1", "flower_1", 120, 120},
        {"flower2", "花2", "flower_2", 120, 120},
        {"flower3", "花3", "flower_3", 120, 120},
    };
    return list;
}

// The hive and 彼氏 appear here as well as among the tap areas, under separate keys. The spellings
// nomal and normal both occur as picture names and have to stay as they are.
const std::vector<AreaSpec>& dropAreaTable() {
    static const std::vector<AreaSpec> list = {
        {"failureballHati", "蜂の巣", "hati_su", 200, 200},
        {"failureballKareshi", "彼氏", "nomal", 120, 120},
        {"successRibbon", "ぶるぞう", "normal", 200, 200},
        {"successKanmuri", "女子供", "nomal_ribbon", 0, 0, 200, 100},
    };
    return list;
}

// The three flowers share one picture but have separate keys, so each counts as an item of its
// own. Their keys and that of the ball match the tap areas; kanmuri and ribbon have no tap area.
const std::vector<ItemSpec>& itemTable() {
    static const std::vector<ItemSpec> list = {
        {"ball", "item/ball.png"},       {"flower1", "item/hana.png"},         {"flower2", "item/hana.png"},
        {"flower3", "item/hana.png"},    {"kanmuri", "item/hana_kanmuri.png"}, {"ribbon", "item/ribon.png"},
    };
    return list;
}

} // namespace game::ribbon
