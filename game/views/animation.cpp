/*
 * Builds each motion from tweens and timers whose end callbacks start the next leg, so a long or
 * endless motion is a chain and not one object. The chain carries its values along in the
 * callbacks, chiefly the starting position, which keeps repeated laps from wandering. Stopping a
 * motion means cancelling its tag or timer, since that breaks the chain at the current link. Smoke
 * puffs are the exception: they own a skeleton, which is kept in a list until it has played.
 */
#include "game/views/animation.h"

#include "game/app.h"
#include "game/modu/timer_table.h"
#include "game/modu/wrapped_calls.h"
#include "game/plugin/skelo/skelo_helper.h"

#include <algorithm>

namespace game {

namespace {

using Obj = eng::Ref<eng::DisplayObject>;

eng::TweenCallback then(std::function<void()> fn) {
    return [fn = std::move(fn)](Obj) {
        if (fn) fn();
    };
}

bool allows(const std::vector<std::string>& directions, const char* d) {
    return std::find(directions.begin(), directions.end(), d) != directions.end();
}

} // namespace

// Two tweens run side by side under one fresh tag: the move, which ends, and the bob, which
// repeats without end and has to be cancelled by the move's completion. The caller's callback runs
// before that cancel, and a walk begun inside it is untouched because it gets a tag of its own.
void Animation::walk(Obj obj, WalkMotion options) {
    if (!obj) return;
    const std::string tag = wrapped::uniqueTag("walk_tag");
    eng::TweenParams move{.x = options.x.value_or(obj->x), .y = options.y.value_or(obj->y), .tag = tag};
    if (options.time) move.time = *options.time;
    move.onComplete = [tag, done = std::move(options.onComplete)](Obj) {
        if (done) done();
        app().engine().tweens().cancelTag(tag);
    };
    wrapped::to(obj, std::move(move));
    wrapped::to(obj, {.y = obj->y + 10, .transition = eng::easing::continuousLoop, .iterations = 0, .tag = tag});
}

void Animation::reverseObj(Obj obj) {
    if (obj) obj->xScale = -obj->xScale;
}

void Animation::pyonpyon(Obj obj, HopMotion options) {
    if (!obj) return;
    const std::string tag = wrapped::uniqueTag("pyonpyon_tag");
    wrapped::to(obj, {.y = obj->y + options.y, .time = options.time, .transition = eng::easing::continuousLoop,
                      .iterations = options.iterations, .tag = tag,
                      .onComplete = [tag, done = std::move(options.onComplete)](Obj) {
                          if (done) done();
                          app().engine().tweens().cancelTag(tag);
                      }});
}

// One lap is a walk out, a mirroring and a walk back; the timer starts the next lap 100 ms after
// both legs are due. With a time of 8000 the legs end at 16000 and the next lap begins at 16100.
// Cancelling the returned timer only prevents further laps: the lap under way still finishes, its
// return leg included.
eng::TimerHandle Animation::urouro(Obj obj, PaceMotion options) {
    // Earlier tweens on the object would pull against the pacing, and the start position is read
    // just below.
    if (obj) app().engine().tweens().cancelTarget(obj);
    const double startX = obj ? obj->x : 0;
    const double startXScale = obj ? obj->xScale : 1;
    auto lap = [this, obj, options, startX, startXScale] {
        if (!obj) return;
        // Each lap sets the facing afresh, because the lap before left the object mirrored.
        obj->xScale = startXScale;
        walk(obj, {.x = startX + options.x, .time = options.time, .onComplete = [this, obj, options, startX] {
                       if (!obj) return;
                       obj->xScale = -obj->xScale;
                       walk(obj, {.x = startX, .time = options.time});
                   }});
    };
    lap();
    return wrapped::after(2 * options.time + 100, [lap](const eng::TimerEvent&) { lap(); }, 0);
}

// Jolts the object around its resting place every 20 ms, and the last tick puts it back. With the
// default 10 times there are nine jolts, the return at 200 ms and onComplete at about 300 ms.
eng::TimerHandle Animation::vibeObj(Obj obj, std::function<void()> onComplete, int times, int delta,
                                    std::vector<std::string> directions, TimerTable* timers) {
    if (!obj) return {};
    std::optional<TimerTable::Weak> table;
    if (timers) table = timers->weak();
    eng::PropertyBag& d = obj->data();
    // A shake on a shaking object returns to where the first one began.
    if (d.valueOr<std::string>("status", "") != "vibe") {
        d.set("objStartX", obj->x);
        d.set("objStartY", obj->y);
    }
    d.set("status", std::string("vibe"));
    const double x0 = d.valueOr("objStartX", obj->x), y0 = d.valueOr("objStartY", obj->y);
    // A direction that is not listed pins its side to 0. With only "up" and a delta of 5, x stays
    // put and y varies from -5 to 0 around the resting place.
    const int left = allows(directions, "left") ? -delta : 0, right = allows(directions, "right") ? delta : 0;
    const int up = allows(directions, "up") ? -delta : 0, down = allows(directions, "down") ? delta : 0;
    // The repeat count is kept at 1 or more because 0 would repeat without end. With times 0 the
    // single tick goes straight to the restore.
    return wrapped::after(
        20,
        [obj, x0, y0, left, right, up, down, times, onComplete, table](const eng::TimerEvent& e) {
            if (!obj) return;
            if (e.count < times) {
                RandomSource& random = app().random;
                obj->x = x0 + random.between(left, right);
                obj->y = y0 + random.between(up, down);
                return;
            }
            obj->x = x0;
            obj->y = y0;
            obj->data().erase("status");
            if (!onComplete) return;
            // The handle given back to the caller covers the shaking only, so this last timer can
            // be cancelled from outside only through the table.
            const eng::TimerHandle late = wrapped::after(100, [onComplete](const eng::TimerEvent&) { onComplete(); });
            if (table) table->store(TimerTable::uniqueKey("vibe"), late);
        },
        std::max(times, 1));
}

eng::TimerHandle Animation::paraparaAnim(std::function<void()> firstAnim, std::function<void()> secondAnim,
                                         double time) {
    return wrapped::after(
        time,
        [firstAnim, secondAnim](const eng::TimerEvent& e) {
            // Counting starts at 1, so the second pose comes first, after one interval; the caller
            // has to set the first pose itself. With a time of 500, the second pose shows at 500,
            // the first at 1000.
            const auto& fn = e.count % 2 == 1 ? secondAnim : firstAnim;
            if (fn) fn();
        },
        0);
}

void Animation::showFadeBlackFilter(eng::Ref<eng::Group> group, std::optional<double> time,
                                    std::function<void()> onComplete, double delayTime, std::string tag) {
    const Settings& s = app().settings;
    eng::Ref<eng::Rect> cover = app().engine().display().newRect(group, s.CENTER_X, s.CENTER_Y, s.W, s.H);
    if (!cover) return;
    cover->setFillColor(0, 0, 0);
    cover->alpha = 0;
    cover->isHitTestable = true;
    cover->addTouchListener([](const eng::TouchEvent&) { return true; });
    cover->addTapListener([](const eng::TapEvent&) { return true; });
    const double t = time.value_or(eng::kDefaultTweenTime);
    // A fade cancelled on the way (a scene's hide cancels its tag) takes the cover with it,
    // or it would stay on the root and swallow every later tap.
    auto removeCover = [](Obj c) {
        if (c) c->removeSelf();
    };
    wrapped::to(cover, {.alpha = 1, .time = t, .tag = tag,
                        .onComplete = [cover, t, delayTime, tag, removeCover, done = std::move(onComplete)](Obj) {
                            // Runs at full black, before the fade back is started, so a change of
                            // picture made here is hidden. With a time of 500 and a delay of 100
                            // it runs at 500, the cover starts to clear at 600 and is gone at
                            // 1100.
                            if (done) done();
                            wrapped::to(cover, {.alpha = 0, .time = t, .delay = delayTime, .tag = tag,
                                                .onComplete = removeCover, .onCancel = removeCover});
                        },
                        .onCancel = removeCover});
}

void Animation::moveBackgroudLayer(Obj layer, BackgroundScroll options) {
    if (!layer) return;
    layer->x = 0;
    // Linear speed keeps the restart from showing as a change of pace. The jump from -options.x
    // back to 0 goes unseen only if the picture repeats every options.x units.
    wrapped::to(layer, {.x = -options.x, .time = options.time, .transition = eng::easing::linear, .tag = options.tag,
                        .onComplete = [this, options](Obj l) {
                            if (!l) return;
                            l->x = 0;
                            moveBackgroudLayer(l, options);
                        }});
}

std::string Animation::fishSwim(Obj obj, SwimMotion options) {
    const std::string tag = wrapped::uniqueTag("shiwm_tag");
    if (obj) swimLap(obj, std::move(options), obj->x, tag);
    return tag;
}

// The way back aims at the home x taken by fishSwim, not at a relative step, so laps don't drift.
// All legs share one tag, so one cancel stops the swim wherever it is. By default a lap takes 200
// out, 1000 of rest and 200 back, and onComplete runs after every lap.
void Animation::swimLap(Obj obj, SwimMotion options, double home, std::string tag) {
    if (!obj) return;
    wrapped::to(obj, {.x = obj->x + options.x, .time = options.time, .delay = options.delay,
                      .transition = eng::easing::outQuad, .tag = tag,
                      .onComplete = [this, options, home, tag](Obj o) {
                          if (!o) return;
                          wrapped::to(o, {.x = home, .time = options.time, .delay = options.stay,
                                          .transition = eng::easing::inQuad, .tag = tag,
                                          .onComplete = [this, options, home, tag](Obj o2) {
                                              if (options.onComplete) options.onComplete();
                                              swimLap(o2, options, home, tag);
                                          }});
                      }});
}

void Animation::zoomIn(ZoomIn options) {
    zoomGroup = options.group;
    const Settings& s = app().settings;
    // Scaling moves a content point to x * zoomScale, and the offset brings it to the screen's
    // centre. Were the centre 640, a point at 500 with scale 1.2 gives 640 - 600 = 40, and 40 +
    // 600 is 640 again.
    wrapped::to(options.group, {.x = s.CENTER_X - options.x * options.zoomScale,
                                .y = s.CENTER_Y - options.y * options.zoomScale, .xScale = options.zoomScale,
                                .yScale = options.zoomScale, .time = options.time, .transition = options.transition,
                                .onComplete = then(std::move(options.onComplete))});
}

void Animation::zoomOut(ZoomOut options) {
    eng::Ref<eng::Group> target = options.group ? options.group : zoomGroup;
    // With neither a group given nor a zoom remembered, nothing happens and onComplete is not
    // called.
    if (!target) return;
    // The target is position 0 and scale 1, whatever the group had before the zoom, so zoomed
    // groups must rest there.
    wrapped::to(target, {.x = 0, .y = 0, .xScale = 1, .yScale = 1, .time = options.time,
                         .transition = options.transition,
                         .onComplete = [this, done = std::move(options.onComplete)](Obj) {
                             if (done) done();
                             zoomGroup.reset();
                         }});
}

eng::Ref<eng::Group> Animation::kemuri(SmokePuff options) {
    SkeloAnimationPtr smoke = SkeloHelper::load({.dataDir = "skelo_data/common",
                                                 .atlasFile = "kemuri_anim.atlas",
                                                 .jsonFile = "kemuri_anim.json",
                                                 .x = 0,
                                                 .y = 0,
                                                 .animation = "jump"});
    eng::Ref<eng::Group> puff = app().engine().display().newGroup(options.group);
    puff->insert(smoke->group());
    smoke->group()->x = options.x;
    smoke->group()->y = options.y;
    // The skeleton stores the listener, so a shared pointer inside it would keep the skeleton
    // alive by itself. The owner is puffs_.
    std::weak_ptr<SkeloAnimation> weak = smoke;
    smoke->addEventListener("onComplete", [this, weak, puff](eng::skel::TrackEntry&, const eng::skel::Event*) {
        if (auto s = weak.lock()) s->stopAnimation();
        if (puff) puff->removeSelf();
        // Let go of it after this callback has returned.
        wrapped::after(0, [this](const eng::TimerEvent&) { prunePuffs(); });
    });
    smoke->changeAnimation(options.animation, false);
    puffs_.push_back(std::move(smoke));
    return puff;
}

void Animation::prunePuffs() {
    // Picks puffs by state and not by identity, so one call may drop several that have stopped.
    std::erase_if(puffs_, [](const SkeloAnimationPtr& p) { return !p->isAnimationStarted(); });
}

void Animation::yajirobe(Obj obj, Rocking options) { rock(obj, std::move(options), 0); }

// Legs in turn: to +angle, back to 0, to -angle, back to 0, and again.
void Animation::rock(Obj obj, Rocking options, int leg) {
    static constexpr double kSide[] = {1, 0, -1, 0};
    // Each leg starts the next and no handle is returned, so the rocking is stopped through
    // options.tag. A full swing is four legs, 8000 ms at the default time.
    wrapped::to(obj, {.rotation = kSide[leg] * options.angle, .time = options.time, .tag = options.tag,
                      .onComplete = [this, options, leg](Obj o) {
                          if (o) rock(o, options, (leg + 1) % 4);
                      }});
}

void Animation::biyon(Obj obj, Squash options) {
    wrapped::to(obj, {.xScale = options.xScale, .yScale = options.yScale, .time = options.time,
                      .transition = eng::easing::inOutBack, .tag = options.tag,
                      .onComplete = [options](Obj o) {
                          // Returns to scale 1 and not to the scale before the call, so a mirrored
                          // or resized object would lose its own.
                          wrapped::to(o, {.xScale = 1, .yScale = 1, .time = options.time, .tag = options.tag});
                      }});
}

} // namespace game
