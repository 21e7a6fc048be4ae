/*
 * Keeps the artwork of the road and the sky as tables, each list built at its first call and then
 * shared by const reference. Town hands roadSetting to its ImageGroups and uses the key lists to
 * regroup or measure the results. Groups are found by their text, so a key in a list has to match
 * a `.name` in the settings exactly.
 */
#include "game/stages/mario/town_art.h"

namespace game::mario {

// The order decides what covers what, so a new entry goes in by depth. Entries with `.hide` start
// out of sight until the story shows them. Watch the digits in the names: 道1 and モブ1 use
// half-width ones, 子供１ and 子供１と２ full-width ones, and a mixed-up digit is a different key.
const std::vector<ImageSetEntry>& roadSetting() {
    static const std::vector<ImageSetEntry> list = {
        ImageSet{.images = {"1/bg/bg_machi1.png"}, .name = "道1"},
        ImageSet{.images = {"1/bg/bg_machi2.png"}, .name = "道2"},
        ImageSet{.images = {"1/bg/bg_machi3.png"}, .name = "道3"},
        ImageSet{.images = {"1/bg/bg_machi4.png"}, .name = "道4"},
        ImageSet{.images = {"1/bg/bg_machi5.png"}, .name = "道5"},
        ImageSet{.images = {"1/bg/bg_machi6.png"}, .name = "道6"},
        ImageSet{.images = {"1/bg/bg_machi7.png"}, .name = "道7"},
        ImageSet{.images = {"1/bg/bg_machi8.png"}, .name = "道8"},
        ImageSet{.images = {}, .name = "道"},
        ImageSet{.images = {"1/karasu1"}, .name = "カラス1"},
        ImageSet{.images = {"1/karasu2"}, .name = "カラス2"},
        ImageSet{.images = {"1/syadanki_hikari_1.png", "1/syadanki_hikari_2.png"}, .name = "遮断器"},
        ImageSet{.images = {"1/kasa/kasa.png"}, .name = "傘"},
        ImageSet{.images = {"1/kanojo_clear_kaze"}, .name = "風", .hide = true},
        ImageSet{.images = {"1/kanojo"}, .name = "彼女", .hide = true},
        ImageSet{.images = {"1/kareshi"}, .name = "彼氏", .hide = true},
        ImageSet{.images = {"1/mama"}, .name = "おばちゃん"},
        ImageSet{.images = {"1/kodomo1"}, .name = "子供１"},
        ImageSet{.images = {"1/kodomo2"}, .name = "子供２"},
        ImageSet{.images = {"1/kodomo1_and_2.png", "1/kodomo1_and_2_b.png"}, .name = "子供１と２", .hide = true},
        ImageSet{.images = {"1/mobuyakiimo"}, .name = "モブ1"},
        ImageSet{.images = {"1/mobukids"}, .name = "モブ2"},
        ImageSet{.images = {"1/mobupolice"}, .name = "モブ3"},
        ImageSet{.images = {"1/mobudog_sanpo"}, .name = "モブ4"},
        ImageSet{.images = {"1/ichirinsya/ichirinsya.png"}, .name = "一輪車", .hide = true},
        ImageSet{.images = {"1/hopping"}, .name = "ホッピング", .hide = true},
        ImageSet{.images = {"1/bike/bike.png"}, .name = "自転車"},
        ImageSet{.images = {"1/buruzou"}, .name = "ぶるぞう", .hide = true},
        ImageSet{.images = {"1/gohan_hukidashi_a.png", "1/gohan_hukidashi_b.png"}, .name = "ぶるぞう吹き出し", .hide = true},
        ImageSet{.images = {"1/buruzou_to_kanojo"}, .name = "彼女とぶるぞう", .hide = true},
        ImageSet{.images = {"1/kanojo/game_over_bike_ni_tap"}, .name = "彼女と自転車", .hide = true},
        ImageSet{.images = {"1/bridge"}, .name = "橋"},
        ImageSet{.images = {"1/bridge_hahen"}, .name = "橋くず", .hide = true},
        ImageSet{.images = {"1/denchuu1.png"}, .name = "電柱1"},
        ImageSet{.images = {"1/denchuu2.png"}, .name = "電柱2"},
        ImageSet{.images = {"1/denchuu3.png"}, .name = "電柱3"},
        ImageSet{.images = {"1/denchuu4.png"}, .name = "電柱4"},
        ImageSet{.images = {"1/denchuu5.png"}, .name = "電柱5"},
        ImageSet{.images = {"1/denchuu6.png"}, .name = "電柱6"},
        ImageSet{.images = {"1/suzume_1"}, .name = "雀1"},
        ImageSet{.images = {"1/suzume_2"}, .name = "雀2"},
    };
    return list;
}

// Town::buildRoad derives each piece's shift from its position in this list, so the order must
// follow the road. The parent group 道 is left out because it has no width of its own to measure.
const std::vector<const char*>& roadPieces() {
    static const std::vector<const char*> keys = {"道1", "道2", "道3", "道4", "道5", "道6", "道7", "道8"};
    return keys;
}

// Insertion follows this order, so the debris comes after the bridge. モブ4 is not listed and stays
// in objects_ with the road.
const std::vector<const char*>& foregroundKeys() {
    static const std::vector<const char*> keys = {"橋", "橋くず", "電柱1", "電柱2", "電柱3", "電柱4",
                                                  "電柱5", "電柱6", "モブ1", "モブ2", "モブ3"};
    return keys;
}

// Unlike on the road, no entry here is hidden by itself; the sky's layer is hidden as a whole. 雲
// has no pictures, like 道 on the road.
const std::vector<ImageSetEntry>& skySetting() {
    static const std::vector<ImageSetEntry> list = {
        ImageSet{.images = {"sky/bg_kumo1.png"}, .name = "雲1"},
        ImageSet{.images = {"sky/bg_kumo2.png"}, .name = "雲2"},
        ImageSet{.images = {"sky/bg_kumo3.png"}, .name = "雲3"},
        ImageSet{.images = {"sky/bg_kumo4.png"}, .name = "雲4"},
        ImageSet{.images = {"sky/bg_kumo5.png"}, .name = "雲5"},
        ImageSet{.images = {}, .name = "雲"},
        ImageSet{.images = {"sky/tori"}, .name = "鳥"},
        ImageSet{.images = {"sky/torisenbei"}, .name = "せんべい鳥"},
    };
    return list;
}

// Only the five pictured clouds; the empty group 雲 is not among them.
const std::vector<const char*>& cloudKeys() {
    static const std::vector<const char*> keys = {"雲1", "雲2", "雲3", "雲4", "雲5"};
    return keys;
}

namespace {

// Skeletons stand at the content centre but the leaves, which lie at the road's origin.
const kit::StageSkeleton kSkeletons[] = {
    {skel::sky, "sky", "animation", CENTER_X, CENTER_Y, true},
    {skel::happa, "happa", "animation", 0, 0, true},
    {skel::kanojo, "kanojo", "prologue", CENTER_X, CENTER_Y, false},
    {skel::skyAnim, "kanojo", "sky", CENTER_X, CENTER_Y, false},
    {skel::angel, "bijo_angel", "sky_bijo_angel", CENTER_X, CENTER_Y, false},
    {skel::chakuchi, "kanojo", "chakuchi", CENTER_X, CENTER_Y, false},
    {skel::bike, "saka_kanojo", "bike_game_over", CENTER_X, CENTER_Y, false},
    {skel::buruzou, "buruzou_end", "buruzou", CENTER_X, CENTER_Y, false},
};

} // namespace

// Looks up the visit's name for a skeleton, the first column, not its data name in the second. The
// two are easy to confuse: "kanojo" as a name is skel::bike and gives the saka_kanojo row, while
// the running heroine is "kanojoAnim". Three rows share the data "kanojo" and differ in the
// animation they begin with, so each needs its own name.
const kit::StageSkeleton& skeletonSpec(const char* name) { return kit::skeletonNamed(kSkeletons, name); }

} // namespace game::mario
