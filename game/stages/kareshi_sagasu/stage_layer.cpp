#include "game/stages/kareshi_sagasu/stage_layer.h"
#include "game/stages/kit/screen_scroll.h"

#include "engine/core/engine.h"
#include "game/app.h"
#include "game/models/stage.h"
#include "game/modu/positions.h"
#include "game/stages/kareshi_sagasu/house_drops.h"
#include "game/stages/kareshi_sagasu/house_endings.h"
#include "game/stages/kareshi_sagasu/house_steps.h"
#include "game/stages/kareshi_sagasu/house_taps.h"
#include "game/stages/kareshi_sagasu/house_timings.h"
#include "game/stages/kareshi_sagasu/kareshi_sagasu_scene.h"
#include "game/stages/kareshi_sagasu/scroll_unlocker.h"
#include "game/stages/kit/skeleton_listeners.h"
#include "game/stages/kit/tap_once.h"
#include "game/views/stage_kit.h"

namespace game::kareshi_sagasu {

StageLayer::StageLayer(KareshiSagasuScene& scene, StageVisit& visit)
    : scene_(scene), visit_(visit), m_(visit) {
    layer_ = scene.stageLayerGroup();
    layer_->isVisible = false;
    buildScrollView();
    buildGroups();
    buildSkeletons();
    buildDropAreas();
    buildTapAreas();
    buildItems();
    buildEndingTable();
    unlocker_ = std::make_unique<ScrollUnlocker>(
        layer_, scrollView_,
        ScrollUnlocker::Options{.dragMoreThan = kUnlockDrag, .glideToY = kFloorOffset + kUnlockGlide,
                                .glideTime = kUnlockGlideTime});
}

StageLayer::~StageLayer() = default;

void StageLayer::buildScrollView() {
    eng::ScrollViewOptions o = kit::screenScrollOptions();
    o.scrollWidth = W;
    o.scrollHeight = kContentHeight;
    o.horizontalScrollDisabled = true;
    scrollView_ = eng::ScrollView::create(app().engine(), layer_, o);
    scene_.views().insert_or_assign("scrollView", scrollView_);

    auto& display = app().engine().display();
    background_ = display.newGroup(scrollView_->content());
    scene_.views().insert_or_assign("backgroundLayer", background_);
    newImage(background_, app().settings.ImgDir + kPictureDir + "1/bg_1.png", scene_._stage->baseDir, CENTER_X,
             kMiddleY);
    display.newGroup(scrollView_->content());  // an empty group that nothing fills
}

void StageLayer::buildGroups() {
    auto holder = app().engine().display().newGroup(scrollView_->content());
    groups_ = kit::ImageGroups(kStageId, stageSettings(), holder);
}

void StageLayer::buildSkeletons() {
    for (const auto& spec : stageSkeletons()) loadSkeleton(spec);
    kit::onTap(skelo(skel::kareshiAse)->group(), visit_, [this] { m_.se("se/106kiduku.mp3"); }, true);
}

SkeloAnimationPtr StageLayer::loadSkeleton(const SkeletonSpec& spec) {
    return scene_.loadSkeleton(spec, group(spec.group).group());
}

SkeloAnimationPtr StageLayer::skelo(const std::string& name) const { return scene_.skelo(name); }

void StageLayer::buildDropAreas() {
    drops_ = std::make_unique<HouseDrops>(*this);
}

void StageLayer::buildTapAreas() {
    auto& display = app().engine().display();
    for (const auto& spec : tapAreaTable()) {
        auto at = picture(spec.group, spec.picture);
        const double x = at->x + spec.dx, y = spec.y.value_or(at->y);
        auto rect = display.newRect(scrollView_->content(), x, y, spec.width, spec.height);
        rect->setFillColor(0, 0, 1, kit::isSimulator() ? 0.3 : 0);
        rect->isHitTestable = true;
        tapAreas_[spec.key] = {rect, 0};
        tapHandlers_[spec.key] = tapHandler(*this, spec.tap);
        listenTapArea(spec.key);
    }
}

void StageLayer::buildItems() {
    for (const auto& spec : itemTable()) {
        auto item = newItemImage(scene_.frontLayer(), std::string("item/") + spec.picture);
        item->isVisible = false;
        items_[spec.key] = item;
        drops_->watch(spec.item, item);
    }
}

void StageLayer::buildEndingTable() {
    showAnim = {
        {anim::clear, [this] { playClearEnding(*this); }},
        {anim::floor, [this] { playFloorEnding(*this); }},
        {anim::wall, [this] { playWallEnding(*this); }},
        {anim::pillar, [this] { playPillarEnding(*this); }},
        {anim::posterFall, [this] { posterFall(*this); }},
        {anim::collapse, [this] { houseCollapse(*this); }},
    };
}

void StageLayer::show() {
    ++shows_;
    layer_->isVisible = true;
    groups_.show(key::tvTana, "normal_1");
    groups_.show(key::kanojo, "normal_1");
    groups_.show(key::hashira, "normal_1");
    groups_.show(key::poster, "normal");
    groups_.show(key::esaBako, "normal");
    groups_.show(key::hanabi, "kareshi_hanabi");
    groups_.show(key::hibi, "hibi_1");
    group(key::kareshi).hide();
    m_.cycle(group(key::kanojo), step::lookAbout, kLookAboutEvery, 0, std::string("normal"));
    m_.cycle(group(key::buruzou), step::dogSleeps, kSleepEvery, 0, std::string("normal_1"));
    picture(key::hanabi, "kareshi_hanabi")->rotation = kRocketTilt;
    for (int i = 1; i <= 5; ++i) picture(key::parman, "parman_" + std::to_string(i))->y = kParmanY;
    m_.bgm("bgm/7kareshiroom.mp3");
    skelo(skel::kareshiAse)->startAnimation();
    scrollView_->scrollToPosition({.y = kFloorOffset, .time = 0});
    scrollView_->setIsLocked(true, "vertical");
}

bool StageLayer::scrollUnlocked() const { return unlocker_ && unlocker_->unlocked(); }

void StageLayer::scrollToFloor(double ms) { scrollTo(kFloorOffset, ms); }

void StageLayer::scrollTo(double offsetY, double ms, std::function<void()> onComplete) {
    if (!scrollView_) return;
    scrollView_->scrollToPosition({.y = offsetY, .time = ms, .onComplete = visit_.guard(std::move(onComplete))});
}

void StageLayer::zoomIn(double x, double y, std::function<void()> onComplete) {
    app().animation.zoomIn({.group = layer_, .x = x, .y = y, .zoomScale = kZoomScale, .time = kZoomTime,
                            .onComplete = visit_.guard(std::move(onComplete))});
}

void StageLayer::zoomOut(double ms, std::function<void()> onComplete) {
    app().animation.zoomOut({.group = layer_, .time = ms, .onComplete = visit_.guard(std::move(onComplete))});
}

void StageLayer::shake(int steps, int delta) { m_.shake(layer_, steps, delta); }

void StageLayer::disableTap() {
    if (auto* f = scene_.tapFilter()) f->disableTap();
}

void StageLayer::enableTap() {
    if (auto* f = scene_.tapFilter()) f->enableTap();
}

void StageLayer::layEndingBackground(const std::string& file) {
    auto& views = scene_.views();
    if (auto old = views["bg"]) old->removeSelf();
    views["bg"] = newImage(background_, app().settings.ImgDir + kPictureDir + "1/" + file, scene_._stage->baseDir,
                           CENTER_X, kMiddleY);
}

eng::Ref<eng::Image> StageLayer::loadIntoScroll(const std::string& path) {
    return loadPositioned(path, scrollView_->content());
}

void StageLayer::muteTapArea(const std::string& key) {
    auto& area = tapAreas_.at(key);
    if (area.rect && area.listener) area.rect->removeListener(area.listener);
    area.listener = 0;
}

void StageLayer::listenTapArea(const std::string& key) {
    auto& area = tapAreas_.at(key);
    if (!area.rect || area.listener) return;
    area.listener = kit::onTapAnswer(area.rect, visit_, tapHandlers_.at(key));
}

void StageLayer::removeTapArea(const std::string& key) {
    auto& area = tapAreas_.at(key);
    if (area.rect) area.rect->removeSelf();
    area = {};
}

void StageLayer::showOnlyAnim(int n) { replaySetUp(*this, n); }

} // namespace game::kareshi_sagasu
