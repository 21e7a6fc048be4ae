/*
 * Describes the house's pictures and skeletons as constant tables, each built on its first call
 * and then shared by reference. The two lists are joined by key: a skeleton names the picture
 * group it stands in, so that group has to be in the group list. Skeletons with an empty group are
 * placed by the layer that loads them. The floor blow is kept out of the stage list because a new
 * one is loaded for every blow.
 */
#include "game/stages/kareshi_sagasu/house_art.h"

namespace game::kareshi_sagasu {

// The order of the entries is the drawing order, so moving one changes what covers what: the
// residents stand behind everything else and the stars lie over it. Entries with hide set stay
// unseen until play or an ending shows them. Those without images are empty containers, such as
// the animation layer that receives the endingAnim skeleton. One picture folder may serve two
// groups, as the rocket's does.
const std::vector<ImageSetEntry>& stageSettings() {
    static const std::vector<ImageSetEntry> list = {
        ImageSet{.images = {"1/juunin_tati"}, .name = key::juunin, .hide = true},
        ImageSet{.images = {"1/hashira"}, .name = key::hashira},
        ImageSet{.images = {"1/hibi"}, .name = key::hibi},
        ImageSet{.images = {"1/hanabi"}, .name = key::hanabi},
        ImageSet{.images = {"1/himo.png"}, .name = key::himo},
        ImageSet{.images = {"1/kareshi/clear"}, .name = key::kareshi},
        ImageSet{.images = {"1/kareshi"}, .name = key::ropeKareshi, .hide = true},
        ImageSet{.images = {"1/hanabi"}, .name = key::fallingHanabi, .hide = true},
        ImageSet{.images = {"1/hammer.png"}, .name = key::hammer},
        ImageSet{.images = {"1/poster"}, .name = key::poster},
        ImageSet{.images = {"1/tv_tana"}, .name = key::tvTana},
        ImageSet{.images = {"1/tv.png"}, .name = key::tv},
        ImageSet{.images = {"1/match"}, .name = key::match},
        ImageSet{.images = {"1/buruzou"}, .name = key::buruzou},
        ImageSet{.images = {"1/dogfood"}, .name = key::dogfood, .hide = true},
        ImageSet{.images = {}, .name = key::hideLater},
        ImageSet{.images = {"1/konojo"}, .name = key::kanojo},
        ImageSet{.images = {"1/esa_bako"}, .name = key::esaBako},
        ImageSet{.images = {}, .name = key::animationLayer},
        ImageSet{.images = {"common/parman_hoshi"}, .name = key::parman, .hide = true},
    };
    return list;
}

// Only the sweating boyfriend loops. The poster skeleton must not, because the wall blows and
// ending 3 go on from its completion.
const std::vector<SkeletonSpec>& stageSkeletons() {
    static const std::vector<SkeletonSpec> list = {
        {skel::endingAnim, "ending", "ending", false, CENTER_X, kSkeletonY, key::animationLayer},
        {skel::posterKanojo, "poster_hibi_tataku", "animation", false, CENTER_X, kSkeletonY, key::kanojo},
        {skel::yukaEnd, "yuka_tataku", "yuka_end", false, CENTER_X, kSkeletonY, key::kanojo},
        {skel::kareshiAse, "kareshi_ase", "animation", true, CENTER_X, kSkeletonY, key::ropeKareshi},
    };
    return list;
}

const SkeletonSpec& roomSkeleton() {
    static const SkeletonSpec s{skel::ochiruAnim, "kanojo_ochiru_gunpe", "animation", false, CENTER_X - 80, CENTER_Y, ""};
    return s;
}

const SkeletonSpec& prologueSkeleton() {
    static const SkeletonSpec s{skel::prologueAnim, "prologue", "animation", false, CENTER_X, CENTER_Y, ""};
    return s;
}

// Uses the same files as yukaEnd but another animation in them, and stands in the heroine's group,
// whose own picture is hidden during the blow.
const SkeletonSpec& floorBlowSkeleton() {
    static const SkeletonSpec s{"yukaTatakuOnly", "yuka_tataku", "yuka_tataku_only", false, CENTER_X, kSkeletonY, key::kanojo};
    return s;
}

} // namespace game::kareshi_sagasu
