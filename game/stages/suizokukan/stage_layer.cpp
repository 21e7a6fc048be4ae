/*
 * Builds the aquarium's scrolling stage, keeps it alive and lends the puzzle and the endings their
 * tools. The constructor lays everything out hidden; show() then starts the music, cycles, tweens
 * and skeletons once. Most movements are stored as named timers of the visit, and an ending
 * cancels by name those it takes over. A finished puzzle arrives at reach(), which goes to the
 * scene in play and straight to the ending in a replay; showAnim sets the stage up for such a
 * replay.
 */
#include "game/stages/suizokukan/stage_layer.h"

#include "engine/anim/easing.h"
#include "engine/core/engine.h"
#include "game/app.h"
#include "game/models/stage.h"
#include "game/modu/positions.h"
#include "game/stages/kit/drop_target.h"
#include "game/stages/kit/point_space.h"
#include "game/stages/kit/screen_scroll.h"
#include "game/stages/kit/skeleton_listeners.h"
#include "game/stages/suizokukan/aquarium_endings.h"
#include "game/stages/suizokukan/aquarium_puzzle.h"
#include "game/stages/suizokukan/aquarium_timings.h"
#include "game/stages/suizokukan/scroll_filter.h"
#include "game/stages/suizokukan/suizokukan_scene.h"
#include "game/views/stage_kit.h"


namespace game::suizokukan {

namespace {

// Areas laid on a picture: name, group, picture, offset in x, size.
struct AreaSpec {
    const char* name;
    const char* group;
    const char* picture;
    double dx, width, height;
};
const AreaSpec kAreas[] = {
    {"lockerAreaRight", key::lockerRight, "close", 0, 80, 200},
    {"lockerAreaLeft", key::lockerLeft, "close", 0, 80, 200},
    {"kanojoArea", key::walkKanojo, "walk_1a", 0, 120, 250},
    {"shopArea", key::shop, "shop", 10, 200, 480},
    {"kameArea", key::kame, "normal", 0, 200, 200},
};
constexpr double kTakoiwaSize = 150;

// The fish groups and how each swims: interval, spring, start x, end x.
struct FishSpec {
    const char* key;
    // startX is the first end swum to, not a place the group is put at: fish3 goes to 300 in 3000
    // ms, then to 0, then to 300 again. Two zeros leave no sideways travel after the first lap,
    // just the turning at its end.
    double swim, spring, startX, endX;
};
const FishSpec kFish[] = {
    {key::fish3, 3000, 800, 300, 0},   {key::fish4Layer, 1000, 800, -300, 0}, {key::fish5Layer, 4000, 800, 0, 0},
    {key::fish6, 5000, 3000, -500, 0}, {key::fish7Layer, 4000, 800, 0, 0},    {key::fish8Layer, 4000, 800, 0, 0},
};

// The pictures are flipped one by one because flipping the group would also throw them to the
// other side of its origin. A second call turns them back; an object that is not a group is left
// alone.
void mirrorChildren(eng::DisplayObject* g) {
    auto* group = dynamic_cast<eng::Group*>(g);
    if (!group) return;
    for (auto* c : group->children()) c->xScale = -c->xScale;
}

} // namespace

// The order matters: the scroll view gives the content and its width, the groups go into the
// content, the skeletons go into the groups, the areas are measured from pictures, and the items
// need the areas as their targets.
StageLayer::StageLayer(SuizokukanScene& scene, StageVisit& visit)
    : scene_(scene), visit_(visit), m_(visit), layer_(scene.addLayer("stageLayer")) {
    layer_->isVisible = false;
    buildScrollView();
    groups_ = kit::ImageGroups(kStageId, stageSetting(), scrollView_->content());
    object(key::scubaKanojo)->isVisible = false;
    buildSkeletons();
    groups_.show(key::walkKanojo, "walk_1a");
    groups_.show(key::lockerRight, "close");
    groups_.show(key::lockerLeft, "close");
    groups_.show(key::kame, "normal");
    groups_.show(key::iwaKane, "iwa_money_1");
    groups_.show(key::curtain, "rocker_curtain_close");
    groups_.show(key::unagi, "normal");
    groups_.show(key::tako, "normal");
    buildAreas();
    buildItems();
    hangTaps(*this);
    // Set once more now that the content is filled, so the width is the background's whatever has
    // been laid in since.
    scrollView_->setScrollWidth(contentWidth_);
}

StageLayer::~StageLayer() = default;

void StageLayer::buildScrollView() {
    eng::ScrollViewOptions o = kit::screenScrollOptions();
    o.verticalScrollDisabled = true;
    scrollView_ = eng::ScrollView::create(app().engine(), layer_, o);
    scene_.views().insert_or_assign("scrollView", scrollView_);
    auto bg = newImage(scrollView_->content(), app().settings.ImgDir + "stages/suizokukan/2/bg_2a.png",
                       scene_._stage->baseDir, 0, CENTER_Y);
    // The background's width is the stage's width; moving the picture to half of it puts its left
    // edge at x 0.
    contentWidth_ = bg->width();
    bg->x = contentWidth_ / 2;
    scrollView_->setScrollWidth(contentWidth_);
    scrollView_->setScrollHeight(H);
    scene_.views().insert_or_assign("bg", bg);
}

SkeloAnimationPtr StageLayer::loadSkeleton(const char* name, eng::Ref<eng::Group> into) {
    auto spec = skeletonSpec(name);
    // The spec's own x is replaced by the middle of the content, so the background must be
    // measured before the first skeleton is loaded.
    spec.x = contentWidth_ / 2;
    return scene_.loadSkeleton(spec, std::move(into));
}

void StageLayer::buildSkeletons() {
    loadSkeleton(skel::oboreruEnd, group(key::oboreruLayer).group());
    loadSkeleton(skel::tatuEnd, group(key::tatuLayer).group());
    loadSkeleton(skel::kameNoawa, group(key::kameAwaLayer).group());
    loadSkeleton(skel::sonotaNoAwa, group(key::sonotaAwaLayer).group());
    loadSkeleton(skel::kaiAwa, group(key::kaiAwaLayer).group());
    loadSkeleton(skel::fish1Swim, group(key::fish1Layer).group());
    loadSkeleton(skel::fish2Swim, group(key::fish2Layer).group());
    buildFishLayers();
    // Goes straight into the content, not into a group of its own, so it lies above the groups
    // made before it.
    loadSkeleton(skel::takoEnd, scrollView_->content());
    auto same = loadSkeleton(skel::sameEnd, group(key::frontMostLayer).group());
    for (const auto& e : sameEndSounds()) {
        // The listener keeps its own copy of the sound's name, since it runs long after this loop.
        std::string sound = e.sound;
        kit::onSkeletonEvent(same, visit_, e.event, [this, sound] { m_.se(sound); });
    }
    auto staff = loadSkeleton(skel::staffHaveKey, group(key::staffLayer).group());
    // state.canGet follows the animation: it is true from one event until the other, so the puzzle
    // can ask it at the moment of a tap.
    kit::onSkeletonEvent(staff, visit_, "can_look_key", [this] { state.canGet = true; });
    kit::onSkeletonEvent(staff, visit_, "not_look_key", [this] { state.canGet = false; });
    loadSkeleton(skel::rimanPare, group(key::rimanLayer).group());
    loadSkeleton(skel::gunpe, group(key::gunpeLayer).group());
}

// Later pictures lie over earlier ones, so within a group the one without a letter is loaded last
// and comes out on top.
void StageLayer::buildFishLayers() {
    loadPositioned("2/fish_4/fish_4_b.png", group(key::fish4Layer).group());
    loadPositioned("2/fish_4/fish_4_c.png", group(key::fish4Layer).group());
    loadPositioned("2/fish_4/fish_4.png", group(key::fish4Layer).group());
    loadPositioned("2/fish_5/fish_5_b.png", group(key::fish5Layer).group());
    loadPositioned("2/fish_5/fish_5.png", group(key::fish5Layer).group());
    loadPositioned("2/fish_7/fish_7_b.png", group(key::fish7Layer).group());
    loadPositioned("2/fish_7/fish_7.png", group(key::fish7Layer).group());
    loadPositioned("2/fish_8/fish_8_b.png", group(key::fish8Layer).group());
    loadPositioned("2/fish_8/fish_8.png", group(key::fish8Layer).group());
}

// Above the groups: the octopus skeleton (loaded before), the drop areas, the scroll filter in
// its own group, the octopus square on top.
void StageLayer::buildAreas() {
    auto content = scrollView_->content();
    for (const auto& a : kAreas) {
        auto p = picture(a.group, a.picture);
        // The place is read from the picture once, here; an area does not follow its picture by
        // itself.
        auto area = DropArea::create(p->x + a.dx, p->y, a.width, a.height, content);
        areas_[a.name] = area;
        scene_.views()[a.name] = area.rect;
    }
    scrollFilter_ = makeScrollFilter(group(key::scrollLayer).group(), kScrollFilterWidth, H, kScrollSlop);
    scene_.views()["scrollFilter"] = scrollFilter_;
    auto rock = picture(key::iwaTako, "iwa_2");
    takoiwa_ = app().engine().display().newRect(content, rock->x, rock->y, kTakoiwaSize, kTakoiwaSize);
    // Fully transparent, yet it still takes touches thanks to the next line.
    takoiwa_->alpha = 0;
    takoiwa_->isHitTestable = true;
    scene_.views()["takoiwa"] = takoiwa_;
}

void StageLayer::buildItems() {
    drops_ = std::make_unique<kit::Drops>(visit_, dropRows(),
                                          [this](int act, eng::Ref<eng::Image> item) { return dropItem(*this, act, item); });
    for (const auto& [name, area] : areas_) {
        // The items lie in the front layer, which does not scroll, and the areas in the content,
        // which does; the target gets the scroll view so that the two can be compared.
        targets_[name] = kit::DropTarget(area, kit::PointSpace::lessScroll(scrollView_));
        drops_->addTarget(name, targets_[name]);
    }
    for (const auto& spec : itemTable()) {
        auto item = newItemImage(scene_.frontLayer(), spec.picture);
        item->isVisible = false;
        items_[spec.key] = item;
    }
    // Only these four can be dropped on something. at() throws when the item table lacks one,
    // whereas item() gives back an empty reference.
    for (auto k : {"key", "suit", "money", "esa"}) drops_->watch(k, items_.at(k));
}

SkeloAnimationPtr StageLayer::skelo(const std::string& name) const { return scene_.skelo(name); }

eng::Ref<eng::Image> StageLayer::item(const std::string& key) const {
    auto it = items_.find(key);
    return it == items_.end() ? eng::Ref<eng::Image>() : it->second;
}

eng::Ref<eng::Rect> StageLayer::area(const std::string& name) const {
    auto it = areas_.find(name);
    return it == areas_.end() ? eng::Ref<eng::Rect>() : it->second.rect;
}

// --- Play.

void StageLayer::show() {
    // A second start would double the tweens and timers of startLife, so later calls do nothing.
    if (shows_ > 0) return;
    ++shows_;
    m_.bgm("bgm/20sea2.mp3");
    if (auto* skip = scene_.skipBtn()) skip->hide();
    if (auto* bar = scene_.itemList()) bar->group()->isVisible = true;
    layer_->isVisible = true;
    startLife();
}

void StageLayer::startLife() {
    auto& timers = visit_.timers();
    auto& anim = app().animation;
    m_.cycle(group(key::walkKanojo), timer::kanojoParapara, kWalkFrames, 0, std::string("walk_1"));
    // The cycle swaps two pictures, and both walk with the same distance and time, so the one that
    // appears stands where the other has just been. The drop area is a rectangle apart and gets
    // the same walk to stay over her. The beauty's two pictures are handled the same way below.
    timers.store(timer::kanojoUrouro1, anim.urouro(picture(key::walkKanojo, "walk_1a"), {.x = kWalkBy, .time = kWalkTime}));
    timers.store(timer::kanojoUrouro2, anim.urouro(picture(key::walkKanojo, "walk_1b"), {.x = kWalkBy, .time = kWalkTime}));
    timers.store(timer::kanojoArea, anim.urouro(area("kanojoArea"), {.x = kWalkBy, .time = kWalkTime}));
    const ExNames water = std::vector<std::string>{"water_1a", "water_1b"};
    m_.cycle(group(key::mizu), timer::chapuchapu, kWaterFrames, 0, water);
    m_.cycle(group(key::stageBuruzou), timer::buruzouTaiki, kDogIdle, 0, std::string("buruzou_taiki"));
    for (std::size_t i = 0; i < seaweedTable().size(); ++i) {
        const auto& s = seaweedTable()[i];
        // The sway times are matched to the seaweeds by position, so kSeaweedSway needs an entry
        // for every row of seaweedTable().
        m_.cycle(group(s.group), s.swayTimer, kSeaweedSway[i], 0, std::string("kusa"));
    }
    const char* kids[] = {key::kodomo1, key::kodomo2, key::kodomo3, key::kodomo4};
    for (std::size_t i = 0; i < 4; ++i) m_.cycle(group(kids[i]), kids[i], kKidFrames[i], 0, std::string("normal"));
    m_.cycle(group(key::kodomo5), key::kodomo5, kKid5Frames, 0, std::string("kid"));
    m_.cycle(group(key::teiin), timer::teiin, kClerkFrames, 0, std::string("^shop_tenin.$"));
    object(key::bijo)->x = kBeautyStartX;
    m_.cycle(group(key::bijo), timer::bijo, kBeautyFrames, 0, std::string("aruku"));
    timers.store(timer::bijo1, anim.urouro(picture(key::bijo, "aruku_a"), {.x = kBeautyBy, .time = kBeautyTime}));
    timers.store(timer::bijo2, anim.urouro(picture(key::bijo, "aruku_b"), {.x = kBeautyBy, .time = kBeautyTime}));
    // The skeletons of the endings are not among these; they stand loaded until an ending starts
    // them.
    for (auto s : {skel::kameNoawa, skel::sonotaNoAwa, skel::fish1Swim, skel::fish2Swim, skel::rimanPare, skel::gunpe})
        skelo(s)->startAnimation();
    startFish();
    skelo(skel::staffHaveKey)->startAnimation();
    m_.every(timer::tako, kOctopusEvery, [this](int) { bobNow(key::tako, kOctopusBob); });
    m_.every(timer::unagi, kEelEvery, [this](int) { bobNow(key::unagi, kEelBob); });
}

// Eight chances in nine, once or twice.
void StageLayer::bobNow(const std::string& key, double time) {
    if (kit::Motions::random(1, 9) <= 1) return;
    auto g = object(key);
    // The y is a fixed value, not a step from the present one as with the fish, so it counts on
    // the group resting at y 0. Thus a bob that starts before the last is over does not creep
    // upwards.
    m_.loop(g, {.y = -kBob, .time = time, .iterations = kit::Motions::random(1, 2)});
}

void StageLayer::startFish() {
    for (const auto& f : kFish) swimFish(f.key, f.swim, f.spring, f.startX, f.endX);
}

void StageLayer::swimFish(const std::string& key, double swim, double spring, double startX, double endX) {
    auto g = object(key);
    // The bob without end changes y and the laps change x, so both can run on one group.
    m_.loop(g, {.y = g->y - kFishBob, .time = spring, .iterations = 0});
    swimLap(g, swim, startX, endX);
}

// To x after a short pause, mirrored, then on to the other end the same way, for ever.
void StageLayer::swimLap(eng::Ref<eng::DisplayObject> g, double swim, double toX, double thenX) {
    const double delay = 100 * kit::Motions::random(kFishDelayFrom, kFishDelayTo);
    // The end of a lap starts the next with the two ends swapped, so one tween at a time moves the
    // group sideways. The pause is drawn anew for every lap in steps of 100 ms: a draw of 7 waits
    // 700.
    m_.to(g, {.x = toX, .time = swim, .delay = delay, .onComplete = [this, swim, toX, thenX](eng::Ref<eng::DisplayObject> o) {
                  mirrorChildren(o.get());
                  swimLap(o, swim, thenX, toX);
              }});
}

// --- What the puzzle and the endings use.

void StageLayer::scrollTo(double x, std::optional<double> ms) { scrollView_->scrollToPosition({.x = x, .time = ms}); }

void StageLayer::scrollToRightEnd(std::optional<double> ms) { scrollView_->scrollTo("right", ms); }

double StageLayer::scrollX() const { return scrollView_->getContentPosition().x; }

// Moves and scales the whole layer in one tween; a caller that wants no shift passes the layer's
// present x and y.
void StageLayer::zoom(double scale, double x, double y, eng::Easing easing) {
    m_.to(layer_, {.x = x, .y = y, .xScale = scale, .yScale = scale, .time = kZoomTime, .transition = easing});
}

void StageLayer::disableTap() {
    if (auto* f = scene_.tapFilter()) f->disableTap();
}

void StageLayer::enableTap() {
    if (auto* f = scene_.tapFilter()) f->enableTap();
}

void StageLayer::giveItem(const std::string& key, std::function<void()> onClosed) {
    // Without an item bar nothing happens at all, and onClosed is not called either.
    if (auto* bar = scene_.itemList()) bar->setItem(item(key), false, visit_.guard(std::move(onClosed)));
}

void StageLayer::takeItem(const std::string& key) {
    if (auto* bar = scene_.itemList()) bar->removeItem(item(key));
}

// onePass gives the number of changes that takes the list through once, so the cycle ends by
// itself instead of running on as it does with 0.
void StageLayer::playOnce(ExImage& g, ExNames names, double ms) { m_.cycle(g, "", ms, g.onePass(names), names); }

void StageLayer::hideMobu() {
    for (auto s : {skel::rimanPare, skel::gunpe, skel::staffHaveKey}) {
        if (auto k = skelo(s)) {
            // Stopped as well as hidden, since a hidden skeleton that still ran could go on
            // sending its events; the staff's would keep switching state.canGet.
            k->stopAnimation();
            k->group()->isVisible = false;
        }
    }
    for (auto k : {key::bijo, key::kodomo1, key::kodomo2, key::kodomo3, key::kodomo4, key::kodomo5})
        object(k)->isVisible = false;
}

void StageLayer::shinpai() {
    // The idle cycle goes first, or it would keep putting its own pictures over the worried ones.
    // Nothing here starts it again.
    visit_.cancelTimer(timer::buruzouTaiki);
    playOnce(group(key::stageBuruzou), std::vector<std::string>{"1_kiduku", "2_aseru_a", "2_aseru_b"}, kWorryFrames);
}

void StageLayer::moveSwimmerRight() {
    auto a = picture(key::swimKanojo, "swim_1a"), b = picture(key::swimKanojo, "swim_1b");
    // The two swimming pictures move as a pair, so one of them is enough to ask. Once she is past
    // the line a further call leaves her there instead of shifting her by another screen.
    if (a->x >= kSwimLine) return;
    a->x += W;
    b->x += W;
}

void StageLayer::splash() {
    groups_.show(key::mizushibuki, "mizushibuki1");
    m_.later(kSplashFrames, [this] { groups_.show(key::mizushibuki, "mizushibuki2"); });
    m_.later(2 * kSplashFrames, [this] { group(key::mizushibuki).hide(); });
}

// The runner adds the delays up, so each step's time from now becomes its gap to the one before.
void StageLayer::runSteps(std::vector<Step> steps) {
    double before = 0;
    for (auto& step : steps) {
        const double at = step.delay;
        step.delay = at - before;
        before = at;
        step.func = visit_.guard(std::move(step.func));
    }
    game::timer::performSequentially(steps, visit_.timers());
}

bool StageLayer::lies(const std::string& name, const eng::DisplayObject& item) const {
    auto it = targets_.find(name);
    // An unknown name, or one whose area has been taken away, counts as not hit.
    return it != targets_.end() && it->second.takes(item);
}

void StageLayer::removeKanojoArea() {
    // The timer goes before the rectangle it moves. The area is then dropped from the three maps,
    // so that area() gives an empty reference and lies() false from now on.
    visit_.cancelTimer(timer::kanojoArea);
    if (auto a = area("kanojoArea")) a->removeSelf();
    areas_.erase("kanojoArea");
    targets_.erase("kanojoArea");
    scene_.views().erase("kanojoArea");
}

// --- Endings.

void StageLayer::reach(int n) {
    // In play the scene decides what follows; in a replay there is nothing to decide, so the
    // ending starts at once.
    if (animMode_) return runEnding(n);
    scene_.finishEnding(n);
}

void StageLayer::runEnding(int n) { playEnding(*this, n); }

void StageLayer::showAnim(int n) {
    // Set before anything else because replayAct comes back through reach(), which would otherwise
    // report a finished ending to the scene.
    animMode_ = true;
    // The endings cancel timers and stop skeletons that startLife sets going, so the stage must be
    // alive before the act.
    show();
    if (auto food = item("esa")) {
        auto at = area("kameArea");
        // The food is laid on the turtle's area, where a player would have dropped it.
        food->x = at->x;
        food->y = at->y;
    }
    state.inAquarium = true;
    // Endings 3, 4 and 5 are replayed in the suit, 1 and 2 without it.
    state.isWearingSuit = n > 2;
    state.seaweedGot = {true, true, true};
    replayAct(*this, n);
}

} // namespace game::suizokukan
