/*
 * Builds the playable street while hidden, then runs it from an intro through the player's taps to
 * an ending. The constructor lays the drop areas on the pictures, has the items and endings
 * prepare themselves and connects the tap targets. Those targets report a number to tapped(),
 * which passes it to the heroine, the items or the cat, or asks the scene for an ending. show()
 * holds taps back until introEnd(), and startEnding() quiets what is still running before endings_
 * takes over.
 */
#include "game/stages/denchu/stage_layer.h"

#include "engine/core/engine.h"
#include "game/app.h"
#include "game/models/stage.h"
#include "game/models/tutorial.h"
#include "game/stages/denchu/denchu_scene.h"
#include "game/stages/kit/tap_once.h"
#include "game/stages/kit/tap_table.h"
#include "game/views/tutorial_popup.h"

#include <array>
#include <stdexcept>

namespace game::denchu {

namespace {

// Back to front.
const std::vector<ImageSetEntry>& stageLayerSetting() {
    // The entries without images are empty containers at a fixed depth: buildClouds() fills the
    // first, addTaps() puts the pole's foot into another, and the last is named by
    // EndingAnimations. Moving an entry changes what covers what.
    static const std::vector<ImageSetEntry> list = {
        "1/bg/bg_sky.png",
        ImageSet{.images = {}, .name = "雲のレイヤー"},
        ImageSet{.images = {"1/karasu1"}, .name = "カラス1"},
        ImageSet{.images = {"1/karasu2"}, .name = "カラス2"},
        "1/bg/bg_tatemono.png",
        ImageSet{.images = {"1/jidou_hanbaiki.png"}, .name = "自販機"},
        ImageSet{.images = {"1/dentyuu.png"}, .name = "電柱"},
        ImageSet{.images = {"1/bijo"}, .name = "美女"},
        ImageSet{.images = {"1/buruzou"}, .name = "ブルゾウ"},
        ImageSet{.images = {"1/kanojo"}, .name = "彼女"},
        ImageSet{.images = {"1/daiku"}, .name = "大工"},
        ImageSet{.images = {"1/cat"}, .name = "猫"},
        ImageSet{.images = {"1/kareshi/normal.png"}, .name = "彼氏"},
        ImageSet{.images = {"1/kareshi/normal_shose.png"}, .name = "靴"},
        ImageSet{.images = {"1/aki_kan"}, .name = "空き缶", .hide = true},
        ImageSet{.images = {"1/oyaji"}, .name = "オヤジ", .hide = true},
        ImageSet{.images = {"1/kareshi_kyoucyou.png"}, .name = "足強調", .hide = true},
        ImageSet{.images = {}, .name = "電柱の足元"},
        ImageSet{.images = {}, .name = EndingAnimations::kLayer},
    };
    return list;
}

// The drop areas, laid on a picture's place at build (plus an offset), in this order above
// every picture.
struct AreaSpec {
    const char* name;
    const char* group;
    const char* picture;
    double dx, dy, width, height;
};
// The offset of 270 sets notReachRect below the 250 high kareshiArea, so a tap that makes the
// heroine jump does not also land on the boyfriend, which would end the game.
constexpr AreaSpec kAreas[] = {
    {"kanojoArea", "彼女", "normal_a", 0, 0, 120, 220},
    {"kareshiArea", "彼氏", "normal", 0, 0, 200, 250},
    {"notReachRect", "彼氏", "normal", 30, 270, 150, 280},
    {"catArea", "猫", "cat_normal_a", 0, 0, 180, 130},
};

// Counting starts at 1, so 0 matches no case in tapped() and is ignored.
enum Tap { Carpenter = 1, VendingMachine, Boyfriend, Jump, Cat, PoleFoot };

// Taps on the drop areas: the boyfriend answers once and stays a drop area; a tap on the cat
// goes on to whatever lies below.
struct AreaTap {
    const char* area;
    Tap act;
    bool once;
    bool passes;
};
constexpr AreaTap kAreaTaps[] = {
    {"kareshiArea", Boyfriend, true, false},
    {"notReachRect", Jump, false, false},
    {"catArea", Cat, false, true},
};

// The cat's shake: 10 steps of up to 5 units.
constexpr int kCatShakes = 10, kCatShakeUnits = 5;

} // namespace

// items_ and endings_ receive this layer while it is still under construction; the body calls
// their build() and load() later, once the groups and areas exist.
StageLayer::StageLayer(DenchuScene& scene, StageVisit& visit)
    : scene_(scene),
      m_(visit),
      layer_(scene.addLayer("stageLayer")),
      groups_(DenchuScene::kStageId, stageLayerSetting(), layer_),
      heroine_(groups_, m_, layer_),
      street_(groups_, m_),
      items_(*this),
      endings_(*this) {
    layer_->isVisible = false;
    street_.buildClouds();
    groups_.show(Heroine::kGroup, "saisyo");
    groups_.show("猫", "cat_normal_a");
    // Has to run before addTaps(), which looks the areas up by name and would throw without them.
    buildAreas();
    items_.build();
    endings_.load();
    addTaps();
}

// Reads the place of a named picture, whether or not it is the one on show: the heroine starts as
// "saisyo", yet her area is laid on "normal_a".
void StageLayer::buildAreas() {
    for (const auto& a : kAreas) {
        auto at = groups_.picture(a.group, a.picture);
        areas_[a.name] = DropArea::create(at->x + a.dx, at->y + a.dy, a.width, a.height, layer_);
    }
    heroine_.setArea(area("kanojoArea"));
}

// An unknown name throws, so a misspelt entry in kAreaTaps already fails while the layer is built.
// The reference stays good for the layer's life, as a std::map does not move its elements and none
// is erased.
const DropArea& StageLayer::area(const std::string& name) const {
    auto it = areas_.find(name);
    if (it == areas_.end()) throw std::logic_error("denchu: no area " + name);
    return it->second;
}

void StageLayer::addTaps() {
    const std::array<kit::TapRow, 2> pictures{{
        {.picture = kit::PictureSpot{"大工", ""}, .act = Carpenter, .once = true},
        {.picture = kit::PictureSpot{"自販機", ""}, .act = VendingMachine, .once = true},
    }};
    auto handler = [this](int act) { tapped(act); };
    kit::addTaps(groups_, layer_, pictures, m_.visit(), handler);
    // Not marked once: a tap without the hammer does nothing in tapped(), and a later one with it
    // must still count.
    const std::array<kit::TapRow, 1> foot{{
        {.box = kit::TapBox{kFootX, kFootY, kFootW, kFootH}, .act = PoleFoot},
    }};
    denchuFoot_ = kit::addTaps(groups_, groups_.group("電柱の足元").group(), foot, m_.visit(), handler).front();
    for (const auto& t : kAreaTaps) {
        auto target = area(t.area).rect;
        auto act = [this, n = t.act] { tapped(n); };
        if (t.once) kit::tapOnce(target, m_.visit(), act, t.passes);
        else kit::onTap(target, m_.visit(), act, t.passes);
    }
}

void StageLayer::tapped(int act) {
    switch (act) {
    case Carpenter: items_.carpenterTapped(); break;
    case VendingMachine: items_.vendingMachineTapped(); break;
    case Boyfriend: scene_.finishEnding(2); break;
    case Jump: heroine_.jump(); break;
    case Cat: catTapped(); break;
    case PoleFoot:
        if (heroine_.hasHammer) scene_.finishEnding(1);
        break;
    default: break;
    }
}

// catIsTapped_ drops taps until the shake reports its end, so two shakes never move the cat
// together. The shake's timer is stored under a key of its own among the visit's timers, where a
// cancel of them all reaches it.
void StageLayer::catTapped() {
    if (catIsTapped_) return;
    catIsTapped_ = true;
    auto& timers = m_.visit().timers();
    auto settled = m_.guard([this] { catIsTapped_ = false; });
    timers.store(TimerTable::uniqueKey(), app().animation.vibeObj(groups_.object("猫"), settled, kCatShakes, kCatShakeUnits,
                                                                  {"up", "down", "left", "right"}, &timers));
    m_.se("se/76eat.mp3");
}

void StageLayer::show() {
    ++shows_;
    m_.bgm(kPlayMusic);
    layer_->isVisible = true;
    if (auto* filter = scene_.tapFilter()) filter->disableTap();
    street_.start();
    // The first step does nothing itself but carries the 1000 ms that the second counts from.
    // Three hops of 300 ms fill the 900 ms before the third step, so the jump starts as the
    // hopping ends.
    const std::vector<Step> intro = {
        {kIntro1, kIntro1At, [] {}},
        {kIntro2, kIntro2After, [this] {
             app().animation.pyonpyon(heroine_.group().group(), {.y = -kHopHeight, .time = kHopTime, .iterations = kHops});
         }},
        {kIntro3, kIntro3After, [this] {
             heroine_.startWalking();
             heroine_.jump(m_.guard([this] { introEnd(); }));
         }},
    };
    timer::performAbsoluteSequentially(intro, m_.visit().timers());
}

// Runs when the first jump lands and gives the controls to the player: taps and the item bar come
// on, the skip button goes. The survey tutorial opens while it is not yet cleared.
void StageLayer::introEnd() {
    introOver_ = true;
    if (auto* skip = scene_.skipBtn()) skip->hide();
    if (auto* filter = scene_.tapFilter()) filter->enableTap();
    if (auto* bar = scene_.itemList()) bar->group()->isVisible = true;
    auto& tutorial = scene_._stage->tutorial;
    if (!tutorial.isCleared("survey")) TutorialPopup::create(scene_.frontLayer(), tutorial, "survey");
}

// The twitching and the items stop for any ending, the heroine's walk for ending 1 alone. A replay
// that calls showAnimation() directly passes over all of this.
void StageLayer::startEnding(int n) {
    street_.stopTwitching();
    items_.stop();
    if (n == 1) heroine_.stopWalking();
    showAnimation(n);
}

void StageLayer::showAnimation(int n) { endings_.show(n); }

} // namespace game::denchu
