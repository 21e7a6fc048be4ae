/*
 * Holds the stage's picture list and its skeleton table as plain data and hands them out through
 * two functions. stageSetting() gives the whole list in stacking order, while skeletonSpec() picks
 * a single row by name. The rest of the stage refers to groups and skeletons by the constants of
 * key and skel, so file names and positions can change here without touching the code that plays
 * them. Neither table changes after it is built.
 */
#include "game/stages/yukiyama/snow_art.h"

#include <string>

namespace game::yukiyama {

// The position of an entry is its depth: moving a line changes what covers what. The two plain
// strings are backgrounds with no key, and with the forty named sets they make forty-two entries.
// A set lists its files or names a folder, and a picture is asked for by its bare file name:
// "2/bear/snow_2.png" is "snow_2" in the group snowOfBear. Sets with no images are empty groups
// that hold a place in the stack, as frontmost does for the last scene's skeleton. Sets marked
// hide are out of sight until play shows them.
const std::vector<ImageSetEntry>& stageSetting() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::vector<ImageSetEntry> list = {
        std::string("2/bg_sky.png"),
        std::string("2/bg.png"),
        ImageSet{.images = {"2/bg_aurora_1.png"}, .name = key::aurora1},
        ImageSet{.images = {"2/bg_aurora_2.png"}, .name = key::aurora2},
        ImageSet{.images = {}, .name = key::backLayer},
        ImageSet{.images = {"2/snow_ball/ball_1.png", "2/snow_ball/in_the_nabe/nabe_1.png"}, .name = key::yukidama1},
        ImageSet{.images = {"2/lodge"}, .name = key::house},
        ImageSet{.images = {"2/lodge_hikari/hikari_main.png"}, .name = key::lodgeLight},
        ImageSet{.images = {"2/lodge_hikari/hikari_1.png"}, .name = key::lodgeHikari},
        ImageSet{.images = {"2/coolerbox"}, .name = key::coolerbox},
        ImageSet{.images = {"2/ice_drill_ana.png"}, .name = key::doriruAna, .hide = true},
        ImageSet{.images = {"2/ice_drill.png"}, .name = key::doriru, .hide = true},
        ImageSet{.images = {"2/hashigo"}, .name = key::hashigo, .hide = true},
        ImageSet{.images = {"2/hibati"}, .name = key::hibati},
        ImageSet{.images = {"2/hibati/kemuri_1.png", "2/hibati/kemuri_2.png"}, .name = key::hibatiSmoke, .hide = true},
        ImageSet{.images = {"2/hibati/hibati_hikari.png"}, .name = key::hibatiHikari, .hide = true},
        ImageSet{.images = {"2/turi_zao.png"}, .name = key::turizao, .hide = true},
        ImageSet{.images = {"2/koyama"}, .name = key::koyama},
        ImageSet{.images = {"2/koyama/tobichiru_1.png", "2/koyama/tobichiru_2.png"}, .name = key::flyingSnow, .hide = true},
        ImageSet{.images = {"2/snow_man_1.png"}, .name = key::realSnowman},
        ImageSet{.images = {"2/mokuzai.png"}, .name = key::mokuzai},
        ImageSet{.images = {"2/fish.png"}, .name = key::fish, .hide = true},
        ImageSet{.images = {"2/nabe"}, .name = key::oyu, .hide = true},
        ImageSet{.images = {"2/kanojo/nabe/nabe_meyasu1.png", "2/kanojo/nabe/nabe_meyasu2.png"}, .name = key::nabeMeter,
                 .hide = true},
        ImageSet{.images = {"2/nabe"}, .name = key::yukidama1Nabe, .hide = true},
        ImageSet{.images = {"2/snow_ball/ball_2.png", "2/snow_ball/in_the_nabe/nabe_2.png"}, .name = key::yukidama2},
        ImageSet{.images = {"2/snow_ball/ball_3.png", "2/snow_ball/in_the_nabe/nabe_3.png"}, .name = key::yukidama3},
        ImageSet{.images = {"2/nabe/on_the_snowman.png"}, .name = key::yukidamaUeNabe},
        ImageSet{.images = {"2/yuge"}, .name = key::yuge, .hide = true},
        ImageSet{.images = {"2/snow_hole/hole_1_befor.png", "2/snow_hole/hole_1.png"}, .name = key::holuYuki1},
        ImageSet{.images = {"2/snow_hole/hole_2_befor.png", "2/snow_hole/hole_2.png"}, .name = key::holuYuki2},
        ImageSet{.images = {"2/snow_hole/hole_3_befor.png", "2/snow_hole/hole_3.png"}, .name = key::holuYuki3},
        ImageSet{.images = {"2/match.png"}, .name = key::match, .hide = true},
        ImageSet{.images = {"2/snow_man_2"}, .name = key::kareshi},
        ImageSet{.images = {}, .name = key::kanojoFront},
        ImageSet{.images = {"2/kanojo"}, .name = key::kanojo},
        ImageSet{.images = {"2/kare_kano"}, .name = key::kareKano, .hide = true},
        ImageSet{.images = {"2/buruzou"}, .name = key::buruzou},
        ImageSet{.images = {"2/bear"}, .name = key::bear},
        ImageSet{.images = {"2/bear/snow_1.png", "2/bear/snow_2.png", "2/bear/snow_3.png"}, .name = key::snowOfBear},
        ImageSet{.images = {}, .name = key::frontmost},
        ImageSet{.images = {}, .name = key::snowLayer},
    };
    return list;
}

namespace {

// The stage layer's stand in the middle of the content, the end layers' at the screen's centre.
const kit::StageSkeleton kSkeletons[] = {
    {.name = skel::bearYusayusa, .files = "bear_yusayusa", .animation = "animation", .x = kContentCentreX, .y = CENTER_Y, .loop = false},
    {.name = skel::kanojoSuberu, .files = "kanojo_suberu", .animation = "tap_ike", .x = kContentCentreX, .y = CENTER_Y, .loop = false},
    {.name = skel::sakanaYaku, .files = "sakana_yaku", .animation = "animation", .x = kContentCentreX, .y = CENTER_Y, .loop = false},
    {.name = skel::kanojo, .files = "kanojo_anim", .animation = "ayashimu", .x = kContentCentreX, .y = CENTER_Y, .loop = false},
    {.name = skel::buruzou, .files = "buruzou_anim", .animation = "buruzou_holu", .x = kContentCentreX, .y = CENTER_Y, .loop = false},
    {.name = skel::oyuKakeru, .files = "use_nabe_kareshi", .animation = "animation", .x = kContentCentreX, .y = CENTER_Y, .loop = false},
    {.name = skel::osiriHiyasu, .files = "osiri_hiyasu", .animation = "animation", .x = kContentCentreX, .y = CENTER_Y, .loop = false},
    {.name = skel::yuge, .files = "yuge", .animation = "yukidama_nabe", .x = kContentCentreX, .y = CENTER_Y, .loop = false},
    {.name = skel::danroNagekomu, .files = "danro_nagekomu", .animation = "animation", .x = CENTER_X, .y = CENTER_Y, .loop = false},
    {.name = skel::korogaru1, .files = "kanojo_korogaru_1", .animation = "animation", .x = CENTER_X, .y = CENTER_Y, .loop = false},
    {.name = skel::korogaru2, .files = "kanojo_korogaru_2", .animation = "animation", .x = CENTER_X, .y = CENTER_Y, .loop = false},
    {.name = skel::korogaru3, .files = "kanojo_korogaru_3", .animation = "animation", .x = CENTER_X, .y = CENTER_Y, .loop = false},
    {.name = skel::prologue, .files = "prologue", .animation = "animation", .x = CENTER_X, .y = CENTER_Y, .loop = false},
};

} // namespace

// Finds the row for one of the skel names. The name and the files need not match: oyuKakeru loads
// "use_nabe_kareshi". The animation in the row is only the one to begin with; kanojoSuberu starts
// on "tap_ike", and ending 2 changes it to "use_nabe" or "tap_kareshi". Every row has loop set to
// false, which the endings depend on, since they move on when a skeleton completes. The first
// eight rows stand at kContentCentreX, 1.5 screen widths into the content, and the other five at
// the centre of a single screen.
const kit::StageSkeleton& skeletonSpec(const char* name) {
    // The array goes in whole, so a new row is found without any change here, provided its name is
    // unlike the others.
    return kit::skeletonNamed(kSkeletons, name);
}

} // namespace game::yukiyama
