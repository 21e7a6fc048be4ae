/*
 * Plays the opening scene on a layer of its own and then hands over to the chase through the
 * callback given to show. start sets the opening motions, timeline adds the main cues, and the
 * heroine's part is a second chain begun by its third cue. The heroine leaves last, and her exit
 * calls finish; the player's skip takes the other way out. Both ways share the ending_ flag and
 * meet in stageUp.
 */
#include "game/stages/sea1/prologue_layer.h"

#include "engine/anim/easing.h"
#include "engine/core/engine.h"
#include "game/app.h"
#include "game/scenes/stage_frame.h"
#include "game/stages/sea1/backgrounds.h"
#include "game/views/stage_kit.h"

namespace game::sea1 {

namespace {

using Names = std::vector<std::string>;
constexpr double W = Settings::W;

// Back to front.
const std::vector<ImageSetEntry>& prologueSettings() {
    static const std::vector<ImageSetEntry> list = {
        ImageSet{.images = {"1/kanojo"}, .name = "彼女", .hide = true},
        ImageSet{.images = {"1/kareshi"}, .name = "彼氏", .hide = true},
        ImageSet{.images = {"1/kareshi"}, .name = "ハート", .hide = true},
        ImageSet{.images = {"1/bijo"}, .name = "浮気相手"},
        ImageSet{.images = {"1/bijo"}, .name = "キラキラ"},
        ImageSet{.images = {"1/bijo"}, .name = "ボートの水しぶき"},
        ImageSet{.images = {"bg_yashi.png"}, .name = "ヤシの木"},
    };
    return list;
}

// The two lists go by the same index: the boat's three groups and the frame timers to cancel when
// each has sailed off.
const char* const kBoat[] = {"浮気相手", "キラキラ", "ボートの水しぶき"};
const char* const kBoatFrames[] = {"手を振る", "キラキラ", "水しぶき"};

eng::Ref<eng::DisplayObject> obj(ExImage& g) { return g.group(); }

} // namespace

PrologueLayer::PrologueLayer(StageFrame& scene, StageVisit& visit, Backgrounds& backgrounds)
    : scene_(scene), backgrounds_(backgrounds), m_(visit) {
    layer_ = scene.addLayer("prologueLayer");
    layer_->isVisible = false;
    groups_ = kit::ImageGroups("sea1", prologueSettings(), layer_);
    for (auto key : kBoat) group(key)->x = kBoatFrom;
}

void PrologueLayer::remove() {
    // The reference is emptied after the removal, so a second call does nothing.
    if (layer_) layer_->removeSelf();
    layer_ = {};
}

void PrologueLayer::show(std::function<void()> onEnd) {
    onEnd_ = std::move(onEnd);
    layer_->isVisible = true;
    start();
    timer::performSequentially(timeline(), m_.visit().timers());
    scene_.showPrologueSkip([this] { skip(); });
}

// Delays added up from the start.
std::vector<Step> PrologueLayer::timeline() {
    // The cues fall at 3000, 3200, 4500 and 5900 ms. The walks in start are timed to them, so a
    // changed delay needs a changed walk.
    return {
        {"ボートが着くまで", 3000, [this] { boatArrives(); }},
        {"彼氏が立ち止まるまで", 200, [this] { boyfriendStops(); }},
        {"彼女が立ち止まるまで", 1300, [this] { m_.runInTurn(heroineStops()); }},
        {"彼氏が走り出すまで", 1400, [this] { boyfriendRuns(); }},
    };
}

void PrologueLayer::start() {
    if (auto* bar = scene_.itemList()) bar->group()->isVisible = false;
    groups_.show("浮気相手", "normal");
    groups_.show("彼女", "walk_1a");
    groups_.show("彼氏", "walk_1a");
    m_.se("se/105horeru.mp3");
    m_.cycle(group("彼女"), "彼女ががテクテク歩く", 550, 0, Names{"walk_1a", "walk_1b"});
    // Her walk lasts until the third cue (3000 + 200 + 1300 = 4500 ms), his until the second (3000
    // + 200 = 3200 ms).
    m_.to(obj(group("彼女")), {.x = -280, .time = 4500, .tag = "walkingAnim"});
    m_.cycle(group("彼氏"), "彼氏がテクテク歩く", 550, 0, Names{"walk_1a", "walk_1b"});
    m_.to(obj(group("彼氏")), {.x = -200, .time = 3200, .tag = "walkingAnim"});
    m_.loop(obj(group("浮気相手")), {.rotation = -1.5, .time = 1000, .iterations = 0, .tag = "ボートのアニメ"});
    m_.cycle(group("キラキラ"), "キラキラ", 350, 0, Names{"uwaki_aite_kirakira_a", "uwaki_aite_kirakira_b"});
    m_.cycle(group("ボートの水しぶき"), "水しぶき", 350, 0, Names{"sibuki_1a", "sibuki_1b"});
    // The boat parts come in from kBoatFrom and reach x 0 at 3000 ms, just as the first cue makes
    // her wave.
    for (auto key : kBoat) m_.to(obj(group(key)), {.x = 0, .time = 3000, .tag = "ボートが移動する"});
}

// 3.0 s: she waves, then the boat sails on and out of sight.
void PrologueLayer::boatArrives() {
    m_.se("se/50bijo.mp3");
    m_.cycle(group("浮気相手"), "手を振る", 350, 0, Names{"girl_byebye_1a", "girl_byebye_1b"});
    for (int i = 0; i < 3; ++i) {
        ExImage* boat = &group(kBoat[i]);
        const std::string frames = kBoatFrames[i];
        // Counted from the arrival at 3000 ms, the boat waits 2500 and sails for 2000, so it is
        // gone at 7500 ms. The frame timers are endless and are cancelled there.
        m_.to(obj(*boat), {.x = W, .time = 2000, .delay = 2500, .tag = "ボートのアニメ",
                           .onComplete = [this, boat, frames](eng::Ref<eng::DisplayObject>) {
                               boat->hide();
                               m_.visit().cancelTimer(frames);
                           }});
    }
}

// 3.2 s: he sees her.
void PrologueLayer::boyfriendStops() {
    ExImage& boyfriend = group("彼氏");
    m_.visit().cancelTimer("彼氏がテクテク歩く");
    // The walk ends at this same moment; its tween is cancelled before the reset, or a last update
    // could move him off his place again.
    app().engine().tweens().cancelTarget(boyfriend.group());
    boyfriend.resetPosition();
    groups_.show("彼氏", "girl_hakken");
    m_.se("se/1jump.mp3");
    m_.cycle(group("ハート"), "ハート", 300, 0, Names{"heart1", "heart2"});
    auto him = boyfriend.group();
    // His height is read when the timer fires, after the reset above, so the hop starts from his
    // standing place.
    m_.every("メロメロの音が鳴るまで", 500, [this, him](int) {
        m_.se("se/128horeru2.mp3");
        m_.loop(him, {.y = him->y - 5, .time = 100, .tag = "kareshiFirstAnim"});
    }, 1);
}

// From 4.5 s, each step its delay after the one before.
std::vector<Step> PrologueLayer::heroineStops() {
    // Counted from the start of the prologue, these steps fall at 4500, 6300 and 7800 ms.
    ExImage* heroine = &group("彼女");
    return {
        {"彼女が歩き終わった", 0, [this, heroine] {
             m_.visit().cancelTimer("彼女ががテクテク歩く");
             app().engine().tweens().cancelTarget(heroine->group());
             heroine->resetPosition();
             groups_.show("彼女", "hakken");
             if (auto found = (*heroine)["hakken"]) {
                 // Her own height is kept before the picture is lowered by 50, so that it pops up
                 // to the right place in 100 ms.
                 const double y = found->y;
                 found->y = y + 50;
                 m_.to(found, {.y = y, .time = 100});
             }
             m_.se("se/106kiduku.mp3");
         }},
        {"彼女が怒るまで", 1800, [this, heroine] {
             groups_.show("彼女", "okoru");
             m_.se("se/1jump.mp3");
             app().animation.pyonpyon((*heroine)["okoru"], {.y = -10, .time = 300, .iterations = 4});
         }},
        {"彼女が彼氏を追いかけるまで", 1500, [this, heroine] {
             m_.loop(heroine->group(), {.y = (*heroine)->y - 5, .time = 100, .tag = "kanojoFirstAnim"});
             // The run hangs on the end of the wind-up and not on a further step, so a change of
             // the pose's time moves the run with it.
             windUp(*heroine, "run_kamae", [this] { heroineRuns(); });
         }},
    };
}

// The run's start pose: 50 back and 15 up in 500 ms.
void PrologueLayer::windUp(ExImage& who, const std::string& pose, std::function<void()> then) {
    who.show(pose);
    auto pic = who[pose];
    // Without the pose's picture, then is never called. The heroine's exit, and with it the
    // natural end, depends on that call, so the pose must exist.
    if (!pic) return;
    // The picture is moved and not its group, so the run that follows starts from the group's
    // unchanged x.
    m_.to(pic, {.x = pic->x - 50, .y = pic->y - 15, .time = 500, .transition = eng::easing::outSine, .tag = "一瞬構える",
                .onComplete = [then = std::move(then)](eng::Ref<eng::DisplayObject>) { then(); }});
}

// 8.3 s: she runs off to the right after him; off the screen at 10.6 s.
void PrologueLayer::heroineRuns() {
    ExImage* heroine = &group("彼女");
    m_.cycle(*heroine, "彼女が走る0", 250, 0, Names{"run_1a", "run_1b"});
    m_.to(heroine->group(), {.x = W, .time = 2000, .delay = 300, .transition = eng::easing::inSine, .tag = "kanojoFirstAnim",
                             .onStart = [this](eng::Ref<eng::DisplayObject>) { m_.se("se/42nigeru.mp3"); },
                             .onComplete = [this, heroine](eng::Ref<eng::DisplayObject>) {
                                 // The run frames have no end of their own; they are cancelled
                                 // first, so that no later frame shows her again after hide.
                                 m_.visit().cancelTimer("彼女が走る0");
                                 heroine->hide();
                                 finish();
                             }});
}

// 5.9 s: the hearts go, he winds up and runs after the boat; gone at 8.6 s.
void PrologueLayer::boyfriendRuns() {
    m_.visit().cancelTimer("ハート");
    group("ハート").hide();
    ExImage* boyfriend = &group("彼氏");
    windUp(*boyfriend, "run_kamae", [this, boyfriend] {
        // The wind-up moved the pose's picture alone, so both run pictures get their x here,
        // before the cycle shows them. The group's slide is added to it.
        for (auto name : {"run_1a", "run_1b"})
            if (auto pic = (*boyfriend)[name]) pic->x = 320;
        m_.cycle(*boyfriend, "彼氏が走る0", 250, 0, Names{"run_1a", "run_1b"});
        m_.to(boyfriend->group(), {.x = W, .time = 2000, .delay = 200, .transition = eng::easing::inBack,
                                   .tag = "kareshiFirstAnim",
                                   .onStart = [this](eng::Ref<eng::DisplayObject>) {
                                       // The sound waits a second into the run: 5900 + 500 + 200 +
                                       // 1000, about 7600 ms from the start.
                                       m_.every("音が鳴り出すまで", 1000, [this](int) { m_.se("se/42nigeru.mp3"); }, 1);
                                   },
                                   .onComplete = [this, boyfriend](eng::Ref<eng::DisplayObject>) {
                                       m_.visit().cancelTimer("彼氏が走る0");
                                       boyfriend->hide();
                                   }});
    });
}

// The natural end: black in 800 ms, then the chase.
void PrologueLayer::finish() {
    // Whichever of finish and skip comes first sets the flag and the other returns, so there is
    // one fade and one hand-over.
    if (ending_) return;
    ending_ = true;
    if (auto* skip = scene_.skipBtn()) skip->hide();  // the hand-over is under way
    app().animation.showFadeBlackFilter(layer_, kFade, m_.guard([this] { stageUp(); }));
}

// The skip: everything of the prologue stops for good, then the same fade. The sea's waves are
// started again, as the natural end leaves them running.
void PrologueLayer::skip() {
    if (ending_) return;
    ending_ = true;
    // This also stops the foam's fading, and the next line the wave sound's timer. The waves and
    // the black fade must therefore be started after both calls, or they would be cancelled as
    // well.
    app().engine().tweens().cancelAll();
    m_.visit().cancelTimers();
    backgrounds_.show();
    app().animation.showFadeBlackFilter(layer_, kFade, m_.guard([this] { stageUp(); }));
}

void PrologueLayer::stageUp() {
    // The callback is moved into a local first because it removes this layer while it runs. The
    // member is then emptied explicitly, as a moved-from std::function has no defined content, and
    // a second call finds nothing to do.
    auto done = std::move(onEnd_);
    onEnd_ = nullptr;
    if (done) done();  // removes this layer, the cover with it, and starts the chase
}

} // namespace game::sea1
