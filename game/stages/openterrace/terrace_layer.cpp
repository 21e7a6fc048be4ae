/*
 * Builds the terrace inside a scroll view and runs it for one visit: idle loops, the heroine's
 * pacing, the prologue and the heart sound that depends on the view. Taps on the stairs, the
 * spring and the dishes do not start an ending themselves; they report its number to
 * scene_.finishEnding, and playEnding or showOnlyAnim turns a number into the matching timeline.
 * Timers run under step names on the visit, so other code such as the menus can cancel one by
 * name. Construction order matters, because later parts read pictures placed by earlier ones.
 */
#include "game/stages/openterrace/terrace_layer.h"
#include "game/stages/kit/screen_scroll.h"

#include "engine/core/engine.h"
#include "game/app.h"
#include "game/models/stage.h"
#include "game/modu/positions.h"
#include "game/modu/timer_additions.h"
#include "game/stages/kit/tap_once.h"
#include "game/stages/openterrace/dog_meal.h"
#include "game/stages/openterrace/openterrace_scene.h"
#include "game/stages/openterrace/terrace_art.h"
#include "game/stages/openterrace/terrace_endings.h"
#include "game/stages/openterrace/terrace_menus.h"
#include "game/stages/openterrace/terrace_steps.h"
#include "game/stages/openterrace/tiny_heroine.h"
#include "game/views/item_list_view.h"
#include "game/views/menu_list_view.h"
#include "game/views/skip_btn.h"
#include "game/views/stage_kit.h"

namespace game::openterrace {

namespace {

// A transparent rectangle of the content that takes hits; blue on the simulator.
eng::Ref<eng::Rect> hitArea(eng::Ref<eng::Group> into, double x, double y, double w, double h) {
    // The fill is fully transparent outside the simulator, so hit testing is switched on
    // explicitly instead of being left to depend on visibility.
    auto rect = app().engine().display().newRect(into, x, y, w, h);
    rect->setFillColor(0, 0, 1, kit::isSimulator() ? 0.3 : 0);
    rect->isHitTestable = true;
    return rect;
}

} // namespace

// The body's order is fixed by what each step reads: the groups go into the scroll view's content,
// the menus size their drop area from the chef's picture, and the skeletons and tap areas take
// positions and parents from the groups. meal_ receives *this before any of that exists.
TerraceLayer::TerraceLayer(OpenterraceScene& scene, StageVisit& visit, eng::Ref<eng::Group> layer)
    : scene_(scene), visit_(visit), m_(visit), layer_(std::move(layer)), meal_(*this) {
    buildScrollView();
    buildGroups();
    menus_ = std::make_unique<TerraceMenus>(*this);
    buildSkeletons();
    buildTapAreas();
    tiny_ = std::make_unique<TinyHeroine>(*this, scene_.smallKanojoLayer());
}

// Defined here, not in the header, because unique_ptr needs the complete TerraceMenus and
// TinyHeroine types to delete them, and the header just declares them.
TerraceLayer::~TerraceLayer() = default;

void TerraceLayer::buildScrollView() {
    eng::ScrollViewOptions o = kit::screenScrollOptions();
    o.scrollWidth = kContentWidth;
    o.scrollHeight = kContentHeight;
    scrollView_ = eng::ScrollView::create(app().engine(), layer_, o);
    scene_.views().insert_or_assign("scrollView", scrollView_);
    auto bg = newImage(scrollView_->content(), app().settings.ImgDir + kPictureDir + "1/bg.png",
                       scene_._stage->baseDir, kContentWidth / 2, kContentHeight / 2);
    scene_.views().insert_or_assign("bg", bg);
}

// All groups share one holder, created after the background, so they scroll with it and lie above
// it. The frames shown here are the opening picture; showPrologue and the loops change them later.
void TerraceLayer::buildGroups() {
    auto holder = app().engine().display().newGroup(scrollView_->content());
    groups_ = kit::ImageGroups(kStageId, stageSetting(), holder);
    groups_.show(key::kareshi, "normal");
    groups_.show(key::kanojo, "hakken");
    groups_.show(key::bijo, "normal");
    groups_.show(key::couple, "1_korekara_gohan_a");
    groups_.show(key::buruzou, "nomal_1");
    groups_.show(key::kanojoIsu, "kanojo_isu");
    groups_.show(key::chef, "normal");
    groups_.show(key::coupleMeal, "gohan_1");
}

// The steam stands over the red dish, above every group; the heroine's bump in her group.
void TerraceLayer::buildSkeletons() {
    // The red dish is still hidden, but its position already serves to place the steam. The other
    // skeletons are placed at the content's centre, which is (W, H) as the content measures 2W by
    // 2H.
    auto dish = picture(key::redDish, "kinoko_ryouri");
    const double cx = kContentWidth / 2, cy = kContentHeight / 2;
    loadSkeleton(skel::becomeAnim, "become_anim", "become_big_kanojo", false, cx, cy, group(key::kanojo).group());
    loadSkeleton(skel::kareshiButtobuAnim, "become_anim", "attack_kareshi", false, cx, cy, group(key::kareshi).group());
    loadSkeleton(skel::fireBallAnim, "fire_ball_anim", "fire_ball_anim", false, cx, cy, group(key::kanojo).group());
    loadSkeleton(skel::kanojoAtamaUtu, "atama_utu", "animation", false, cx, cy,
                 group(key::kanojo).group());
    loadSkeleton(skel::yuge, "yuge_aninm", "animation", true, dish->x, dish->y - kSteamAbove, scrollView_->content());
}

SkeloAnimationPtr TerraceLayer::loadSkeleton(const std::string& name, const std::string& files,
                                             const std::string& animation, bool loop, double x, double y,
                                             eng::Ref<eng::Group> into) {
    SkeloOptions o;
    o.dataDir = "skelo_data/openterrace";
    o.atlasFile = files + ".atlas";
    o.jsonFile = files + ".json";
    o.x = x;
    o.y = y;
    o.animation = animation;
    o.isLoop = loop;
    o.baseDir = scene_._stage->baseDir;
    auto s = SkeloHelper::load(o);
    s->group()->isVisible = false;  // until it first runs
    into->insert(s->group());
    scene_.addSkelo(name, s);
    return s;
}

// The counter's area only swallows taps; the stairs' area starts ending 2.
void TerraceLayer::buildTapAreas() {
    // Both areas are laid out from pictures, so they follow if the artwork moves. A chef picture
    // 200 wide would give a counter area 350 wide and 150 high, its y 130 below the picture's.
    auto content = scrollView_->content();
    auto chef = picture(key::chef, "normal");
    auto counter = hitArea(content, chef->x, chef->y + 130, chef->width() + 150, 150);
    kit::onTap(counter, visit_, [] {});
    tapAreas_["counterTapArea"] = counter;
    auto stairs = picture(key::kaidan, "kaidan");
    auto kaidan = hitArea(content, stairs->x + 50, stairs->y - 50, 200, 300);
    kit::tapOnce(kaidan, visit_, [this] { scene_.finishEnding(2); });
    tapAreas_["kaidanTapArea"] = kaidan;
    kit::tapOnce(picture(key::hako, "hako"), visit_, [this] { moveBox(*this); });
    // This listener is set while the dish is still hidden; getDish shows it later. The blue dish
    // differs: its listener comes from armBlueDish at serving time.
    kit::tapOnce(picture(key::redDish, "kinoko_ryouri"), visit_, [this] { scene_.finishEnding(1); });
    listenClearSkeletons(*this);
}

void TerraceLayer::armSpring() {
    springArmed_ = true;
    listenSpring();
}

void TerraceLayer::boxMoved() {
    boxMoved_ = true;
    listenSpring();
}

// Called from both armSpring and boxMoved, because the two events may come in either order. If the
// dog's meal arms the spring first, boxMoved_ is still false and nothing happens; moving the box
// then passes the check. springListens_ keeps a repeated call from adding a second listener.
void TerraceLayer::listenSpring() {
    if (!springArmed_ || !boxMoved_ || springListens_) return;
    springListens_ = true;
    kit::tapOnce(group(key::bane).group(), visit_, [this] { scene_.finishEnding(3); });
}

void TerraceLayer::startSteam() {
    if (auto s = scene_.skelo(skel::yuge)) s->startAnimation();
}

void TerraceLayer::stopSteam() {
    if (auto s = scene_.skelo(skel::yuge)) {
        s->stopAnimation();
        s->group()->isVisible = false;
    }
}

void TerraceLayer::armBlueDish() {
    kit::tapOnce(picture(key::blueDish, "aokinoko_ryouri"), visit_, [this] { scene_.finishEnding(4); });
}

// An unknown name gives an empty ref, so test the result before use.
eng::Ref<eng::Rect> TerraceLayer::tapArea(const std::string& name) const {
    auto it = tapAreas_.find(name);
    return it == tapAreas_.end() ? eng::Ref<eng::Rect>() : it->second;
}

// Both walking frames are shifted and moved together, because the walking cycle swaps between them
// and she would jump if their positions differed. The first leg to the right is started here
// directly; later legs come from pace.
void TerraceLayer::show(bool isRetry) {
    layer_->isVisible = true;
    for (const char* name : {"normal_1", "normal_2"}) picture(key::kanojo, name)->x -= kWalkStartShift;
    m_.every(step::pacing, kPacingEvery, [this](int count) { pace(count); });
    for (const char* name : {"normal_1", "normal_2"}) m_.walk(picture(key::kanojo, name), kPaceRight, kPacingEvery);
    startLoops();
    m_.bgm("bgm/15dounyu1.mp3");
    // A first play stops here, since the prologue's last step starts the walk and the meal. A
    // retry has no prologue and starts them itself.
    if (!isRetry) return;
    startWalking(kWalkEvery);
    meal_.start();
}

// Each loop has its own step name, so one can be stopped without touching the rest, as beginEnding
// does with step::heartSound.
void TerraceLayer::startLoops() {
    m_.cycle(group(key::couple), step::coupleEats, 500, 0, std::string("korekara_gohan"));
    m_.cycle(group(key::heart), step::hearts, 500, 0, std::string("heart"));
    m_.cycle(group(key::bijoKirakira), step::sparkle, 400, 0, std::string("bijo_kirakira"));
    m_.every(step::heartSound, kHeartCheckEvery, [this](int) { checkHeart(); });
    m_.cycle(group(key::mobu), step::mobuEats, 800, 0, std::string("mobu_oyako"));
    m_.cycle(group(key::buruzou), step::dogSleeps, 1200, 0, std::string("nomal"));
}

// Direction follows the count's parity: count 3 mirrors both frames and walks them to kPaceLeft,
// count 4 turns them back and walks them to kPaceRight. A leg lasts as long as the timer's
// interval, so one ends as the next begins.
void TerraceLayer::pace(int count) {
    const bool even = count % 2 == 0;
    for (const char* name : {"normal_1", "normal_2"}) {
        auto frame = picture(key::kanojo, name);
        frame->xScale = even ? 1 : -1;
        m_.walk(frame, even ? kPaceRight : kPaceLeft, kPacingEvery);
    }
}

// The heart loop plays while the bar shows and the upper half is mostly in view.
void TerraceLayer::checkHeart() {
    // Polled by a timer. Content y is 0 at the top and falls to -H at the lower half, hence the
    // "greater than" test. The endless sound is started once and its channel kept; afterwards that
    // channel is paused and resumed, so loops never pile up. With the bar hidden the sound is left
    // as it is.
    auto* bar = scene_.itemList();
    if (!bar || !bar->group()->isVisible) return;
    if (scrollView_->getContentPosition().y > kHeartAboveY) {
        if (!heartSound_) {
            heartSound_ = m_.se("se/128horeru2.mp3", {.loops = -1});
        } else {
            kit::Motions::resumeChannel(*heartSound_);
        }
    } else if (heartSound_) {
        kit::Motions::pauseChannel(*heartSound_);
    }
}

void TerraceLayer::startWalking(double ms) {
    m_.cycle(group(key::kanojo), step::walking, ms, 0, std::string("normal"));
}

// The step delays add up: the view scrolls down at 2000 ms, she spots him at 3000 as that scroll
// ends, and the search starts at 5000. The sounds run on a separate timer at 1000.
void TerraceLayer::showPrologue() {
    if (auto* bar = scene_.itemList()) bar->group()->isVisible = false;
    prologueFilter_ = TapFilter::create(layer_, true);
    prologueFilter_->disableTap();
    groups_.show(key::kanojo, "hakken");
    groups_.show(key::bikkuri, "hakken_hukidashi");
    // Shared because the sound callback writes the channel and the last step reads it, both after
    // this function has returned. Zero means the sound has not started, and then there is nothing
    // to fade.
    auto bijoChannel = std::make_shared<int>(0);
    auto sounds = visit_.guard([this, bijoChannel] {
        m_.se("se/128horeru2.mp3", {.loops = 1});
        *bijoChannel = m_.se("se/50bijo.mp3");
    });
    visit_.after(step::prologueSe, 1000, [sounds](const eng::TimerEvent&) { sounds(); });
    const std::vector<Step> steps = {
        {step::lookUp, 2000, visit_.guard([this] { scrollTo(std::nullopt, kLowerHalf, 1000); })},
        {step::spotted, 1000, visit_.guard([this] { group(key::kanojo).find(); })},
        {step::startSearch, 2000, visit_.guard([this, bijoChannel] {
             // The filter's rectangle and sign are removed by hand before the reset, after which
             // this layer has no handle on them. The reset also makes prologueFilterUp report
             // false.
             if (prologueFilter_) {
                 if (auto rect = prologueFilter_->rect()) rect->removeSelf();
                 if (auto sign = prologueFilter_->noTap()) sign->removeSelf();
                 prologueFilter_.reset();
             }
             if (auto* bar = scene_.itemList()) bar->group()->isVisible = true;
             startWalking(kWalkEvery);
             group(key::bikkuri).hide();
             if (auto* skip = scene_.skipBtn()) skip->hide();
             meal_.start();
             if (*bijoChannel > 0) app().platform().audio().fadeOut(*bijoChannel, 1000);
         })},
    };
    timer::performSequentially(steps, visit_.timers());
}

// Without a scroll view this returns and onComplete is not called, which matters to getDish, as it
// turns taps back on there.
void TerraceLayer::scrollTo(std::optional<double> x, std::optional<double> y, std::optional<double> ms,
                            std::function<void()> onComplete) {
    if (!scrollView_) return;
    scrollView_->scrollToPosition({.x = x, .y = y, .time = ms, .onComplete = visit_.guard(std::move(onComplete))});
}

// Acts on the scene's own tap filter, not on the prologue's, and does nothing if the scene has
// none.
void TerraceLayer::disableTap() {
    if (auto* f = scene_.tapFilter()) f->disableTap();
}

void TerraceLayer::enableTap() {
    if (auto* f = scene_.tapFilter()) f->enableTap();
}

void TerraceLayer::beginEnding(int n) {
    visit_.cancelTimer(step::heartSound);
    scene_.beginEnding(n);
}

void TerraceLayer::playEnding(int n) {
    switch (n) {
    case 1: startClearEnding(*this); break;
    case 2: startStairsEnding(*this); break;
    case 3: startSpringEnding(*this); break;
    case 4: startTinyEnding(*this); break;
    default: break;
    }
}

// Unlike playEnding, this goes through the replay functions, which first set up what play would
// have led to. Ending 2 needs no set-up, so both paths share its start. An unknown number starts
// nothing.
void TerraceLayer::showOnlyAnim(int n) {
    visit_.cancelTimer(step::heartSound);
    switch (n) {
    case 1: replayClearEnding(*this); break;
    case 2: startStairsEnding(*this); break;
    case 3: replaySpringEnding(*this); break;
    case 4: replayTinyEnding(*this); break;
    default: break;
    }
}

} // namespace game::openterrace
