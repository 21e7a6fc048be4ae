/*
 * Carries the garden from its build to the start of an ending. The constructor shows the first
 * flowers, loads the skeletons and sets up the tap areas and the crown's drop; show then makes the
 * layer visible and starts the cast, the bees and the game. Taps lead to pick, which fills the
 * item bar and gives the crown for the last flower. The crown's drop leads to ending 1 and the
 * game's loss callback to ending 2, both after the cast's loops and the game have been stopped.
 * Each flower's got flag is shared between pick and the cast's callbacks, which show and hide the
 * third flower.
 */
#include "game/stages/bee/stage_layer.h"

#include "engine/core/engine.h"
#include "game/app.h"
#include "game/models/stage.h"
#include "game/modu/positions.h"
#include "game/scenes/stage_frame.h"
#include "game/stages/kit/tap_once.h"
#include "game/stages/kit/tap_table.h"
#include "game/views/drop_area.h"
#include "game/views/stage_kit.h"
#include "game/views/tap_area.h"

#include <algorithm>

namespace game::bee {

namespace {

// Back to front.
const std::vector<ImageSetEntry>& stageSettings() {
    // The flowers share one folder and the two dust clouds one image, so the lookups in this class
    // go by the name, which has to stay unique.
    static const std::vector<ImageSetEntry> list = {
        ImageSet{.images = {"2/buruzou/normal.png"}, .name = "ぶるぞう背景"},
        ImageSet{.images = {"2/bg_tree.png"}, .name = "木"},
        ImageSet{.images = {"2/buruzou"}, .name = "ぶるぞう", .hide = true},
        ImageSet{.images = {"2/kanojo"}, .name = "彼女"},
        ImageSet{.images = {"common/kouka_kemuri.png"}, .name = "土煙左"},
        ImageSet{.images = {"common/kouka_kemuri.png"}, .name = "土煙右"},
        ImageSet{.images = {"2/kareshi"}, .name = "彼氏", .hide = true},
        ImageSet{.images = {"2/kadan.png"}, .name = "花壇"},
        ImageSet{.images = {"2/flower"}, .name = "花1"},
        ImageSet{.images = {"2/flower"}, .name = "花2"},
        ImageSet{.images = {"2/flower"}, .name = "花3", .hide = true},
        ImageSet{.images = {}, .name = "アニメレイヤー"},
    };
    return list;
}

// Made hidden, so the garden stays unseen during the prologue until show turns the layer on.
eng::Ref<eng::Group> makeLayer(StageFrame& scene) {
    auto layer = scene.addLayer("stageLayer");
    layer->isVisible = false;
    return layer;
}

// Where the bees fly: the heroine's place, 50 higher.
eng::Point heroineTarget(const kit::ImageGroups& groups) {
    // Reads the place of her "normal" picture, so the groups have to be built first. y grows
    // downwards: a picture at y 400 gives a target at y 350.
    auto heroine = groups.picture("彼女", "normal");
    return {heroine->x, heroine->y - 50};
}

} // namespace

// Members are initialised in the header's order: layer_, then groups_, later game_ and last cast_.
// That is why heroineTarget can read groups_ here. The swatted callback uses cast_, which doesn't
// exist yet while game_ is being constructed, so it may run only once play has begun.
StageLayer::StageLayer(StageFrame& scene, StageVisit& visit)
    : scene_(scene), m_(visit), layer_(makeLayer(scene)), groups_("bee", stageSettings(), layer_),
      game_(visit, layer_, heroineTarget(groups_),
            {.swatted = [this](Side side) { cast_.react(side); }, .lost = [this] { lose(); }}),
      cast_(m_, groups_, {.show = [this] { setFlowerThree(true); }, .hide = [this] { setFlowerThree(false); }}) {
    build();
}

void StageLayer::build() {
    groups_.show("花1", "flower_1");
    groups_.show("花2", "flower_2");
    loadSkeletons();
    addFlowers();
    addItems();
}

// The three skeletons of play and the endings share the second opening's data.
SkeloAnimationPtr StageLayer::loadFromOpening2(const std::string& key, SkeloOptions o) {
    // Callers pass just what differs, the animation and whether it loops; the data files and the
    // base folder are filled in here and replace whatever the options held.
    o.dataDir = "skelo_data/bee";
    o.atlasFile = "bee_opening2.atlas";
    o.jsonFile = "bee_opening2.json";
    o.baseDir = scene_._stage->baseDir;
    auto skelo = SkeloHelper::load(o);
    // This group is the last entry of stageSettings, so the skeletons are drawn in front of the
    // garden's pictures.
    groups_.group("アニメレイヤー")->insert(skelo->group());
    scene_.addSkelo(key, skelo);
    return skelo;
}

void StageLayer::loadSkeletons() {
    beeMoving_ = loadFromOpening2("beeMoving", {.animation = "bee_moving", .isLoop = true});
    beeEnding_ = loadFromOpening2("beeEnding", {.animation = "ending"});
    beeEnding2_ = loadFromOpening2("beeEnding2", {.animation = "ending2"});
}

void StageLayer::addFlowers() {
    static const kit::PictureSpot spots[] = {
        kit::PictureSpot{"花1", "flower_1"}, kit::PictureSpot{"花2", "flower_2"}, kit::PictureSpot{"花3", "flower_3"}};
    for (std::size_t i = 0; i < flowers_.size(); ++i) {
        Flower& f = flowers_[i];
        f.key = spots[i].key;
        f.picture = spots[i].name;
        auto pic = groups_.picture(f.key, f.picture);
        // The area takes the picture's position once, at build; a flower picture moved later would
        // leave its tap area behind.
        f.area = TapArea::create(layer_, pic->x, pic->y, kFlowerTap, kFlowerTap);
        kit::onTap(f.area, m_.visit(), [this, i] { pick(i); });  // a hidden flower's tap stops here
    }
    // The third flower starts hidden, so its area lets taps through until setFlowerThree(true)
    // opens it.
    flowers_[2].area->isHitTestable = false;
}

void StageLayer::addItems() {
    for (auto& f : flowers_) {
        f.item = newItemImage(layer_, "item/flower.png");
        f.item->isVisible = false;
    }
    crown_ = newItemImage(layer_, "item/flower_crown.png");
    crown_->isVisible = false;
    static const kit::DropRow rows[] = {{"flowerCrown", "彼氏", 1}};
    drops_.emplace(m_.visit(), rows, [this](int, eng::Ref<eng::Image>) { return crownDropped(); });
    // The height comes from the boyfriend's first picture, 80 units above its y (500 gives 420),
    // while x is the centre of the screen and not his own.
    const double y = groups_.picture("彼氏", "normal_1")->y - kDropAbove;
    drops_->addTarget("彼氏", kit::DropTarget(DropArea::create(Settings::CENTER_X, y, kDropW, kDropH, layer_)));
    drops_->watch("flowerCrown", crown_);
}

void StageLayer::show() {
    ++shows_;
    m_.bgm("bgm/12hachi.mp3");
    layer_->isVisible = true;
    if (auto* bar = scene_.itemList()) bar->group()->isVisible = true;
    hangPlayHooks();
    cast_.start();
    beeMoving_->startAnimation();
    game_.start();
}

// Opening the menu or the hint pauses the scene's animation and closing it resumes. The hooks are
// assigned, not added, so another show replaces them; a frame without a menu gets none.
void StageLayer::hangPlayHooks() {
    auto* menu = scene_.menuList();
    if (!menu) return;
    auto pause = m_.guard([this] { scene_.pauseAnimation(); });
    auto resume = m_.guard([this] { scene_.resumeAnimation(); });
    for (auto* button : {&menu->menu(), &menu->hint()}) {
        button->onOpen = pause;
        button->onClose = resume;
    }
}

// Takes in the ending skeletons as well as the moving bees, so it also halts an ending that is
// playing.
void StageLayer::stop() {
    for (const auto& s : {beeMoving_, beeEnding_, beeEnding2_})
        if (s) s->stopAnimation();
    stopGame();
}

void StageLayer::setFlowerThree(bool shown) {
    Flower& f = flowers_[2];
    // A picked flower overrules the request: the cast may go on asking for it, but it stays hidden
    // and its area stays closed.
    if (f.got) shown = false;
    if (shown) groups_.show(f.key, "flower_3");
    else groups_.group(f.key).hide();
    f.area->isHitTestable = shown;
}

void StageLayer::pick(std::size_t i) {
    Flower& f = flowers_[i];
    auto pic = groups_.picture(f.key, f.picture);
    // Refuses a flower that is already picked or not on view. The flag and the picture change
    // right below, before the bar is involved, so a quick second tap ends here.
    if (f.got || !pic->isVisible) return;
    pic->isVisible = false;
    f.got = true;
    if (i == 2) f.area->isHitTestable = false;
    scene_.pauseAnimation();
    auto* bar = scene_.itemList();
    if (!bar) return;
    // The flower just picked already counts. After 花1 and 花2, picking 花3 makes this true, and the
    // bar receives the crown instead of a third flower.
    const bool all = std::all_of(flowers_.begin(), flowers_.end(), [](const Flower& x) { return x.got; });
    if (all) {
        for (auto& x : flowers_) x.item->isVisible = false;  // their slots stay taken
        bar->setItem(crown_, false, m_.guard([this] { scene_.resumeAnimation(); }));
        return;
    }
    bar->setItem(f.item, false, m_.guard([this, i] {
        scene_.resumeAnimation();
        // Index 1 is 花2: picked while another flower is still missing, it also stops and hides the
        // moving bees, once the bar calls back.
        if (i != 1) return;
        beeMoving_->stopAnimation();
        beeMoving_->group()->isVisible = false;
    }));
}

// The crown on the boyfriend, before any ending: the bees leave and ending 1 plays. The crown
// goes back to its slot in any case (hidden once it was taken).
bool StageLayer::crownDropped() {
    // Keeps a drop from starting a second ending over one that has begun.
    if (isEndingStart_ || scene_.ending()) return false;
    m_.se("se/11musubu.mp3");
    crown_->isVisible = false;
    stopGame();
    cast_.cancelLoops();
    // Unlike the loss, which hides just the couple, this also clears away the dog in the
    // background.
    for (auto key : {"彼氏", "彼女", "ぶるぞう背景"}) groups_.object(key)->isVisible = false;
    game_.sendBack();
    scene_.finishEnding(1);
    return false;
}

// The first bee at the heroine: everything stops, and a second later the bees that reached her
// vanish and the others fly home.
void StageLayer::lose() {
    // Once an ending is set, by the crown or by an earlier loss, a further bee changes nothing.
    if (scene_.ending()) return;
    cast_.cancelLoops();
    stopGame();
    // The settling runs on its own timer: finishEnding(2) is called right away below and doesn't
    // wait for these 1000 ms.
    m_.later(kLossSettle, [this] { game_.settleLoss(); });
    hideCouple();
    scene_.finishEnding(2);
}

void StageLayer::hideCouple() {
    for (auto key : {"彼氏", "彼女"}) groups_.object(key)->isVisible = false;
}

} // namespace game::bee
