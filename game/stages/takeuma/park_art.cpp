/*
 * Describes the park's pictures as two lists of named groups, one for the park itself and one for
 * the sky. The names are the keys by which the layer and the endings fetch their groups, such as
 * "彼女" or "木", so a renamed entry needs its lookups changed too.
 */
#include "game/stages/takeuma/park_art.h"

namespace game::takeuma {

// The three entries without pictures hold the skeletons.
const std::vector<ImageSetEntry>& parkSettings() {
    // Built at the first call and kept, so the returned reference stays valid. An entry without a
    // file extension can stand for many pictures: "彼女" lists just "kanojo", yet clear_1 and
    // aruku2_1 are both fetched from it.
    static const std::vector<ImageSetEntry> list = {
        ImageSet{.images = {"bg/bg_jimen.png"}, .name = "地面"},
        ImageSet{.images = {"mobu/mobu_1.png"}, .name = "モブ1"},
        ImageSet{.images = {"mobu/mobu_2.png"}, .name = "モブ2"},
        ImageSet{.images = {"mobu/mobu_3.png"}, .name = "モブ3"},
        ImageSet{.images = {"mobu/mobu_4.png"}, .name = "モブ4"},
        ImageSet{.images = {"mobu/mobu_5.png"}, .name = "モブ5"},
        ImageSet{.images = {"soccer_ball"}, .name = "サッカーボール"},
        ImageSet{.images = {"bg/tree_2.png"}, .name = "右側の木"},
        ImageSet{.images = {"kareshi"}, .name = "彼氏"},
        ImageSet{.images = {"kareshi/clear/clear_3.png"}, .name = "煙", .hide = true},
        ImageSet{.images = {"kodomo"}, .name = "子供"},
        ImageSet{.images = {"eda"}, .name = "木の枝", .hide = true},
        ImageSet{.images = {}, .name = "庭師レイヤー"},
        ImageSet{.images = {"buruzou"}, .name = "ぶるぞう", .hide = true},
        ImageSet{.images = {"kanojo"}, .name = "彼女", .hide = true},
        ImageSet{.images = {}, .name = "彼女アニメレイヤー", .hide = true},
        ImageSet{.images = {}, .name = "葉っぱアニメレイヤー", .hide = true},
        ImageSet{.images = {"bg/tree.png"}, .name = "木"},
        ImageSet{.images = {"kanojo/clear/clear_8_kougeki.png"}, .name = "柿", .hide = true},
        ImageSet{.images = {"kick_tree.png"}, .name = "ボールと枝が激突", .hide = true},
        ImageSet{.images = {"common/kouka_hoshi_a.png", "common/kouka_hoshi_b.png"}, .name = "星", .hide = true},
        ImageSet{.images = {"common/parman_hoshi"}, .name = "パーマン演出", .hide = true},
    };
    return list;
}

// Built once like the park's list; neither entry is marked hidden.
const std::vector<ImageSetEntry>& skySettings() {
    static const std::vector<ImageSetEntry> list = {
        ImageSet{.images = {"bg/bg_sky.png"}, .name = "空"},
        ImageSet{.images = {"bg/kumo.png"}, .name = "雲"},
    };
    return list;
}

} // namespace game::takeuma
