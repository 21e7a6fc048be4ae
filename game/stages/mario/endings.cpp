// The six endings' first parts on the road, and the hand-over from the frame: in play the
// decisive act has chosen ending n, in a replay the collection has.
#include "engine/core/engine.h"
#include "engine/display/shapes.h"
#include "game/app.h"
#include "game/modu/positions.h"
#include "game/stages/kit/skeleton_listeners.h"
#include "game/stages/mario/anim_layer.h"
#include "game/stages/mario/mario_scene.h"
#include "game/stages/mario/town.h"
#include "game/stages/mario/town_art.h"
#include "game/stages/mario/town_timings.h"
#include "game/views/item_list_view.h"

namespace game::mario {

namespace {

// Her completion of the named animation: she stops, and the ending finishes.
void finishOn(Town& t, const char* animation) {
    Town* town = &t;
    std::string anim = animation;
    kit::onSkeletonComplete(t.kanojo(), t.visit(), [town, anim](const std::string& name) {
        // The completion of another animation reaches this listener too and must not end the
        // ending.
        if (name != anim) return;
        town->kanojo()->stopAnimation();
        town->scene().endEnding();
    });
}

} // namespace

// Endings 1 and 2 take different routes in play and in a replay. In play ending 1 starts with
// feedDog, which reaches showBuruzouEnd by a timer, while a replay goes there directly. Endings 3
// to 6 use one method for both and pass the flag on, mainly to choose between moving the road over
// time and placing it at once. Any other n starts nothing, though in play the run has been cut by
// then.
void Town::playEnding(int n, bool showAnimOnly) {
    if (!showAnimOnly) cutRun();
    switch (n) {
    case 1: return showAnimOnly ? showBuruzouEnd(true) : feedDog();
    case 2: return showAnimOnly ? showFallEnd(true) : scene_.endEnding();  // in play the fall has played
    case 3: return showShowerEnd(showAnimOnly);
    case 4: return showIchirinshaEnd(showAnimOnly);
    case 5: return showHoppingEnd(showAnimOnly);
    case 6: return showChariEnd(showAnimOnly);
    default: return;
    }
}

// Once an ending is chosen, neither the scroll nor a pending step of the run may go on to start
// another one over it.
void Town::cutRun() {
    for (auto t : {timer::beforeBridge, timer::onBridge, timer::bridgeTop, timer::beforeAunt}) visit_.cancelTimer(t);
    // Cancelling the timers leaves a road movement that is already under way, so its tweens are
    // cancelled by their tag.
    app().engine().tweens().cancelTag(kRoadTag);
}

// --- Ending 1: the rice cracker for the dog, then the ride.

void Town::feedDog() {
    // The bike's and the dog's tap listeners come off first, so that a further tap cannot start
    // something else during the feeding.
    for (auto [key, id] : {std::pair{key::bike, bikeTap_}, std::pair{key::buruzou, dogTap_}})
        if (auto obj = groups_.object(key)) obj->removeListener(id);
    if (auto* bar = scene_.itemList()) bar->removeItem(senbei_);
    // Her skeleton gives way to a still picture of her from the image group, shown below.
    kanojo()->stopAnimation();
    kanojoLayer_->isVisible = false;
    // Either timer could otherwise fire in the middle of the feeding.
    visit_.cancelTimer(timer::dogSleeps);
    visit_.cancelTimer(timer::kanojoWorries);
    m_.to(layer_, {.y = kFeedZoomY, .xScale = kFeedZoomScale, .yScale = kFeedZoomScale, .time = kFeedZoomTime,
                   .transition = eng::easing::outBack});
    m_.se("se/133present.mp3");
    groups_.show(key::kanojo, "kanojo_buruzou_ni_senbei");
    groups_.show(key::buruzou, "senbei_tukau_clear1_b");
    // These delays all count from this moment, not from one another, so changing one does not move
    // the others.
    m_.later(kFeedSecondPicture, [this] { groups_.show(key::buruzou, "senbei_tukau_clear2"); });
    m_.later(kFeedThirdPicture, [this] { groups_.show(key::buruzou, "senbei_tukau_clear3"); });
    m_.later(kFeedEats, [this] { m_.se("se/76eat.mp3"); });
    // This step has a name of its own in the visit's table, unlike the delays above, which get
    // fresh keys.
    visit_.after(timer::rideStarts, kRideStarts, [this](const eng::TimerEvent&) { showBuruzouEnd(false); });
}

// In play the scene is told of ending 1 only here, after the feeding. The layer then eases back
// from the feeding zoom to scale 1, while a replay, which had no zoom, sets the same final place
// and scale at once.
void Town::showBuruzouEnd(bool showAnimOnly) {
    scene_.beginEnding(1);
    m_.bgm("bgm/18seikou.mp3");
    if (showAnimOnly) {
        layer_->xScale = layer_->yScale = 1;
        layer_->x = kRideStageX;
        layer_->y = 0;
    } else {
        m_.to(layer_, {.x = kRideStageX, .y = 0, .xScale = 1, .yScale = 1, .time = kFeedZoomTime,
                       .transition = eng::easing::outBack});
    }
    // The still pictures of her and the dog must go before her skeleton layer returns, as
    // "ride_buruzou" takes their place.
    hideHeroinePictures();
    group(key::buruzou)->isVisible = false;
    kanojoLayer_->isVisible = true;
    kanojoLayer_->x = kRideKanojoX;
    moveRoad(kRoadAtClear, kRoadJumpTime, false);
    auto k = kanojo();
    HeldSounds* held = &scene_.sounds();
    kit::Motions* m = &m_;
    // The running sound is held under "buruzou2" so that the jump can cut it.
    kit::onSkeletonEvent(k, visit_, "buruzou_run", [held, m] { held->hold("buruzou2", m->se("se/48buruzou.mp3")); });
    kit::onSkeletonEvent(k, visit_, "sound_jump", [held, m] {
        held->stop("buruzou2");
        m->se("se/1jump.mp3");
    });
    // The ride on the road is the first half. Its completion clears the item bar and the road
    // layer and hands over to AnimLayer, whose own completion ends the ending.
    kit::onSkeletonComplete(k, visit_, [this, showAnimOnly](const std::string& name) {
        if (name != "ride_buruzou") return;
        if (auto* bar = scene_.itemList()) bar->group()->isVisible = false;
        layer_->isVisible = false;
        if (auto* anim = scene_.anim()) anim->showSakaBuruzou(showAnimOnly);
    });
    k->changeAnimation("ride_buruzou", false);
}

// --- Ending 2: into the hole.

void Town::showFallEnd(bool showAnimOnly) {
    // A replay begins the ending and puts the road in place with a time of 0. In play neither
    // happens here, since the fall does not yet count as an ending.
    if (showAnimOnly) {
        scene_.beginEnding(2);
        moveRoad(kRoadAtFall, 0, false);
    }
    m_.bgm("bgm/16sippai.mp3");
    auto& kaze = group(key::kaze);
    kaze->isVisible = true;
    // The cycle runs under timer::updraft, the key by which the completion below cancels it.
    m_.cycle(kaze, timer::updraft, kDebrisEvery, 0, std::string("kanojo_clear_kaze"));
    m_.se("se/56kaze.mp3");
    group(key::bridge)->isVisible = false;
    m_.se("se/69noboru.mp3");
    auto k = kanojo();
    kit::onSkeletonEvent(k, visit_, "sound_fall", [this] { m_.se("se/12rakka.mp3"); });
    kit::onSkeletonEvent(k, visit_, "sound_wink", [this] { m_.se("se/69noboru.mp3"); });
    // In play the fall is ending 2 only once it has played out: the umbrella may still lift her.
    kit::onSkeletonComplete(k, visit_, [this, showAnimOnly](const std::string& name) {
        if (name != "fall_into_hole") return;
        visit_.cancelTimer(timer::updraft);
        kanojo()->stopAnimation();
        // A replay is over at this point. In play finishEnding(2) reports the ending as reached,
        // and case 2 of playEnding then ends it without showing the fall again.
        if (showAnimOnly) scene_.endEnding();
        else scene_.finishEnding(2);
    });
    k->changeAnimation("fall_into_hole", false);
}

// --- Ending 3: the splash.

void Town::showShowerEnd(bool showAnimOnly) {
    scene_.beginEnding(3);
    group(key::obachan)->isVisible = false;
    m_.bgm("bgm/16sippai.mp3");
    moveRoad(kRoadAtShower, showAnimOnly ? 0 : kRoadJumpTime, false);
    if (showAnimOnly) {
        // The target is worked out once, from the layer's x at this moment: an x of -300 would
        // give -200.
        m_.to(layer_, {.x = layer_->x + 100, .y = -200, .xScale = kAuntZoomScale, .yScale = kAuntZoomScale,
                       .time = kAuntZoomTime, .transition = eng::easing::outBack});
    }
    auto k = kanojo();
    hangSounds(k, {{"sound_ayamaru", "se/69noboru.mp3"},
                   {"sound_buruzou_run", "se/42nigeru.mp3"},
                   {"sound_kushami", "se/120kusyami.mp3"}});
    finishOn(*this, "mizu_kaburu");
    k->changeAnimation("mizu_kaburu", false);
    m_.se("se/143water.mp3");
}

// --- Ending 4: the unicycle over the cliff, then the game-over picture.

void Town::showIchirinshaEnd(bool showAnimOnly) {
    scene_.beginEnding(4);
    m_.bgm("bgm/16sippai.mp3");
    // The still pictures are hidden because the "ichirinsha" animation plays in their place.
    for (auto k : {key::ichirinsya, key::kanojo, key::kodomo1, key::kodomo2}) group(k)->isVisible = false;
    auto k = kanojo();
    k->stopAnimation();
    moveRoad(kRoadAtUnicycle, showAnimOnly ? 0 : kRoadJumpTime, false);
    HeldSounds* held = &scene_.sounds();
    kit::onSkeletonEvent(k, visit_, "kogu", [this, held] { held->hold("koguSound", m_.se("se/46bicycle.mp3")); });
    // The pedalling sound stops before the crash is heard, and the stage shakes for 20 steps with
    // an offset of 30.
    kit::onSkeletonEvent(k, visit_, "kogu_end", [this, held] {
        held->stop("koguSound");
        m_.se("se/8hunmer.mp3");
        shakeStage(20, 30);
    });
    kit::onSkeletonComplete(k, visit_, [this](const std::string& name) {
        // The animation's end does not finish this ending: the game-over picture follows, and its
        // timer does.
        if (name == "ichirinsha") showUnicycleGameOver();
    });
    k->group()->isVisible = true;
    k->changeAnimation("ichirinsha", false);
}

void Town::shakeStage(int steps, int offset) {
    // The shake works in the visit's timer table, and its handle is stored there under
    // timer::shake so that it can be reached by name.
    auto h = app().animation.vibeObj(layer_, nullptr, steps, offset, {"up", "down", "left", "right"}, &visit_.timers());
    visit_.timers().store(timer::shake, h);
}

// A white flash over the game-over picture, the smoke drifting apart and stones raining down.
void Town::showUnicycleGameOver() {
    auto top = eng::refCast<eng::Group>(scene_.views().at("animLayer5"));
    if (!top) return;
    auto& display = app().engine().display();
    // The order of creation is the order of drawing: `over` is made before the white rectangle, so
    // the pictures loaded into it later still lie beneath the flash.
    auto over = display.newGroup(top);
    auto white = display.newRect(top, CENTER_X, CENTER_Y, W, H);
    white->setFillColor(1, 1, 1);
    white->alpha = 0;
    m_.to(white, {.alpha = 1, .time = kWhiteIn});
    // The delay equals the fade-in time, so the pictures are swapped in when the white covers the
    // screen.
    m_.later(kWhiteIn, [this, over, white] {
        loadPositioned("game_over_ichirinsya/bg.png", over);
        auto left = loadPositioned("game_over_ichirinsya/kemuri_a.png", over);
        auto right = loadPositioned("game_over_ichirinsya/kemuri_b.png", over);
        m_.to(left, {.x = left->x - kSmokeDrift, .alpha = kSmokeAlpha, .time = kSmokeTime});
        m_.to(right, {.x = right->x + kSmokeDrift, .alpha = kSmokeAlpha, .time = kSmokeTime});
        const std::string dir = app().settings.ImgDir;
        auto stone1 = newImage(over, dir + "common/ishi_1.png");
        auto stone2 = newImage(over, dir + "common/ishi_2.png");
        // Both stones are placed at kStoneTop right away, as each waits for its own delay before
        // it falls.
        for (const auto& stone : {stone1, stone2}) placeStone(stone);
        m_.later(kStone1Delay, [this, stone1] { dropStone(stone1, kStoneFalls); });
        m_.later(kStone2Delay, [this, stone2] { dropStone(stone2, kStoneFalls); });
        // The white fades out to uncover the picture and then removes itself, so no invisible
        // rectangle stays over the screen.
        m_.to(white, {.alpha = 0, .time = kWhiteOut, .delay = kWhiteOutDelay, .onComplete = [](eng::Ref<eng::DisplayObject> w) {
                          if (auto* o = w.get()) o->removeSelf();
                      }});
    });
    // Both timers count from the start of the flash, not from the moment the picture appears. The
    // second one ends the ending whether or not the stones have finished falling.
    visit_.after(timer::smokeSound, kSmokeSound, [this](const eng::TimerEvent&) { m_.se("se/78tako.mp3"); });
    visit_.after(timer::unicycleEnds, kUnicycleEnd, [this](const eng::TimerEvent&) { scene_.endEnding(); });
}

void Town::placeStone(const eng::Ref<eng::Image>& stone) {
    // Both bounds are included and cut to whole numbers. Were W 640 and the margin 50, x would lie
    // from 50 to 590.
    stone->x = kit::Motions::random(static_cast<int>(kStoneMargin), static_cast<int>(W - kStoneMargin));
    stone->y = kStoneTop;
}

// Each fall starts the next from its completion, with one fewer left. If kStoneFalls were 3, the
// first call would keep the x already chosen, the calls with 2 and 1 would pick a new x and go
// back to the top, and the call with 0 would stop. A stone that has been removed also ends the
// chain.
void Town::dropStone(eng::Ref<eng::Image> stone, int fallsLeft) {
    if (fallsLeft <= 0 || !stone.get()) return;
    if (fallsLeft < kStoneFalls) placeStone(stone);
    m_.se("se/72house2.mp3");
    m_.to(stone, {.y = H, .time = kStoneFall, .transition = eng::easing::inQuad,
                  .onComplete = [this, stone, fallsLeft](eng::Ref<eng::DisplayObject>) { dropStone(stone, fallsLeft - 1); }});
}

// --- Ending 5: the pogo stick.

void Town::showHoppingEnd(bool showAnimOnly) {
    scene_.beginEnding(5);
    m_.bgm("bgm/16sippai.mp3");
    auto k = kanojo();
    k->stopAnimation();
    kanojoLayer_->isVisible = false;
    for (auto g : {key::kanojo, key::hopping, key::kodomo1, key::kodomo2}) group(g)->isVisible = false;
    // Shared by both routes: a replay calls it at once, play calls it when the layer has finished
    // sliding. Until then she stays hidden.
    auto onStage = [this] {
        kanojoLayer_->isVisible = true;
        auto k = kanojo();
        k->group()->isVisible = true;
        k->changeAnimation("hopping", false);
    };
    // Read before the road or the layer is moved, so both routes reach the same place: from x = 0
    // a shift of 120 would give -120.
    const double x = layer_->x - kHoppingShift;
    if (showAnimOnly) {
        moveRoad(kRoadAtHopping, 0, false);
        layer_->x = x;
    } else {
        moveRoad(kRoadAtHopping, kRoadJumpTime, false);
    }
    hangSounds(k, {{"hop_start", "se/45hotping.mp3"},
                   {"sound_shock", "se/8hunmer.mp3"},
                   {"sound_piyopiyo", "se/55piyopiyo.mp3"},
                   {"sound_hopping_fall", "se/81ball.mp3"},
                   {"sound_hopping_throw", "se/1jump.mp3"}});
    kit::onSkeletonEvent(k, visit_, "hoppingFall", [this] {
        m_.se("se/95poka.mp3");
        shakeStage(10, 10);
    });
    kit::onSkeletonEvent(k, visit_, "zoom", [this] {
        // Here x is read when the event comes, after the shift above, so from -120 the layer would
        // move to -20.
        m_.to(layer_, {.x = layer_->x + 100, .y = kHoppingZoomY, .xScale = kHoppingZoomScale, .yScale = kHoppingZoomScale,
                       .time = kHoppingZoomTime, .transition = eng::easing::outBack});
    });
    finishOn(*this, "hopping");
    if (showAnimOnly) return onStage();
    // Takes the same time as the road's jump, so she appears when both have arrived.
    m_.to(layer_, {.x = x, .time = kRoadJumpTime, .onComplete = [onStage](eng::Ref<eng::DisplayObject>) { onStage(); }});
}

// --- Ending 6: the bicycle.

void Town::showChariEnd(bool showAnimOnly) {
    scene_.beginEnding(6);
    m_.bgm("bgm/16sippai.mp3");
    if (showAnimOnly) {
        moveRoad(kRoadAtChari, 0, false);
        return rideChari(true);
    }
    // The two parts move side by side for the same time, and just one carries the completion, so
    // rideChari runs once.
    m_.to(denchu_, {.x = kRoadAtChari, .time = kRoadJumpTime});
    m_.to(objects_, {.x = kRoadAtChari, .time = kRoadJumpTime, .onComplete = [this](eng::Ref<eng::DisplayObject>) {
                         rideChari(false);
                     }});
}

void Town::rideChari(bool showAnimOnly) {
    hideHeroinePictures();
    group(key::bike)->isVisible = false;
    auto k = kanojo();
    k->stopAnimation();
    kanojoLayer_->isVisible = true;
    // The ride has taken over her animation, so a pending worry must not fire into it.
    visit_.cancelTimer(timer::kanojoWorries);
    k->group()->isVisible = true;
    k->group()->x = kChariKanojoX;
    HeldSounds* held = &scene_.sounds();
    // The sound starts with the ride itself, without waiting for the first "kogu" event.
    held->hold("koguSound", m_.se("se/46bicycle.mp3"));
    kit::onSkeletonEvent(k, visit_, "kogu", [this, held] {
        // The running sound is stopped before a new one is held under the same key, so that two do
        // not overlap.
        held->stop("koguSound");
        held->hold("koguSound", m_.se("se/46bicycle.mp3"));
    });
    kit::onSkeletonEvent(k, visit_, "kogu_end", [held] { held->forget("koguSound"); });
    kit::onSkeletonComplete(k, visit_, [this, showAnimOnly](const std::string& name) {
        if (name != "ride_chari") return;
        // The road is hidden before AnimLayer shows the run down the slope, whose completion ends
        // the ending.
        layer_->isVisible = false;
        kanojo()->stopAnimation();
        if (finishedChariEnd) return;
        if (auto* anim = scene_.anim()) anim->showSakaBike(showAnimOnly);
    });
    k->changeAnimation("ride_chari", false);
}

} // namespace game::mario
