/*
 * Builds the park and runs play in it: taps and drops arrive as act numbers, and the methods
 * behind them either end the stage or change what the heroine carries. That is kept as a word in
 * state_, which a drop on her sets and a tap on the boyfriend reads. Her skeleton and her walking
 * pictures take turns on screen, and heroineDone() hands back to the pictures after the entrance
 * and the angry animation. makeItems() has to follow the constructor, which makes the drop table
 * it uses. show() starts play, while prepareReplay() sets only what a replayed ending needs.
 */
#include "game/stages/takeuma/stage_layer.h"

#include "engine/core/engine.h"
#include "game/app.h"
#include "game/models/stage.h"
#include "game/models/tutorial.h"
#include "game/scenes/stage_frame.h"
#include "game/stages/kit/skeleton_listeners.h"
#include "game/stages/kit/tap_table.h"
#include "game/stages/takeuma/ball_ending.h"
#include "game/stages/takeuma/gardener_ending.h"
#include "game/stages/takeuma/park_art.h"
#include "game/stages/takeuma/park_scroll.h"
#include "game/views/stage_kit.h"
#include "game/views/tutorial_popup.h"

namespace game::takeuma {

namespace {

using Names = std::vector<std::string>;

constexpr double kScrollStartTime = 1000;
// The child's pictures change every 550 ms with the stilts and every 400 ms once they are given
// away.
constexpr double kChildEvery = 550, kChildEmptyEvery = 400;
constexpr double kHandOverAt = 1000, kHandOverHop = 10, kHopTime = 300;
constexpr double kRockTime = 1000;

enum Tap { kKodomo = 1, kKareshi, kNiwashi, kSoccerBall };
enum Drop { kStiltsOnHer = 1, kBallOnHer, kBallOnHim };
// The heroine's area is tried first, so a ball where both areas lie goes to her.
const kit::DropRow kDropRows[] = {
    {"takeuma", "kanojo", kStiltsOnHer},
    {"soccerBall", "kanojo", kBallOnHer},
    {"soccerBall", "kareshi", kBallOnHim},
};

// Each row holds a timer key and the key of the image group that hops on it.
const char* const kIdleHops[][2] = {
    {"モブ1が飛び跳ねる", "モブ1"},
    {"モブ5が飛び跳ねる", "モブ5"},
    {"ぶるぞうが飛び跳ねる", "ぶるぞう"},
};

} // namespace

// The order of these steps matters: the image groups need the scroll view's content, the tap and
// drop areas take their places from the groups' pictures, and the skeletons are inserted into
// groups.
StageLayer::StageLayer(StageFrame& scene, StageVisit& visit) : scene_(scene), m_(visit) {
    layer_ = scene.addLayer("stageLayer");
    layer_->isVisible = false;
    buildScrollView();
    groups_ = kit::ImageGroups("takeuma", parkSettings(), content());
    group("パーマン演出")->x = kit::W;
    state_ = "normal";
    addTapAreas();
    addDropAreas();
    buildSkeletons();
    // Play begins on the right screen.
    scroll_->setScrollWidth(2 * kit::W);
    scroll_->scrollToPosition({.x = -kit::W, .time = 0});
}

void StageLayer::buildScrollView() {
    scroll_ = createParkScroll(layer_, 2);
    scene_.views().insert_or_assign("scrollView", scroll_);
}

eng::Ref<eng::Group> StageLayer::content() const { return scroll_ ? scroll_->content() : eng::Ref<eng::Group>(); }

// The value is 0 on the left screen and falls to -kit::W on the right one; without a scroll view
// it is 0.
double StageLayer::contentX() const { return scroll_ ? scroll_->getContentPosition().x : 0; }

eng::Ref<eng::Image> StageLayer::picture(const std::string& key, const std::string& name) const {
    return groups_.picture(key, name);
}

eng::Ref<eng::DisplayObject> StageLayer::tapArea(const std::string& key) const {
    auto it = tapAreas_.find(key);
    return it == tapAreas_.end() ? eng::Ref<eng::DisplayObject>() : it->second;
}

void StageLayer::addTapAreas() {
    auto child = picture("子供", "no_takeuma_1");
    auto hiding = picture("彼氏", "kakreteru");
    auto lying = picture("サッカーボール", "normal");
    // Three boxes follow the place of a picture, while the gardener's is fixed in park
    // coordinates. The child and the ball give an item and so answer one tap only.
    const kit::TapRow rows[] = {
        {.box = kit::TapBox{child->x, child->y - 100, 200, 300}, .act = kKodomo, .once = true},
        {.box = kit::TapBox{hiding->x + 30, hiding->y + 30, 200, 200}, .act = kKareshi},
        {.box = kit::TapBox{1130, 420, 200, 600}, .act = kNiwashi},
        {.box = kit::TapBox{lying->x, lying->y, 120, 120}, .act = kSoccerBall, .once = true},
    };
    auto targets = kit::addTaps(groups_, content(), rows, m_.visit(), [this](int act) { tapped(act); });
    // Targets are matched to these keys by index, so the keys must keep the order and number of
    // the rows above.
    const char* const keys[] = {"kodomo", "kareshi", "niwashi", "soccerBall"};
    for (std::size_t i = 0; i < targets.size(); ++i) tapAreas_[keys[i]] = targets[i];
}

void StageLayer::addDropAreas() {
    auto walking = picture("彼女", "aruku2_1");
    // The area is larger than her picture to make a drop easy to land: a picture of 200 by 500
    // gives an area of 300 by 800, set 150 higher than the picture.
    heroineArea_ = DropArea::create(walking->x, walking->y - 150, walking->width() + 100, walking->height() + 300,
                                    content());
    auto hiding = picture("彼氏", "kakreteru");
    kareshiArea_ = DropArea::create(hiding->x, hiding->y, 250, 250, content());
    scene_.views()["successTakeuma"] = heroineArea_.rect;
    scene_.views()["kareshiArea"] = kareshiArea_.rect;
    drops_ = std::make_unique<kit::Drops>(m_.visit(), kDropRows, [this](int act, eng::Ref<eng::Image>) {
        return dropped(act);
    });
    // The areas lie in the scrolled content but the dragged items lie on the front layer, so both
    // targets compare points through a space built from the scroll view.
    const auto space = kit::PointSpace::lessScroll(scroll_);
    drops_->addTarget("kanojo", kit::DropTarget(heroineArea_, space));
    drops_->addTarget("kareshi", kit::DropTarget(kareshiArea_, space));
}

void StageLayer::makeItems() {
    stilts_ = newItemImage(scene_.frontLayer(), "item/takeuma.png");
    stilts_->isVisible = false;
    ball_ = newItemImage(scene_.frontLayer(), "item/soccerball.png");
    ball_->isVisible = false;
    // These names must equal the item names in kDropRows, or a drop would match no row.
    drops_->watch("takeuma", stilts_);
    drops_->watch("soccerBall", ball_);
}

// --- Skeletons: all three sit at (960, CENTER_Y) of the park.

void StageLayer::buildSkeletons() {
    SkeloOptions o;
    o.dataDir = "skelo_data/takeuma";
    o.x = 960;
    o.y = kit::CENTER_Y;
    o.baseDir = scene_._stage->baseDir;
    o.atlasFile = "kanojo.atlas";
    o.jsonFile = "kanojo.json";
    o.animation = "nyujo";
    kanojo_ = loadSkeleton(o, "kanojoAnim", "彼女アニメレイヤー");
    o.atlasFile = "happa.atlas";
    o.jsonFile = "happa.json";
    o.animation = "animation";
    // The one options object serves all three loads. Looping is switched on only after the
    // heroine's load, so her skeleton keeps the default, and the gardener's load below inherits
    // it.
    o.isLoop = true;
    happa_ = loadSkeleton(o, "happaAnim", "葉っぱアニメレイヤー");
    o.atlasFile = "eda.atlas";
    o.jsonFile = "eda.json";
    o.animation = "chokichoki";
    oyaji_ = loadSkeleton(o, "oyajiAnim", "庭師レイヤー");
    listenSkeletons();
}

SkeloAnimationPtr StageLayer::loadSkeleton(const SkeloOptions& o, const std::string& key, const std::string& into) {
    auto s = SkeloHelper::load(o);
    group(into)->insert(s->group());
    scene_.addSkelo(key, s);
    return s;
}

void StageLayer::listenSkeletons() {
    const auto& v = m_.visit();
    kit::onSkeletonEvent(kanojo_, v, "scroll_start", [this] { scroll_->scrollToPosition({.x = 0, .time = kScrollStartTime}); });
    kit::onSkeletonEvent(kanojo_, v, "run", [this] { m_.se("se/53hashiru.mp3"); });
    kit::onSkeletonEvent(kanojo_, v, "jump", [this] { m_.se("se/1jump.mp3"); });
    kit::onSkeletonEvent(oyaji_, v, "choki", [this] {
        // With the content at -400 the snip is heard; at -200 it is silent, though the skeleton
        // goes on.
        if (contentX() < kSnipsBelowX) m_.se("se/10choki.mp3");
    });
    listenGardener(*this);
    // The completions serve play and a replay alike: a replay's close hides it at once.
    kit::onSkeletonComplete(kanojo_, v, [this](const std::string& name) { heroineDone(name); });
    kit::onSkeletonComplete(oyaji_, v, [this](const std::string& name) {
        // The gardener's looping trimming animation may complete too, so only the name "jiko"
        // closes the ending.
        if (name == "jiko") closeGardenerEnding(*this);
    });
}

// --- Play.

void StageLayer::show(bool isRetry) {
    ++shows_;
    layer_->isVisible = true;
    if (auto* bar = scene_.itemList()) bar->group()->isVisible = true;
    // Taps stay shut during the entrance until heroineDone() opens them; a retry has no entrance,
    // so it opens them itself a few lines below.
    if (auto* filter = scene_.tapFilter()) filter->disableTap();
    m_.bgm("bgm/1normal.mp3");
    if (isRetry) {
        if (auto* filter = scene_.tapFilter()) filter->enableTap();
        scroll_->scrollToPosition({.x = 0, .time = 0});
        startKanojoWalk();
    } else {
        kanojo_->startAnimation();
    }
    happa_->startAnimation();
    oyaji_->startAnimation();

    m_.cycle(group("ぶるぞう"), kDogFrames, kDogEvery, 0, Names{"normal_2_a", "normal_2_b"});
    groups_.show("彼氏", "kakreteru");
    m_.cycle(group("子供"), kChildFrames, kChildEvery, 0, Names{"takeuma_aruku_1", "takeuma_aruku_2"});
    groups_.show("右側の木", "tree_2");
    startIdle();
}

void StageLayer::heroineDone(const std::string& animation) {
    // Gives the screen back from her skeleton to her pictures and opens taps. The "shoot"
    // animation does not use it, because it belongs to an ending and no walk follows.
    auto passOn = [this] {
        if (auto* filter = scene_.tapFilter()) filter->enableTap();
        kanojo_->stopAnimation();
        group("彼女アニメレイヤー")->isVisible = false;
    };
    if (animation == "nyujo") {
        passOn();
        // After the entrance the walk starts from its beginning, whereas after the angry animation
        // it resumes where a tap had paused it.
        startKanojoWalk();
        auto& tutorial = scene_._stage->tutorial;
        if (!tutorial.isCleared("survey")) TutorialPopup::create(scene_.frontLayer(), tutorial, "survey");
    } else if (animation == "okoru") {
        passOn();
        resumeKanojoWalk();
    } else if (animation == "shoot") {
        closeBallEnding(*this);
    }
}

void StageLayer::startIdle() {
    m_.every("彼氏がグラグラ動く", kIdleEvery, [this](int) {
        // A timer tick moves something only when the draw gives 1, so the rocking and the hops do
        // not all happen together every 3000 ms.
        if (Motions::random(1, 3) == 1) playKareshiGuragura();
    });
    for (const auto& [timer, key] : kIdleHops) {
        // The callback outlives this loop step and needs a key of its own; a plain variable is
        // used because C++17 does not let a lambda capture a structured binding.
        std::string who = key;
        m_.every(timer, kIdleEvery, [this, who](int) {
            if (Motions::random(1, 3) == 1) hop(who);
        });
    }
}

void StageLayer::hop(const std::string& key) {
    const double height = Motions::random(5, 10);
    const int times = Motions::random(1, 2);
    app().animation.pyonpyon(group(key).group(), {.y = -height, .time = kHopTime, .iterations = times});
}

void StageLayer::playKareshiGuragura() {
    auto hiding = picture("彼氏", "kakreteru");
    // In an ending or after a picture change he may not be in the tree, and then there is nothing
    // to rock.
    if (!hiding || !hiding->isVisible) return;
    // A tap can start this while an idle rock is still running. The old tween is cancelled and the
    // angle put back to 0 first, or the new one would begin from a tilted picture.
    app().engine().tweens().cancelTag("彼氏がグラグラ動く");
    hiding->rotation = 0;
    const double angle = Motions::random(5, 10);
    m_.loop(hiding, {.rotation = angle, .time = kRockTime, .iterations = 2, .tag = "彼氏がグラグラ動く"});
}

void StageLayer::stop() {
    for (const auto& s : {kanojo_, happa_, oyaji_})
        if (s) s->stopAnimation();
}

// --- Taps and drops.

void StageLayer::tapped(int act) {
    switch (act) {
    case kKodomo: return getTakeuma();
    case kKareshi: return kareshiHakken();
    case kNiwashi: scene_.finishEnding(2); return;
    case kSoccerBall: return getBall();
    default: return;
    }
}

void StageLayer::getTakeuma() {
    // Taps are shut for the 1000 ms of the hand-over and opened again in the second step, so no
    // other tap can cut into it.
    if (auto* filter = scene_.tapFilter()) filter->disableTap();
    pauseKanojoWalk();
    m_.runInTurn({
        {"子供から竹馬をもらう交渉", 0, [this] {
             // The frame timer would otherwise replace the child's giving picture at its next
             // tick. The second step starts it again under the same key with the pictures without
             // stilts.
             m_.visit().cancelTimer(kChildFrames);
             groups_.show("彼女", "morau");
             groups_.show("子供", "takeuma_ageru");
             app().animation.pyonpyon(group("彼女").group(), {.y = -kHandOverHop, .time = kHopTime, .iterations = 2});
         }},
        {"獲得", kHandOverAt, [this] {
             resumeKanojoWalk();
             if (auto* filter = scene_.tapFilter()) filter->enableTap();
             m_.cycle(group("子供"), kChildFrames, kChildEmptyEvery, 0, Names{"no_takeuma_1", "no_takeuma_2"});
             if (auto* bar = scene_.itemList()) bar->setItem(stilts_, false, m_.guard([this] { showItemTutorial(); }));
         }},
    });
}

void StageLayer::getBall() {
    group("サッカーボール").hide();
    if (auto* bar = scene_.itemList()) bar->setItem(ball_, false, m_.guard([this] { showItemTutorial(); }));
}

void StageLayer::showItemTutorial() {
    auto& tutorial = scene_._stage->tutorial;
    if (!tutorial.isCleared("item")) TutorialPopup::create(scene_.frontLayer(), tutorial, "item");
}

void StageLayer::kareshiHakken() {
    // What she carries decides the result: stilts give ending 1, the ball ending 3. With nothing
    // in her hands she only gets angry, and play goes on.
    if (state_ == "takeuma") {
        scene_.finishEnding(1);
        return;
    }
    if (state_ == "soccer") {
        scene_.finishEnding(3);
        return;
    }
    // Her skeleton's layer is shown and her pictures hidden so that she is not seen twice. The
    // completion of "okoru" in heroineDone() undoes this and opens taps again.
    group("彼女アニメレイヤー")->isVisible = true;
    pauseKanojoWalk();
    hideKanojo();
    if (auto* filter = scene_.tapFilter()) filter->disableTap();
    playKareshiGuragura();
    kanojo_->changeAnimation("okoru", false);
}

bool StageLayer::dropped(int act) {
    switch (act) {
    case kStiltsOnHer: switchItem(stilts_); return true;
    case kBallOnHer: switchItem(ball_); return true;
    case kBallOnHim:
        // Here the ball goes straight to him, so ending 3 starts whatever she is carrying.
        if (auto* bar = scene_.itemList()) bar->removeItem(ball_);
        scene_.finishEnding(3);
        return true;
    default: return false;
    }
}

// She carries one thing at a time: the other goes back into the bar, without its popup.
void StageLayer::switchItem(const eng::Ref<eng::Image>& item) {
    m_.visit().cancelTimer(kWalkFrames);
    auto* bar = scene_.itemList();
    if (bar) bar->removeItem(item);
    const bool ball = item == ball_;
    // This is the state in which she holds the other item. If she has the stilts and gets the
    // ball, the state is "takeuma", so the stilts return to the bar and the state becomes
    // "soccer". From "normal" nothing matches and nothing returns.
    const std::string carried = ball ? "takeuma" : "soccer";
    if (state_ == carried && bar) bar->setItem(ball ? stilts_ : ball_, true);
    state_ = ball ? "soccer" : "takeuma";
    changeKanojoWalk();
}

// --- A replay's set-up.

void StageLayer::prepareReplay(int n) {
    layer_->isVisible = true;
    m_.bgm("bgm/1normal.mp3");
    if (n == 1) {
        state_ = "takeuma";
        groups_.show("彼氏", "kakreteru");
        m_.cycle(group("ぶるぞう"), kDogFrames, kDogEvery, 0, Names{"normal_2_a", "normal_2_b"});
        m_.cycle(group("子供"), kChildFrames, kChildEmptyEvery, 0, Names{"no_takeuma_1", "no_takeuma_2"});
    } else if (n == 3) {
        group("サッカーボール").hide();
        groups_.show("彼氏", "kakreteru");
    }
}

} // namespace game::takeuma
