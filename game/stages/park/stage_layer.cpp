/*
 * Builds the park scene hidden, then brings it to life with endless loops and tweens when play
 * starts. Construction creates the background, clouds, image groups, puzzle and items in that
 * order, since later parts draw over or rely on earlier ones. After show(), the patrols renew
 * themselves from their own completion callbacks, while frame loops run under timer keys that
 * other acts can pause or cancel. The step runners turn lists of absolute times into gaps and hand
 * them to the visit's timers. Replays go through the same start before their ending is played.
 */
#include "game/stages/park/stage_layer.h"

#include "engine/core/engine.h"
#include "game/app.h"
#include "game/models/stage.h"
#include "game/modu/positions.h"
#include "game/stages/park/park_art.h"
#include "game/stages/park/park_endings.h"
#include "game/stages/park/park_puzzle.h"
#include "game/stages/park/park_scene.h"
#include "game/stages/park/park_timings.h"
#include "game/views/animation.h"
#include "game/views/stage_kit.h"

namespace game::park {

namespace {

using Names = std::vector<std::string>;

// The frame loops that show() starts: key, group, every (ms), frames.
struct LoopRow {
    std::string key, group;
    double every;
    Names frames;
};

// The five children get periods of 550, 600, 650, 700 and 750 ms, so they don't move in unison.
// The two juggling loops share 500 ms and three frames, which keeps the red ball in step with the
// others.
std::vector<LoopRow> loopRows() {
    std::vector<LoopRow> rows = {{"ぶるぞうのアニメ", "ぶるぞう", 900, {"buruzou1", "buruzou2"}}};
    for (int i = 1; i <= 5; ++i)
        rows.push_back({timer_key::children + std::to_string(i), "子供たち" + std::to_string(i), 500.0 + 50 * i,
                        {"normal_a", "normal_b"}});
    const std::vector<LoopRow> rest = {
        {"噴水のアニメ", "噴水", 800, {"hunsui_a", "hunsui_b"}},
        {timer_key::boy, "少年", 700, {"boy_normal_1", "boy_normal_2"}},
        {"浮気相手が動く", "浮気相手", 500, {"1_aruku_a", "1_aruku_b"}},
        {timer_key::kigurumi2Watya, "着ぐるみ女", 1000, {"kigurumi2_normal_1", "kigurumi2_normal_2"}},
        {timer_key::juggle, "ピエロ（左）", 500, {"normal_a", "normal_b"}},
        {timer_key::juggleRed, "お手玉（赤）", 500, {"a", "b", "c"}},
        {timer_key::juggleOther, "お手玉（その他）", 500, {"a", "b", "c"}},
        {timer_key::rightPiero, "ピエロ（右）", 700, {"normal_hana_hoshii_a", "normal_hana_hoshii_b"}},
        {timer_key::bubble, "ピエロの吹き出し", 700, {"hukidashi_a", "hukidashi_b"}},
        {timer_key::worker, "作業員", 450, {"nawa_ari_a", "nawa_ari_b"}},
    };
    rows.insert(rows.end(), rest.begin(), rest.end());
    return rows;
}

// A list whose delays are times from now, turned into the delays of a step list: each one from
// the step before. Steps due now run at once.
std::vector<Step> fromNow(std::vector<Step> steps, Motions& m) {
    // Times 0, 3000, 6000, 12000 become gaps 0, 3000, 3000, 6000. The list must be in ascending
    // order, or a gap turns negative.
    double last = 0;
    for (auto& s : steps) {
        const double at = s.delay;
        s.delay = at - last;
        last = at;
        s.func = m.guard(std::move(s.func));
    }
    return steps;
}

} // namespace

// The layer stays invisible until show(), so the scene can be built ahead of play.
StageLayer::StageLayer(ParkScene& scene, StageVisit& visit) : scene_(scene), m_(visit) {
    layer_ = scene.addLayer("stageLayer", LayerIn::Scroll);
    layer_->isVisible = false;
    build();
}

// Defined here, where Puzzle is a complete type; the header only declares it, and unique_ptr needs
// the full type to delete it.
StageLayer::~StageLayer() = default;

eng::Ref<eng::ScrollView> StageLayer::scrollView() const { return scene_.scrollView(); }

void StageLayer::build() {
    auto bg = newImage(layer_, app().settings.ImgDir + kParkBackground, scene_._stage->baseDir, kit::W, kit::CENTER_Y);
    if (bg) bg->setSize(2 * kit::W, kit::H);
    clouds_ = app().engine().display().newGroup(layer_);
    loadPositioned("2/bg_2_kumo.png", clouds_);
    // The copy stands 2W to the right, the distance the clouds drift in one lap. At the end of a
    // lap it is where the first one began, so the restart doesn't show.
    if (auto second = loadPositioned("2/bg_2_kumo.png", clouds_)) second->x += 2 * kit::W;
    groups_ = kit::ImageGroups(kStageId, stageSettings(), layer_);
    // The puzzle must exist before buildItems, which registers each item with it.
    puzzle_ = std::make_unique<Puzzle>(*this);
    show("着ぐるみ", "kigurumi_normal_2");
    show("少年", "boy_normal_1");
    show("彼女", "kanojo_normal_1");
    show("屋台", "ice_yatai");
    show("着ぐるみ女", "kigurumi2_normal_1");
    buildItems();
}

void StageLayer::buildItems() {
    for (const auto& spec : itemTable()) {
        auto item = newItemImage(scene_.frontLayer(), std::string("item/") + spec.picture);
        item->isVisible = false;
        items_[spec.key] = item;
        puzzle_->watch(spec.key, item);
    }
}

eng::Ref<eng::Rect> StageLayer::tapArea(const std::string& key) const { return puzzle_->area(key); }

// An unknown key gives an empty reference, which give and takeBack take as nothing to do.
eng::Ref<eng::Image> StageLayer::item(const std::string& key) const {
    auto it = items_.find(key);
    return it == items_.end() ? eng::Ref<eng::Image>() : it->second;
}

// Each start counts in shows_, unblocks the taps and puts the money in the bar without its popup
// before the idle play begins.
void StageLayer::show() {
    ++shows_;
    layer_->isVisible = true;
    enableTaps();
    give("money", true);
    if (auto view = scrollView()) view->setScrollWidth(2 * kit::W);
    if (auto* skip = scene_.skipBtn()) skip->hide();
    m_.to(clouds_, {.x = -2 * kit::W, .time = kCloudLap, .iterations = 0, .tag = "雲がモクモクする"});
    show("浮気相手", "2_taiki");
    startLoops();
    followBall();
    startTweens();
    workerLeg(true);
    kyorokyoroKanojo();
    kigurumiWatya();
}

void StageLayer::startLoops() {
    for (const auto& row : loopRows()) m_.cycle(group(row.group), row.key, row.every, 0, row.frames);
}

// The last visible frame of the red ball, in the order a, b, c, places the ball's tap area.
void StageLayer::followBall() {
    m_.every(timer_key::follow, kBallFollowEvery, [this](int) {
        auto& balls = group("お手玉（赤）");
        auto area = tapArea("red");
        if (!area) return;
        for (auto name : {"a", "b", "c"}) {
            auto ball = picture("お手玉（赤）", name);
            if (!ball || !ball->isVisible) continue;
            // The ball's position is relative to its group, so the group's offset is added: a ball
            // at x 100 in a group at 20 puts the area at 120.
            area->x = ball->x + balls->x;
            area->y = ball->y + balls->y;
        }
    });
}

void StageLayer::startTweens() {
    hop(group("風船1").group(), 10, 2000, 0, kTransition);
    beautyLeg(true);
    hop(group("作業員").group(), -10, 1000, 0);
}

// The beauty walks between offsets 300 and -200, her two walk pictures mirrored at each turn.
void StageLayer::beautyLeg(bool toRight) {
    // Each leg starts the opposite one when it completes, so the walk has no end of its own. After
    // the first leg each covers 500 units in kBeautyLeg.
    m_.to(group("浮気相手").group(), {.x = toRight ? 300.0 : -200.0, .time = kBeautyLeg, .onComplete = [this, toRight](eng::Ref<eng::DisplayObject>) {
              auto a = picture("浮気相手", "1_aruku_a");
              auto b = picture("浮気相手", "1_aruku_b");
              if (a && b) {
                  a->xScale = -a->xScale;
                  // The second picture copies the first one's scale instead of flipping its own,
                  // so the two frames can't end up facing opposite ways.
                  b->xScale = a->xScale;
              }
              beautyLeg(!toRight);
          }});
}

// The worker and the rope's tap area go along together; at each turn his rope pictures are
// mirrored and the area jumps back by 100.
void StageLayer::workerLeg(bool toRight) {
    auto area = tapArea("nawa");
    // Area and worker share duration and tag, so they stay together and takeWorkerOffPatrol can
    // cancel both by that tag.
    if (area) m_.to(area, {.x = toRight ? kRopeRight : kRopeLeft, .time = kWorkerLeg, .tag = kWorkerPatrol});
    m_.to(group("作業員").group(), {.x = toRight ? kWorkerRight : kWorkerLeft, .time = kWorkerLeg, .tag = kWorkerPatrol,
                                    .onComplete = [this, toRight](eng::Ref<eng::DisplayObject>) {
                                        auto first = picture("作業員", "nawa_ari_a");
                                        if (first) {
                                            first->xScale = -first->xScale;
                                            // The pictures without the rope are turned too,
                                            // although the loop doesn't show them, so he faces the
                                            // right way when they replace the others.
                                            for (auto name : {"nawa_ari_b", "nawa_nashi_a", "nawa_nashi_b"})
                                                if (auto p = picture("作業員", name)) p->xScale = first->xScale;
                                        }
                                        if (auto a = tapArea("nawa")) a->x += toRight ? -kRopeJump : kRopeJump;
                                        workerLeg(!toRight);
                                    }});
}

void StageLayer::kyorokyoroKanojo() {
    // Later calls only resume the loop that pauseLookAround paused; starting again would put a
    // second pacing on the same pictures.
    if (isWalking) return m_.resumeTimer(timer_key::kyorokyoro);
    m_.cycle(group("彼女"), timer_key::kyorokyoro, 400, 0, Names{"kanojo_normal_1", "kanojo_normal_2"});
    const std::pair<const char*, const char*> pacing[] = {{"kanojo_normal_1", "彼女が歩きまわるa"},
                                                          {"kanojo_normal_2", "彼女が歩きまわるb"}};
    // Both pictures pace with the same values, so she doesn't jump when the frame changes.
    for (const auto& [name, key] : pacing)
        if (auto pic = picture("彼女", name)) visit().timers().store(key, app().animation.urouro(pic, {.x = -200, .time = 2000}));
    isWalking = true;
}

void StageLayer::kigurumiWatya() {
    m_.every(timer_key::watya, 1000, [this](int count) {
        show("着ぐるみ", count % 2 == 1 ? "kigurumi_normal_1" : "kigurumi_normal_2");
    });
}

void StageLayer::pauseLookAround() { m_.pauseTimer(timer_key::kyorokyoro); }

void StageLayer::blockTaps() {
    if (auto* f = scene_.tapFilter()) f->disableTap();
}

void StageLayer::enableTaps() {
    if (auto* f = scene_.tapFilter()) f->enableTap();
}

void StageLayer::give(const std::string& key, bool quiet) {
    if (auto* bar = scene_.itemList(); bar && item(key)) bar->setItem(item(key), quiet);
}

void StageLayer::takeBack(const std::string& key) {
    if (auto* bar = scene_.itemList(); bar && item(key)) bar->removeItem(item(key));
}

void StageLayer::zoom(double s, double x, std::optional<double> y, double time, eng::Easing easing, double delay) {
    eng::TweenParams p{.x = x, .xScale = s, .yScale = s, .time = time, .delay = delay, .transition = std::move(easing)};
    // Without a y the tween leaves the layer's height alone.
    p.y = y;
    m_.to(layer_, std::move(p));
}

void StageLayer::zoomBack(double time, eng::Easing easing) { zoom(1, 0, 0, time, std::move(easing)); }

void StageLayer::hop(eng::Ref<eng::DisplayObject> obj, double dy, double time, int n, std::string tag) {
    // The target is relative to the y at the call: from 50 with dy -10 it goes to 40 and back. A
    // hop started during another would take the passing y as its base.
    if (obj) m_.loop(obj, {.y = obj->y + dy, .time = time, .iterations = n, .tag = std::move(tag)});
}

void StageLayer::pulseScale(eng::Ref<eng::DisplayObject> obj, double xScale, double yScale, double time, int n,
                            double dy) {
    if (!obj) return;
    eng::TweenParams p{.xScale = xScale, .yScale = yScale, .time = time, .iterations = n};
    // With no lift, y stays out of the tween, so a pulse doesn't disturb another movement of the
    // object's height.
    if (dy != 0) p.y = obj->y + dy;
    m_.loop(obj, std::move(p));
}

void StageLayer::pulseRotation(eng::Ref<eng::DisplayObject> obj, double degrees, double time, int n) {
    if (obj) m_.loop(obj, {.rotation = degrees, .time = time, .iterations = n});
}

void StageLayer::hopsNowAndThen(const std::string& key, const std::string& groupKey, double dy, double every,
                                double time) {
    // The interval should exceed twice the hop time, since two hops may be drawn: 2 x 300 = 600 ms
    // fits in 1000. Otherwise a new hop could start from a raised y.
    m_.every(key, every, [this, groupKey, dy, time](int) {
        if (Motions::random(1, 3) != 1) return;
        hop(group(groupKey).group(), dy, time, Motions::random(1, 2));
    });
}

void StageLayer::moveInto(const std::string& key, const std::string& layerKey) {
    if (auto into = group(layerKey).group()) into->insert(group(key).group());
}

void StageLayer::runAt(std::vector<Step> steps) {
    steps = fromNow(std::move(steps), m_);
    // Leading steps due now run inside this call, so their effects are in place when runAt
    // returns. Each is taken off the list before it runs.
    while (!steps.empty() && steps.front().delay <= 0) {
        auto now = std::move(steps.front().func);
        steps.erase(steps.begin());
        if (now) now();
    }
    // A step that has just run may have ended the visit, and then the rest must not be scheduled.
    if (visit().alive()) timer::performSequentially(steps, visit().timers());
}

void StageLayer::runChained(std::vector<Step> steps) { m_.runInTurn(fromNow(std::move(steps), m_)); }

// The replay flag is set before play starts, so code run by show() can already see it. Only ending
// 1 needs the balloon tied first; the others start from the count alone.
void StageLayer::showAnim(int n) {
    showAnimOnly_ = true;
    show();
    balloonCount = 3;
    if (n == 1) puzzle_->tieBalloon({});
    runEnding(n);
}

void StageLayer::runEnding(int n) {
    switch (n) {
    case 1: playClearEnding(*this); break;
    case 2: playBoyEnding(*this); break;
    case 3: playMascotEnding(*this); break;
    case 4: playRopeEnding(*this); break;
    default: break;
    }
}

} // namespace game::park
