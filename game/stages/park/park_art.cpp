/*
 * Supplies the park's artwork as constant tables: three lists of image sets for the stage, the sky
 * flight and the prologue, and one of the item pictures. Each function builds its list on the
 * first call and then returns a reference to that same list, which stays valid until the program
 * ends. The order of an image list is the drawing order, back to front, so moving an entry changes
 * what covers what. The names are the keys by which the layers and endings find a group, so a
 * renamed entry must be renamed there too.
 */
#include "game/stages/park/park_art.h"

namespace game::park {

// Entries with no images are empty layers that hold a place in the drawing order; ending 2 moves
// the heroine into one of them. Entries marked hide wait for an ending or a puzzle scene to show
// them, such as the hole, which appears when the mascot has crashed. One folder may serve two
// entries: the pictures of the heroine with the mascot belong both to her own group and to a joint
// one. The mascots' loose heads are separate entries, so that they can move without the bodies.
const std::vector<ImageSetEntry>& stageSettings() {
    static const std::vector<ImageSetEntry> list = {
        ImageSet{.images = {"2/bg_2_temae.png"}},
        ImageSet{.images = {"2/mama"}, .name = "お母さん", .hide = true},
        ImageSet{.images = {"2/ice_yatai"}, .name = "屋台"},
        ImageSet{.images = {"2/kanojo/ice_no_money/kyoucyou.png"}, .name = "お金がない時の強調線", .hide = true},
        ImageSet{.images = {"2/balloon"}, .name = "風船1"},
        ImageSet{.images = {"2/tree.png"}, .name = "木"},
        ImageSet{.images = {"2/oku_no_mobu/mobu_a.png"}, .name = "モブ1"},
        ImageSet{.images = {"2/oku_no_mobu/mobu_b.png"}, .name = "モブ2"},
        ImageSet{.images = {}, .name = "作業員のバッドエンドのレイヤー"},
        ImageSet{.images = {"2/boy"}, .name = "少年"},
        ImageSet{.images = {"2/boy_kanojo"}, .name = "少年と彼女", .hide = true},
        ImageSet{.images = {"2/clear/clear_kanonjo_kareshi"}, .name = "clear", .hide = true},
        ImageSet{.images = {"2/kigurumi_ana/kigurumi_ana.png"}, .name = "穴", .hide = true},
        ImageSet{.images = {"2/kigurumi"}, .name = "着ぐるみ"},
        ImageSet{.images = {"2/clear_hoshi_kurukuru"}, .name = "落ちた後の星クルクル", .hide = true},
        ImageSet{.images = {"2/go_nawa_syuucyuu"}, .name = "集中線", .hide = true},
        ImageSet{.images = {"2/go_nawa_syougeki.png"}, .name = "衝撃", .hide = true},
        ImageSet{.images = {"2/kigurumi/kigurumi_balloon/kigurumi_balloon_7_atama.png"}, .name = "着ぐるみ頭", .hide = true},
        ImageSet{.images = {"2/kigurumi/kigurumi_balloon/kigurumi_balloon_2.png"}, .name = "着ぐるみ取れた", .hide = true},
        ImageSet{.images = {"2/kigurumi2"}, .name = "着ぐるみ女"},
        ImageSet{.images = {"2/kigurumi2/go_kigurumi2_balloon/kigurumi2_balloon_4_balloon.png"}, .name = "着ぐるみ女頭", .hide = true},
        ImageSet{.images = {"2/kigurumi2/go_kigurumi2_balloon/kigurumi2_balloon_4_balloon2.png"}, .name = "着ぐるみ女の衝撃", .hide = true},
        ImageSet{.images = {"common/kouka_kaminari.png", "common/kouka_kaminari_b.png"}, .name = "着ぐるみ女のいかり", .hide = true},
        ImageSet{.images = {}, .name = "彼女のアニメレイヤー"},
        ImageSet{.images = {"2/mobu_kodomo2"}, .name = "子供たち2"},
        ImageSet{.images = {"2/buruzou"}, .name = "ぶるぞう"},
        ImageSet{.images = {"2/piero_right"}, .name = "ピエロ（右）"},
        ImageSet{.images = {"2/piero_right_hukidashi"}, .name = "ピエロの吹き出し"},
        ImageSet{.images = {"2/bg_hunsui"}, .name = "噴水"},
        ImageSet{.images = {"2/mobu_kodomo4"}, .name = "子供たち4"},
        ImageSet{.images = {"2/bijo"}, .name = "浮気相手"},
        ImageSet{.images = {"2/sagyoin"}, .name = "作業員"},
        ImageSet{.images = {"2/mobu_kodomo1"}, .name = "子供たち1"},
        ImageSet{.images = {"2/mobu_kodomo3"}, .name = "子供たち3"},
        ImageSet{.images = {"2/kanojo", "2/kigurumi_kanojo"}, .name = "彼女"},
        ImageSet{.images = {"2/mobu_piero_girl"}, .name = "子供たち5"},
        ImageSet{.images = {"2/piero_left"}, .name = "ピエロ（左）"},
        ImageSet{.images = {"2/otedamaother"}, .name = "お手玉（赤）"},
        ImageSet{.images = {"2/otedamared"}, .name = "お手玉（その他）"},
        ImageSet{.images = {"2/kigurumi_kanojo"}, .name = "着ぐるみと彼女", .hide = true},
        ImageSet{.images = {"2/buruzou_kanojo/buruzou_wo_tap"}, .name = "彼女とぶるぞう", .hide = true},
    };
    return list;
}

// Names need to be unique only within one list: the mascot, his head and the torn-off picture have
// the same keys here as on the stage, and the last of them stands for a different image. The far
// clouds come before the mascot and so lie behind him; the hot-air balloon, birds and near clouds
// come after him and pass in front. The two birds share one folder but have a name each, so each
// can be moved and animated alone.
const std::vector<ImageSetEntry>& skySetting() {
    static const std::vector<ImageSetEntry> list = {
        ImageSet{.images = {"2/bg_kigurumi_rakka"}, .name = "背景", .hide = true},
        ImageSet{.images = {"2/bg_kigurumi_rakka_oku_kumo/kumo_1.png"}, .name = "奥の雲1"},
        ImageSet{.images = {"2/bg_kigurumi_rakka_oku_kumo/kumo_2.png"}, .name = "奥の雲2"},
        ImageSet{.images = {"2/bg_kigurumi_rakka_oku_kumo/kumo_3.png"}, .name = "奥の雲3"},
        ImageSet{.images = {"2/kigurumi"}, .name = "着ぐるみ"},
        ImageSet{.images = {"2/kigurumi/kigurumi_balloon/kigurumi_balloon_7_atama.png"}, .name = "着ぐるみ頭", .hide = true},
        ImageSet{.images = {"2/kigurumi/kigurumi_balloon/kigurumi_balloon_7_kouka.png"}, .name = "着ぐるみ取れた", .hide = true},
        ImageSet{.images = {"2/bg_kigurumi_rakka_temae_kikyu.png"}, .name = "気球"},
        ImageSet{.images = {"2/bg_kigurumi_rakka_temae_tori"}, .name = "トリ1"},
        ImageSet{.images = {"2/bg_kigurumi_rakka_temae_tori"}, .name = "トリ2"},
        ImageSet{.images = {"2/bg_kigurumi_rakka_temae_kumo/kumo_1.png"}, .name = "雲1"},
        ImageSet{.images = {"2/bg_kigurumi_rakka_temae_kumo/kumo_2.png"}, .name = "雲2"},
    };
    return list;
}

// The smoke layer is empty and comes first, so whatever is put in it lies behind the figures. The
// heroine is the only figure visible at the start. Some keys also occur in the stage's list, but
// here they stand for pictures from folder 1.
const std::vector<ImageSetEntry>& prologueSettings() {
    static const std::vector<ImageSetEntry> list = {
        ImageSet{.images = {}, .name = "煙レイヤー"},
        ImageSet{.images = {"1/kareshi"}, .name = "彼氏", .hide = true},
        ImageSet{.images = {"1/bijo"}, .name = "浮気相手", .hide = true},
        ImageSet{.images = {"common/kouka_kirakira.png", "common/kouka_kirakira_b.png"}, .name = "キラキラ", .hide = true},
        ImageSet{.images = {"1/kanojo"}, .name = "彼女"},
        ImageSet{.images = {"1/buruzou"}, .name = "ぶるぞう", .hide = true},
    };
    return list;
}

// The keys must match, letter for letter, those in the puzzle's drop rows and in its calls to give
// and takeBack. The three balloons share one picture but need a key each, because they are won
// separately and the stage counts them one by one as they are tied.
const std::vector<ItemSpec>& itemTable() {
    static const std::vector<ItemSpec> list = {
        {"money", "money.png"}, {"ice", "ice.png"},       {"hana", "hana.png"},       {"nawa", "nawa.png"},
        {"baloon1", "balloon.png"}, {"baloon2", "balloon.png"}, {"baloon3", "balloon.png"},
    };
    return list;
}

} // namespace game::park
