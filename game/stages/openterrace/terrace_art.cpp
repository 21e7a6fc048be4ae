/*
 * Supplies the terrace's artwork as one ordered table, which the stage layer hands to its
 * kit::ImageGroups while it is being built. Each entry ties a key to its pictures and to a
 * starting visibility. From then on the layer and the menus address a group by that key and a
 * frame by its file name without the extension, as in picture(key::hako, "hako") for 1/hako.png.
 * No play state lives here.
 */
#include "game/stages/openterrace/terrace_art.h"

namespace game::openterrace {

// Entry order is stacking order, so moving a line changes what covers what. The heroine shows it:
// key::kanojoIsu comes before key::kanojo and key::kanojoTukue after it, which puts her chair
// behind her and her table in front. Place a new entry by what it has to cover, not by subject.
const std::vector<ImageSetEntry>& stageSetting() {
    // Filled at the first call and shared by all later ones, so nothing that changes during a
    // visit may be kept in it. The hide flag is just the starting state: key::coupleMeal is listed
    // hidden, yet the layer's buildGroups shows its gohan_1 straight away.
    static const std::vector<ImageSetEntry> list = {
        ImageSet{.images = {"1/bane"}, .name = key::bane, .hide = true},
        ImageSet{.images = {"1/kaidan.png"}, .name = key::kaidan},
        ImageSet{.images = {"1/hako.png"}, .name = key::hako},
        ImageSet{.images = {"1/chef"}, .name = key::chef},
        ImageSet{.images = {"1/counter.png"}, .name = key::counter},
        ImageSet{.images = {"1/kagu/couple_tukue_isu.png"}, .name = key::coupleTable},
        ImageSet{.images = {"1/couple"}, .name = key::couple},
        ImageSet{.images = {"1/couple/gohan_1.png", "1/couple/gohan_2.png", "1/couple/gohan_3.png",
                            "1/couple/gohan_4.png", "1/couple/gohan_5.png"},
                 .name = key::coupleMeal,
                 .hide = true},
        ImageSet{.images = {"1/kanojo/order"}, .name = key::waiting, .hide = true},
        ImageSet{.images = {"1/staff"}, .name = key::staff, .hide = true},
        ImageSet{.images = {"1/menu.png"}, .name = key::redMenu, .hide = true},
        ImageSet{.images = {"1/buruzou"}, .name = key::buruzou},
        ImageSet{.images = {"1/buruzou_esa.png"}, .name = key::buruzouEsa, .hide = true},
        ImageSet{.images = {"1/kagu/isu.png"}, .name = key::isu},
        ImageSet{.images = {"1/kagu/tukue.png"}, .name = key::tukue},
        ImageSet{.images = {"1/couple/manzoku_kaeru.png"}, .name = key::coupleLeaves, .hide = true},
        ImageSet{.images = {"1/ryouri_kaori"}, .name = key::kaori, .hide = true},
        ImageSet{.images = {"1/bijo"}, .name = key::bijo},
        ImageSet{.images = {"1/bijo/bijo_kirakira_a.png", "1/bijo/bijo_kirakira_b.png"}, .name = key::bijoKirakira},
        ImageSet{.images = {"1/kagu/kareshi_kagu/clear/kareshi_isu_clear.png"}, .name = key::kareshiIsu, .hide = true},
        ImageSet{.images = {"1/kagu/kanojo_kagu"}, .name = key::kanojoIsu},
        ImageSet{.images = {"1/go_kaidan_sinnpai.png"}, .name = key::others, .hide = true},
        ImageSet{.images = {"1/kareshi"}, .name = key::kareshi},
        ImageSet{.images = {"1/kanojo"}, .name = key::kanojo},
        ImageSet{.images = {"common/kouka_hoshi_a.png", "common/kouka_hoshi_b.png"}, .name = key::stars, .hide = true},
        ImageSet{.images = {"1/kareshi/tobu_ochiru/ochiru_2.png"}, .name = key::dust, .hide = true},
        ImageSet{.images = {"1/kanojo/clear/fire_ball.png"}, .name = key::fireBall, .hide = true},
        // The second folder of the hearts has no pictures of its own in the stage's set.
        ImageSet{.images = {"1/kareshi/donyu_normal"}, .name = key::heart},
        ImageSet{.images = {"1/kanojo/donyu/hakken_hukidashi.png"}, .name = key::bikkuri, .hide = true},
        ImageSet{.images = {"1/temae_mobu"}, .name = key::mobu},
        ImageSet{.images = {"1/kagu/kanojo_kagu/kanojo_tukue.png"}, .name = key::kanojoTukue},
        ImageSet{.images = {"1/menu_dog.png"}, .name = key::dogMenu},
        ImageSet{.images = {"1/menu_aokinoko.png"}, .name = key::dokuMenu, .hide = true},
        ImageSet{.images = {"1/ryouri/aokinoko_ryouri"}, .name = key::blueDish, .hide = true},
        ImageSet{.images = {"1/ryouri/kinoko_ryouri"}, .name = key::redDish, .hide = true},
        ImageSet{.images = {"1/kagu/kareshi_kagu/kareshi_tukue.png", "1/kagu/kareshi_kagu/clear/kareshi_tukue_clear.png"},
                 .name = key::kareshiTukue},
    };
    // The list is static, so the reference outlives a visit and can be held without a copy.
    return list;
}

} // namespace game::openterrace
