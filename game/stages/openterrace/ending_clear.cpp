// Ending 1, the clear: the red mushroom makes the heroine huge; she sends her boyfriend flying
// from the upper half, he lands dazed, and she chases him off.
#include "game/app.h"
#include "game/modu/timer_additions.h"
#include "game/stages/kit/skeleton_listeners.h"
#include "game/stages/openterrace/openterrace_scene.h"
#include "game/stages/openterrace/terrace_art.h"
#include "game/stages/openterrace/terrace_endings.h"
#include "game/stages/openterrace/terrace_layer.h"
#include "game/stages/openterrace/terrace_steps.h"

namespace game::openterrace {

namespace {

// Above the top of the content, so that he drops into view.
constexpr double kFallFromY = -100;

// The result can be empty, so callers test it before use.
SkeloAnimationPtr skelo(TerraceLayer& l, const char* name) { return l.scene().skelo(name); }

// An empty pointer is accepted, which lets the ending's timed steps go on without that skeleton.
void stopAndRemove(const SkeloAnimationPtr& s) {
    if (!s) return;
    s->stopAnimation();
    s->group()->removeSelf();
}

void bigShake(TerraceLayer& l) {
    l.shake(10, 10);
    l.motions().se("se/74henshin.mp3");
}

void boyfriendFlies(TerraceLayer& l) {
    l.group(key::redDish).hide();
    // The giant goes just before the attack skeleton takes over, 3000 ms after its own "up_scroll"
    // event.
    stopAndRemove(skelo(l, skel::becomeAnim));
    auto attack = skelo(l, skel::kareshiButtobuAnim);
    if (attack) {
        // These add to the "kareshi_buttobu" listener that listenClearSkeletons() puts on the same
        // skeleton. They are set before startAnimation() so that early events are heard.
        kit::onSkeletonEvent(attack, l.visit(), "dosinn", [&l] { l.motions().se("se/139foot.mp3"); });
        kit::onSkeletonEvent(attack, l.visit(), "buttobu", [&l] { l.motions().se("se/42nigeru.mp3"); });
        attack->startAnimation();
    }
    l.motions().se("se/75jump2.mp3");
}

// Keeps the falling sound's channel in fall, which the step list shares with boyfriendLands(), so
// that the later step can cut the sound on impact.
void boyfriendComesDown(TerraceLayer& l, const std::shared_ptr<int>& fall) {
    *fall = l.motions().se("se/12rakka.mp3");
    l.groups().show(key::kareshi, "ochiru_1");
    l.groups().show(key::kanojo, "modoru");
    auto down = l.picture(key::kareshi, "ochiru_1");
    down->y = kFallFromY;
    // The fall ends at the height of "ochiru_3" after 3000 ms. boyfriendLands() comes 1000 + 2000
    // = 3000 ms after this step and swaps to that picture, so the two meet without a jump.
    l.motions().to(down, {.y = l.picture(key::kareshi, "ochiru_3")->y, .time = 3000});
    l.motions().shake(l.group(key::kareshi).group(), 100, 5);
}

void boyfriendLands(TerraceLayer& l, const std::shared_ptr<int>& fall) {
    l.groups().show(key::kareshi, "ochiru_3");
    // Cut before the impact sound, so that the fall is not heard after he has landed.
    kit::Motions::stopChannel(*fall);
    l.motions().se("se/8hunmer.mp3");
    l.groups().show(key::dust, "ochiru_2");
    l.shake(15, 10);
}

void boyfriendDazed(TerraceLayer& l) {
    l.motions().se("se/55piyopiyo.mp3", {.loops = 1});
    auto head = l.picture(key::kareshi, "ochiru_3");
    // Both star pictures get the same place, as the cycle below swaps them. With his head at x
    // 400, y 600 they stand at 300, 530.
    for (const char* name : {"kouka_hoshi_a", "kouka_hoshi_b"}) {
        auto star = l.picture(key::stars, name);
        star->x = head->x - 100;
        star->y = head->y - 70;
    }
    // Eight turns of 500 ms make 4000 ms, the wait until chase() hides the stars.
    l.motions().cycle(l.group(key::stars), "星がピヨピヨ2", 500, 8, std::string("kouka_hoshi"));
    l.motions().to(l.picture(key::dust, "ochiru_2"), {.alpha = 0, .time = 2000});
}

void chase(TerraceLayer& l) {
    l.group(key::kanojo).hide();
    l.group(key::kareshi).hide();
    l.group(key::stars).hide();
    // Cancelled before the group is hidden, or the eating loop could show one of its frames again.
    l.visit().cancelTimer(step::mobuEats);
    l.group(key::mobu).hide();
    auto fire = skelo(l, skel::fireBallAnim);
    if (fire) {
        auto& v = l.visit();
        // Carries the running sound's channel from the "run" listener to the "sound_stop" one.
        // Each listener holds a copy of the pointer, so the value outlives this function.
        auto run = std::make_shared<int>(0);
        kit::onSkeletonEvent(fire, v, "fire_ball", [&l] { l.motions().se("se/67stamp.mp3"); });
        kit::onSkeletonEvent(fire, v, "poka", [&l] { l.motions().se("se/95poka.mp3"); });
        kit::onSkeletonEvent(fire, v, "jump", [&l] { l.motions().se("se/75jump2.mp3"); });
        kit::onSkeletonEvent(fire, v, "run", [&l, run] { *run = l.motions().se("se/107zitabata.mp3"); });
        kit::onSkeletonEvent(fire, v, "sound_stop", [run] { kit::Motions::stopChannel(*run); });
        // Weak, so that the completion listener does not itself keep the skeleton alive. If the
        // skeleton is gone by then, nothing is done.
        std::weak_ptr<SkeloAnimation> weak = fire;
        kit::onSkeletonComplete(fire, v, [weak](const std::string&) {
            if (auto s = weak.lock()) s->stopAnimation();
        });
    }
    l.motions().se("se/67stamp.mp3");
    // Started last, once its listeners are in place, so that an event at the very start is not
    // missed.
    if (fire) fire->startAnimation();
}

// Timed from the giant's "up_scroll".
void kareshiButtobuProcess(TerraceLayer& l) {
    auto& v = l.visit();
    // Shared by the falling and landing steps, which run long after this function has returned.
    auto fall = std::make_shared<int>(0);
    // Delays count from the step before: he is hit from 3000 ms, falls from 8000, lands at 11000,
    // is chased from 16000, and the ending closes at 23000. The scroll down starts at 9000 and
    // takes 2000, so the lower half is in view as he lands.
    const std::vector<Step> steps = {
        {"彼氏がぶっ飛ばされる", 3000, v.guard([&l] { boyfriendFlies(l); })},
        {"彼氏が落ちる", 4000, v.guard([&l] { stopAndRemove(skelo(l, skel::kareshiButtobuAnim)); })},
        {"彼氏が落ちてくる", 1000, v.guard([&l, fall] { boyfriendComesDown(l, fall); })},
        {"下にスクロール", 1000, v.guard([&l] { l.scrollTo(std::nullopt, kLowerHalf, 2000); })},
        {"落ちた", 2000, v.guard([&l, fall] { boyfriendLands(l, fall); })},
        {"煙が消える", 1000, v.guard([&l] { boyfriendDazed(l); })},
        {"彼氏を追いかける", 4000, v.guard([&l] { chase(l); })},
        {"右にスクロール", 3000, v.guard([&l] { l.scrollTo(-600, std::nullopt, 2000); })},
        {"ゲームクリア", 4000, v.guard([&l] { l.scene().endEnding(); })},
    };
    timer::performSequentially(steps, v.timers());
}

void eatRedDish(TerraceLayer& l) {
    auto& v = l.visit();
    // These steps cover only the first 5000 ms. What follows is not timed from here: the giant's
    // "up_scroll" event starts kareshiButtobuProcess().
    const std::vector<Step> steps = {
        {"食べるポーズ", 0, v.guard([&l] {
             l.groups().show(key::kanojo, "eat_1");
             l.motions().bgm("bgm/18seikou.mp3");
         })},
        {"赤キノコを食べる", 1000, v.guard([&l] {
             // Six turns of 300 ms end at 1800, before the next step changes her picture at 2000.
             l.motions().cycle(l.group(key::kanojo), "", 300, 6, std::string("eat_2"));
             l.motions().se("se/76eat.mp3");
             // Two more bites after the one just played, within the 2000 ms before the next step.
             l.motions().every("もぐもぐ食べる", 600, [&l](int) { l.motions().se("se/76eat.mp3"); }, 2);
         })},
        {"体に異変が！？", 2000, v.guard([&l] {
             l.groups().show(key::redDish, "kinoko_ryouri_kara");
             l.groups().show(key::kanojo, "eat_3");
             l.groups().show(key::kanojoIsu, "kanojo_isu_big1");
             l.motions().shake(l.group(key::kanojo).group(), 10, 5);
         })},
        {"大きくなる", 2000, v.guard([&l] {
             l.group(key::kanojo).hide();
             l.groups().show(key::kanojoIsu, "kanojo_isu_big2");
             // Set before the animation starts, because the "become_big" listener shakes the
             // screen only while this is true.
             l.growing = true;
             if (auto big = skelo(l, skel::becomeAnim)) big->startAnimation();
             bigShake(l);
         })},
    };
    timer::performSequentially(steps, v.timers());
}

} // namespace

// Links the two timed halves of the ending. It has to run before eatRedDish() starts the giant,
// since the "up_scroll" listener set here is what starts the boyfriend's steps. A skeleton that is
// not there is passed over.
void listenClearSkeletons(TerraceLayer& l) {
    auto& v = l.visit();
    if (auto big = skelo(l, skel::becomeAnim)) {
        kit::onSkeletonEvent(big, v, "up_scroll", [&l] {
            l.scrollTo(std::nullopt, 0, 1000);
            kareshiButtobuProcess(l);
        });
        kit::onSkeletonEvent(big, v, "dosinn", [&l] { l.motions().se("se/139foot.mp3"); });
        kit::onSkeletonEvent(big, v, "jump", [&l] { l.motions().se("se/75jump2.mp3"); });
        kit::onSkeletonEvent(big, v, "become_big", [&l] {
            if (l.growing) bigShake(l);
        });
    }
    if (auto attack = skelo(l, skel::kareshiButtobuAnim)) {
        // The still pictures change on the skeleton's own event, not on a timer, so the swap stays
        // in step with the blow. The hearts' timer is cancelled before their group is hidden, so
        // it cannot show them again.
        kit::onSkeletonEvent(attack, v, "kareshi_buttobu", [&l] {
            l.motions().se("se/122kpunchi.mp3");
            l.visit().cancelTimer(step::hearts);
            l.group(key::heart).hide();
            l.group(key::kareshi).hide();
            l.groups().show(key::bijo, "odoroku");
            l.groups().show(key::kareshiIsu, "kareshi_isu_clear");
            l.groups().show(key::kareshiTukue, "kareshi_tukue_clear");
        });
    }
}

void startClearEnding(TerraceLayer& l) {
    l.beginEnding(1);
    l.visit().cancelTimer(step::walking);
    l.stopSteam();
    // The dog is taken away only if its eating loop is in the table. The test must come before the
    // cancel, which would remove what it looks for.
    if (l.visit().timers().has(step::dogEats)) {
        l.visit().cancelTimer(step::dogEats);
        l.group(key::buruzou).hide();
        l.group(key::buruzouEsa).hide();
    }
    // Without a replay no time is passed, and scrollTo() chooses its own.
    l.scrollTo(-100, kLowerHalf, l.scene().isReplay() ? std::optional<double>(kReplayScroll) : std::nullopt);
    eatRedDish(l);
}

// Sets up the table as play would have left it, then takes the same path as play. The full dish
// must be shown first, because eatRedDish() later swaps it for the empty one.
void replayClearEnding(TerraceLayer& l) {
    l.group(key::dogMenu).hide();
    l.startWalking(kWalkEvery);
    l.groups().show(key::redDish, "kinoko_ryouri");
    startClearEnding(l);
}

} // namespace game::openterrace
