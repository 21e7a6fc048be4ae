/*
 * Lets the events of the heroine's skeleton drive the missed kick. playBallEnding replaces her
 * walking pictures with the skeleton, attaches the listeners and starts "shoot"; "knock_out" then
 * brings in the boyfriend and the dog, and "ball_hit" halts the skeleton for the impact. A
 * one-shot timer removes the impact and lets the skeleton go on, until closeBallEnding stops it
 * and closes the ending.
 */
#include "game/stages/takeuma/ball_ending.h"

#include "game/app.h"
#include "game/scenes/stage_frame.h"
#include "game/stages/kit/image_groups.h"
#include "game/stages/kit/skeleton_listeners.h"
#include "game/stages/takeuma/stage_layer.h"

#include <memory>

namespace game::takeuma {

namespace {

constexpr int kMusicFade = 100;
constexpr double kFlashEvery = 100, kBreakTime = 3000, kResultAfter = 1500;
constexpr double kDogSteps = 70, kDogHopEvery = 1000, kDogHopTime = 300;

// impactBreak asks for these pictures by bare file name, "2/kanojo_a.png" as "kanojo_a", so a
// renamed file must be changed there too.
const std::vector<ImageSetEntry>& impactSettings() {
    static const std::vector<ImageSetEntry> list = {
        ImageSet{.images = {"2/bg.png", "2/syougeki_1.png", "2/syougeki_2.png", "2/kanojo_a.png", "2/kanojo_b.png"},
                 .name = "gekitotsuAnim"},
    };
    return list;
}

void dogHops(StageLayer& l) {
    auto& m = l.motions();
    // The dog's frame timer is cancelled first, so it cannot replace the picture shown next.
    m.visit().cancelTimer(StageLayer::kDogFrames);
    l.show("ぶるぞう", "go_ball");
    auto dog = l.group("ぶるぞう").group();
    dog->x -= kDogSteps;
    StageLayer* p = &l;
    m.every("ぶるぞうがぴょんぴょん", kDogHopEvery, [p, dog](int) {
        // A fresh draw each second keeps the hops irregular: a draw of 3 waits 300 ms before
        // hopping.
        const double startIn = 100.0 * Motions::random(0, 5);
        const double height = Motions::random(5, 10);
        const int times = Motions::random(1, 2);
        p->motions().later(startIn, [dog, height, times] {
            app().animation.pyonpyon(dog, {.y = -height, .time = kDogHopTime, .iterations = times});
        });
    });
}

// The ball in her face: her skeleton waits 3000 ms while the impact flashes.
void impactBreak(StageLayer& l) {
    auto& m = l.motions();
    l.kanojoAnim()->stopAnimation();
    m.bgm("bgm/16sippai.mp3", kMusicFade);
    m.se("se/81ball.mp3");
    // The timer callbacks share ownership of the groups, which therefore outlive this function
    // until the last callback is released.
    auto groups = std::make_shared<kit::ImageGroups>("takeuma", impactSettings(), l.content());
    auto& impact = groups->group("gekitotsuAnim");
    l.scene().views()["gekitotsuAnim"] = impact.group();
    auto flash = [groups](bool odd) {
        auto& g = groups->group("gekitotsuAnim");
        g["syougeki_1"]->isVisible = !odd;
        g["kanojo_a"]->isVisible = !odd;
        g["syougeki_2"]->isVisible = odd;
        g["kanojo_b"]->isVisible = odd;
    };
    // The first pair shows at once instead of after 100 ms; odd counts then show the second pair
    // and even counts the first. The background is left alone.
    flash(false);
    m.every("ボールが顔に激突するアニメ", kFlashEvery, [flash](int count) { flash(count % 2 == 1); });
    auto& timers = m.visit().timers();
    timers.store("ボール激突振動1", app().animation.vibeObj(impact["kanojo_a"], nullptr, 100, 5,
                                                          {"up", "down", "left", "right"}, &timers));
    timers.store("ボール激突振動2", app().animation.vibeObj(impact["kanojo_b"], nullptr, 100, 5,
                                                          {"up", "down", "left", "right"}, &timers));
    StageLayer* p = &l;
    m.every("アニメ再開", kBreakTime, [p, groups](int) {
        auto& m = p->motions();
        // The flashing stops before its group is removed, so no later flash touches removed
        // pictures. The skeleton resumes last, once the view is clear.
        m.visit().cancelTimer("ボールが顔に激突するアニメ");
        groups->group("gekitotsuAnim")->removeSelf();
        p->scene().views().erase("gekitotsuAnim");
        app().sound.fadeOutActivePlayOnce();
        p->kanojoAnim()->startAnimation();
    }, 1);
}

void listenShoot(StageLayer& l) {
    auto kanojo = l.kanojoAnim();
    const auto& v = l.motions().visit();
    auto& m = l.motions();
    // The callbacks keep a pointer to the layer and a reference to its motions, so the layer must
    // outlive them.
    StageLayer* p = &l;
    kit::onSkeletonEvent(kanojo, v, "before_kick", [&m] { m.se("se/1jump.mp3"); });
    kit::onSkeletonEvent(kanojo, v, "kick", [&m] { m.se("se/122kpunchi.mp3"); });
    kit::onSkeletonEvent(kanojo, v, "knock_out", [p, &m] {
        m.se("se/95poka.mp3");
        m.se("se/51kinoue.mp3");
        p->show("彼氏", "go_ball_shinpai");
        dogHops(*p);
    });
    kit::onSkeletonEvent(kanojo, v, "ball_on_tree", [&m] { m.se("se/35hachiatack.mp3"); });
    kit::onSkeletonEvent(kanojo, v, "ball_hit", [p] { impactBreak(*p); });
}

} // namespace

void playBallEnding(StageLayer& l) {
    l.scene().beginEnding(3);
    l.stopKanojoWalk();
    l.hideKanojo();
    l.scrollView()->scrollToPosition({.x = 0});
    // Locked at the left screen, the view cannot be dragged away from the kick.
    l.scrollView()->setIsLocked(true);
    l.group("彼女アニメレイヤー")->isVisible = true;
    // The listeners must be in place before "shoot" starts, or its early events would pass
    // unheard.
    listenShoot(l);
    l.kanojoAnim()->changeAnimation("shoot", false);
}

void closeBallEnding(StageLayer& l) {
    l.kanojoAnim()->stopAnimation();
    auto& scene = l.scene();
    if (scene.isReplay()) return scene.endEnding();
    l.motions().every("結果表示", kResultAfter, [&scene](int) { scene.endEnding(); }, 1);
}

} // namespace game::takeuma
