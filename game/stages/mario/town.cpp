/*
 * Builds the town in the constructor, then starts it through showPrologue or straight through
 * show. The build order matters: the layers and picture groups come first, and the road, drop
 * areas and taps all look things up in them. After that the heroine's skeleton leads: its events
 * start the run and halt or release the road, and each completion picks her next animation. The
 * road scrolls by moving objects_ and denchu_ together while she stays in kanojoLayer_. Taps and
 * drops change `state` or give the scene an ending number.
 */
#include "game/stages/mario/town.h"

#include "engine/core/engine.h"
#include "game/app.h"
#include "game/modu/positions.h"
#include "game/stages/kit/point_space.h"
#include "game/stages/kit/skeleton_listeners.h"
#include "game/stages/kit/tap_once.h"
#include "game/stages/mario/mario_scene.h"
#include "game/stages/mario/town_art.h"
#include "game/stages/mario/town_timings.h"
#include "game/views/drop_area.h"
#include "game/views/item_list_view.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace game::mario {

Town::Town(MarioScene& scene, StageVisit& visit, eng::Ref<eng::Group> layer)
    : scene_(scene), visit_(visit), m_(visit), layer_(std::move(layer)) {
    buildGroups();
    buildRoad();
    buildHeroine();
    buildAreas();
    buildItems();
    buildTaps();
}

// Destroying alive_ expires the weak pointer in every resume hook, so a tween resumed after the
// town is gone does not read its dead `state`.
Town::~Town() = default;

SkeloAnimationPtr Town::kanojo() const { return scene_.skelo(skel::kanojo); }

// Takes the item keys "kasa" and "senbei", not the picture-group keys such as key::kasa ("傘"). An
// unknown key gives an empty reference, so callers have to check.
eng::Ref<eng::Image> Town::item(const std::string& key) const {
    if (key == "kasa") return kasa_;
    if (key == "senbei") return senbei_;
    return {};
}

void Town::buildGroups() {
    auto& display = app().engine().display();
    objects_ = display.newGroup(layer_);
    kanojoLayer_ = display.newGroup(layer_);
    denchu_ = display.newGroup(layer_);
    scene_.views()["objectsLayer"] = objects_;
    scene_.views()["kanojoLayer"] = kanojoLayer_;
    scene_.views()["denchuLayer"] = denchu_;
    // Every group starts out in objects_; buildRoad then moves some of them to denchu_.
    groups_ = kit::ImageGroups(kStageId, roadSetting(), objects_);
}

// Each road piece one unit further left than the one before, so no seam shows; the bridge, the
// poles and three passers-by go up to the foreground.
void Town::buildRoad() {
    auto road = groups_.object(key::road);
    double shift = 0;
    for (auto piece : roadPieces()) {
        auto obj = groups_.object(piece);
        // The group itself is moved, so the overlap is kept in its x: 道1 stays, 道2 goes 1 left and
        // 道8 goes 7 left.
        obj->x -= shift;
        shift += 1;
        // 道 has no pictures of its own and serves as the parent of the eight pieces.
        if (auto* g = dynamic_cast<eng::Group*>(road.get())) g->insert(obj);
    }
    // From here on these no longer ride with objects_, which is why moveRoad has to shift both
    // layers.
    for (auto k : foregroundKeys()) denchu_->insert(groups_.object(k));
    groups_.show(key::bridge, "bridge_nomal_a");
    // The leaves belong to objects_, so they scroll away with the road.
    scene_.loadSkeleton(skel::happa, objects_)->startAnimation();
}

// Finds the furthest right edge, not the sum of widths, so the overlaps from buildRoad are already
// counted. With no pictures it returns 0.
double Town::roadWidth() const {
    double right = 0;
    for (auto piece : roadPieces()) {
        auto g = groups_.object(piece);
        for (const auto& name : group(piece).imageNames()) {
            auto p = group(piece)[name];
            // A picture's x is its centre, hence half the width: a group at 1000 with a 600 wide
            // picture at 300 reaches 1000 + 300 + 300 = 1600.
            if (p) right = std::max(right, g->x + p->x + p->width() / 2);
        }
    }
    return right;
}

// The heroine's lasting handlers; every later turn of the story takes over her completion.
void Town::buildHeroine() {
    // She gets her own layer because moveRoad never touches it: she runs in place and the road
    // passes under her.
    auto k = scene_.loadSkeleton(skel::kanojo, kanojoLayer_);
    kit::onSkeletonEvent(k, visit_, "fall_start", [this] { state.fallStarted = true; });
    kit::onSkeletonEvent(k, visit_, "pause", [this] {
        haltRoad();
        m_.se("se/56kaze.mp3");
    });
    kit::onSkeletonEvent(k, visit_, "resume", [this] { releaseRoad(); });
    kit::onSkeletonEvent(k, visit_, "run_start", [this] { startRun(); });
}

void Town::buildAreas() {
    auto& views = scene_.views();
    auto kanojoArea = DropArea::create(kKanojoArea.x, kKanojoArea.y, kKanojoArea.width, kKanojoArea.height, objects_);
    auto showerArea = DropArea::create(kShowerArea.x, kShowerArea.y, kShowerArea.width, kShowerArea.height, kanojoLayer_);
    // The dog's area takes its centre from the dog's picture, read once at build; moving the
    // picture later does not move the area.
    auto dog = groups_.picture(key::buruzou, "normal_a");
    auto buruzouArea = DropArea::create(dog->x, dog->y, kBuruzouAreaWidth, kBuruzouAreaHeight, objects_);
    views["kanojoArea"] = kanojoArea.rect;
    views["showerArea"] = showerArea.rect;
    views["buruzouArea"] = buruzouArea.rect;
    // Only the road's scroll is taken off the item's point, not the stage layer's zoom or shift.
    kanojoArea_ = kit::DropTarget(kanojoArea, kit::PointSpace::lessShift(objects_));
    // kanojoLayer_ does not scroll, so the point is used unchanged. The other two areas lie on the
    // road: with objects_ at -1000, an item dropped at 585 is tested at 585 + 1000 = 1585, the
    // centre of kKanojoArea.
    showerArea_ = kit::DropTarget(showerArea, kit::PointSpace::asIs());
    buruzouArea_ = kit::DropTarget(buruzouArea, kit::PointSpace::lessShift(objects_));
}

namespace {

// The item's onDrop, answering only while the visit lives.
void watchDrop(const eng::Ref<eng::Image>& item, const StageVisit& visit, std::function<bool(const eng::DisplayObject&)> fn) {
    // The guarded function returns nothing, so the answer comes back through the bool reference.
    auto answer = visit.guard<bool&, const eng::DisplayObject&>(
        std::function<void(bool&, const eng::DisplayObject&)>([fn = std::move(fn)](bool& used, const eng::DisplayObject& obj) {
            used = fn(obj);
        }));
    setOnDrop(item, [answer](eng::Ref<eng::Image> dropped) {
        // Stays false when the visit is over or the dropped image is gone, so the drop counts as
        // not used.
        bool used = false;
        if (const auto* obj = dropped.get()) answer(used, *obj);
        return used;
    });
}

} // namespace

void Town::buildItems() {
    kasa_ = newItemImage(scene_.frontLayer(), kKasaItem);
    senbei_ = newItemImage(scene_.frontLayer(), kSenbeiItem);
    for (const auto& item : {kasa_, senbei_}) item->isVisible = false;
    watchDrop(kasa_, visit_, [this](const eng::DisplayObject& item) { return dropUmbrella(item); });
    watchDrop(senbei_, visit_, [this](const eng::DisplayObject& item) { return dropSenbei(item); });
}

void Town::buildTaps() {
    bridgeTap_ = kit::onTap(groups_.object(key::bridge), visit_, [this] { tapBridge(); });
    dogTap_ = kit::onTap(groups_.object(key::buruzou), visit_, [this] { tapDog(); });
    kit::tapOnce(groups_.object(key::kasa), visit_, [this] { pickUmbrella(); });
    kit::onTapAnswer(groups_.object(key::ichirinsya), visit_, [this] {
        if (!state.canTapUnicycle) return false;
        // Cleared before the ending starts, so a second tap cannot start it again.
        state.canTapUnicycle = false;
        scene_.finishEnding(4);
        return true;
    });
    kit::onTapAnswer(groups_.object(key::hopping), visit_, [this] {
        if (!state.canTapHopping) return false;
        state.canTapHopping = false;
        scene_.finishEnding(5);
        return true;
    });
    bikeTap_ = kit::tapOnce(groups_.object(key::bike), visit_, [this] { scene_.finishEnding(6); });
}

// --- The prologue and the start of play.

namespace {

using EventSounds = std::vector<std::pair<const char*, const char*>>;

const EventSounds kPrologueSounds = {
    {"kareshi_run", "se/42nigeru.mp3"},    {"sound_nigeru", "se/42nigeru.mp3"}, {"sound_oikakeru", "se/42nigeru.mp3"},
    {"sound_ayamaru", "se/69noboru.mp3"},  {"sound_horeru", "se/111odoroita.mp3"}, {"sound_jump", "se/1jump.mp3"},
    {"sound_bijo_toujou", "se/105horeru.mp3"},
};

} // namespace

void Town::hangSounds(const SkeloAnimationPtr& s, const std::vector<std::pair<const char*, const char*>>& sounds) {
    kit::Motions* m = &m_;
    for (const auto& [event, file] : sounds) {
        // The handler keeps its own copy of the file name, so it does not depend on the caller's
        // list living on.
        std::string sound = file;
        kit::onSkeletonEvent(s, visit_, event, [m, sound] { m->se(sound); });
    }
}

void Town::showPrologue() {
    auto k = kanojo();
    hangSounds(k, kPrologueSounds);
    if (auto* bar = scene_.itemList()) bar->group()->isVisible = false;
    scene_.showPrologueSkip([this] { endPrologue(); });
    // The natural end and the skip button both lead to endPrologue, which lets only the first
    // through. The name check ignores completions of other animations.
    kit::onSkeletonComplete(k, visit_, [this](const std::string& name) {
        if (name == "prologue") endPrologue();
    });
    k->changeAnimation("prologue", false);
}

// The prologue's end or its skip, once: sounds already playing go on.
void Town::endPrologue() {
    if (prologueEnded_) return;
    // Set before the calls below, so a completion that arrives during them finds the prologue
    // already ended.
    prologueEnded_ = true;
    kanojo()->stopAnimation();
    show();
    if (auto* skip = scene_.skipBtn()) skip->hide();
}

void Town::show() {
    ++shows_;
    // Play can also start without the prologue; setting this here keeps a late endPrologue from
    // starting play a second time.
    prologueEnded_ = true;
    if (auto* bar = scene_.itemList()) bar->group()->isVisible = true;
    passTaps();
    startLoops();
    auto k = kanojo();
    kit::onSkeletonComplete(k, visit_, [k](const std::string& name) {
        // Only "stage_start" is answered. "run" loops, and its own completions must not restart
        // it.
        if (name == "stage_start") k->changeAnimation("run", true);
    });
    k->changeAnimation("stage_start", false);
}

namespace {

struct Loop {
    const char* group;
    const char* timerKey;
    double every;
};

} // namespace

// The town's endless picture loops, its passers-by and its sounds.
void Town::startLoops() {
    m_.cycle(group(key::obachan), timer::auntSplashes, kAuntEvery, 0, std::string("mizukake"));
    m_.cycle(group(key::kodomo1), timer::kid1Plays, kKidsEvery, 0, std::string("hopping_asobu"));
    m_.cycle(group(key::kodomo2), timer::kid2Plays, kKidsEvery, 0, std::string("ichirinsya_kogu"));
    // The last argument selects pictures by the start of their name: "syadanki_hikari_" fits both
    // syadanki_hikari_1 and syadanki_hikari_2.
    m_.cycle(group(key::syadanki), timer::crossingBlinks, kCrossingEvery, 0, std::string("syadanki_hikari_"));
    m_.cycle(group(key::karasu1), timer::crow1Flaps, kCrowEvery, 0, std::string("karasu_1"));
    m_.cycle(group(key::karasu2), timer::crow2Flaps, kCrowEvery, 0, std::string("karasu_2"));
    m_.cycle(group(key::suzume1), timer::sparrow1Flaps, kSparrowEvery, 0, std::string("suzume1"));
    m_.cycle(group(key::suzume2), timer::sparrow2Flaps, kSparrowEvery, 0, std::string("suzume2"));
    m_.cycle(group(key::mobu1), "モブ１ウロウロ", kMobEvery, 0, std::string("mobu_1"));
    m_.cycle(group(key::mobu2), "モブ２ウロウロ", kMobEvery, 0, std::string("mobu_2"));
    m_.cycle(group(key::mobu3), "モブ３ウロウロ", kMobEvery, 0, std::string("mobu_3"));
    m_.cycle(group(key::mobu4), "モブ４ウロウロ", kMobEvery, 0, std::string("mobu_4"));
    // These walks and flights do not carry kRoadTag, so haltRoad leaves them moving. Their x is
    // inside a scrolling layer and adds to the road's own motion. モブ4 gets no move here and passes
    // only with the road.
    m_.to(groups_.object(key::karasu1), {.x = -3 * W, .time = kKarasu1Time});
    m_.to(groups_.object(key::karasu2), {.x = -2 * W, .time = kKarasu2Time, .delay = kKarasu2Delay});
    m_.to(groups_.object(key::mobu1), {.x = -W, .time = kMobTime});
    m_.to(groups_.object(key::mobu2), {.x = -W, .time = kMobTime, .delay = kMob2Delay});
    m_.to(groups_.object(key::mobu3), {.x = -2 * W, .time = kMobTime, .delay = kMob3Delay});
    visit_.after(timer::crowCry1, kCrowSound1, [this](const eng::TimerEvent&) { m_.se("se/34crow.mp3"); });
    visit_.after(timer::tofu, kTofuSound, [this](const eng::TimerEvent&) { m_.se("se/41otouhu.mp3"); });
    // The closing 0 makes this one repeat without end. Together with the single cry above, the
    // crow is heard at 3000, 8000, 16000, 24000 and so on.
    visit_.after(timer::crowCry2, kCrowSoundEvery, [this](const eng::TimerEvent&) { m_.se("se/34crow.mp3"); }, 0);
    visit_.after(timer::bikePasses, kBikeSound, [this](const eng::TimerEvent&) { m_.se("se/116bicycle2.mp3"); });
}

// --- What the run and the endings share.

// A halt of the story outlasts every pause and resume: resumed while it holds, the tween is
// paused again.
eng::TweenHandle Town::hooked(eng::Ref<eng::DisplayObject> target, eng::TweenParams p) {
    // The hook needs the handle of its own tween, which exists only after m_.to returns; the
    // shared box is filled then. An onResume already set in `p` is replaced.
    auto handle = std::make_shared<eng::TweenHandle>();
    RunState* s = &state;
    std::weak_ptr<int> alive = alive_;
    p.onResume = [handle, s, alive](eng::Ref<eng::DisplayObject>) {
        if (alive.lock() && s->stop) app().engine().tweens().pause(*handle);
    };
    *handle = m_.to(std::move(target), std::move(p));
    return *handle;
}

// Both layers get the same x and time, or the bridge and poles would slide against the ground.
// Only tagged moves obey haltRoad; with ms at 0 or less `tagged` has no effect.
void Town::moveRoad(double x, double ms, bool tagged) {
    for (const auto& layer : {objects_, denchu_}) {
        if (ms <= 0) {
            layer->x = x;
            continue;
        }
        eng::TweenParams p{.x = x, .time = ms};
        if (tagged) {
            p.tag = kRoadTag;
            hooked(layer, std::move(p));
        } else {
            m_.to(layer, std::move(p));
        }
    }
}

void Town::haltRoad() {
    // Pausing by tag alone would not last, since a general resume would set the road going; the
    // flag makes the hook in hooked pause it again.
    state.stop = true;
    app().engine().tweens().pauseTag(kRoadTag);
}

void Town::releaseRoad() {
    // The flag has to fall before the resume, otherwise each tween's hook would still see the halt
    // and pause it at once.
    state.stop = false;
    app().engine().tweens().resumeTag(kRoadTag);
}

void Town::blockTaps() {
    if (auto* f = scene_.tapFilter()) f->disableTap();
}

void Town::passTaps() {
    if (auto* f = scene_.tapFilter()) f->enableTap();
}

void Town::startLeaves() {
    if (auto s = scene_.skelo(skel::happa)) s->startAnimation();
}

// This is the picture group 彼女 on the road, not the skeleton that kanojo() returns, which stays as
// it is.
void Town::hideHeroinePictures() { group(key::kanojo)->isVisible = false; }

} // namespace game::mario
