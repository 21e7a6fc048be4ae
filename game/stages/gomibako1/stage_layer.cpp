/*
 * Builds the playable street and keeps it moving until an ending takes over. The constructor
 * prepares pictures, tap targets and the boss dog's skeleton while the layer is hidden; show()
 * reveals it and starts the idle loops, each under a named timer. A tap reports an ending number
 * to the scene, and playEnding turns such a number into one of the three ending functions. Those
 * work on this layer's groups and Motions and call cancelTimers first, so that idle loops and
 * ending do not fight over the same pictures.
 */
#include "game/stages/gomibako1/stage_layer.h"

#include "engine/core/engine.h"
#include "game/app.h"
#include "game/models/stage.h"
#include "game/models/tutorial.h"
#include "game/scenes/stage_frame.h"
#include "game/stages/gomibako1/boss_dog_ending.h"
#include "game/stages/gomibako1/clear_ending.h"
#include "game/stages/gomibako1/thunder_ending.h"
#include "game/stages/kit/skeleton_listeners.h"
#include "game/stages/kit/tap_table.h"
#include "game/views/stage_kit.h"
#include "game/views/tutorial_popup.h"

namespace game::gomibako1 {

namespace {

// Back to front.
const std::vector<ImageSetEntry>& stageSettings() {
    // The place in the list decides what covers what. An entry without images makes an empty group
    // that holds a place: the skeleton is put into such a one later and so appears in front of the
    // heroine and behind the beauty.
    static const std::vector<ImageSetEntry> list = {
        ImageSet{.images = {"2/bg.png"}, .name = "背景"},
        ImageSet{.images = {"2/gomibako_s"}, .name = "ゴミ箱小"},
        ImageSet{.images = {"2/futa_s.png"}, .name = "蓋小", .hide = true},
        ImageSet{.images = {"2/kaminari"}, .name = "親父", .hide = true},
        ImageSet{.images = {"2/gomibako_big"}, .name = "ゴミ箱大"},
        ImageSet{.images = {"2/gomibako_big/normal_futa.png", "2/futa_big.png"}, .name = "蓋大"},
        ImageSet{.images = {"2/gomibako_big/normal_ugoku.png"}, .name = "ダミーの手"},
        ImageSet{.images = {"2/futa_kouka.png"}, .name = "蓋効果", .hide = true},
        ImageSet{.images = {"2/gomibako_m"}, .name = "ゴミ箱中"},
        ImageSet{.images = {"2/buruzou"}, .name = "ぶるぞう"},
        ImageSet{.images = {}, .name = "土埃レイヤー"},
        ImageSet{.images = {"2/kanojo"}, .name = "彼女"},
        ImageSet{.images = {"2/boss_dog"}, .name = "ボス犬の土埃", .hide = true},
        ImageSet{.images = {"2/boss_dog"}, .name = "ボス犬", .hide = true},
        ImageSet{.images = {"2/hae"}, .name = "ハエ", .hide = true},
        ImageSet{.images = {"2/howahowa.png"}, .name = "ホワンホワン"},
        ImageSet{.images = {}, .name = "ボス犬のSkeloレイヤー"},
        ImageSet{.images = {"2/bijo"}, .name = "美女"},
        ImageSet{.images = {"2/kanojo/gomi_m/butukaru.png"}, .name = "煙", .hide = true},
        ImageSet{.images = {"2/sen"}, .name = "集中線", .hide = true},
        ImageSet{.images = {"common/kouka_doki1.png"}, .name = "ボス犬が出た時のエフェクト", .hide = true},
        ImageSet{.images = {"common/parman_hoshi"}, .name = "パーマン演出", .hide = true},
    };
    return list;
}

} // namespace

StageLayer::StageLayer(StageFrame& scene, StageVisit& visit) : scene_(scene), m_(visit) {
    layer_ = scene.addLayer("stageLayer");
    layer_->isVisible = false;
    // The order matters: the tap targets look up pictures, and the skeleton goes into a group,
    // that build() creates.
    build();
    addTapTargets();
    loadBossDog();
}

void StageLayer::build() {
    groups_ = kit::ImageGroups("gomibako1", stageSettings(), layer_);
    for (auto key : {"ゴミ箱大", "ゴミ箱中", "ゴミ箱小", "彼女", "美女"}) groups_.show(key, "normal");
    groups_.show("ぶるぞう", "normal_a");
}

ExImage& StageLayer::group(const std::string& key) { return groups_.group(key); }

eng::Ref<eng::Image> StageLayer::picture(const std::string& key, const std::string& name) {
    return groups_.picture(key, name);
}

// The small can's rectangle lies above every picture; the medium and the big can answer their
// first tap only.
void StageLayer::addTapTargets() {
    // The act is the ending number passed to finishEnding, with the same meaning as the cases in
    // playEnding.
    static const kit::TapRow rows[] = {
        {.box = kit::TapBox{304, 438, 100, 150, false}, .act = 1},
        {.picture = kit::PictureSpot{"ゴミ箱中", "normal"}, .act = 2, .once = true},
        {.picture = kit::PictureSpot{"ゴミ箱大", "normal"}, .act = 3, .once = true},
    };
    auto targets = kit::addTaps(groups_, layer_, rows, m_.visit(), [this](int ending) { scene_.finishEnding(ending); });
    // Relies on the box being the first row; with a picture row in front, the cast would be given
    // another target.
    gomibakoSKareshi_ = eng::refCast<eng::Rect>(targets.front());
}

void StageLayer::loadBossDog() {
    SkeloOptions o;
    o.dataDir = "skelo_data/gomibako1";
    o.atlasFile = "boss_dog_oikakeru.atlas";
    o.jsonFile = "boss_dog_oikakeru.json";
    o.x = Settings::CENTER_X;
    o.y = Settings::CENTER_Y;
    o.animation = "boss_dog_oikakeru";
    o.baseDir = scene_._stage->baseDir;
    bossDog_ = SkeloHelper::load(o);
    group("ボス犬のSkeloレイヤー")->insert(bossDog_->group());
    // The event comes from the running skeleton, which ending 2 starts. The startled picture first
    // takes over the position of normal_a, so the dog jumps from where it sits.
    kit::onSkeletonEvent(bossDog_, m_.visit(), "buruzou_odoroku", [this] {
        auto& dog = group("ぶるぞう");
        auto from = dog["normal_a"];
        auto jumper = dog["bikkuri"];
        if (from && jumper) {
            jumper->x = from->x;
            jumper->y = from->y;
        }
        dog.surprise("bikkuri");
    });
    scene_.addSkelo("bossDogOikakeru", bossDog_);
}

void StageLayer::show() {
    ++shows_;
    m_.bgm("bgm/1normal.mp3");
    layer_->isVisible = true;
    if (auto* skip = scene_.skipBtn()) skip->hide();
    auto& tutorial = scene_._stage->tutorial;
    if (!tutorial.isCleared("survey")) TutorialPopup::create(scene_.frontLayer(), tutorial, "survey");

    // The heroine's walk and the can's rattle are each called once by hand, since the repeating
    // timer waits a full interval before its first tick.
    roam();
    m_.every(kRoam, kRoamEvery, [this](int) { roam(); });
    m_.cycle(group("彼女"), kWalkFrames, 500, 0, std::vector<std::string>{"normal", "normal_2"});
    rattle();
    m_.every(kRattle, kRattleEvery, [this](int) { rattle(); });
    m_.every(kDog, kDogEvery, [this](int count) { dogHops(count); });
    m_.later(2000, [this] { rock(picture("美女", "normal"), 5); });
    m_.every(kBeauty, kBeautyEvery, [this](int count) { beautyPaces(count); });
}

void StageLayer::roam() {
    auto& heroine = group("彼女");
    // The x read here is taken as home, so a call needs the heroine back from the last trip. From
    // 300 she walks to 200 and returns, 2 x 1500 = 3000 ms; a call in between would take a halfway
    // x as home and shift her path.
    const double x = heroine["normal"] ? heroine["normal"]->x : 0;
    for (auto name : {"normal", "normal_2"}) {
        auto pic = heroine[name];
        if (!pic) continue;
        // The previous trip ended mirrored at -1; without the reset the flip at the turning point
        // would face her the wrong way on every second trip.
        pic->xScale = 1;
        m_.walk(pic, x - 100, 1500, [this, pic, x] {
            if (!pic) return;
            pic->xScale = -pic->xScale;
            m_.walk(pic, x, 1500);
        });
    }
    auto haze = picture("ホワンホワン", "howahowa");
    if (!haze) return;
    const double hx = haze->x;
    // Same distance and times as the heroine's walk, so the haze stays with her.
    m_.walk(haze, hx - 100, 1500, [this, haze, hx] { m_.walk(haze, hx, 1500); });
    m_.loop(haze, {.xScale = 0.8, .yScale = 0.8, .alpha = 0.8, .time = 3000});
}

void StageLayer::rattle() {
    m_.se("se/62gomibako.mp3");
    auto can = picture("ゴミ箱中", "normal");
    if (can) m_.loop(can, {.y = can->y - 10, .rotation = -10, .time = 200, .iterations = 2});
}

void StageLayer::dogHops(int count) {
    auto& dog = group("ぶるぞう");
    // Odd counts show the alert picture and hop, even ones settle the dog back into normal_a.
    if (count % 2 == 1) {
        dog.show("normal_b");
        dog.find({.height = 20, .time = 200, .repeatTimes = 2});
    } else {
        dog.show("normal_a");
    }
}

void StageLayer::beautyPaces(int count) {
    auto beauty = picture("美女", "normal");
    if (!beauty) return;
    const bool odd = count % 2 == 1;
    beauty->xScale = odd ? -1 : 1;
    // Odd counts lead left to 130 with the picture mirrored, even ones back to 325. The rocking
    // waits 2000 ms, the length of the walk.
    m_.walk(beauty, odd ? 130 : 325, 2000);
    m_.later(2000, [this, beauty] {
        // The angle takes its sign from the facing: -5 after an odd count, 5 after an even one.
        if (beauty) rock(beauty, 5 * beauty->xScale);
    });
}

void StageLayer::rock(eng::Ref<eng::DisplayObject> obj, double angle) {
    if (obj) m_.loop(obj, {.rotation = angle, .time = 1000, .iterations = 2});
}

void StageLayer::cancelTimers(const std::vector<std::string>& keys) {
    for (const auto& k : keys) m_.visit().cancelTimer(k);
}

void StageLayer::showAnim(int n, bool animOnly) {
    showAnimOnly_ = animOnly;
    // Has to come before playEnding, which cancels the idle timers; the other way round show()
    // would start them on top of the ending.
    show();
    playEnding(n);
}

void StageLayer::playEnding(int n) {
    // A number outside 1 to 3 plays nothing.
    switch (n) {
    case 1: playClearEnding(*this); break;
    case 2: playBossDogEnding(*this); break;
    case 3: playThunderEnding(*this); break;
    default: break;
    }
}

} // namespace game::gomibako1
