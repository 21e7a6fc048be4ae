/*
 * Builds the playable cliff and runs it up to an ending. The build steps depend on their order:
 * tap and drop areas are measured from pictures that arrange() has already moved, and the items
 * are handed to the drops made just before them. show() starts the idle cycles and the climb,
 * whose counter comes back to onCycle(), where missed deadlines start an ending. The scene then
 * finds the ending's starter in showAnim. The starters set startedAnim, which keeps the
 * still-arriving counter from starting another ending.
 */
#include "game/stages/rock_climbing/stage_layer.h"

#include "engine/core/engine.h"
#include "game/app.h"
#include "game/modu/positions.h"
#include "game/stages/kit/point_space.h"
#include "game/stages/kit/skeleton_listeners.h"
#include "game/stages/kit/tap_once.h"
#include "game/stages/rock_climbing/cliff_art.h"
#include "game/stages/rock_climbing/cliff_endings.h"
#include "game/stages/rock_climbing/rock_climbing_scene.h"
#include "game/views/animation.h"
#include "game/views/drop_area.h"
#include "game/views/stage_kit.h"

namespace game::rock_climbing {

namespace {

using Names = std::vector<std::string>;

constexpr double kOjisanDown = 400;
constexpr double kBagOpenMs = 300, kOjisanSoundMs = 10000, kRetryStartMs = 1000;
constexpr double kHopUp = 20, kHopMs = 200;

// A tap area: centred on a picture of a group, moved by (dx, dy), in the layer or in a holder.
struct TapSpec {
    const char* key;
    const char* group;
    const char* picture;
    double width, height, dx = 0, dy = 0;
    // Null puts the area straight into the stage layer; a named group carries the area along when
    // it moves.
    const char* holder = nullptr;
};
const TapSpec kTaps[] = {
    {"mushi", "虫", "normal_a", 150, 150},
    {"tamago1", "卵1", "tamago1_ishi", 150, 150},
    {"tamago2", "卵2", "tamago2_pocket_left", 150, 150, 0, 0, "おじさん_グループ"},
    {"tamago3", "卵3", "tamago3_ki_no_ue", 150, 150},
    {"magicHand", "彼女のカバン", "3_kaban_open", 90, 57, -54, 28},
    {"hashigo", "縄梯子", "hashigo_center", 120, 600},
    {"kitutuki", "キツツキ", "normal_a", 120, 120},
};

// The idle frame cycles of play: key, group, ms per frame.
struct IdleSpec {
    const char* key;
    const char* group;
    double every;
};

} // namespace

StageLayer::StageLayer(RockClimbingScene& scene, StageVisit& visit, eng::Ref<eng::Group> layer)
    : scene_(scene), m_(visit), layer_(std::move(layer)) {
    layer_->isVisible = false;
    buildGroups();
    arrange();
    buildSkeletons();
    buildTapAreas();
    buildDropAreas();
    buildItems();
    buildEndingTable();
}

StageLayer::~StageLayer() = default;

void StageLayer::buildGroups() { groups_ = kit::ImageGroups(kStageId, stageSettings(), layer_); }

void StageLayer::arrange() {
    // The corrections are added to the loaded positions, so running this twice would shift
    // everything twice.
    for (const auto& c : corrections()) {
        auto obj = groups_.object(c.key);
        obj->x += c.dx;
        obj->y += c.dy;
    }
    auto holder = group("おじさん_グループ").group();
    holder->y += kOjisanDown;
    // The man and his egg share one holder, so a single tween in Ojisan::tick() lifts both.
    holder->insert(group("おじさん").group());
    holder->insert(group("卵2").group());
    group("親鳥吹き出し1")->x -= 30;
    group("親鳥吹き出し2")->x += 70;
    group("親鳥吹き出し3")->x += 20;
    group("親鳥吹き出し3")->y -= 30;
    groups_.show("小鳥", "kotori_nomal1");
    groups_.show("石", "ishi");
    groups_.show("彼女のカバン", "kaban_nomal");
    group("彼女のカバン")->isVisible = true;
    // Ojisan keeps references to the groups and to hasEgg2: it sees the egg taken at once, and
    // must not outlive this layer.
    ojisan_ = std::make_unique<Ojisan>(m_, groups_, hasEgg2);
}

void StageLayer::buildSkeletons() {
    // The scene looks up "climbing" right after this layer is built, so it has to be loaded during
    // construction.
    for (const auto& spec : stageSkeletons()) scene_.loadSkeleton(spec);
    auto climbing = scene_.skelo("climbing");
    // The skeleton takes the place of the still climbing picture, and must be there before it is
    // handed to the climb.
    auto at = picture("彼女", "noboru_left_a");
    climbing->group()->x = at->x;
    climbing->group()->y = at->y;
    climbing->state().timeScale = 1.3f;
    climbing->show();
    climb_ = std::make_unique<ClimbKanojo>(m_, climbing, group("登る彼女").group(), layer_);
}

void StageLayer::buildTapAreas() {
    auto& display = app().engine().display();
    for (const auto& spec : kTaps) {
        auto parent = spec.holder ? group(spec.holder).group() : layer_;
        // A picture of a group lies at its own place plus its group's offset.
        auto at = picture(spec.group, spec.picture);
        // The holder's own offset is left out on purpose: egg 2's rect is a child of the holder
        // and gets the 400 shift from it. Adding it here would count it twice.
        const double x = group(spec.group)->x + at->x + spec.dx, y = group(spec.group)->y + at->y + spec.dy;
        auto rect = display.newRect(parent, x, y, spec.width, spec.height);
        // Tinted in the simulator to make the areas visible, fully transparent elsewhere.
        rect->setFillColor(0, 0, 1, kit::isSimulator() ? 0.3 : 0);
        // Lets a rect with zero alpha still take taps.
        rect->isHitTestable = true;
        tapAreas_[spec.key] = rect;
    }
    const auto& v = m_.visit();
    kit::onTapAnswer(tapAreas_["tamago1"], v, [this] { return tapEgg(1); });
    kit::onTapAnswer(tapAreas_["tamago2"], v, [this] { return tapEgg(2); });
    kit::onTapAnswer(tapAreas_["tamago3"], v, [this] { return tapEgg3(); });
    kit::onTapAnswer(tapAreas_["mushi"], v, [this] { return tapInsect(); });
    kit::onTapAnswer(tapAreas_["magicHand"], v, [this] { return tapMagicHand(); });
    kit::onTapAnswer(tapAreas_["hashigo"], v, [this] { return tapLadder(); });
    kit::onTap(tapAreas_["kitutuki"], v, [this] { tapWoodpecker(); }, true);
}

void StageLayer::buildDropAreas() {
    // The eggs must stay consecutive and in order, because the egg number is computed from the
    // value.
    enum Drop { kInsect = 1, kHand, kEgg1, kEgg2, kEgg3 };
    static const kit::DropRow rows[] = {
        {"mushi", "successMushi", kInsect},     {"magicHand", "successMagicHand", kHand},
        {"tamago1", "successTamago", kEgg1},    {"tamago2", "successTamago", kEgg2},
        {"tamago3", "successTamago", kEgg3},
    };
    drops_ = std::make_unique<kit::Drops>(m_.visit(), rows, [this](int act, eng::Ref<eng::Image>) {
        switch (act) {
        case kInsect: return dropInsect();
        case kHand: return dropMagicHand();
        // Everything that is not the insect or the hand counts as an egg: kEgg3 is 5, so 5 - 3 + 1
        // gives egg 3.
        default: return dropEgg(act - kEgg1 + 1);
        }
    });
    struct AreaSpec {
        const char* key;
        const char* group;
        const char* picture;
        double size;
    };
    static const AreaSpec areas[] = {
        {"successMushi", "小鳥", "kotori_normal_a", 150},
        {"successTamago", "巣２", "su2", 150},
        {"successMagicHand", "卵3", "tamago3_ki_no_ue", 200},
    };
    for (const auto& a : areas) {
        auto at = picture(a.group, a.picture);
        // The area is a child of the stage layer, so it moves with the camera like the picture it
        // is centred on.
        auto area = DropArea::create(group(a.group)->x + at->x, group(a.group)->y + at->y, a.size, a.size, layer_);
        scene_.views()[a.key] = area.rect;
        drops_->addTarget(a.key, kit::DropTarget(area, kit::PointSpace::lessShift(layer_)));
    }
}

void StageLayer::buildItems() {
    // Items live in the front layer and so do not scroll with the cliff.
    auto front = scene_.frontLayer();
    items_["tamago1"] = newItemImage(front, "item/tamago_shiro.png");
    items_["tamago2"] = newItemImage(front, "item/tamago_shiro.png");
    items_["tamago3"] = newItemImage(front, "item/tamago_shiro.png");
    items_["mushi"] = newItemImage(front, "item/mushi.png");
    items_["magicHand"] = newItemImage(front, "item/magic_hand.png");
    for (auto& [key, image] : items_) {
        // Items start hidden but are watched from the beginning, so making one visible later needs
        // no further wiring for drops.
        image->isVisible = false;
        drops_->watch(key, image);
    }
}

void StageLayer::buildEndingTable() {
    // The keys have to match those the scene derives from the ending number; for a key not found
    // here the scene starts nothing.
    showAnim = {
        {anim::clear, [this](bool replay) { playClearEnding(*this, replay); }},
        {anim::chick, [this](bool replay) { playChickEnding(*this, replay); }},
        {anim::ladder, [this](bool replay) { playLadderEnding(*this, replay); }},
        {anim::stone, [this](bool replay) { playStoneEnding(*this, replay); }},
    };
}

eng::Ref<eng::DisplayObject> StageLayer::tapArea(const std::string& key) const {
    auto it = tapAreas_.find(key);
    // An unknown key gives an empty reference, so callers have to check it.
    return it == tapAreas_.end() ? eng::Ref<eng::DisplayObject>() : it->second;
}

// Unlike tapArea(), an unknown key throws here.
eng::Ref<eng::Image> StageLayer::item(const std::string& key) const { return items_.at(key); }

// --- Play.

void StageLayer::show(bool retry) {
    ++shows_;
    if (auto* bar = scene_.itemList()) bar->group()->isVisible = true;
    layer_->isVisible = true;
    // Puts the camera back at the foot of the cliff, wherever an ending or the climb had left it.
    layer_->x = 0;
    layer_->y = kStartY;
    startIdle();
    m_.every("おじさんが登る音", kOjisanSoundMs, [this](int) { m_.se("se/69noboru.mp3"); }, 1);
    hideHeroine();
    groups_.show("美女", "clear1");
    groups_.show("彼氏", "1_deredere");
    app().animation.pyonpyon(group("彼氏").group(), {.y = -kHopUp, .time = kHopMs, .iterations = 2});
    m_.cycle(group("彼女のカバン"), "", kBagOpenMs, 3, Names{"1_kaban_close", "2_kaban", "3_kaban_open"});
    climb_->show([this](int counter) { onCycle(counter); });
    m_.se("se/43kasa.mp3");
    // A retry holds back the man, the climb and the leaves together for 1000 ms; coming from the
    // prologue they start at once.
    if (retry) m_.every("ゲーム開始", kRetryStartMs, [this](int) { beginClimb(); }, 1);
    else beginClimb();
    m_.bgm("bgm/13rock_climbing.mp3");
}

void StageLayer::beginClimb() {
    ojisan_->climb();
    climb_->resume();
    if (auto happa = scene_.skelo("happa")) happa->startAnimation();
}

void StageLayer::startIdle() {
    m_.cycle(group("小鳥"), "小鳥が鳴く", 500, 0, Names{"kotori_normal_a", "kotori_normai_b"});
    // With 500 ms a frame, the doubled names hold each side for 1000 ms and the centre for 500, so
    // a full swing takes 3000 ms. The ladder ending cancels this timer by its key.
    m_.cycle(group("縄梯子"), "縄梯子ぶらぶら", 500, 0,
             Names{"hashigo_left", "hashigo_left", "hashigo_center", "hashigo_right", "hashigo_right", "hashigo_center"});
    m_.cycle(group("キツツキ"), "キツツキの動き", 900, 0, std::string("normal"));
    m_.cycle(group("親鳥"), "親鳥嘆く", 900, 0, std::string("normal_tamago_mitukete"));
    m_.cycle(group("小鳥吹き出し"), "小鳥が餌を求める", 400, 0, std::string("kotori_hukidashi"));
    // The three bubbles run at 400, 450 and 500 ms so that they drift apart; their ticks meet
    // again only every 18000 ms.
    m_.cycle(group("親鳥吹き出し1"), "親鳥が卵を求める1", 400, 0, std::string("oyadori_hukidashi"));
    m_.cycle(group("親鳥吹き出し2"), "親鳥が卵を求める2", 450, 0, std::string("oyadori_hukidashi"));
    m_.cycle(group("親鳥吹き出し3"), "親鳥が卵を求める3", 500, 0, std::string("oyadori_hukidashi"));
}

void StageLayer::onCycle(int counter) {
    // Once an ending has begun, later counts must not start a second one.
    if (startedAnim) return;
    if ((counter == kChirpAt || counter == kChickDeadline) && !manpuku) m_.se("se/38birdvoice.mp3", {.loops = 3});
    // A fed chick (manpuku) passes this deadline; otherwise the return skips the remaining checks
    // for this count.
    if (counter == kChickDeadline && !manpuku) return startEnding(2);
    if (counter == kHappaStopsAt) {
        if (auto happa = scene_.skelo("happa")) {
            happa->stopAnimation();
            happa->group()->isVisible = false;
        }
    }
    if (counter == 20 || counter == 21) m_.se("se/40birdvoice2.mp3", {.loops = 3});
    // The last deadline: a stage not cleared by this count ends with the crumbling stone.
    if (counter == kEggDeadline && !isClear) startEnding(4);
}

void StageLayer::startEnding(int n) { scene_.finishEnding(n); }

void StageLayer::disableTap() {
    if (auto* f = scene_.tapFilter()) f->disableTap();
}

void StageLayer::enableTap() {
    if (auto* f = scene_.tapFilter()) f->enableTap();
}

void StageLayer::setCamera(double x, double y) {
    // A tween still running on the layer would pull it away from the position set here.
    app().engine().tweens().cancelTarget(layer_);
    layer_->x = x;
    layer_->y = y;
}

// Shared by the ladder and stone endings, which call it before their skeleton starts so that no
// event is missed.
void StageLayer::listenFall(const SkeloAnimationPtr& skelo) {
    kit::onSkeletonEvent(skelo, m_.visit(), "shock", [this] {
        shakeLayer();
        m_.se("se/8hunmer.mp3");
    });
    kit::onSkeletonEvent(skelo, m_.visit(), "falling", [this] { m_.se("se/12rakka.mp3"); });
}

void StageLayer::shakeLayer() { m_.shake(layer_, 20, 20); }

void StageLayer::missBegins() {
    m_.bgm("bgm/16sippai.mp3");
    // From here on onCycle() returns at once, so the miss cannot be overtaken by another ending.
    startedAnim = true;
    climb_->pause(false);
}

} // namespace game::rock_climbing
