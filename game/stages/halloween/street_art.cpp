/*
 * Holds the street's data as fixed tables and hands them out as references and spans. The image
 * sets become the picture groups of the stage layer, the walkers feed the parade, and the items,
 * drop rows and areas are joined in StageLayer's drop table. The tables are tied together by plain
 * strings: a walker's name is also a drop target and a group key, and an item's key is also the
 * first field of its drop row. A name changed in one table must be changed in the others and in
 * the key constants.
 */
#include "game/stages/halloween/street_art.h"

namespace game::halloween {

// Built once at the first call and then shared. A picture is later looked up by its file name
// without the ending, so "2/kage.png" is found as "kage". A folder used by two entries, as for the
// two zombies, gives two groups that can be shown apart. The entry without images is an empty
// group that the parade fills, and its place in the list sets which pictures its walkers pass
// behind.
const std::vector<ImageSetEntry>& stageLayerSetting() {
    static const std::vector<ImageSetEntry> list = {
        ImageSet{.images = {"2/bg/bg.png"}, .name = "背景"},
        ImageSet{.images = {"2/bg/koumori.png"}, .name = "コウモリ"},
        ImageSet{.images = {"2/bg/kemuri.png"}, .name = "もや"},
        ImageSet{.images = {"2/bg/hitokage.png"}, .name = "人影"},
        ImageSet{.images = {"2/bg/kazari.png"}, .name = "飾り"},
        ImageSet{.images = {"2/bg/gaitou.png"}, .name = "街灯"},
        ImageSet{.images = {"2/bg/house_right.png"}, .name = "右の家"},
        ImageSet{.images = {"2/bg/house_left.png"}, .name = "左の家"},
        ImageSet{.images = {"2/wolf_danger.png"}, .name = "張り紙"},
        ImageSet{.images = {"2/usotuki_mirua"}, .name = "ミルア"},
        ImageSet{.images = {"2/door_left"}, .name = "左側のドア"},
        ImageSet{.images = {"2/door_left_key/nomal"}, .name = "左側のドアの鍵"},
        ImageSet{.images = {"2/door_right"}, .name = "右側のドア"},
        ImageSet{.images = {"2/door_right_juunin"}, .name = "右側の家の住人"},
        ImageSet{.images = {"2/mobu_kids"}, .name = "子ども"},
        ImageSet{.images = {}, .name = "動くキャラレイヤー"},
        ImageSet{.images = {"2/kage.png"}, .name = "キャラの影", .hide = true},
        ImageSet{.images = {"2/dorakyura", "2/dorakyura_no_rousoku/rousoku.png"}, .name = "ドラキュラ", .hide = true},
        ImageSet{.images = {"2/jason"}, .name = "ジェイソン", .hide = true},
        ImageSet{.images = {"2/kabocya"}, .name = "かぼちゃ"},
        ImageSet{.images = {"2/ninniku.png"}, .name = "にんにく", .hide = true},
        ImageSet{.images = {"2/macchi_uri_girl"}, .name = "マッチ売りの少女", .hide = true},
        ImageSet{.images = {"2/majo"}, .name = "魔女", .hide = true},
        ImageSet{.images = {"2/ossan"}, .name = "おっさん", .hide = true},
        ImageSet{.images = {"2/monster"}, .name = "モンスター", .hide = true},
        ImageSet{.images = {"2/zombie"}, .name = "ゾンビ1", .hide = true},
        ImageSet{.images = {"2/zombie"}, .name = "ゾンビ2", .hide = true},
        ImageSet{.images = {"2/kage.png"}, .name = "彼女の影", .hide = true},
        ImageSet{.images = {"2/kanojo"}, .name = "彼女"},
        ImageSet{.images = {"2/kanojo"}, .name = "彼女の魔法が解ける", .hide = true},
        ImageSet{.images = {"2/kouka_kareshi_sagasu.png"}, .name = "彼女吹き出し", .hide = true},
        ImageSet{.images = {"2/kareshi_kanojo"}, .name = "彼氏と彼女", .hide = true},
        ImageSet{.images = {"2/kanojo_dorakyura"}, .name = "彼女とドラキュラ", .hide = true},
        ImageSet{.images = {"2/kareshi_mammy"}, .name = "彼氏", .hide = true},
        ImageSet{.images = {"2/majo_mahou_kouka"}, .name = "魔女の魔法のエフェクト", .hide = true},
        ImageSet{.images = {"2/mahou_no_hikari2_kanojo_mahou"}, .name = "彼女の魔法", .hide = true},
        ImageSet{.images = {"2/mahou_no_hikari1_majo_mahou"}, .name = "魔女の魔法", .hide = true},
    };
    return list;
}

namespace {

// Tick 8 starts the round again, since (8 - 1) mod 7 is 0. The folders of Dracula and the witch
// are the walking pictures alone, while their groups in the image sets load the wider folders.
const WalkerType kManType[] = {
    {"ジェイソン", "2/jason"},
    {"モンスター", "2/monster"},
    {"ドラキュラ", "2/dorakyura/nomal_walk"},
    {"彼氏", "2/kareshi_mammy"},
    {"マッチ売りの少女", "2/macchi_uri_girl"},
    {"魔女", "2/majo/majo_nomal_walk"},
    {"おっさん", "2/ossan"},
};

// The keys are what `giveItem`, `takeItem` and `holds` are called with. The lit candle is an item
// of its own, given in exchange for the match when Dracula melts.
const ItemSpec kItems[] = {
    {"ame", "item/ame.png"},           {"juujika", "item/juujika.png"}, {"rousoku", "item/rousoku.png"},
    {"macci", "item/macchi.png"},      {"fireRousoku", "item/rousoku_hi.png"},
    {"ax", "item/ono.png"},            {"garlic", "item/ninniku.png"},  {"key", "item/key.png"},
};

// The candle and the match alone are taken nowhere: they have no rows.
const kit::DropRow kDropRows[] = {
    {"ame", "おっさん", kCandyOnMan},          {"juujika", "ドラキュラ", kCrossOnDracula},
    {"fireRousoku", "彼氏", kLitCandleOnMummy}, {"ax", "kabocha", kAxOnPumpkin},
    {"garlic", "ドラキュラ", kGarlicOnDracula}, {"key", "lockDoor", kKeyOnDoor},
};

// These keys are the targets of the axe and the key in the drop rows. "kabocha" names the area and
// is not the key of the pumpkin's picture group.
const AreaSpec kDropAreas[] = {
    {"kabocha", 22, 788, 200, 200},
    {"lockDoor", 26, 520, 140, 350},
};

// Both skeletons are placed at the centre of the stage and are looked up by the first field.
const kit::StageSkeleton kSkeletons[] = {
    {skel::prologue, "prologue", "animation", CENTER_X, CENTER_Y, false},
    {skel::zombies, "skeleton", "zonbie_anim", CENTER_X, CENTER_Y, false},
};

} // namespace

// The spans point into arrays that live as long as the program, so a caller may keep them.
std::span<const WalkerType> manType() { return kManType; }
std::span<const ItemSpec> items() { return kItems; }
std::span<const kit::DropRow> dropRows() { return kDropRows; }
std::span<const AreaSpec> dropAreas() { return kDropAreas; }

// Returns a reference into the table, not a copy.
const kit::StageSkeleton& skeletonSpec(const char* name) {
    return kit::skeletonNamed(kSkeletons, name);
}

} // namespace game::halloween
