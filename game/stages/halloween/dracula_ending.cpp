// Ending 3: garlic makes Dracula seize the heroine and carry her off into the night sky.
#include "engine/anim/easing.h"
#include "engine/core/engine.h"
#include "game/app.h"
#include "game/modu/positions.h"
#include "game/modu/timer_additions.h"
#include "game/stages/halloween/halloween_scene.h"
#include "game/stages/halloween/stage_layer.h"
#include "game/stages/halloween/street_endings.h"

#include <string>
#include <vector>

namespace game::halloween {

namespace {

using Names = std::vector<std::string>;

// Delays between steps, in milliseconds. Several are tied to a motion's length: the wrap shows 5
// frames of 300 ms, which is the 1500 ms until the unwrap.
constexpr double kSmellAfter = 1000, kAttackAfter = 1500, kWrapAfter = 1000, kUnwrapAfter = 1500;
constexpr int kAttackShakes = 50;
constexpr double kWrapEvery = 300;
constexpr int kWrapFrames = 5;
constexpr double kSeizeAfter = 1000, kLiftAfter = 500, kAwayAfter = 6000, kSparkleAfter = 3000, kOverAfter = 2000;
constexpr double kSmokeDx = 30, kSmokeDy = 100, kSmokeDrift = 50, kSmokeTime = 1000, kSmokeHalf = 0.8;
constexpr double kSmokeUp = 700, kSmokeDown = 300;
// The rise takes 5200 ms and the next step comes after 6000, so the pair is up and the wings are
// silent 800 ms before the far flight begins.
constexpr double kFlapDelay = 500, kZoomBack = 3000, kLiftEvery = 500, kRise = 600, kRiseTime = 5200;
constexpr int kLiftFrames = 10;
// 10 frames of 300 ms fill the 3000 ms that the shrinking takes, and the sparkle comes after the
// same 3000.
constexpr double kAwayEvery = 300, kSwing = 100, kSwingTime = 1500, kShrinkTo = 0.01, kShrinkRise = 50;
constexpr double kShrinkTime = 3000;
constexpr int kAwayFrames = 10;
constexpr double kSparkleFrom = 0.1, kSparkleTurnAfter = 500, kSparkleTurn = 300, kSparkleTurnTime = 1000;
constexpr double kSparkleShow = 100, kSparkleFadeAfter = 800, kSparkleFade = 300;

// Smoke puffs under the pair, one each side; they go once faded.
void puff(StageLayer* p, double x, double y, double dir) {
    // The puff goes into the stage layer and not the carried group, so it stays near the ground
    // while the pair rises.
    auto smoke = newImage(p->layer(), app().settings.ImgDir + "common/kemuri_5_b.png", x, y);
    smoke->alpha = 0;
    if (dir < 0) smoke->xScale = -1;
    auto& m = p->motions();
    kit::Motions* mp = &m;
    // dir is -1 or 1 and sends the puff outward. With the pair at x 320, the left one starts at
    // 290 and drifts to 240, the right one from 350 to 400.
    m.to(smoke, {.x = x + dir * kSmokeDrift, .time = kSmokeTime});
    // 700 ms of fading in and 300 of fading out equal the drift's 1000, so the puff is removed
    // when its drift is over.
    m.to(smoke, {.alpha = kSmokeHalf, .time = kSmokeUp, .onComplete = [mp](eng::Ref<eng::DisplayObject> o) {
                     mp->to(o, {.alpha = 0, .time = kSmokeDown,
                                .onComplete = [](eng::Ref<eng::DisplayObject> s) { s->removeSelf(); }});
                 }});
}

void startFlapping(StageLayer* p) {
    // The sound is loaded at once but played 500 ms later. The layer keeps both sound and channel
    // so that stopFlapping can end either stage.
    p->flapSound = app().sound.loadSound(app().settings.AudioDir + "se/57hane.mp3");
    p->at(timer::flapSound, kFlapDelay, [p] {
        // stopFlapping may have run during the delay and dropped the sound; then there is nothing
        // to play.
        if (!p->flapSound) return;
        auto& audio = app().platform().audio();
        p->flapChannel = audio.play(*p->flapSound, {.channel = audio.findFreeChannel(), .loops = -1});
    });
}

void lifted(StageLayer* p) {
    // The place is read before the group starts to rise, and both puffs and the second picture are
    // set from it.
    auto at = p->picture(key::carried, "turesaru2");
    puff(p, at->x - kSmokeDx, at->y + kSmokeDy, -1);
    puff(p, at->x + kSmokeDx, at->y + kSmokeDy, 1);
    startFlapping(p);
    // Takes back the zoom of the ending's first step while the pair is lifted.
    app().animation.zoomOut({.time = kZoomBack, .transition = eng::easing::linear});
    auto next = p->picture(key::carried, "turesaru3");
    // The two lift pictures alternate, so they must share one place or the pair would jump at each
    // change.
    next->x = at->x;
    next->y = at->y;
    p->motions().cycle(p->group(key::carried), "", kLiftEvery, kLiftFrames, Names{"turesaru2", "turesaru3"});
    auto g = p->group(key::carried).group();
    // The wings stop when the rise completes. If the tween is cancelled by a skip, this callback
    // can't be relied on and stopFlapping has to be called from elsewhere.
    p->motions().to(g, {.y = g->y - kRise, .time = kRiseTime, .transition = eng::easing::inOutQuad,
                        .onComplete = [p](eng::Ref<eng::DisplayObject>) { stopFlapping(*p); }});
}

void flyAway(StageLayer* p) {
    p->motions().se("se/42nigeru.mp3");
    auto g = p->group(key::carried).group();
    // The lift left the group 600 higher. It goes back to its origin because the far pictures
    // carry their own places.
    g->x = g->y = 0;
    p->motions().cycle(p->group(key::carried), "", kAwayEvery, kAwayFrames, Names{"turesaru4", "turesaru5"});
    // Both pictures get the same tweens, the hidden one too, so the pair keeps its path and size
    // when the cycle swaps them.
    for (const char* name : {"turesaru4", "turesaru5"}) {
        auto pic = p->picture(key::carried, name);
        // The start is kept by value, because by the time the second swing is set up the picture
        // stands 100 to the left.
        const double x = pic->x;
        kit::Motions* m = &p->motions();
        m->to(pic, {.x = x - kSwing, .time = kSwingTime, .transition = eng::easing::outSine,
                    .onComplete = [m, x](eng::Ref<eng::DisplayObject> o) {
                        m->to(o, {.x = x, .time = kSwingTime, .delay = kSwingTime, .transition = eng::easing::inSine});
                    }});
        m->to(pic, {.y = pic->y - kShrinkRise, .xScale = kShrinkTo, .yScale = kShrinkTo, .time = kShrinkTime,
                    .transition = eng::easing::outQuad});
    }
}

void sparkle(StageLayer* p) {
    p->showPicture(key::carried, "turesaru6");
    auto star = p->picture(key::carried, "turesaru6");
    // The star is shown but made transparent and a tenth of its size first, so nothing is seen
    // until its tweens start at 500 ms.
    star->alpha = 0;
    star->xScale = star->yScale = kSparkleFrom;
    auto& m = p->motions();
    m.to(star, {.rotation = kSparkleTurn, .time = kSparkleTurnTime, .delay = kSparkleTurnAfter,
                .transition = eng::easing::outQuint});
    // The star appears from 500 to 600 ms, holds, and fades from 800 to 1100 with the sound at the
    // fade's start. That leaves 900 ms of empty sky before the game over.
    m.to(star, {.xScale = 1, .yScale = 1, .alpha = 1, .time = kSparkleShow, .delay = kSparkleTurnAfter});
    m.to(star, {.alpha = 0, .time = kSparkleFade, .delay = kSparkleFadeAfter,
                .onStart = [p](eng::Ref<eng::DisplayObject>) { p->motions().se("se/9kiran.mp3"); }});
}

// The part both forms of the ending share. Its first delay counts from the step that starts it:
// the attack, or for the witch the end of the magic.
std::vector<Step> closing(StageLayer* p) {
    return {
        {"ドラキュラに捕まる", kSeizeAfter, [p] {
             // The carried picture shows both figures, so the single ones have to go in the same
             // step or they would be seen twice.
             p->group(key::kanojo).hide();
             p->group(key::dracula).hide();
             p->showPicture(key::carried, "turesaru1");
         }},
        {"上空に持ち上げられる", kLiftAfter, [p] { lifted(p); }},
        {"遠くに飛んで行く", kAwayAfter, [p] { flyAway(p); }},
        {"キラン", kSparkleAfter, [p] { sparkle(p); }},
        {"ゲームオーバー", kOverAfter, [p] { p->completeEnding(3); }},
    };
}

} // namespace

void showFailureDracula(StageLayer& l) {
    StageLayer* p = &l;
    // Read once, so that the attack step and the added steps agree. If they differed, the closing
    // could start twice or not at all.
    const bool witch = l.flags.isWitch;
    std::vector<Step> steps = {
        {"にんにくを渡す", 0, [p] {
             p->zoomIn();
             p->showPicture(key::kanojo, p->dressed("ninniku_ageru1", "m_ninniku_ageru1"));
             p->showPicture(key::dracula, "ninniku_wo_miseru1");
         }},
        {"ドラキュラくさそうにする", kSmellAfter, [p] {
             p->motions().se("se/125kusai.mp3");
             p->showPicture(key::dracula, "ninniku_wo_miseru2");
         }},
        {"ドラキュラ襲いかかる", kAttackAfter, [p, witch] {
             p->motions().se("se/111odoroita.mp3");
             p->showPicture(key::kanojo, p->dressed("ninniku_ageru2", "m_ninniku_ageru2"));
             p->showPicture(key::dracula, "ninniku_wo_miseru3");
             // The shaking runs on the visit's timers, so it is cancelled along with them.
             app().animation.vibeObj(p->group(key::dracula).group(), nullptr, kAttackShakes, 5,
                                     {"up", "down", "left", "right"}, &p->visit().timers());
             // Without the witch's dress the attack leads straight to the closing. With it, the
             // closing has to wait for the two steps added below.
             if (!witch) game::timer::performAbsoluteSequentially(closing(p), p->visit().timers());
         }},
    };
    // The magic puts 1000 + 1500 ms between attack and closing, so the seizing comes 3500 ms after
    // the attack instead of 1000.
    if (witch) {
        steps.push_back({"魔法に包まれる", kWrapAfter, [p] {
                             p->motions().se("se/124tokeru.mp3");
                             p->showPicture(key::dissolve, "m_ninniku_ageru3_kouka_a");
                             p->motions().cycle(p->group(key::dissolve), "", kWrapEvery, kWrapFrames,
                                                Names{"m_ninniku_ageru3_kouka_a", "m_ninniku_ageru3_kouka_b"});
                         }});
        steps.push_back({"魔法が解ける", kUnwrapAfter, [p] {
                             p->group(key::dissolve).hide();
                             p->showPicture(key::kanojo, "m_ninniku_ageru3");
                             game::timer::performAbsoluteSequentially(closing(p), p->visit().timers());
                         }});
    }
    l.motions().runInTurn(std::move(steps));
}

// Ends the wing sound at whatever stage it is: waiting, playing or already stopped. Clearing both
// fields makes a second call do nothing and lets a waiting start timer find no sound.
void stopFlapping(StageLayer& l) {
    auto& audio = app().platform().audio();
    // Channel 0 stands for none. The channel is stopped before the sound is disposed of, since it
    // may still be playing it.
    if (l.flapChannel > 0) audio.stop(l.flapChannel);
    l.flapChannel = 0;
    if (l.flapSound) audio.dispose(*l.flapSound);
    l.flapSound.reset();
}

} // namespace game::halloween
