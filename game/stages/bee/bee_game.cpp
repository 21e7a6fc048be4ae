/*
 * Spawns the bees of a list one timer at a time, tweens each from its start point to the target,
 * and turns a tap into a swat and an arrival into the loss. Control goes in a ring: runList
 * spawns, the swat of a bee marked last calls nextWave, and that calls runList again with the new
 * wave's flight time. bees_ owns the bees, while the callbacks hold weak pointers and do nothing
 * once their bee is gone. The flags isKilled, leaved and isAttacking decide what a late callback
 * may still do.
 */
#include "game/stages/bee/bee_game.h"

#include "engine/anim/easing.h"
#include "engine/core/engine.h"
#include "engine/display/transform.h"
#include "game/app.h"
#include "game/modu/positions.h"
#include "game/modu/timer_additions.h"
#include "game/modu/wrapped_calls.h"
#include "game/stages/kit/tap_once.h"
#include "game/views/stage_kit.h"
#include "game/views/tap_area.h"

#include <algorithm>

namespace game::bee {

namespace {

using Names = std::vector<std::string>;

// The delays add up: bees come at 0, 4000, 6000, 8000, 12000, 16000, 18000, 22000 and 26000 ms,
// and the swat of that last one opens the rush.
const SpawnEntry kFirst[] = {
    {Side::Left, 0},      {Side::Right, 4000},  {Side::Left, 2000},
    {Side::Center, 2000}, {Side::Right, 4000},  {Side::Left, 4000},
    {Side::Center, 2000}, {Side::Center, 4000}, {Side::Right, 4000},
};

// A delay of 0 puts a bee together with the one before it: the first two come at 300 ms, and four
// come together at 5200 ms.
const SpawnEntry kRush[] = {
    {Side::Right, 300}, {Side::Left, 0},     {Side::Right, 800},  {Side::Left, 800},   {Side::Left, 800},
    {Side::Right, 0},   {Side::Left, 500},   {Side::Left, 500},   {Side::Center, 0},   {Side::Left, 500},
    {Side::Right, 500}, {Side::Left, 500},   {Side::Center, 0},   {Side::Right, 0},    {Side::Center, 0},
    {Side::Left, 500},  {Side::Right, 500},  {Side::Left, 0},     {Side::Right, 300},  {Side::Left, 300},
    {Side::Right, 300}, {Side::Center, 3000}, {Side::Right, 3000},
};

// The two wing pictures of each side, and the names they alternate by.
struct SideArt {
    Side side;
    std::vector<std::string> paths;
    Names frames;
};
const SideArt kSideArt[] = {
    {Side::Left, {"2/hachi/left.png", "2/hachi/left_2.png"}, Names{"left", "left_2"}},
    {Side::Right, {"2/hachi/right.png", "2/hachi/right_2.png"}, Names{"right", "right_2"}},
    {Side::Center, {"2/hachi/center.png", "2/hachi/center_2.png"}, Names{"center", "center_2"}},
};

// Every Side must have its row in kSideArt, as the search result is dereferenced directly.
const SideArt& artOf(Side side) {
    return *std::find_if(std::begin(kSideArt), std::end(kSideArt), [side](const SideArt& a) { return a.side == side; });
}

} // namespace

std::span<const SpawnEntry> firstList() { return kFirst; }
std::span<const SpawnEntry> rushList() { return kRush; }

// Wave 1 flies 2700 ms and wave 9 flies 300; wave 10 comes to 0, so it and the later ones get 500.
double flightTime(int wave) {
    if (wave <= 0) return 3000;
    const double t = 3000.0 - 300.0 * wave;
    return t > 0 ? t : 500;
}

eng::Point startPoint(Side side) {
    switch (side) {
    case Side::Left: return {-90, 40};
    case Side::Right: return {Settings::W + 90, 40};
    case Side::Center: break;
    }
    return {Settings::CENTER_X, -100};
}

BeeGame::BeeGame(StageVisit& visit, eng::Ref<eng::Group> layer, eng::Point target, Hooks hooks)
    : m_(visit), layer_(std::move(layer)), target_(target), hooks_(std::move(hooks)), gameTimers_(app().engine().timers()) {}

void BeeGame::start() { runList(firstList(), 0, flightTime(0)); }

// Entry i and the entries right after it that follow with no delay come now; the next one waits
// for its delay on the game's own table.
void BeeGame::runList(std::span<const SpawnEntry> list, std::size_t i, double flight) {
    // In the rush list entry 0 waits 300 ms; when its timer fires it spawns, the call for i = 1
    // spawns entry 1 at once, and entry 2 then waits 800 ms. One timer key is enough because
    // nextWave cannot overlap a running list: the last bee exists only after all the others have
    // spawned.
    for (; i < list.size() && list[i].delay <= 0; ++i) spawn(list[i], i + 1 == list.size(), flight);
    if (i >= list.size()) return;
    gameTimers_.cancel(kSpawnTimer);  // the one before has fired
    // The span is copied but still points at the list, so a list passed here must outlive its
    // timers; both lists are constant arrays that last as long as the program.
    auto fire = m_.visit().guard([this, list, i, flight] {
        spawn(list[i], i + 1 == list.size(), flight);
        runList(list, i + 1, flight);
    });
    gameTimers_.store(kSpawnTimer, timer::performWithDelay(list[i].delay, [fire](const eng::TimerEvent&) { fire(); }));
}

void BeeGame::spawn(const SpawnEntry& e, bool last, double flight) {
    const SideArt& art = artOf(e.side);
    auto bee = std::make_shared<Bee>();
    bee->id = ++nextId_;
    bee->side = e.side;
    bee->last = last;
    bee->group = ExImage::create(art.paths, layer_);
    // The second picture sits 6 lower than the first, so alternating them also makes the bee bob.
    const auto& names = bee->group.imageNames();
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (auto pic = bee->group[names[k]]) {
            pic->x = 0;
            pic->y = k == 0 ? 0 : kWingDrop;
        }
    }
    const eng::Point from = startPoint(e.side);
    bee->group->x = from.x;
    bee->group->y = from.y;
    bee->group->name = "蜂";
    bee->tapArea = TapArea::create(bee->group.group(), 0, 0, kTapSize, kTapSize);
    // The bee holds its tap area and its flight handle, so a shared pointer in their callbacks
    // could keep the bee alive in a ring.
    std::weak_ptr<Bee> weak = bee;
    kit::tapOnceAt(bee->tapArea, m_.visit(), [this, weak](eng::Point at) {
        auto b = weak.lock();
        if (b && b->group.group()) swat(b, at);
    });
    bees_.push_back(bee);

    bee->channel = m_.se("se/14fly.mp3");
    // The id makes the key unique, so cancelling one bee's beat leaves the others flapping.
    bee->wingBeat = "蜂の羽ばたき" + std::to_string(bee->id);
    m_.cycle(bee->group, bee->wingBeat, kWingBeat, 0, art.frames);
    bee->flight = m_.to(bee->group.group(), {.x = target_.x, .y = target_.y, .time = flight, .transition = eng::easing::linear,
                                             .onComplete = [this, weak](eng::Ref<eng::DisplayObject>) {
                                                 if (auto b = weak.lock()) arrive(b);
                                             }});
}

void BeeGame::arrive(const BeePtr& bee) {
    if (bee->isKilled || bee->leaved) return;
    // Marked before the lost_ test, so that bees arriving after the first are marked too and
    // settleLoss hides them all; the hook still runs once.
    bee->isAttacking = true;
    if (lost_) return;
    lost_ = true;
    if (hooks_.lost) hooks_.lost();
}

void BeeGame::swat(const BeePtr& bee, eng::Point at) {
    // Only the first tap counts, so a last bee cannot start two waves.
    if (bee->isKilled) return;
    if (bee->channel > 0) app().platform().audio().setVolume(0, bee->channel);
    // The flight has to end before flyOff starts, or two tweens would both write the bee's x and
    // y.
    app().engine().tweens().cancel(bee->flight);
    bee->isKilled = true;
    m_.se("se/122kpunchi.mp3");
    if (hooks_.swatted) hooks_.swatted(bee->side);
    // The rush list opens with a 300 ms delay, so no bee spawns inside this call.
    if (bee->last) nextWave();
    hitEffect(at);
    flyOff(bee);
}

void BeeGame::nextWave() {
    ++wave_;
    runList(rushList(), 0, flightTime(wave_));
}

// At the tap point, which the tap gives in content units.
void BeeGame::hitEffect(eng::Point tapped) {
    // The picture is placed in the layer's own coordinates, so the point is converted to stay
    // under the finger wherever the layer sits.
    const eng::Point at = eng::contentToLocal(*layer_, tapped);
    auto kick = newImage(layer_, app().settings.ImgDir + "common/kick_tree.png", at.x, at.y);
    kick->rotation = 45;
    wrapped::to(kick, {.alpha = 0, .time = kEffectFade, .delay = kEffectHold, .tag = "effect_tag",
                       .onComplete = [](eng::Ref<eng::DisplayObject> o) {
                           if (auto* k = o.get()) k->removeSelf();
                       }});
}

void BeeGame::flyOff(const BeePtr& bee) {
    // The draw of 1, 2 or 3 gives a shift of +100, 0 or -100 from where the bee was hit.
    const double x = bee->group->x + 200 - 100 * app().random.between(1, 3);
    std::weak_ptr<Bee> weak = bee;
    m_.to(bee->group.group(), {.x = x, .y = -50, .time = kFlyOff, .transition = eng::easing::outQuart,
                               .onComplete = [this, weak](eng::Ref<eng::DisplayObject>) {
                                   if (auto b = weak.lock()) remove(b);
                               }});
}

void BeeGame::stop() {
    // The wing beats are in the visit's table, which this leaves alone, so halted bees keep
    // flapping.
    app().engine().tweens().cancelTag(m_.visit().tag());
    gameTimers_.cancelAll();
}

void BeeGame::sendBack() {
    // Walks a copy, so a change to bees_ on the way cannot invalidate the loop.
    for (const auto& bee : std::vector<BeePtr>(bees_)) sendBack(bee);
}

void BeeGame::sendBack(const BeePtr& bee) {
    // Makes arrive ignore the bee from here on. The bee stays in bees_ after it gets home, since
    // only remove takes one out.
    bee->leaved = true;
    app().engine().tweens().cancel(bee->flight);
    const eng::Point home = startPoint(bee->side);
    std::weak_ptr<Bee> weak = bee;
    m_.to(bee->group.group(), {.x = home.x, .y = home.y, .time = kReturn, .transition = eng::easing::outQuad,
                               .onComplete = [this, weak](eng::Ref<eng::DisplayObject>) {
                                   if (auto b = weak.lock()) m_.visit().cancelTimer(b->wingBeat);
                               }});
}

void BeeGame::settleLoss() {
    for (const auto& bee : std::vector<BeePtr>(bees_)) {
        if (!bee->isAttacking) {
            sendBack(bee);
        } else if (auto g = bee->group.group()) {
            g->isVisible = false;
        }
    }
}

// A bee that has flown off goes, its wing beat with it.
void BeeGame::remove(const BeePtr& bee) {
    m_.visit().cancelTimer(bee->wingBeat);
    if (auto g = bee->group.group()) g->removeSelf();
    // The argument must not refer to an element of bees_, since std::remove moves elements while
    // it compares; flyOff passes its own locked pointer, which also keeps the bee alive to the end
    // of this call.
    bees_.erase(std::remove(bees_.begin(), bees_.end(), bee), bees_.end());
}

} // namespace game::bee
