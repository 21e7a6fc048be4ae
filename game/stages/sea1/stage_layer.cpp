/*
 * Runs the chase on timers and tweens that belong to the visit. The constructor builds the
 * pictures, the tap targets and the drop area; makeItems then adds the rod, and show starts the
 * running, the gulls, the hops, the passers-by and the time limit. Two flags steer the taps:
 * isOitsume_ blocks a second dash while one is under way, and hasTurizao_ turns a tap on the
 * boyfriend into ending 1. Timers are kept under string keys, so that later steps and the endings
 * can pause, resume or cancel them by name.
 */
#include "game/stages/sea1/stage_layer.h"

#include "engine/anim/easing.h"
#include "engine/core/engine.h"
#include "game/app.h"
#include "game/models/stage.h"
#include "game/models/tutorial.h"
#include "game/modu/positions.h"
#include "game/scenes/stage_frame.h"
#include "game/stages/kit/tap_table.h"
#include "game/stages/sea1/clear_ending.h"
#include "game/stages/sea1/miss_ending.h"
#include "game/stages/sea1/passers_by.h"
#include "game/views/drop_area.h"
#include "game/views/stage_kit.h"
#include "game/views/tutorial_popup.h"

namespace game::sea1 {

namespace {

using Names = std::vector<std::string>;

// Back to front; the palms, the boyfriend's tap area and the heroine's drop area lie above.
const std::vector<ImageSetEntry>& stageSettings() {
    // The names are the keys that group, picture and show look up. "彼氏が走る" is also the text of the
    // timer key kBoyfriendRun, but groups and timers are looked up separately; renaming one does
    // not rename the other.
    static const std::vector<ImageSetEntry> list = {
        ImageSet{.images = {"common/kouka_shock_2.png"}, .name = "おじさんと激突", .hide = true},
        ImageSet{.images = {"1/kaminari"}, .name = "雷親父", .hide = true},
        ImageSet{.images = {"1/kanojo"}, .name = "彼女"},
        ImageSet{.images = {"1/kareshi"}, .name = "彼氏が走る"},
        ImageSet{.images = {"1/kare_kano"}, .name = "彼氏を釣る", .hide = true},
        ImageSet{.images = {"1/ojisan"}, .name = "釣りおじさん"},
        ImageSet{.images = {"1/bijo"}, .name = "浮気相手", .hide = true},
        ImageSet{.images = {"1/mobu"}, .name = "泳ぎだすモブ", .hide = true},
        ImageSet{.images = {"1/mobu"}, .name = "子ども", .hide = true},
        ImageSet{.images = {"1/mobu"}, .name = "ガリ勉", .hide = true},
        ImageSet{.images = {"1/mobu"}, .name = "おかん", .hide = true},
        ImageSet{.images = {"common/kouka_hoshi_a.png", "common/kouka_hoshi_b.png"}, .name = "星がチラチラ", .hide = true},
        ImageSet{.images = {"common/kouka_kaminari.png", "common/kouka_kaminari_b.png"}, .name = "おじさんのいかり",
                 .hide = true},
    };
    return list;
}

// The hit areas lie in the play layer, which never scrolls: screen coordinates.
constexpr double kAreaY = Settings::CENTER_Y - 80, kAreaSize = 200;
constexpr double kKareshiX = 520, kKanojoX = 150;

// The dash: in, swinging at him, back.
constexpr double kDashInTime = 1200, kDashInX = 80, kSwingX = 100, kSwingTime = 400, kDashBackAt = 2000,
                 kDashBackTime = 2000;
constexpr double kHopHeight = 50, kHopTime = 300;

enum Tap { kKareshi = 1, kFisherman = 2 };
enum Drop { kOnKanojo = 1 };
// The strings tie three places together: "turizao" must match the name given to watch in
// makeItems, "kanojo" the one given to addTarget in addDropArea.
const kit::DropRow kDropRows[] = {{"turizao", "kanojo", kOnKanojo}};

} // namespace

StageLayer::StageLayer(StageFrame& scene, StageVisit& visit, Backgrounds& backgrounds)
    : scene_(scene), backgrounds_(backgrounds), m_(visit) {
    layer_ = scene.addLayer("stageLayer");
    layer_->isVisible = false;
    build();
}

// Everything here is put into layer_, so the constructor creates that first.
void StageLayer::build() {
    groups_ = kit::ImageGroups("sea1", stageSettings(), layer_);
    groups_.show("彼女", "run_1a");
    groups_.show("彼氏が走る", "run_1a");
    groups_.show("釣りおじさん", "ojisan_walk_1");
    group("釣りおじさん")->x = 1800;
    hasTurizao_ = false;
    // Made after the image groups and before the two areas, because what is inserted later lies on
    // top.
    yashi_ = Backgrounds::createYashiLayer(layer_);
    scene_.views()["yashiLayer"] = yashi_;
    addTapTargets();
    addDropArea();
}

ExImage& StageLayer::group(const std::string& key) const { return groups_.group(key); }

eng::Ref<eng::Image> StageLayer::picture(const std::string& key, const std::string& name) const {
    return groups_.picture(key, name);
}

void StageLayer::addTapTargets() {
    static const kit::TapRow rows[] = {
        {.box = kit::TapBox{kKareshiX, kAreaY, kAreaSize, kAreaSize}, .act = kKareshi},
        {.picture = kit::PictureSpot{"釣りおじさん", ""}, .act = kFisherman, .once = true},
    };
    auto targets = kit::addTaps(groups_, layer_, rows, m_.visit(), [this](int act) {
        if (act == kKareshi) tapKareshi();
        else tapFisherman();
    });
    // The front target is taken to be the boyfriend's area, so his row must stay first in the
    // table.
    kareshiArea_ = eng::refCast<eng::Rect>(targets.front());
    kareshiArea_->setFillColor(0, 0, 1, 0.3);
    scene_.views()["kareshiArea"] = kareshiArea_;
}

void StageLayer::addDropArea() {
    auto area = DropArea::create(kKanojoX, kAreaY, kAreaSize, kAreaSize, layer_);
    kanojoDropArea_ = area.rect;
    scene_.views()["kanojoDropArea"] = kanojoDropArea_;
    // The table has a single row, so the handler ignores which drop it was and which image was
    // dropped.
    drops_ = std::make_unique<kit::Drops>(m_.visit(), kDropRows, [this](int, eng::Ref<eng::Image>) { return takeRod(); });
    drops_->addTarget("kanojo", kit::DropTarget(area));
}

// Needs drops_ from addDropArea, and must run before the fisherman can be tapped, since
// tapFisherman hands this image to the item bar. It stays hidden until then.
void StageLayer::makeItems() {
    turizao_ = newItemImage(scene_.frontLayer(), "item/turizao.png");
    turizao_->isVisible = false;
    drops_->watch("turizao", turizao_);
}

// --- The chase.

void StageLayer::show() {
    ++shows_;
    if (auto* bar = scene_.itemList()) bar->group()->isVisible = true;
    if (auto* menu = scene_.menuList()) menu->group()->isVisible = true;
    layer_->isVisible = true;
    if (auto* skip = scene_.skipBtn()) skip->hide();
    if (auto* filter = scene_.tapFilter()) filter->enableTap();

    backgrounds_.showAnim();
    backgrounds_.scrollSea(yashi_);
    if (auto run = picture("彼女", "run_1a")) run->y -= 5;
    // Her frames change every 110 ms and his every 100, so their steps drift apart and fall
    // together again after 1100 ms. runInPlace gives both 100.
    m_.cycle(group("彼女"), kHeroineRun, 110, 0, Names{"run_1a", "run_1b"});
    m_.cycle(group("彼氏が走る"), kBoyfriendRun, 100, 0, Names{"run_1a", "run_1b"});
    // The channel of the latest cry is kept for stopGull.
    m_.every(kGulls, kGullsEvery, [this](int) { gullChannel_ = m_.se("se/102kamome.mp3"); });
    startPassersBy(*this);
    m_.every(kHops, kHopsEvery, [this](int count) { hop(count); });
    // The time limit starts together with the chase; false marks it as live play, not a replay.
    showFailureAnim(false);

    auto& tutorial = scene_._stage->tutorial;
    // Comes last, so that a pause from the popup covers all that was started above.
    if (!tutorial.isCleared("survey"))
        TutorialPopup::create(scene_.frontLayer(), tutorial, "survey", [this] { pauseScene(); }, [this] { resumeScene(); });
}

// Starts no gulls, hops, passers-by or time limit, unlike show.
void StageLayer::runInPlace() {
    backgrounds_.scrollSea(yashi_);
    m_.cycle(group("彼女"), kHeroineRun, 100, 0, Names{"run_1a", "run_1b"});
    m_.cycle(group("彼氏が走る"), kBoyfriendRun, 100, 0, Names{"run_1a", "run_1b"});
}

// Every third tick the heroine may hop, on the next one the boyfriend, each with a chance in three.
void StageLayer::hop(int count) {
    // Count 3 is the heroine's turn, 4 the boyfriend's and 5 nobody's. With a tick each second,
    // each of them gets a turn every 3 s and hops about once in 9 s.
    const char* who = count % 3 == 0 ? "彼女" : count % 3 == 1 ? "彼氏が走る" : nullptr;
    if (!who || kit::Motions::random(1, 3) != 1) return;
    const int times = kit::Motions::random(1, 2);
    // The height is negative because y grows downwards.
    app().animation.pyonpyon(group(who).group(), {.y = -kHopHeight, .time = kHopTime, .iterations = times});
}

void StageLayer::pauseScene() { scene_.pauseAnimation(); }
void StageLayer::resumeScene() { scene_.resumeAnimation(); }

// --- Taps and the drop.

void StageLayer::tapKareshi() {
    // The rod is tested before isOitsume_, so with the rod in hand a tap always leads to ending 1.
    if (hasTurizao_) {
        scene_.finishEnding(1);
        return;
    }
    if (!isOitsume_) dash();
}

void StageLayer::dash() {
    isOitsume_ = true;
    // Paused, not cancelled, because the end of the dash resumes this same timer. Left running, it
    // would fight the dash frames over her picture.
    m_.pauseTimer(kHeroineRun);
    ExImage* heroine = &group("彼女");
    m_.cycle(*heroine, kDashFrames, 100, 0, Names{"kasoku_a", "kasoku_b"});
    // Changes the pace of the dash frames by replacing their timer: 100 ms on the way in, 50 while
    // she swings, 250 after that.
    auto redash = [this, heroine](double every) {
        m_.visit().cancelTimer(kDashFrames);
        m_.cycle(*heroine, kDashFrames, every, 0, Names{"kasoku_a", "kasoku_b"});
    };
    auto g = heroine->group();
    m_.to(g, {.x = kDashInX, .time = kDashInTime, .transition = eng::easing::inQuint,
              .onComplete = [this, g, redash](eng::Ref<eng::DisplayObject>) {
                  redash(50);
                  m_.loop(g, {.x = kSwingX, .time = kSwingTime, .iterations = 2,
                              .onStart = [this](eng::Ref<eng::DisplayObject>) { m_.se("se/140run.mp3"); },
                              .onComplete = [redash](eng::Ref<eng::DisplayObject>) { redash(250); }});
              }});
    // The times have to add up: 1200 in plus two swings of 400 makes 2000, when the way back
    // begins; it takes 2000 more and ends at 4000, which is kDashTime. Change one and the others
    // must follow.
    m_.to(g, {.x = 0, .time = kDashBackTime, .delay = kDashBackAt});
    // Runs once, and gives her picture back to the running frames.
    m_.every(kDashEnd, kDashTime, [this](int) {
        isOitsume_ = false;
        m_.visit().cancelTimer(kDashFrames);
        m_.resumeTimer(kHeroineRun);
    }, 1);
}

// Does by hand what kDashEnd would have done later, so that timer is cancelled too. takeRod also
// calls it when no dash is on.
void StageLayer::stopOikake() {
    auto g = group("彼女").group();
    app().engine().tweens().cancelTarget(g);
    g->x = 0;
    g->y = 0;  // a hop cut short would leave her in the air
    isOitsume_ = false;
    m_.visit().cancelTimer(kDashFrames);
    m_.visit().cancelTimer(kDashEnd);
    m_.resumeTimer(kHeroineRun);
}

void StageLayer::tapFisherman() {
    // Otherwise the walking frames would replace the standing picture set next.
    m_.visit().cancelTimer(kFishermanFrames);
    groups_.show("釣りおじさん", "ojisan");
    pauseScene();
    auto* bar = scene_.itemList();
    // Without a bar no callback would ever end the pause, so it ends here.
    if (!bar) return resumeScene();
    bar->setItem(turizao_, false, m_.guard([this] {
        resumeScene();
        auto& tutorial = scene_._stage->tutorial;
        if (!tutorial.isCleared("item"))
            TutorialPopup::create(scene_.frontLayer(), tutorial, "item", [this] { pauseScene(); }, [this] { resumeScene(); });
    }));
}

bool StageLayer::takeRod() {
    // Must come before the rod frames are set up: it resumes kHeroineRun with the old frames, and
    // that timer is then cancelled and started anew under the same key.
    stopOikake();
    if (auto* bar = scene_.itemList()) bar->removeItem(turizao_);
    hasTurizao_ = true;
    m_.visit().cancelTimer(kHeroineRun);
    groups_.show("彼女", "run_turi_1a");
    m_.cycle(group("彼女"), kHeroineRun, 100, 0, Names{"run_turi_1a", "run_turi_1b"});
    return true;
}

// --- What the endings reach.

void StageLayer::showSuccessAnim(bool showAnimOnly) {
    // Set before the call, so that the ending finds the flag up to date on the layer it is given.
    showAnimOnly_ = showAnimOnly;
    playClearEnding(*this);
}

void StageLayer::showFailureAnim(bool showAnimOnly) {
    showAnimOnly_ = showAnimOnly;
    scheduleMissEnding(*this);
}

void StageLayer::pauseGameOverTimers() {
    auto& timers = app().engine().timers();
    auto pause = [&](const std::string& key) {
        // A key without a timer is passed over, so this may be called whichever steps have been
        // started.
        if (auto h = m_.visit().timer(key)) timers.pause(*h);
    };
    for (const auto& key : passerByFrameKeys()) pause(key);
    pause(kHops);
    for (const auto& key : missEndingSteps()) pause(key);
}

// Leaves the kGulls timer alone; for lasting silence that is cancelled as well, as
// Sea1Scene::cutStage does.
void StageLayer::stopGull() { Motions::stopChannel(gullChannel_); }

} // namespace game::sea1
