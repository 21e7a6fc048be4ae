// The run: the scroll and the timed steps from "run_start", the bridge, the fall, the umbrella,
// the aunt's splash, the shelter and the cliff.
#include "engine/core/engine.h"
#include "game/app.h"
#include "game/modu/timer_additions.h"
#include "game/stages/kit/skeleton_listeners.h"
#include "game/stages/mario/mario_scene.h"
#include "game/stages/mario/sky_layer.h"
#include "game/stages/mario/town.h"
#include "game/stages/mario/town_art.h"
#include "game/stages/mario/town_timings.h"
#include "game/views/animation.h"
#include "game/views/item_list_view.h"

namespace game::mario {

namespace {

// Back to her run, looping, when the named animation completes.
void runAfter(const SkeloAnimationPtr& k, const StageVisit& v, const std::string& animation) {
    // The skeleton can complete other animations too, so the name is compared before she is sent
    // back to the loop.
    kit::onSkeletonComplete(k, v, [k, animation](const std::string& name) {
        if (name == animation) k->changeAnimation("run", true);
    });
}

} // namespace

void Town::startRun() {
    moveRoad(-roadWidth(), kRoadScrollTime, true);
    auto boyfriend = groups_.picture(key::kareshi, "kabe_noboru_a");
    // The offset is relative to the picture's present place, so it must be applied once per built
    // picture: a second call would move him another 40 right and 112 up.
    boyfriend->x += 40;
    boyfriend->y -= 112;
    groups_.show(key::kareshi, "kabe_noboru_a");
    group(key::kareshi)->isVisible = true;
    startLeaves();
    runSteps();
}

// The steps follow the clock, not the scroll: a halted scroll does not hold them back.
void Town::runSteps() {
    // Here the delays all count from the start of the run, unlike the lists given to
    // performSequentially, where each counts from the step before.
    std::vector<Step> steps = {
        {timer::beforeBridge, kBeforeBridge, [this] { beforeBridge(); }},
        {timer::bridgeTop, kBridgeTop, [this] { bridgeTop(); }},
        {timer::beforeAunt, kBeforeAunt, [this] {
             // The splash belongs to the run over a whole bridge; with a broken one the fall or
             // the umbrella decides what follows.
             if (!state.broken) startSplash();
         }},
    };
    for (auto& step : steps) step.func = visit_.guard(std::move(step.func));
    game::timer::performAbsoluteSequentially(steps, visit_.timers());
}

void Town::beforeBridge() {
    // Scheduled ahead of the early return because a bridge broken before she arrives still needs
    // onBridge to start the fall.
    visit_.after(timer::onBridge, kClimbSettles, [this](const eng::TimerEvent&) { onBridge(); });
    if (state.broken) return;  // she runs on
    auto& debris = group(key::bridgeDebris);
    debris->isVisible = true;
    m_.cycle(debris, timer::debrisFalls, kDebrisEvery, 0, std::string("bridge_nomal"));
    auto k = kanojo();
    // From this event on the bridge is behind her: tapBridge ignores taps once reachedAtBridge is
    // set, and the debris stops.
    kit::onSkeletonEvent(k, visit_, "bridge_end", [this] {
        state.reachedAtBridge = true;
        visit_.cancelTimer(timer::debrisFalls);
    });
    runAfter(k, visit_, "bridge");
    k->changeAnimation("bridge", false);
}

void Town::onBridge() {
    state.startBridge = true;
    // The fall needs both a broken bridge and her being on it, in either order. Broken first, it
    // starts here; on it first, breakBridge starts it. The other two flags keep it from starting
    // twice or after the lift.
    if (state.broken && !state.fallStart && !state.gotoSky) startFall();
}

// The aunt's splashing ahead, heard whatever became of the bridge.
void Town::bridgeTop() {
    visit_.after(timer::splashSound1, kSplashSound1, [this](const eng::TimerEvent&) { m_.se("se/66tsuri.mp3"); });
    visit_.after(timer::splashSound2, kSplashSound2, [this](const eng::TimerEvent&) { m_.se("se/66tsuri.mp3"); });
}

void Town::tapBridge() {
    if (state.reachedAtBridge) return;
    ++state.tapCounter;
    static const char* const kWear[] = {"1_bridge_boro", "2_bridge_boroboro", "3_bridge_motto_boroboro"};
    // The first three taps show kWear[0], kWear[1] and kWear[2]; the fourth raises tapCounter to
    // 4, passes this test and breaks the bridge.
    if (state.tapCounter <= 3) {
        group(key::bridge).show(kWear[state.tapCounter - 1]);
        m_.se("se/44hashi.mp3");
        return;
    }
    breakBridge();
}

void Town::breakBridge() {
    // The listener goes first, since another tap would raise the counter further and break the
    // bridge again.
    if (auto obj = groups_.object(key::bridge)) obj->removeListener(bridgeTap_);
    state.broken = true;
    auto& bridge = group(key::bridge);
    m_.cycle(bridge, "", kBreakEvery, bridge.onePass(std::string("4_bridge_hakai")), std::string("4_bridge_hakai"));
    visit_.after(timer::bridgeHides, kBridgeHides, [this](const eng::TimerEvent&) { group(key::bridge)->isVisible = false; });
    m_.se("se/32hunmer2.mp3");
    if (state.startBridge && !state.fallStart && !state.gotoSky) startFall();
}

// Ending 2's fall begins; in play it keeps the item bar, so the umbrella can still lift her.
void Town::startFall() {
    if (scene_.ending()) return;  // another ending came first
    state.stop = false;
    // The scroll runs under this tag, so the road stops beneath her before the fall is shown.
    app().engine().tweens().cancelTag(kRoadTag);
    showFallEnd(false);
    state.fallStart = true;
    visit_.cancelTimer(timer::debrisFalls);
}

// --- The umbrella.

void Town::pickUmbrella() {
    group(key::kasa)->isVisible = false;
    auto k = kanojo();
    k->stopAnimation();
    // She stands still while the bar takes the umbrella in. The callback looks the skeleton up
    // again and starts it only if it is still there.
    auto restart = visit_.guard([this] {
        if (auto s = kanojo()) s->startAnimation();
    });
    if (auto* bar = scene_.itemList()) bar->setItem(kasa_, false, restart);
}

bool Town::dropUmbrella(const eng::DisplayObject& item) {
    // The umbrella has two uses, chosen by state and by where it lands. For the lift, fallStarted
    // closes the chance, not fallStart: startFall sets fallStart, and the umbrella still works
    // after that. A drop that fits neither use returns false and changes nothing.
    if (state.broken && state.startBridge && !state.fallStarted && kanojoArea_.takes(item)) {
        lift();
        return true;
    }
    if (state.showerTime && showerArea_.takes(item)) {
        shelter();
        return true;
    }
    return false;
}

void Town::lift() {
    app().engine().tweens().cancelTag(kRoadTag);
    // Set before anything else can react, because onBridge and breakBridge both test it and would
    // otherwise begin a fall during the lift.
    state.gotoSky = true;
    auto k = kanojo();
    k->changeAnimation("go_to_sky", false);
    m_.se("se/43kasa.mp3");
    if (auto* skip = scene_.skipBtn()) skip->hide();
    m_.bgm("bgm/14mario.mp3");
    if (auto* bar = scene_.itemList()) bar->removeItem(kasa_);
    // These timers were set for the run along the road, which she now leaves; left alone, the
    // splashes would still be heard.
    for (auto t : {timer::splashSound1, timer::splashSound2, timer::bikePasses}) visit_.cancelTimer(t);
    kit::onSkeletonComplete(k, visit_, [this](const std::string& name) {
        // Only the end of the lift leads on. The road layer is hidden, not destroyed, as
        // SkyLayer::land shows it again for the landing.
        if (name != "go_to_sky") return;
        kanojo()->stopAnimation();
        // The cover lies in the stage layer and goes with it, so the sky shows at once.
        app().animation.showFadeBlackFilter(layer_, kLiftFade, visit_.guard([this] {
            visit_.cancelTimer(timer::updraft);
            layer_->isVisible = false;
            if (auto* sky = scene_.sky()) sky->show();
            startLeaves();
        }));
    });
}

void Town::shelter() {
    kanojo()->stopAnimation();
    // This decides the splash: the completion handler in startSplash gives ending 3 unless
    // blockShower is set by then.
    state.blockShower = true;
    showerAreaRestart();
    m_.se("se/43kasa.mp3");
    visit_.after(timer::dogBarks, kDogBarks, [this](const eng::TimerEvent&) { m_.se("se/54dog.mp3"); });
    m_.bgm("bgm/14mario.mp3");
    if (auto* bar = scene_.itemList()) bar->removeItem(kasa_);
}

// --- The aunt's splash (the bridge held).

void Town::startSplash() {
    if (scene_.ending()) return;  // another ending came first
    // The scroll is halted before the zoom below, which moves the same layer's x and would compete
    // with it.
    haltRoad();
    visit_.cancelTimer(timer::auntSplashes);
    state.showerTime = true;
    hideHeroinePictures();
    group(key::obachan)->isVisible = false;
    m_.bgm("bgm/16sippai.mp3");
    m_.se("se/66tsuri.mp3");
    auto k = kanojo();
    kit::onSkeletonEvent(k, visit_, "sound_obachanOdoroki", [this] { m_.se("se/111odoroita.mp3"); });
    kit::onSkeletonEvent(k, visit_, "sound_batabata", [this] { m_.se("se/107zitabata.mp3"); });
    kit::onSkeletonComplete(k, visit_, [this](const std::string& name) {
        if (name != "mizu_kaburisou") return;
        kanojo()->stopAnimation();
        if (!state.blockShower) scene_.finishEnding(3);
    });
    // The listeners are in place before the animation changes, so none of its events can be
    // missed.
    k->changeAnimation("mizu_kaburisou", false);
    hooked(layer_, {.x = layer_->x + 100, .y = -200, .xScale = kAuntZoomScale, .yScale = kAuntZoomScale,
                    .time = kAuntZoomTime, .transition = eng::easing::outBack, .tag = kRoadTag});
}

void Town::showerAreaRestart() {
    auto k = kanojo();
    kit::onSkeletonEvent(k, visit_, "restart", [this] {
        // Undoes the zoom of startSplash: scale back to 1 and y from -200 to 0. The layer's x goes
        // to 0 as well, not to the value it had before the zoom.
        m_.to(layer_, {.x = 0, .y = 0, .xScale = 1, .yScale = 1, .time = kRestartTime});
        releaseRoad();
    });
    kit::onSkeletonEvent(k, visit_, "sound_ayamaru", [this] { m_.se("se/69noboru.mp3"); });
    kit::onSkeletonComplete(k, visit_, [this](const std::string& name) {
        if (name != "kasa_bougyo") return;
        // The event "restart" brings the road back while the animation still plays; her own run
        // and the way to the cliff wait for its end.
        std::vector<Step> steps = {
            {timer::runsAgain, 0, [this] { runAgain(); }},
            {timer::reachCliff, kReachCliff, [this] { reachCliff(); }},
        };
        for (auto& step : steps) step.func = visit_.guard(std::move(step.func));
        game::timer::performSequentially(steps, visit_.timers());
    });
    k->changeAnimation("kasa_bougyo", false);
}

void Town::runAgain() {
    kanojo()->changeAnimation("run", true);
    kanojoLayer_->isVisible = true;
    visit_.after(timer::crossingBell, kCrossingBell, [this](const eng::TimerEvent&) {
        crossingChannel_ = m_.se("se/87shadanki.mp3", {.fadein = static_cast<int>(kCrossingFade)});
        // Set inside the bell's callback, so kCrossingFadesOut counts from the moment the bell
        // starts and not from runAgain.
        visit_.after(timer::crossingBellFades, kCrossingFadesOut, [this](const eng::TimerEvent&) {
            // A channel that isn't above 0 is taken as no sound playing, and the fade is left out.
            if (crossingChannel_ > 0) app().platform().audio().fadeOut(crossingChannel_, static_cast<int>(kCrossingFade));
        });
    });
}

void Town::reachCliff() {
    group(key::kareshi)->isVisible = false;
    auto k = kanojo();
    hangSounds(k, {{"kareshi_hakken", "se/1jump.mp3"},
                   {"sound_climb", "se/69noboru.mp3"},
                   {"sound_nigeru", "se/42nigeru.mp3"},
                   {"sound_ishi", "se/72house2.mp3"},
                   {"sound_zuruzuru", "se/93hikizuri.mp3"}});
    kit::onSkeletonComplete(k, visit_, [this](const std::string& name) {
        if (name != "gake_climb") return;
        auto k = kanojo();
        k->stopAnimation();
        m_.to(layer_, {.x = layer_->x + kCliffShift, .time = kCliffShiftTime});
        // Hidden only for the change of pose: the first step of showAfterGake, with delay 0, loops
        // "gake_nayamu" and shows her again.
        k->group()->isVisible = false;
        showAfterGake();
    });
    k->changeAnimation("gake_climb", false);
    haltRoad();
}

void Town::showAfterGake() {
    std::vector<Step> steps = {
        {timer::cliffWorry, 0, [this] {
             group(key::kareshi)->isVisible = false;
             auto k = kanojo();
             k->changeAnimation("gake_nayamu", true);
             k->group()->isVisible = true;
         }},
        {timer::kidsStop, kKidsStop, [this] { kidsPutToysDown(); }},
        {timer::kidsGame, kKidsPlay - kKidsStop, [this] { kidsPlayGame(); }},
    };
    for (auto& step : steps) step.func = visit_.guard(std::move(step.func));
    game::timer::performSequentially(steps, visit_.timers());
}

void Town::kidsPutToysDown() {
    // The playing cycles end first; a later tick would put a playing picture back over "oku".
    visit_.cancelTimer(timer::kid1Plays);
    visit_.cancelTimer(timer::kid2Plays);
    groups_.show(key::kodomo1, "oku");
    groups_.show(key::kodomo2, "oku");
}

// The children's game loops for good; kept in the timer table so the pause and the hide reach it.
void Town::kidsPlayGame() {
    auto& pair = group(key::kodomoPair);
    pair->isVisible = true;
    m_.cycle(pair, timer::kidsPair, kKidsPairEvery, 0, std::string("kodomo1_and_2"));
    // The pair's pictures stand in for the two single children, so those are hidden; the toys then
    // appear on their own and may be tapped.
    group(key::kodomo1)->isVisible = false;
    group(key::kodomo2)->isVisible = false;
    groups_.show(key::hopping, "hopping");
    group(key::hopping)->isVisible = true;
    groups_.show(key::ichirinsya, "ichirinsya");
    group(key::ichirinsya)->isVisible = true;
    state.canTapUnicycle = true;
    state.canTapHopping = true;
    m_.se("se/20openhuta.mp3");
}

} // namespace game::mario
