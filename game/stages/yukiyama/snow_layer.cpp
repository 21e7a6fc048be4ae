/*
 * Builds the snow mountain's stage, holds the puzzle state and items that taps, drops and scenes
 * share, and gates the endings. The constructor sets the stage up, `show` starts the ambient
 * loops, and from then on the handlers act through this class: they move items with `intoBar` and
 * `outOfBar`, block input with `tapsOff` and `tapsOn`, and report a decisive act to `decide`. In
 * play that goes to the scene; in a replay it leads straight to `runEnding`, which shuts the rules
 * of play for good.
 */
#include "game/stages/yukiyama/snow_layer.h"

#include "engine/core/engine.h"
#include "game/app.h"
#include "game/modu/positions.h"
#include "game/stages/kit/screen_scroll.h"
#include "game/stages/yukiyama/snow_art.h"
#include "game/stages/yukiyama/snow_drops.h"
#include "game/stages/yukiyama/snow_endings.h"
#include "game/stages/yukiyama/snow_scenes.h"
#include "game/stages/yukiyama/snow_taps.h"
#include "game/stages/yukiyama/snow_timings.h"
#include "game/stages/yukiyama/snowfall.h"
#include "game/stages/yukiyama/yukiyama_scene.h"
#include "game/views/item_list_view.h"
#include "game/views/skip_btn.h"
#include "game/views/tap_filter.h"
#include "game/stages/kit/drop_table.h"

namespace game::yukiyama {

namespace {

using kit::ItemSpec;
// The keys are shared with the drop table and with the calls that move items in and out of the
// bar, so a key changed here must change there too. The snowballs look alike but keep separate
// keys, as each has its own picture in the pot.
const ItemSpec kItems[] = {
    {"yukiBall1", "item/snowball.png"}, {"yukiBall2", "item/snowball.png"}, {"yukiBall3", "item/snowball.png"},
    {"nabe", "item/nabe.png"},          {"huttoOyu", "item/oyu_in_the_nabe.png"},
    {"hashigo", "item/hashigo.png"},    {"match", "item/match.png"},
    {"turizao", "item/turizao.png"},    {"doriru", "item/ice_drill.png"},
    {"mokuzai", "item/mokuzai.png"},    {"fish", "item/fish.png"},
};

// Loaded in this order; the first three lie on the scroll view above every group.
const char* const kContentSkeletons[] = {skel::bearYusayusa, skel::kanojoSuberu, skel::sakanaYaku};

} // namespace

// The order matters. Groups go into the scroll view's content and skeletons into groups;
// `hangSteam` needs the steam skeleton; `buildTaps` registers the areas that `buildDrops` looks
// up, and `buildDrops` also watches the items made by `buildItems`.
SnowLayer::SnowLayer(YukiyamaScene& scene, StageVisit& visit, eng::Ref<eng::Group> layer)
    : scene_(scene), visit_(visit), m_(visit), layer_(std::move(layer)) {
    buildScrollView();
    buildGroups();
    buildSkeletons();
    buildItems();
    hangEndingListeners(*this);
    hangSteam(*this);
    buildTaps(*this);
    drops_ = buildDrops(*this);
    startSnowfall(m_, group(key::snowLayer).group(),
                  {.timer = timer::snowFalls, .fromX = 100, .toX = static_cast<int>(kContentWidth) - 100});
}

SnowLayer::~SnowLayer() = default;

void SnowLayer::buildScrollView() {
    eng::ScrollViewOptions o = kit::screenScrollOptions();
    o.scrollWidth = kContentWidth;
    o.verticalScrollDisabled = true;
    scrollView_ = eng::ScrollView::create(app().engine(), layer_, o);
    scene_.views().insert_or_assign("scrollView", scrollView_);
}

void SnowLayer::buildGroups() {
    groups_ = kit::ImageGroups(kStageId, stageSetting(), scrollView_->content());
    groups_.show(key::kanojo, "search_normal_1");
    groups_.show(key::kareshi, "normal_1");
    groups_.show(key::buruzou, "run_normal");
    groups_.show(key::hibati, "normal");
    groups_.show(key::bear, "atama");
    groups_.show(key::koyama, "snow_koyama_1");
    groups_.show(key::coolerbox, "coolerbox_close");
    groups_.show(key::house, "close");
}

void SnowLayer::buildSkeletons() {
    auto content = scrollView_->content();
    for (const char* name : kContentSkeletons) scene_.loadSkeleton(name, content);
    auto kanojo = group(key::kanojo).group();
    scene_.loadSkeleton(skel::kanojo, kanojo);
    scene_.loadSkeleton(skel::buruzou, group(key::kanojoFront).group());
    scene_.loadSkeleton(skel::oyuKakeru, kanojo);
    // Inside the scene until the clear ending moves it to the front, so the hide takes it away.
    scene_.loadSkeleton(skel::osiriHiyasu, scene_.frontLayer());
    scene_.loadSkeleton(skel::yuge, group(key::yuge).group());
    // Skeletons are hidden as a whole after loading, so a scene has to make its own visible again.
    // The prologue's is left alone.
    for (const auto& [name, s] : visit_.skeletons())
        if (s.skelo && name != skel::prologue) s.skelo->group()->isVisible = false;  // until it runs
}

// Items start hidden on the front layer, outside the scrolling content. The same image is later
// handed to the bar, so an item is never created twice during play.
void SnowLayer::buildItems() {
    auto front = scene_.frontLayer();
    for (const auto& spec : kItems) {
        auto picture = newItemImage(front, spec.picture);
        picture->isVisible = false;
        items_[spec.key] = picture;
    }
}

// She starts to the right here, and the pace timer takes over after one leg: its count 1 turns her
// left, count 2 right again.
void SnowLayer::show() {
    ++shows_;
    startLoops();
    for (const char* name : {"search_normal_1", "search_normal_2"}) m_.walk(picture(key::kanojo, name), kPaceRight, kPaceLeg);
    m_.every(timer::kanojoPaces, kPaceLeg, [this](int count) { pace(count); });
    m_.cycle(group(key::kanojo), timer::kanojoWalks, kWalkFrame, 0, std::string("search_normal"));
    auto glow = object(key::lodgeHikari);
    glow->alpha = 0.8;
    m_.loop(glow, {.alpha = 0.6, .time = kLodgeGlow, .iterations = 0});
    // The two auroras share one duration but head for opposite ends, one for 0.3 and the other
    // from 0.3 to 1, so they change in turn.
    object(key::aurora2)->alpha = 0.3;
    m_.loop(object(key::aurora1), {.alpha = 0.3, .time = kAurora, .iterations = 0});
    m_.loop(object(key::aurora2), {.alpha = 1, .time = kAurora, .iterations = 0});
    if (auto* skip = scene_.skipBtn()) skip->hide();
    m_.bgm("bgm/5snow.mp3");
}

void SnowLayer::startLoops() {
    m_.cycle(group(key::buruzou), timer::dogIdles, kDogFrame, 0, std::string("normal"));
}

// Odd legs go left, even ones right.
void SnowLayer::pace(int count) {
    const bool left = count % 2 == 1;
    // Both walk frames move and turn together, though the walk cycle swaps between them; otherwise
    // she would jump whenever the frame changes.
    for (const char* name : {"search_normal_1", "search_normal_2"}) {
        auto frame = picture(key::kanojo, name);
        frame->xScale = left ? -1 : 1;
        m_.walk(frame, left ? kPaceLeft : kPaceRight, kPaceLeg);
    }
}

// In a replay of ending 1, a call with 2 does nothing. `endingRuns_` is not set here but in
// `runEnding`, so in play it stays false until the ending itself starts.
void SnowLayer::decide(int n) {
    if (endingRuns_) return;
    if (scene_.isReplay()) {
        if (scene_.ending() == n) runEnding(n);
        return;
    }
    scene_.finishEnding(n);
}

// The flag is set before the ending's start function is called, so a further `decide` from inside
// it is ignored. Nothing in this class clears it: one layer runs at most one ending.
void SnowLayer::runEnding(int n) {
    if (endingRuns_) return;
    endingRuns_ = true;
    switch (n) {
    case 1: startClearEnding(*this); break;
    case 2: startSlideEnding(*this); break;
    case 3: startLakeEnding(*this); break;
    case 4: startBearEnding(*this); break;
    case 5: showSaknayaku(*this); break;
    default: break;
    }
}

void SnowLayer::showOnlyAnim(int n) { replayEnding(*this, n); }

// An unregistered name gives an empty reference, not an error, so a misspelt or too early lookup
// shows up only where the result is used.
eng::Ref<eng::Rect> SnowLayer::area(const std::string& name) const {
    auto it = areas_.find(name);
    return it == areas_.end() ? eng::Ref<eng::Rect>() : it->second;
}

void SnowLayer::addArea(const std::string& name, eng::Ref<eng::Rect> rect) {
    areas_[name] = rect;
    scene_.views().insert_or_assign(name, rect);
}

eng::Ref<eng::Image> SnowLayer::item(const std::string& key) const {
    auto it = items_.find(key);
    return it == items_.end() ? eng::Ref<eng::Image>() : it->second;
}

// Without a scroll view the call returns at once and `onComplete` does not run, so nothing
// essential should depend on it alone.
void SnowLayer::scrollTo(double x, std::optional<double> ms, std::function<void()> onComplete) {
    if (!scrollView_) return;
    scrollView_->scrollToPosition({.x = x, .time = ms, .onComplete = visit_.guard(std::move(onComplete))});
}

void SnowLayer::shake(int steps, int delta, std::function<void()> onComplete) {
    m_.shake(layer_, steps, delta, std::move(onComplete));
}

// A scene that turns taps off must turn them on again on its last step or in its completion
// callback.
void SnowLayer::tapsOff() {
    if (auto* f = scene_.tapFilter()) f->disableTap();
}

void SnowLayer::tapsOn() {
    if (auto* f = scene_.tapFilter()) f->enableTap();
}

// Stops only the change of walk frames, not the pacing timer. While it is paused a scene can show
// another picture of her; the scenes do not put the walking picture back themselves but leave that
// to the resumed cycle.
void SnowLayer::pauseWalk() { m_.pauseTimer(timer::kanojoWalks); }

void SnowLayer::resumeWalk() { m_.resumeTimer(timer::kanojoWalks); }

// With no bar this is false, so a tap still takes the object from the stage and `intoBar` then
// does nothing.
bool SnowLayer::barFull() {
    auto* bar = scene_.itemList();
    return bar && bar->itemsAreFull();
}

void SnowLayer::intoBar(const std::string& itemKey, bool quietly) {
    if (auto* bar = scene_.itemList()) bar->setItem(item(itemKey), quietly);
}

void SnowLayer::outOfBar(const std::string& itemKey) {
    if (auto* bar = scene_.itemList()) bar->removeItem(item(itemKey));
}

SkeloAnimationPtr SnowLayer::skelo(const std::string& name) const { return scene_.skelo(name); }

// The skeleton's coordinates count in its new parent, so the move belongs before the position is
// set, as the digging taps do it.
void SnowLayer::putInto(const std::string& skeleton, const std::string& key) {
    auto s = skelo(skeleton);
    auto into = group(key).group();
    if (s && into) into->insert(s->group());
}

} // namespace game::yukiyama
