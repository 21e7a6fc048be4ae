/*
 * Holds the cliff's pictures, offsets and skeletons as constant tables and hands them out by
 * reference or span, so callers share one copy and own nothing. The strings are keys as well as
 * labels: the corrections, the drops, the taps and the endings address groups by the same names,
 * so a rename has to be made everywhere at once. They must match character for character; the two
 * nest groups, for instance, end in full-width digits, unlike the walls and trees.
 */
#include "game/stages/rock_climbing/cliff_art.h"

namespace game::rock_climbing {

// Moving a row changes what covers what: the trees come after all the walls and are therefore
// drawn over them. Rows without images still take their place in that order. Rows marked hide stay
// out of sight until the play shows them, as the drops do with "彼女". The three "親鳥吹き出し" rows load
// the same folder on purpose, because each balloon is hidden by itself when an egg reaches the
// nest.
const std::vector<ImageSetEntry>& stageSettings() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls cost nothing.
    static const std::vector<ImageSetEntry> list = {
        ImageSet{.images = {"1/sora1.png"}, .name = "空1"},
        ImageSet{.images = {"1/sora2.png"}, .name = "空2"},
        ImageSet{.images = {"1/sora3.png"}, .name = "空3"},
        ImageSet{.images = {"1/sora4.png"}, .name = "空4"},
        ImageSet{.images = {"1/kabe1.png"}, .name = "壁1"},
        ImageSet{.images = {"1/kabe2.png"}, .name = "壁2"},
        ImageSet{.images = {"1/kabe3.png"}, .name = "壁3"},
        ImageSet{.images = {"1/kabe4.png"}, .name = "壁4"},
        ImageSet{.images = {"1/kabe5.png"}, .name = "壁5"},
        ImageSet{.images = {"1/kabe6.png"}, .name = "壁6"},
        ImageSet{.images = {"1/kabe7.png"}, .name = "壁7"},
        ImageSet{.images = {"1/game_over_boroboro_ishi"}, .name = "石"},
        ImageSet{.images = {"1/tamago1_ishi.png"}, .name = "卵1"},
        ImageSet{.images = {}, .name = "登る彼女"},
        ImageSet{.images = {"1/kareshi"}, .name = "彼氏", .hide = true},
        ImageSet{.images = {"1/ki1.png"}, .name = "木1"},
        ImageSet{.images = {"1/ki2.png"}, .name = "木2"},
        ImageSet{.images = {"1/ki3.png"}, .name = "木3"},
        ImageSet{.images = {"1/ki4.png"}, .name = "木4"},
        ImageSet{.images = {"1/ki5.png"}, .name = "木5"},
        ImageSet{.images = {"1/ki6.png"}, .name = "木6"},
        ImageSet{.images = {"1/ki7.png"}, .name = "木7"},
        ImageSet{.images = {"1/su1"}, .name = "巣１"},
        ImageSet{.images = {"1/su2"}, .name = "巣２"},
        ImageSet{.images = {"1/jimen.png"}, .name = "地面"},
        ImageSet{.images = {"1/kanojo_kaban"}, .name = "彼女のカバン", .hide = true},
        ImageSet{.images = {"1/kitutuki_ana"}, .name = "キツツキの穴", .hide = true},
        ImageSet{.images = {"1/mushi"}, .name = "虫", .hide = true},
        ImageSet{.images = {"1/kitutuki"}, .name = "キツツキ"},
        ImageSet{.images = {"1/hahen"}, .name = "キツツキ破片", .hide = true},
        ImageSet{.images = {"1/bijo"}, .name = "美女", .hide = true},
        ImageSet{.images = {"1/ojisan"}, .name = "おじさん"},
        ImageSet{.images = {}, .name = "おじさん_グループ"},
        ImageSet{.images = {"1/hashigo"}, .name = "縄梯子"},
        ImageSet{.images = {}, .name = "はしごを登る彼女"},
        ImageSet{.images = {"1/oyadori"}, .name = "親鳥"},
        ImageSet{.images = {"1/oyadori_kanojo"}, .name = "親鳥_彼女", .hide = true},
        ImageSet{.images = {"1/su_ni_tamago"}, .name = "巣の卵", .hide = true},
        ImageSet{.images = {"1/kotori"}, .name = "小鳥"},
        ImageSet{.images = {"1/kotori_hukidashi"}, .name = "小鳥吹き出し"},
        ImageSet{.images = {"1/tamagopocket"}, .name = "卵2"},
        ImageSet{.images = {"1/tamago3_ki_no_ue.png"}, .name = "卵3"},
        ImageSet{.images = {"1/kanojo", "1/kanojo_hashigo"}, .name = "彼女", .hide = true},
        ImageSet{.images = {"1/game_over_kotori_1"}, .name = "鳥1", .hide = true},
        ImageSet{.images = {"1/game_over_kotori_2"}, .name = "鳥2", .hide = true},
        ImageSet{.images = {"1/game_over_kotori_3"}, .name = "鳥3", .hide = true},
        ImageSet{.images = {"1/game_over_kotori_4"}, .name = "鳥4", .hide = true},
        ImageSet{.images = {"1/su_ni_tamago/tamago2.png"}, .name = "巣に卵2", .hide = true},
        ImageSet{.images = {"1/su_ni_tamago/tamago3.png"}, .name = "巣に卵3", .hide = true},
        ImageSet{.images = {"1/su_ni_tamago/tamago1.png"}, .name = "巣に卵1", .hide = true},
        ImageSet{.images = {"1/oyadori_hukidashi"}, .name = "親鳥吹き出し1"},
        ImageSet{.images = {"1/oyadori_hukidashi"}, .name = "親鳥吹き出し2"},
        ImageSet{.images = {"1/oyadori_hukidashi"}, .name = "親鳥吹き出し3"},
    };
    return list;
}

// A set apart from the stage's own. The three rope pictures form one group and can be switched
// like frames, while the shock picture is a second group above it that starts hidden.
const std::vector<ImageSetEntry>& hashigoEndSetting() {
    static const std::vector<ImageSetEntry> list = {
        ImageSet{.images = {"3/1_nawa_chigiresou.png", "3/2_nawa_chigiresou.png", "3/3_nawa_chigireta.png"},
                 .name = "縄ちぎれる"},
        ImageSet{.images = {"3/syougeki_3.png"}, .name = "縄ちぎれた衝撃", .hide = true},
    };
    return list;
}

// The wall, tree and sky pieces meet without seams only with these nudges.
constexpr Correction kCorrections[] = {
    {"壁1", 0, 6}, {"木1", 0, 6}, {"壁2", 0, 4}, {"木2", 0, 4}, {"壁3", 0, 3},  {"木3", 0, 3},
    {"壁4", 0, 1}, {"木4", 0, 1}, {"壁6", -4, 6}, {"木6", -4, 6}, {"壁7", -4, 4}, {"木7", -4, 4},
    {"空1", 0, 4}, {"空2", 0, 2}, {"空4", -3, 0},
};

// A tree carries the same nudge as the wall of its number, so change them in pairs: "壁6" and "木6"
// both go 4 left and 6 down. Groups without a row, such as "壁5", "木5" and "空3", stay where they
// were built.
std::span<const Correction> corrections() { return kCorrections; }

// The first field is the name under which the scene finds the skeleton again, as in
// skelo("kotoriEnding"). The climb loops because every pass has to raise another "climb_end"; the
// miss endings play once. Those three share one set of files and differ only in the animation they
// pick.
constexpr SkeletonSpec kStageSkeletons[] = {
    {"climbing", "opening", "climb", true, SkeloLayer::Stage},
    {"boroStoneEnding", "fail_ending", "boro_end", false, SkeloLayer::EndAnim},
    {"hashigoEnding", "fail_ending", "hashigo_end", false, SkeloLayer::EndAnim},
    {"kotoriEnding", "fail_ending", "kotori_end", false, SkeloLayer::EndAnim},
};

std::span<const SkeletonSpec> stageSkeletons() { return kStageSkeletons; }

// The extern declarations in the header give these constants external linkage; without that
// include they would be private to this file. ClearLayer looks the skeleton up again as
// "clearEnding", so name and lookup must agree.
const SkeletonSpec kClearSkeleton{"clearEnding", "clearEnding", "clear_end", false, SkeloLayer::ClearAnim};
const SkeletonSpec kHappaSkeleton{"happa", "happa", "animation", true, SkeloLayer::FallObj};
// Reads the same files as the "climbing" row above, so replacing them changes both the prologue
// and the climb.
const SkeletonSpec kOpeningSkeleton{"opening", "opening", "opening", false, SkeloLayer::Prologue};

} // namespace game::rock_climbing
