/*
 * Plays a timed cutscene on a layer of its own and then hands over to a callback. The constructor
 * puts the walkers out of sight, and show() keeps the callback and queues the steps of
 * mainSequence() on the visit's timers. The steps start frame cycles and tweens, which a later
 * step stops by timer key or by group before the figure does something else. The last step and the
 * skip button both end in finish(), where ended_ lets the callback run once.
 */
#include "game/stages/denchu/prologue_layer.h"

#include "engine/anim/easing.h"
#include "engine/core/engine.h"
#include "game/app.h"
#include "game/scenes/stage_frame.h"
#include "game/views/stage_kit.h"

namespace game::denchu {

namespace {

using Names = std::vector<std::string>;
constexpr double W = kit::W;

// Back to front.
const std::vector<ImageSetEntry>& prologueSetting() {
    // The boyfriend and the heart draw on the same folder but are separate groups, so the heart
    // can cycle its pictures while he shows another. Nothing here moves the heart's group: it
    // keeps its place while he hops.
    static const std::vector<ImageSetEntry> list = {
        "0/bg_0.png",
        ImageSet{.images = {"0/bijo"}, .name = "美女"},
        ImageSet{.images = {"0/kareshi"}, .name = "彼氏", .hide = true},
        ImageSet{.images = {"0/kareshi"}, .name = "ハート", .hide = true},
        ImageSet{.images = {"0/kirakira_1.png", "0/kirakira_2.png"}, .name = "キラキラ"},
        ImageSet{.images = {"0/kanojo"}, .name = "彼女", .hide = true},
        ImageSet{.images = {"0/buruzou"}, .name = "ブルゾウ", .hide = true},
    };
    return list;
}

// The walk in: everybody bobs 10 units every 1000 ms; the three from the right reach x 0 in
// 4000 ms, the beauty and her sparkle x 100 in 3000 ms after 1000 ms.
constexpr double kBob = 10, kBobTime = 1000, kWalkInTime = 4000, kBeautyX = 100, kBeautyDelay = 1000,
                 kBeautyTime = 3000, kSighAt = 3000;
constexpr int kBoyfriendBobs = 4;
// A find: 200 units up and back, 300 ms each, silent.
constexpr double kFindHeight = 200, kFindTime = 300;
constexpr const char* kSilent = "se/nothing.mp3";
// The flirt: every 1000 ms, 4 times, a hop of 50 (300 ms, twice) and a tremble of 1 unit (10 ms, 10 times).
constexpr double kFlirtEvery = 1000, kFlirtHop = 50, kFlirtHopTime = 300, kTrembleTime = 10;
constexpr int kFlirtCount = 4, kTrembles = 10, kSighCut = 2000;
// Running off: a wobble of 5 degrees every 50 ms; 5000 ms to the left edge (out-quart).
constexpr double kWobble = 5, kWobbleTime = 50, kRunTime = 5000, kRunBounce = 10, kRunBounceTime = 100;
// Eight frames of 300 ms take at most 2400 ms, so the apology is over before chase(), 3000 ms
// after it began, cycles the same group under another key.
constexpr int kApologyFrames = 8;  // 7 switches
constexpr double kApologyFrame = 300, kRunFrame = 300;

} // namespace

// groups_ is built into layer_, so layer_ has to be declared before it in the class.
PrologueLayer::PrologueLayer(StageFrame& scene, StageVisit& visit)
    : scene_(scene), m_(visit), layer_(scene.addLayer("prologueLayer")), groups_("denchu", prologueSetting(), layer_) {
    for (auto key : {"彼氏", "彼女", "ブルゾウ"}) groups_.object(key)->x = W;
    for (auto key : {"美女", "キラキラ"}) groups_.object(key)->x = -W;
}

PrologueLayer::~PrologueLayer() = default;

// Takes the layer off the display but cancels no timers or tweens. A second call finds layer_
// empty and does nothing.
void PrologueLayer::remove() {
    if (layer_) layer_->removeSelf();
    layer_ = {};
}

void PrologueLayer::show(std::function<void()> onEnd) {
    onEnd_ = std::move(onEnd);
    if (auto* bar = scene_.itemList()) bar->group()->isVisible = false;
    timer::performAbsoluteSequentially(mainSequence(), m_.visit().timers());
    // alive_ dies with this object, so a press after that finds the weak pointer empty and leaves
    // this untouched.
    scene_.showPrologueSkip([this, alive = std::weak_ptr<bool>(alive_)] {
        if (alive.lock()) skip();
    });
}

// Each delay counts from the step before it: he spots the beauty at 4500 ms, she starts at 5000,
// the flirt begins at 5500, the heroine is angry at 7500, he is startled at 9500, flees at 11500,
// the apology comes at 12500, the chase at 15500 and the end at 18500.
std::vector<Step> PrologueLayer::mainSequence() {
    return {
        {"彼女が歩いてくる", 0, [this] { walkIn(); }},
        {"美女を発見", 4500, [this] {
             // The walk cycle has to stop first, or its next frame would replace the picture shown
             // here.
             stopGroup("彼氏", kBoyfriendWalks);
             groups_.show("彼氏", "bijo_hakken");
             m_.se("se/111odoroita.mp3");
             find("彼氏", 2);
         }},
        {"美女もびっくりする", 500, [this] {
             stopGroup("美女", kBeautyWalks);
             // The timer goes before the group is hidden; a further frame would bring the sparkle
             // back.
             m_.visit().cancelTimer(kSparkles);
             groups_.group("キラキラ").hide();
             groups_.object("美女")->x = 0;
             groups_.show("美女", "bikkuri");
         }},
        {"美女にナンパする", 500, [this] { flirt(); }},
        {"彼女が怒る", 2000, [this] {
             groups_.show("彼女", "okoru");
             m_.se("se/106kiduku.mp3", {.onComplete = [this] { m_.se("se/127okoru.mp3"); }});
             find("彼女", 2);
         }},
        {"彼氏がびっくりする", 2000, [this] {
             m_.visit().cancelTimer(kHearts);
             groups_.group("ハート").hide();
             m_.se("se/106kiduku.mp3");
             groups_.group("彼氏").surprise("kiduita");
         }},
        {"彼氏が逃げる", 2000, [this] { flee(); }},
        {"彼女が謝る", 1000, [this] {
             m_.se("se/69noboru.mp3");
             m_.cycle(groups_.group("彼女"), kApologises, kApologyFrame, kApologyFrames, std::string("ayamaru"));
             groups_.show("美女", "nigawarai");
         }},
        {"彼氏を追いかける", 3000, [this] { chase(); }},
        {"次のシーンへ", 3000, [this] { finish(); }},
    };
}

void PrologueLayer::walkIn() {
    m_.cycle(groups_.group("彼氏"), kBoyfriendWalks, 500, 0, std::string("aruku"));
    m_.cycle(groups_.group("彼女"), kHeroineWalks, 500, 0, std::string("aruku"));
    // The anchored pattern takes names made of "normal_" and one more character, so longer names
    // stay out of the walk.
    m_.cycle(groups_.group("ブルゾウ"), kDogWalks, 400, 0, std::string("^normal_.$"));
    m_.cycle(groups_.group("美女"), kBeautyWalks, 500, 0, std::string("walk"));
    m_.cycle(groups_.group("キラキラ"), kSparkles, 300, 0, std::string("kirakira"));
    m_.later(kSighAt, [this] { m_.se("se/105horeru.mp3"); });
    // Four bobs of 1000 ms end together with his 4000 ms walk. The others bob with a count of 0,
    // which runs until stopGroup() cancels it.
    m_.loop(groups_.object("彼氏"), {.y = -kBob, .time = kBobTime, .iterations = kBoyfriendBobs});
    for (auto key : {"彼女", "ブルゾウ", "美女"}) m_.loop(groups_.object(key), {.y = -kBob, .time = kBobTime, .iterations = 0});
    for (auto key : {"彼氏", "彼女", "ブルゾウ"}) m_.to(groups_.object(key), {.x = 0, .time = kWalkInTime});
    // 1000 ms of delay and 3000 ms of walking bring these two to rest at 4000 ms, together with
    // the three from the right and 500 ms before he spots her.
    for (auto key : {"キラキラ", "美女"})
        m_.to(groups_.object(key), {.x = kBeautyX, .time = kBeautyTime, .delay = kBeautyDelay});
}

void PrologueLayer::flirt() {
    m_.cycle(groups_.group("ハート"), kHearts, 150, 0, Names{"deredere_heart", "deredere_heart_2"});
    auto boyfriend = groups_.object("彼氏");
    // The tremble below aims at x 1, so he must stand at x 0 for it to be a sway of one unit.
    boyfriend->x = 0;
    m_.se("se/140run.mp3");
    groups_.show("彼氏", "nannpa");
    m_.every(kFlirts, kFlirtEvery, [this](int) {
        auto him = groups_.object("彼氏");
        m_.se("se/128horeru2.mp3", {.duration = kSighCut});
        m_.loop(him, {.y = -kFlirtHop, .time = kFlirtHopTime, .iterations = 2,
                      .onStart = [this](eng::Ref<eng::DisplayObject>) { m_.se("se/1jump.mp3"); }});
        groups_.show("美女", "komaru");
        m_.loop(him, {.x = 1, .time = kTrembleTime, .iterations = kTrembles});
    }, kFlirtCount);
    stopGroup("彼女", kHeroineWalks);
    // The dog's steps stop here, but his bob goes on until chase() calls stopGroup() for him.
    m_.visit().cancelTimer(kDogWalks);
    groups_.show("彼女", "kareshi_hakken");
    find("彼女", 1);
}

void PrologueLayer::flee() {
    m_.se("se/42nigeru.mp3");
    groups_.show("彼氏", "nigeru");
    wobble(groups_.picture("彼氏", "nigeru"));
    m_.to(groups_.object("彼氏"), {.x = -W, .time = kRunTime, .transition = eng::easing::outQuart});
}

void PrologueLayer::chase() {
    m_.se("se/42nigeru.mp3");
    m_.cycle(groups_.group("彼女"), kRuns, kRunFrame, 0, std::string("kanojo_hashiru"));
    auto heroine = groups_.object("彼女");
    m_.loop(heroine, {.y = -kRunBounce, .time = kRunBounceTime, .iterations = 0});
    // At 3000 of the 5000 ms the sequence ends, but out-quart has then covered 1 - 0.4^4, about
    // 97% of the way. The dog gets the same target, time and curve, so the two run level.
    m_.to(heroine, {.x = -W - kit::CENTER_X, .time = kRunTime, .transition = eng::easing::outQuart});
    // This must come before the dog's run is started, because stopGroup() cancels the tweens on
    // the very object that the run moves.
    stopGroup("ブルゾウ", kDogWalks);
    groups_.show("ブルゾウ", "hashiru");
    wobble(groups_.picture("ブルゾウ", "hashiru"));
    m_.to(groups_.object("ブルゾウ"), {.x = -W - kit::CENTER_X, .time = kRunTime, .transition = eng::easing::outQuart});
}

// The group's tweens and frame cycle stop where they are.
void PrologueLayer::stopGroup(const std::string& key, const char* cycleKey) {
    app().engine().tweens().cancelTarget(groups_.object(key));
    m_.visit().cancelTimer(cycleKey);
}

void PrologueLayer::find(const std::string& key, int times) {
    groups_.group(key).find({.height = kFindHeight, .time = kFindTime, .repeatTimes = times,
                             .se = app().settings.AudioDir + kSilent});
}

// Turns the single picture and not its group, so the wobble is independent of the group's run
// across the screen, and stopGroup() does not end it.
void PrologueLayer::wobble(eng::Ref<eng::DisplayObject> picture) {
    m_.loop(picture, {.rotation = kWobble, .time = kWobbleTime, .iterations = 0});
}

// ended_ is set before the callback runs, so a later skip returns at once. The callback is moved
// into a local to keep it alive while it runs, even if it destroys this object.
void PrologueLayer::finish() {
    if (ended_) return;
    ended_ = true;
    auto onEnd = std::move(onEnd_);
    if (onEnd) onEnd();  // removes this layer: nothing after it
}

// Tweens and timers are cancelled before the fade, so no step of the sequence runs under it and
// the cancelling cannot hit what the fade starts. ended_ stays false here, since finish() would
// otherwise return without calling onEnd.
void PrologueLayer::skip() {
    if (ended_) return;
    app().engine().tweens().cancelAll();
    m_.visit().cancelTimers();
    app().animation.showFadeBlackFilter(layer_, kSkipFade, m_.guard([this] { finish(); }));
}

} // namespace game::denchu
