/*
 * Builds the park inside a scroll view three screens wide and runs its idle life. The constructor
 * makes the view, the picture groups, the skeletons, the tap and drop areas and the items, all
 * hidden; show then starts the loops, the heroine's entrance and the slide to the middle screen.
 * Loops are named timers of the visit, which the puzzle code pauses or cancels by key. The puzzle
 * and the endings act on the park through the scroll, zoom, tap and item methods here.
 */
#include "game/stages/ribbon/stage_layer.h"
#include "game/stages/kit/screen_scroll.h"

#include "engine/anim/easing.h"
#include "engine/core/engine.h"
#include "game/app.h"
#include "game/models/stage.h"
#include "game/modu/positions.h"
#include "game/stages/kit/drop_target.h"
#include "game/stages/kit/point_space.h"
#include "game/stages/kit/tap_once.h"
#include "game/stages/ribbon/park_endings.h"
#include "game/stages/ribbon/park_puzzle.h"
#include "game/stages/ribbon/park_timings.h"
#include "game/stages/ribbon/ribbon_scene.h"
#include "game/views/drop_area.h"
#include "game/views/stage_kit.h"

namespace game::ribbon {

// The order of the build steps matters: the groups need the view's content, the areas take place
// and size from pictures of the groups, and the items need the drops that buildAreas creates.
StageLayer::StageLayer(RibbonScene& scene, StageVisit& visit, eng::Ref<eng::Group> layer)
    : scene_(scene), visit_(visit), m_(visit), layer_(std::move(layer)) {
    layer_->isVisible = false;
    buildScrollView();
    groups_ = kit::ImageGroups(kStageId, stageSetting(), scrollView_->content());
    groups_.show(key::buruzou, "normal");
    groups_.show(key::kanojo, "normal_1");
    groups_.show(key::kareshi, "nomal");
    groups_.show(key::otokonoko, "kodomo_otoko1");
    // Folder groups the park never names at build start on a fixed picture.
    groups_.show(key::ojisan, "ojisan_1");
    groups_.show(key::onnanoko, "nomal_ribbon");
    groups_.show(key::bossInu, "nomal_a");
    group(key::kanojo).params()["flowerCount"] = 0;
    buildSkeletons();
    buildAreas();
    buildItems();
}

StageLayer::~StageLayer() = default;

void StageLayer::buildScrollView() {
    eng::ScrollViewOptions o = kit::screenScrollOptions();
    o.scrollWidth = 3 * W;
    o.verticalScrollDisabled = true;
    scrollView_ = eng::ScrollView::create(app().engine(), layer_, o);
    // Registered under a name so that the scene can reach the view; insert_or_assign replaces an
    // entry left under the same name.
    scene_.views().insert_or_assign("scrollView", scrollView_);
}

SkeloAnimationPtr StageLayer::loadSkeleton(const char* name, eng::Ref<eng::Group> into) {
    return scene_.loadSkeleton(name, std::move(into));
}

// The loop skeletons go into their groups; the boss dog's and the endings' lie in the view
// among the areas (buildAreas).
void StageLayer::buildSkeletons() {
    loadSkeleton(skel::happa, group(key::happaLayer).group());
    // Bees and leaves share one layer, so hiding that layer hides both.
    loadSkeleton(skel::bee, group(key::happaLayer).group());
    loadSkeleton(skel::yume, group(key::yumeLayer).group());
    loadSkeleton(skel::kemuri, group(key::kemuriLayer).group());
}

SkeloAnimationPtr StageLayer::skelo(const std::string& name) const { return scene_.skelo(name); }

// Gives an empty reference for an unknown key, so callers have to check the result.
eng::Ref<eng::Rect> StageLayer::tapArea(const std::string& key) const {
    auto it = tapAreas_.find(key);
    return it == tapAreas_.end() ? eng::Ref<eng::Rect>() : it->second;
}

eng::Ref<eng::Image> StageLayer::item(const std::string& key) const {
    auto it = items_.find(key);
    return it == items_.end() ? eng::Ref<eng::Image>() : it->second;
}

namespace {

struct Box {
    double x, y, width, height;
};

// Width and height are decided separately. A picture 100 wide with padX 20 gives an area 120 wide,
// while a fixed width of 80 gives 80 and ignores padX. The picture must exist, as it is not
// checked.
Box boxOf(const kit::ImageGroups& groups, const AreaSpec& spec) {
    auto p = groups.picture(spec.group, spec.picture);
    const double w = spec.width > 0 ? spec.width : p->width() + spec.padX;
    const double h = spec.height > 0 ? spec.height : p->height() + spec.padY;
    return {p->x, p->y, w, h};
}

} // namespace

// In the view above the groups: the beehive's tap area, the boss dog skeleton, the other tap
// areas, the drop areas, the clear and the bee endings' skeletons.
void StageLayer::buildAreas() {
    auto content = scrollView_->content();
    auto& display = app().engine().display();
    bool first = true;
    for (const auto& spec : tapAreaTable()) {
        const Box b = boxOf(groups_, spec);
        auto rect = display.newRect(content, b.x, b.y, b.width, b.height);
        // Unseen on devices, so a tap area that stops being hit-testable lets taps through.
        rect->setFillColor(0, 0, 1);
        // Tinted on the simulator to make the areas visible while working on them.
        rect->alpha = kit::isSimulator() ? 0.3 : 0;
        rect->isHitTestable = true;
        tapAreas_[spec.key] = rect;
        if (spec.once) kit::tapOnce(rect, visit_, tapHandler(*this, spec.key));
        else kit::onTap(rect, visit_, tapHandler(*this, spec.key));
        // Loaded right after the first area, so the boss dog lies above that one and below the
        // rest. This relies on the beehive staying first in the table.
        if (first) loadSkeleton(skel::boss, content);
        first = false;
    }
    // Must exist before the targets are added below and before buildItems hands it to the items.
    drops_ = std::make_unique<kit::Drops>(visit_, dropRows(),
                                          [this](int act, eng::Ref<eng::Image> item) { return dropItem(*this, act, item); });
    for (const auto& spec : dropAreaTable()) {
        const Box b = boxOf(groups_, spec);
        auto area = DropArea::create(b.x, b.y, b.width, b.height, content);
        scene_.views()[spec.key] = area.rect;
        // Areas scroll with the content while items lie in the front layer, so the scroll has to
        // be taken into account: with the view at -W, an area at content x W + 100 appears at
        // screen x 100.
        drops_->addTarget(spec.key, kit::DropTarget(area, kit::PointSpace::lessScroll(scrollView_)));
    }
    // Loaded last, so these two are drawn above the areas and everything else in the view.
    loadSkeleton(skel::success, content);
    loadSkeleton(skel::hati, content);
}

void StageLayer::buildItems() { items_ = kit::makeWatchedItems(scene_.frontLayer(), itemTable(), *drops_); }

// --- Play.

void StageLayer::show() {
    ++shows_;
    scrollView_->setScrollWidth(3 * W);
    m_.bgm("bgm/1normal.mp3");
    // Taps stay off through the entrance; runIn turns them on after 2000 ms of running and 500 of
    // settling, about when the slide to the middle ends (10 + 2500 ms).
    disableTap();
    layer_->isVisible = true;
    startLoops();
    runIn();
    // Jumps to the right screen almost at once, since the heroine enters from there, and then
    // slides along with her to the middle.
    scrollView_->scrollToPosition({.x = -2 * W, .time = kJumpToRightTime, .onComplete = visit_.guard([this] {
        scrollTo(-W, kSlideToMiddleTime);
    })});
    for (auto name : {skel::kemuri, skel::happa, skel::bee, skel::yume}) skelo(name)->startAnimation();
}

// Also called by the crown scene, which cancels the girl's hops and later starts them again under
// the same key.
void StageLayer::startHops(const char* timerKey, const char* groupKey, double every) {
    auto g = group(groupKey).group();
    m_.every(timerKey, every, [g](int) { app().animation.pyonpyon(g, {.time = kHopTime}); });
}

void StageLayer::startLoops() {
    m_.cycle(group(key::bossInu), timer::bossSleeps, kBossSleepEvery, 0, std::string("nomal"));
    m_.every(timer::bossSnores, kSnoreEvery, [this](int) { m_.se("se/135ibiki.mp3"); });
    startHops(timer::girlHops, key::onnanoko, kGirlHopEvery);
    startHops(timer::boyHops, key::otokonoko, kBoyHopEvery);
    startHops(timer::dogHops, key::buruzou, kDogHopEvery);
    m_.every(timer::newspaper, kNewspaperEvery, [this](int c) { readNewspaper(c); });
    // Created and paused straight away: running now, it would put walking pictures over the
    // entrance's running one. runIn resumes it when she has arrived.
    m_.cycle(group(key::kanojo), timer::kanojoWalks, kWalkEvery, 0, std::string("normal"));
    m_.pauseTimer(timer::kanojoWalks);
    m_.every(timer::kareshiWobbles, kWobbleEvery, [this](int) { wobbleKareshi(); });
}

// The first flower can be picked only while the man has lowered his paper.
void StageLayer::readNewspaper(int tick) {
    // With a tick every 3000 ms the paper is down for one tick in four, so 3 seconds out of every
    // 12, at ticks 4, 8, 12 and so on.
    const bool lowered = tick % kNewspaperTurn == 0;
    groups_.show(key::ojisan, lowered ? "ojisan_2" : "ojisan_1");
    if (auto area = tapArea("flower1")) area->isHitTestable = lowered;
}

void StageLayer::wobbleKareshi() {
    auto& random = app().random;
    // About half of the ticks pass without a wobble, which keeps the movement irregular.
    if (random.between(1, 2) != 1) return;
    auto p = picture(key::kareshi, "nomal");
    if (!p || !p->isVisible) return;
    // Ends an earlier wobble and sets him upright, so the new tilt of 5 to 10 starts from zero and
    // doesn't add to the old one.
    app().engine().tweens().cancelTag(kWobbleTag);
    p->rotation = 0;
    const double angle = random.between(5, 10);
    const int times = random.between(1, 2);
    m_.loop(p, {.y = p->y + kWobbleDrop, .rotation = angle, .time = kWobbleTime, .iterations = times, .tag = kWobbleTag});
}

// Two tweens move the group at once: an endless bob on y and the run on x. They touch different
// properties, so they don't disturb each other.
void StageLayer::runIn() {
    auto& heroine = group(key::kanojo);
    groups_.show(key::kanojo, "oikakeru");
    auto g = heroine.group();
    g->x = kRunInFromX;
    g->y = kRunInFromY;
    m_.loop(g, {.y = kRunInFromY - kBobHeight, .time = kBobTime, .iterations = 0, .tag = kBobTag});
    m_.to(g, {.x = kRunInToX,
              .time = kRunInTime,
              .onStart = [this](auto&&...) { m_.later(kRunSoundAfter, [this] { m_.se("se/53hashiru.mp3"); }); },
              .onComplete = [this](auto&&...) {
                  // The bob has no end of its own and is stopped by its tag, or she would go on
                  // bouncing after she arrives.
                  app().engine().tweens().cancelTag(kBobTag);
                  skelo(skel::kemuri)->stopAnimation();
                  group(key::kemuriLayer)->isVisible = false;
                  m_.later(kRunInSettle, [this] {
                      auto g = group(key::kanojo).group();
                      // The group was moved only for the run; at 0, 0 the standing pictures lie in
                      // their own places, so the picture is changed in the same step.
                      g->x = 0;
                      g->y = 0;
                      enableTap();
                      groups_.show(key::kanojo, "normal_1");
                      m_.resumeTimer(timer::kanojoWalks);
                  });
              }});
}

// Stops the loop skeletons and the boss dog's. The lookup is checked because a skeleton may no
// longer be in the visit.
void StageLayer::stop() {
    for (auto name : {skel::kemuri, skel::happa, skel::bee, skel::yume, skel::boss})
        if (auto s = skelo(name)) s->stopAnimation();
}

// With no time given, the duration is left to the scroll view.
void StageLayer::scrollTo(double x, std::optional<double> ms, std::function<void()> onComplete) {
    scrollView_->scrollToPosition({.x = x, .time = ms, .onComplete = visit_.guard(std::move(onComplete))});
}

void StageLayer::zoomIn(double x, double y, std::function<void()> onComplete) {
    app().animation.zoomIn(
        {.group = layer_, .x = x, .y = y, .zoomScale = kZoomScale, .onComplete = visit_.guard(std::move(onComplete))});
}

void StageLayer::zoomOut(std::function<void()> onComplete) {
    app().animation.zoomOut({.group = layer_, .time = kZoomOutTime, .transition = eng::easing::linear,
                             .onComplete = visit_.guard(std::move(onComplete))});
}

void StageLayer::disableTap() {
    if (auto* f = scene_.tapFilter()) f->disableTap();
}

void StageLayer::enableTap() {
    if (auto* f = scene_.tapFilter()) f->enableTap();
}

// Cancels the walk where the jumps and the crown scene only pause it, so it is meant for moves
// that lead into an ending.
void StageLayer::stopKanojoWalk() { visit_.cancelTimer(timer::kanojoWalks); }

void StageLayer::giveItem(const std::string& key) {
    if (auto* bar = scene_.itemList()) bar->setItem(item(key));
}

// Here showAnimOnly is true in a replay, where show has not run before.
void StageLayer::showEnding(int n, bool showAnimOnly) { playEnding(*this, n, showAnimOnly); }

} // namespace game::ribbon
