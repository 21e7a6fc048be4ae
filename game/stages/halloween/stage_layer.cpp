/*
 * Sets up the playable street on one group and drives it while play runs. The constructor builds
 * picture groups, start pictures, parade, drop targets, items and taps, in that order. `show` then
 * starts the repeating timers, the look-around and the parade. Drops and taps lead to scenes that
 * switch these parts off and on again through the methods here. The scenes share the flags, the
 * two shadows and the timer keys, so whatever a scene hides or pauses it must also bring back.
 */
#include "game/stages/halloween/stage_layer.h"

#include "engine/anim/easing.h"
#include "engine/core/engine.h"
#include "game/app.h"
#include "game/modu/positions.h"
#include "game/stages/halloween/halloween_scene.h"
#include "game/stages/halloween/parade.h"
#include "game/stages/halloween/street_endings.h"
#include "game/stages/halloween/street_scenes.h"
#include "game/stages/kit/drop_target.h"
#include "game/stages/kit/point_space.h"
#include "game/views/drop_area.h"

namespace game::halloween {

namespace {

// The mist starts at x -50 and drifts to 0 in 20 s, while its alpha moves to 0.7 in 10 s.
constexpr double kMistX = -50, kMistScale = 1.1, kMistAlpha = 0.7, kMistFadeTime = 10000, kMistDriftTime = 20000;
constexpr double kMiruaEvery = 2000, kRattleEvery = 300, kLookEvery = 500;
constexpr double kKidsHopEvery = 5000, kKidsHopHeight = -10, kKidsHopTime = 300;
constexpr double kKanojoShadowShift = -30;
constexpr double kBalloonX = 20, kBalloonY = 35;
constexpr double kCoverFade = 500, kCoverHold = 100;

// One round is six ticks of 300 ms, 1.8 s in all. The name given three times in a row holds that
// picture for 900 ms before the quick change.
const ExNames kDoorRattle = std::vector<std::string>{"door_right_a", "door_right_a", "door_right_a",
                                                     "door_right_b", "door_right_a", "door_right_b"};
const ExNames kLockRattle = std::vector<std::string>{"door_left_key_a", "door_left_key_a", "door_left_key_a",
                                                     "door_left_key_b", "door_left_key_a", "door_left_key_b"};

} // namespace

StageLayer::StageLayer(HalloweenScene& scene, StageVisit& visit, eng::Ref<eng::Group> layer)
    : scene_(scene), visit_(visit), m_(visit), layer_(std::move(layer)) {
    layer_->isVisible = false;
    groups_ = kit::ImageGroups(kStageId, stageLayerSetting(), layer_);
    setStartState();
    // The parade is built while drops_ is still null and items_ is empty, so its constructor must
    // not call `drops()`.
    parade_ = std::make_unique<Parade>(*this, group(key::walkerLayer).group());
    buildDropAreas();
    // Needs drops_ to exist, because the items are made with a reference to it.
    buildItems();
    hangStreetTaps(*this);
}

// Defined here because the header only declares Parade by name, and destroying its unique_ptr
// needs the full type.
StageLayer::~StageLayer() = default;

void StageLayer::setStartState() {
    auto mist = group(key::moya).group();
    mist->x = kMistX;
    mist->xScale = mist->yScale = kMistScale;
    auto herShadow = picture(key::kanojoShadow, "kage");
    herShadow->x += kKanojoShadowShift;
    // Saved after the shift of -30, so `resetShadow` brings her shadow back to the shifted place,
    // not to where the artwork has it.
    shadowHome_[key::kanojoShadow] = {herShadow->x, herShadow->y};
    auto charaShadow = picture(key::charaShadow, "kage");
    shadowHome_[key::charaShadow] = {charaShadow->x, charaShadow->y};
    groups_.show(key::juunin, "okan_normal_1");
    groups_.show(key::kanojo, "nomal_sagasu_1");
    groups_.show(key::doorLeft, "door_right_a");
    groups_.show(key::doorRight, "door_right_tap");
    auto balloon = group(key::balloon).group();
    balloon->x = kBalloonX;
    balloon->y = kBalloonY;
    // Folder groups the street never names start on a fixed picture, whatever order the folder has.
    groups_.show(key::kabocya, "kabocya");
    groups_.show(key::kids, "walk_1");
    groups_.show(key::lock, "door_left_key_a");
    groups_.show(key::mirua, "mirua_1");
}

void StageLayer::buildDropAreas() {
    drops_ = std::make_unique<kit::Drops>(visit_, dropRows(),
                                          [this](int act, eng::Ref<eng::Image> item) { return dropItem(*this, act, item); });
    for (const auto& a : dropAreas()) {
        auto area = DropArea::create(a.x, a.y, a.width, a.height, layer_);
        // One key serves both the scene's views and the drop table, and it has to equal the target
        // named in the drop rows.
        scene_.views()[a.key] = area.rect;
        drops_->addTarget(a.key, kit::DropTarget(area, kit::PointSpace::asIs()));
    }
    // A walker's name takes drops only while such a walker is on the street.
    for (const auto& w : manType()) drops_->removeTarget(w.name);
}

void StageLayer::buildItems() { items_ = kit::makeWatchedItems(scene_.frontLayer(), items(), *drops_); }

// --- Play.

void StageLayer::show() {
    ++shows_;
    m_.bgm("bgm/2halloween.mp3");
    if (auto* bar = scene_.itemList()) bar->group()->isVisible = true;
    layer_->isVisible = true;
    startLoops();
    kyorokyoro();
    m_.every(timer::kidsHop, kKidsHopEvery, [this](int) {
        app().animation.pyonpyon(group(key::kids).group(), {.y = kKidsHopHeight, .time = kKidsHopTime});
    });
    parade_->start();
}

void StageLayer::startLoops() {
    auto mist = group(key::moya).group();
    // Two loops on one object, because the alpha and the drift take different times.
    m_.loop(mist, {.alpha = kMistAlpha, .time = kMistFadeTime, .iterations = 0});
    m_.loop(mist, {.x = 0, .time = kMistDriftTime, .iterations = 0});
    m_.cycle(group(key::mirua), timer::mirua, kMiruaEvery, 0, std::string("."));
    // With a count of 0 the rattles go on until their timer keys are cancelled, which `dropItem`
    // does when the key is used on the door.
    m_.cycle(group(key::doorLeft), timer::doorRattle, kRattleEvery, 0, kDoorRattle);
    m_.cycle(group(key::lock), timer::lockRattle, kRattleEvery, 0, kLockRattle);
}

// Stops the two things of the endings that may still be running: the zombie skeleton, if there is
// one, and the sound of the wings.
void StageLayer::stop() {
    if (auto s = scene_.skelo(skel::zombies)) s->stopAnimation();
    stopFlapping(*this);
}

void StageLayer::showEnding(int n) { playStreetEnding(*this, n); }

void StageLayer::cutEnding(int n) {
    // Ending 1 has nothing of its own to cut here.
    if (n == 2) {
        if (auto s = scene_.skelo(skel::zombies)) s->stopAnimation();
    }
    if (n == 3) stopFlapping(*this);
}

void StageLayer::completeEnding(int n) {
    // The garlic stays in the bar while ending 3 plays and is taken at its end, unlike the items
    // of endings 1 and 2, which go at the drop.
    if (n == 3) takeItem("garlic");
    scene_.endEnding();
}

// --- The heroine.

void StageLayer::kyorokyoro() {
    // Stopping first cancels a look-around that is still running, so a second call does not leave
    // two timers changing her picture.
    stopKyorokyoro();
    groups_.show(key::balloon, "kouka_kareshi_sagasu");
    resetShadow(key::kanojoShadow);
    groups_.show(key::kanojoShadow, "kage");
    // The pictures are chosen when the look-around starts. A change of isWitch during it shows
    // only after the next call.
    const ExNames look = flags.isWitch ? std::vector<std::string>{"nomal_majo_sagasu_1", "nomal_majo_sagasu_2"}
                                       : std::vector<std::string>{"nomal_sagasu_1", "nomal_sagasu_2"};
    m_.cycle(group(key::kanojo), timer::lookAround, kLookEvery, 0, look);
}

// Her own picture is not touched and stays on its last frame, so the caller has to put up the next
// one.
void StageLayer::stopKyorokyoro() {
    group(key::balloon).hide();
    group(key::kanojoShadow).hide();
    visit_.cancelTimer(timer::lookAround);
}

void StageLayer::hideWalkingCharaLayer() {
    // Pausing stops new walkers. Those already out are hidden with their layer, but their own
    // timers are not paused here.
    m_.pauseTimer(timer::spawner);
    group(key::walkerLayer)->isVisible = false;
}

void StageLayer::showWalkingCharaLayer() {
    m_.resumeTimer(timer::spawner);
    group(key::walkerLayer)->isVisible = true;
}

void StageLayer::startScene() {
    stopKyorokyoro();
    disableTap();
    hideWalkingCharaLayer();
}

// Undoes all of `startScene`. The look-around also puts her shadow back home and shows it with the
// balloon.
void StageLayer::endScene() {
    showWalkingCharaLayer();
    kyorokyoro();
    enableTap();
}

// --- The stage layer's moves.

void StageLayer::zoomIn(double x, double y) {
    app().animation.zoomIn({.group = layer_, .x = x, .y = y, .zoomScale = kZoomScale});
}

void StageLayer::zoomOut(std::function<void()> onComplete) {
    app().animation.zoomOut({.group = layer_, .time = kZoomOutTime, .transition = eng::easing::linear,
                             .onComplete = visit_.guard(std::move(onComplete))});
}

// The cover goes once it has faded away again.
void StageLayer::showFadeBlackCover(std::function<void()> onComplete) {
    auto cover = app().engine().display().newRect(layer_, CENTER_X, CENTER_Y, W, H);
    cover->setFillColor(0, 0, 0, 1);
    // Starts clear and turns black in 500 ms, holds for 100 ms and fades in another 500 ms, so it
    // is gone about 1.1 s after the call.
    cover->alpha = 0;
    auto fn = visit_.guard(std::move(onComplete));
    kit::Motions* m = &m_;
    m_.to(cover, {.alpha = 1, .time = kCoverFade, .onComplete = [fn, m](eng::Ref<eng::DisplayObject> o) {
                      fn();
                      // The callback may have raised other pictures of the layer, so the cover
                      // goes back on top before it fades.
                      o->toFront();
                      m->to(o, {.alpha = 0, .time = kCoverFade, .delay = kCoverHold,
                                .onComplete = [](eng::Ref<eng::DisplayObject> c) { c->removeSelf(); }});
                  }});
}

void StageLayer::disableTap() {
    if (auto* f = scene_.tapFilter()) f->disableTap();
}

void StageLayer::enableTap() {
    if (auto* f = scene_.tapFilter()) f->enableTap();
}

// --- Shadows.

void StageLayer::shadowAt(const char* shadow, const char* groupKey, const std::string& name, double dx,
                          std::optional<double> y) {
    // The picture is looked up by name and need not be the one on show, so a shadow can be placed
    // before its figure changes.
    auto at = picture(groupKey, name);
    auto s = picture(shadow, "kage");
    s->x = at->x + dx;
    if (y) s->y = *y;
    // Both shadows come up, whichever was placed, so a scene that wants one alone has to hide the
    // other.
    groups_.show(key::kanojoShadow, "kage");
    groups_.show(key::charaShadow, "kage");
}

// Half the height is enough because y is the middle of the picture: y 600 and height 200 give a
// foot at 700.
double StageLayer::footOf(const char* groupKey, const std::string& name) const {
    auto p = picture(groupKey, name);
    return p->y + p->height() / 2;
}

void StageLayer::resetShadow(const char* shadow) {
    auto s = picture(shadow, "kage");
    // `at` throws for a key without a saved home, and `setStartState` saves just the two shadows.
    const auto& home = shadowHome_.at(shadow);
    s->x = home.x;
    s->y = home.y;
}

// --- Items.

void StageLayer::giveItem(const std::string& key, std::function<void()> onClosed) {
    // Without a bar nothing is given and onClosed does not run, so no step that must happen may
    // depend on it alone.
    if (auto* bar = scene_.itemList()) bar->setItem(item(key), false, visit_.guard(std::move(onClosed)));
}

void StageLayer::takeItem(const std::string& key) {
    if (auto* bar = scene_.itemList()) bar->removeItem(item(key));
}

bool StageLayer::holds(const std::string& key) const {
    auto it = items_.find(key);
    // An unknown key ends here. Through `item` it would become an empty reference, which could
    // equal the item of an empty slot.
    if (it == items_.end() || !scene_.itemList()) return false;
    for (const auto& slot : scene_.itemList()->slots())
        if (slot.item == it->second) return true;
    return false;
}

eng::Ref<eng::Image> StageLayer::item(const std::string& key) const {
    auto it = items_.find(key);
    return it == items_.end() ? eng::Ref<eng::Image>() : it->second;
}

void StageLayer::at(const std::string& key, double ms, std::function<void()> fn) {
    if (key.empty()) return m_.later(ms, std::move(fn));
    // A repeating timer with a count of 1 is a single call that can still be cancelled by its key.
    m_.every(key, ms, [fn = std::move(fn)](int) { fn(); }, 1);
}

} // namespace game::halloween
