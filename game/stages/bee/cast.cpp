/*
 * Drives the couple's pictures in play with two repeating timers, one for his hops and one for her
 * trembling, and interrupts the hops for a pose when react is called. react pauses the hop timer
 * and sets isAttacking_; backToWaiting clears the flag, resumes the timer and puts both figures
 * back in waiting pictures. position_ and the dust puffs follow his hops, so a change of his
 * waiting picture goes with a change of both.
 */
#include "game/stages/bee/cast.h"

#include "engine/anim/easing.h"
#include "engine/core/engine.h"
#include "game/app.h"
#include "game/stages/kit/tap_table.h"

#include <algorithm>

namespace game::bee {

namespace {

// The boyfriend's pose and the heroine's face for a swat, and how long the pose holds.
struct Reaction {
    Side side;
    kit::PictureSpot boyfriend, heroine;
    double hold;
    bool bringsFlowerThree;
};
// Each Side needs a row here, because react uses the search result directly.
const Reaction kReactions[] = {
    {Side::Left, kit::PictureSpot{"彼氏", "battle_1"}, kit::PictureSpot{"彼女", "normal_yokeru"}, 800, false},
    {Side::Center, kit::PictureSpot{"彼氏", "battle_3"}, kit::PictureSpot{"彼女", "normal_yokeru"}, 2000, true},
    {Side::Right, kit::PictureSpot{"彼氏", "battle_2"}, kit::PictureSpot{"彼女", "bikkuri"}, 800, false},
};

// The two fades add up to the drift, 300 + 200 = 500 ms, so a puff has just vanished when it stops
// and may start again.
constexpr double kDustIn = 300, kDustOut = 200, kDustDrift = 500;

} // namespace

// The left puff is mirrored by its xScale of -1 and drifts from 152 to 102; the right one drifts
// from 478 to 528. Both start with their group at alpha 0, so nothing shows until moveDust.
Cast::Cast(kit::Motions& motions, const kit::ImageGroups& groups, FlowerThree flower)
    : m_(motions), groups_(groups), flower_(std::move(flower)),
      left_{"土煙左", 152, 586, -1, -50}, right_{"土煙右", 478, 586, 1, 50} {
    for (Dust* d : {&left_, &right_}) {
        auto puff = groups_.picture(d->key, "kouka_kemuri");
        puff->x = d->x;
        puff->y = d->y;
        puff->xScale = d->xScale;
        groups_.object(d->key)->alpha = 0;
    }
}

void Cast::start() {
    groups_.show("彼女", "naku");
    groups_.show("彼氏", "normal_1");
    groups_.object("ぶるぞう")->isVisible = false;
    m_.every(kWander, kWanderEvery, [this](int) { wander(); });
    m_.every(kTremble, kTrembleEvery, [this](int) { tremble(); });
}

void Cast::cancelLoops() {
    m_.visit().cancelTimer(kWander);
    m_.visit().cancelTimer(kTremble);
}

void Cast::react(Side side) {
    const Reaction& r = *std::find_if(std::begin(kReactions), std::end(kReactions), [side](const Reaction& x) { return x.side == side; });
    m_.pauseTimer(kWander);
    isAttacking_ = true;
    groups_.show(r.boyfriend.key, r.boyfriend.name);
    groups_.show(r.heroine.key, r.heroine.name);
    if (r.bringsFlowerThree && flower_.show) flower_.show();
    m_.later(r.hold, [this] { backToWaiting(); });
}

// The first pose to end ends every pose that is on.
void Cast::backToWaiting() {
    // With a left swat at 0 ms and a top one at 500, the timer at 800 ends both poses; the one due
    // at 2500 then finds the flag clear and returns, unless a newer pose is on.
    if (!isAttacking_) return;
    isAttacking_ = false;
    m_.resumeTimer(kWander);
    if (flower_.hide) flower_.hide();
    groups_.show("彼氏", "normal_1");
    position_ = "left";
    moveDust(left_);
    if (app().random.between(1, 3) == 1) groups_.show("彼女", "naku");
    else groups_.show("彼女", "normal");
}

void Cast::wander() {
    // An empty position_ gives "right", so his first hop goes there. Each tick hops with a chance
    // of one in two.
    const std::string side = position_ == "right" ? "left" : "right";
    if (app().random.between(1, 2) != 1) return;
    if (side == "left") groups_.show("彼氏", "normal_1");
    else groups_.show("彼氏", "normal_2");
    moveDust(dustOf(side));
    position_ = side;
}

void Cast::tremble() {
    auto heroine = groups_.object("彼女");
    if (app().random.between(1, 2) == 1) m_.loop(heroine, {.y = -10, .time = 300, .iterations = app().random.between(1, 2)});
    else m_.loop(heroine, {.x = -5, .time = 150, .iterations = 4});
}

Cast::Dust& Cast::dustOf(const std::string& side) { return side == "left" ? left_ : right_; }

// A puff fades in and out while it drifts; a second call during the drift does nothing.
void Cast::moveDust(Dust& dust) {
    if (dust.moving) return;
    dust.moving = true;
    // The fade works on the group and the drift on the picture inside it, so the two tweens never
    // write the same object.
    auto puff = groups_.picture(dust.key, "kouka_kemuri");
    auto group = groups_.object(dust.key);
    // The last drift left the picture at x + drift, so it goes back to its start first.
    puff->x = dust.x;
    m_.to(group, {.alpha = 1, .time = kDustIn, .onComplete = [this](eng::Ref<eng::DisplayObject> g) {
                      m_.to(g, {.alpha = 0, .time = kDustOut});
                  }});
    // The callback keeps a pointer to a member of Cast, so the Cast must stay in place while a
    // puff drifts.
    Dust* d = &dust;
    m_.to(puff, {.x = dust.x + dust.drift, .time = kDustDrift, .onComplete = [d](eng::Ref<eng::DisplayObject>) { d->moving = false; }});
}

} // namespace game::bee
