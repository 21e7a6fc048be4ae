/*
 * Turns one table of image sets into the beach's picture groups and hands them back for the stage
 * code to drive by key. buildBeachArt builds the groups from the table, shows the still pictures,
 * then moves the members into their container groups and sets the starting offsets. The keys tie
 * it together: the table, the stills, the containers and the two entering lists must spell them
 * alike. The table and the container list are function statics, so the references they return stay
 * valid.
 */
#include "game/stages/sea2/beach_art.h"

#include "game/modu/ex_image.h"
#include "game/stages/sea2/timings.h"

namespace game::sea2 {

namespace {

// Back to front; the containers are filled after building.
const std::vector<ImageSetEntry>& stageSettings() {
    // The text after the paths is the key that show, group and object look up. Entries without a
    // path hold no pictures of their own; they are the seven keys that containers() fills. Moving
    // an entry changes what covers what on the beach.
    static const std::vector<ImageSetEntry> list = {
        ImageSet{{"kareshi/kareshi_ski_oku/fishing/ski_base_a.png", "kareshi/kareshi_ski_oku/fishing/ski_base_b.png"},
                 "彼氏のボート",
                 true},
        ImageSet{{"kodomo_suna_asobi"}, "子どもたち", true},
        ImageSet{{"kareshi/kareshi_ski_oku/run", "kareshi/kareshi_ski_oku/fishing",
                  "kareshi/kareshi_ski_oku/fishing_after", "kareshi/clear"},
                 "彼氏の行動"},
        ImageSet{{"kanojo/dolphin/kareshi_fishing/dolphin"}, "彼女が釣りをする時のイルカ", true},
        ImageSet{{"coolerbox/coolerbox.png"}, "クーラーボックス", true},
        ImageSet{{"coolerbox/box_in_fish.png"}, "クーラーボックスの魚", true},
        ImageSet{{}, "クーラーボックス_グループ"},
        ImageSet{{"yakisoba/yakisoba_yatai.png"}, "焼きそば屋", true},
        ImageSet{{"yakisoba/yakisoba.png"}, "焼きそば", true},
        ImageSet{{}, "焼きそば_グループ"},
        ImageSet{{"kanojo"}, "彼女の行動"},
        ImageSet{{"shark"}, "サメ", true},
        ImageSet{{"shark_hukidashi"}, "サメ吹き出し", true},
        ImageSet{{"fish"}, "魚", true},
        ImageSet{{"fish_fugu"}, "ふぐ", true},
        ImageSet{{"dolphin"}, "イルカ", true},
        ImageSet{{"dolphin_hukidashi"}, "イルカ吹き出し", true},
        ImageSet{{"banana_boat_oku", "banana_boat"}, "バナナボート", true},
        ImageSet{{"onigiri/boss_1.png", "onigiri/boss_2.png"}, "ボス", true},
        ImageSet{{"onigiri/onigiri.png"}, "おにぎり", true},
        ImageSet{{}, "おにぎり_グループ"},
        ImageSet{{"kani/kani.png"}, "カニ", true},
        ImageSet{{}, "カニ_グループ"},
        ImageSet{{"obento"}, "お弁当", true},
        ImageSet{{}, "お弁当_グループ"},
        ImageSet{{"ojisan"}, "釣りおじさん", true},
        ImageSet{{}, "釣りおじさん_グループ"},
        ImageSet{{"mobu/mobu_1_a.png", "mobu/mobu_1_b.png"}, "モブ1", true},
        ImageSet{{"mobu/mobu_2_a.png", "mobu/mobu_2_b.png"}, "モブ2", true},
        ImageSet{{"mobu/mobu_3_a.png", "mobu/mobu_3_b.png"}, "モブ3", true},
        ImageSet{{"bbq/bbq/niku.png"}, "肉", true},
        ImageSet{{"bbq/bbq/corn.png"}, "コーン", true},
        ImageSet{{"bbq/bbq/base.png"}, "網", true},
        ImageSet{{"bbq/gunpe"}, "バーベキューおじさん", true},
        ImageSet{{}, "バーベキュー_グループ"},
    };
    return list;
}

// The single pictures on show from the start.
void showStills(const kit::ImageGroups& g) {
    // The second argument names a picture within the set: for an entry that lists a .png it is the
    // file name without folder and extension, so "bbq/bbq/base.png" is shown as "base".
    g.show("網", "base");
    g.show("肉", "niku");
    g.show("コーン", "corn");
    g.show("バーベキューおじさん", "normal");
    g.show("クーラーボックス", "coolerbox");
    g.show("クーラーボックスの魚", "box_in_fish");
    g.show("カニ", "kani");
    g.show("お弁当", "sekitori");
    g.show("おにぎり", "onigiri");
    g.show("焼きそば屋", "yakisoba_yatai");
    g.show("焼きそば", "yakisoba");
}

// They enter from the right of their laid-out places; the swimmers from the
// left.
const char* const kEnteringRight[] = {"モブ1", "モブ2", "モブ3", "子どもたち"};
const char* const kSwimmers[] = {"魚", "ふぐ"};

} // namespace

// Each key and each member must also be a key in stageSettings, because buildBeachArt looks up
// both.
const std::vector<Container>& containers() {
    static const std::vector<Container> list = {
        {"クーラーボックス_グループ", {"クーラーボックス", "クーラーボックスの魚"}},
        {"焼きそば_グループ", {"焼きそば屋", "焼きそば"}},
        {"おにぎり_グループ", {"ボス", "おにぎり"}},
        {"バーベキュー_グループ", {"網", "肉", "コーン", "バーベキューおじさん"}},
        {"カニ_グループ", {"カニ"}},
        {"お弁当_グループ", {"お弁当"}},
        {"釣りおじさん_グループ", {"釣りおじさん"}},
    };
    return list;
}

kit::ImageGroups buildBeachArt(eng::Ref<eng::Group> layer) {
    kit::ImageGroups g("sea2", stageSettings(), layer);
    showStills(g);
    for (const auto& c : containers()) {
        auto box = g.group(c.key).group();
        // Inserting a member moves it out of the layer into the container. The stage code still
        // addresses it by its own key, for instance to hide the fish but leave the cooler box.
        for (const auto& m : c.members) box->insert(g.object(m));
        // Only the container is offset; the members keep their laid-out places inside it, so a
        // single x carries them together.
        box->x = kEnterX;
    }
    // These groups sit in no container, so each takes the offset itself.
    for (const char* key : kEnteringRight) g.object(key)->x = kEnterX;
    for (const char* key : kSwimmers) g.object(key)->x = kSwimmerX;
    return g;
}

} // namespace game::sea2
