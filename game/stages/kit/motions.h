// Motions: what stage layers are written in, bound to one visit so that every timer they start
// lands in the visit's table: frame cycles of image groups, shakes, walks, hops, tweens there
// and back (continuous loops), sounds and music, one-off and repeating delays. Callbacks given
// to them run only while the visit lives.
// Not here: what a stage plays; skeleton listeners (skeleton_listeners.h).
#pragma once
#include "engine/anim/tweens.h"
#include "game/modu/ex_image.h"
#include "game/modu/sound.h"
#include "game/modu/timer_additions.h"
#include "game/scenes/stage_visit.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace game::kit {

class Motions {
public:
    explicit Motions(StageVisit& visit) : visit_(visit) {}

    StageVisit& visit() { return visit_; }
    // fn, silent once the visit has ended.
    std::function<void()> guard(std::function<void()> fn) const { return visit_.guard(std::move(fn)); }

    // The group's frame cycle under key (a fresh key when empty): see ExImage::play.
    eng::TimerHandle cycle(ExImage& group, const std::string& key, double time, std::optional<int> times,
                           ExNames names = {});
    // n steps of 20 ms with random offsets of up to d units, then back; onComplete 100 ms after
    // (its delay in the visit's table, so a cut or the hide stops it too).
    void shake(eng::Ref<eng::DisplayObject> obj, int n = 10, int d = 5, std::function<void()> onComplete = {});
    // A move to x over time while bobbing.
    void walk(eng::Ref<eng::DisplayObject> obj, double x, double time, std::function<void()> onComplete = {});
    // Up d units and back, twice, 200 ms each.
    void hop(eng::Ref<eng::DisplayObject> obj, double d, std::function<void()> onComplete = {});
    // To the values of p and back within p.time, p.iterations times.
    eng::TweenHandle loop(eng::Ref<eng::DisplayObject> obj, eng::TweenParams p);
    eng::TweenHandle to(eng::Ref<eng::DisplayObject> obj, eng::TweenParams p);

    // "se/" + name under the audio folder; the channel it plays on.
    int se(const std::string& file, SoundOptions options = {});
    void bgm(const std::string& file, int fadeTime = Sound::FADE_TIME);

    // The latest timer under key, paused or resumed (nothing when there is none).
    void pauseTimer(const std::string& key);
    void resumeTimer(const std::string& key);
    // A sound's channel; channel 0 (a sound that did not start) is left alone.
    static void stopChannel(int channel);
    static void pauseChannel(int channel);
    static void resumeChannel(int channel);

    // A whole number from lo to hi, both included, from the app's seeded source (so a seeded
    // run plays the same).
    static int random(int lo, int hi);

    // A one-off delay of the table (a fresh key).
    void later(double ms, std::function<void()> fn);
    // Every ms, iterations times (0: endless), with the firing's count, under key.
    eng::TimerHandle every(const std::string& key, double ms, std::function<void(int count)> fn, int iterations = 0);
    // A step list whose first step runs now (its delay is not waited, so not a frame late) and
    // each later one its delay after the one before, in the visit's table.
    void runInTurn(std::vector<Step> steps);

private:
    StageVisit& visit_;
};

} // namespace game::kit
