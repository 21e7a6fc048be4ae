/*
 * Keeps a clock for each track's animation, poses a skeleton from those clocks and tells listeners
 * what happened. setAnimation and addAnimation place entries on tracks; update moves the clocks
 * and promotes queued entries that are due; apply blends each track over the ones below it and
 * finds the events passed since the last apply. Callbacks go through one queue that drain empties
 * once the tracks are consistent again. Within a frame update comes before apply, since apply only
 * reads the clocks.
 */
#include "engine/skeleton/animation_state.h"

#include "engine/skeleton/constraint_timeline.h"
#include "engine/skeleton/skeleton_error.h"

#include <algorithm>
#include <cmath>

namespace eng::skel {
namespace {

constexpr int kMaxTracks = 64;

// Copies the skeleton's present pose into buffers that are reused from call to call. apply hands
// the result to Blend as the pose lying under a track.
void snapshot(const Skeleton& skeleton, Pose& pose) {
    const auto& bones = skeleton.bones();
    pose.bones.resize(bones.size());
    for (std::size_t i = 0; i < bones.size(); ++i) pose.bones[i] = bones[i].local;
    const auto& slots = skeleton.slots();
    pose.slots.resize(slots.size());
    for (std::size_t i = 0; i < slots.size(); ++i) pose.slots[i] = {slots[i].color, slots[i].dark};
    pose.deforms.resize(slots.size());
    for (std::size_t i = 0; i < slots.size(); ++i) pose.deforms[i].assign(slots[i].deform.begin(), slots[i].deform.end());
    snapshotConstraints(skeleton, pose);
}

// Callbacks may replace themselves: call a copy.
template <typename Fn, typename... Args>
void call(const Fn& fn, Args&... args) {
    if (!fn) return;
    Fn copy = fn;
    copy(args...);
}

} // namespace

void AnimationStateData::setMix(std::string_view from, std::string_view to, float duration) {
    const Animation* a = data_->findAnimation(from);
    const Animation* b = data_->findAnimation(to);
    if (!a || !b)
        throw SkeletonError("skeleton: no animation named '" + std::string(a ? to : from) + "'");
    // The pair is ordered: a mix from walk to run says nothing about run to walk. Setting the same
    // pair again overwrites it.
    mixes_[{a, b}] = duration;
}

float AnimationStateData::mix(const Animation* from, const Animation* to) const {
    auto it = mixes_.find({from, to});
    return it == mixes_.end() ? defaultMix : it->second;
}

float TrackEntry::animationTime() const {
    double t = std::max(0.0, time_);
    double d = anim_->duration;
    // With a duration of 2, a track time of 5 gives 1 when looping and 2 when not. The test on d
    // keeps fmod from a zero divisor, which would yield NaN.
    if (loop && d > 0) return static_cast<float>(std::fmod(t, d));
    return static_cast<float>(std::min(t, d));
}

AnimationState::AnimationState(std::shared_ptr<const AnimationStateData> data) : data_(std::move(data)) {}

// drain holds its own reference to this flag, so it can still read it after a callback has
// destroyed the state.
AnimationState::~AnimationState() { *alive_ = false; }

const Animation& AnimationState::find(std::string_view name) const {
    const Animation* a = data_->skeletonData().findAnimation(name);
    if (!a) throw SkeletonError("skeleton: no animation named '" + std::string(name) + "'");
    return *a;
}

void AnimationState::ensureTrack(int track) {
    if (track < 0 || track >= kMaxTracks)
        throw SkeletonError("skeleton: track " + std::to_string(track) + " is out of range");
    // Growing leaves null slots for the tracks in between, so code that walks tracks_ has to test
    // each slot.
    if (static_cast<std::size_t>(track) >= tracks_.size()) tracks_.resize(static_cast<std::size_t>(track) + 1);
}

std::shared_ptr<TrackEntry> AnimationState::current(int track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<std::size_t>(track)];
}

std::shared_ptr<TrackEntry> AnimationState::setAnimation(int track, std::string_view name, bool loop) {
    const Animation& anim = find(name);
    ensureTrack(track);
    std::shared_ptr<TrackEntry> entry(new TrackEntry(track, &anim, loop));
    if (auto cur = tracks_[static_cast<std::size_t>(track)]) {
        // Whatever was queued behind the old entry is dropped with it.
        cur->next_ = nullptr;
        entry->mixDuration = data_->mix(cur->anim_, &anim);
    }
    makeCurrent(track, entry);
    // Called from within a callback, this returns at once and the outer drain delivers the Start
    // later. Otherwise callbacks run here, and may already have replaced the entry being returned.
    drain();
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::addAnimation(int track, std::string_view name, bool loop, float delay) {
    const Animation& anim = find(name);
    ensureTrack(track);
    auto last = tracks_[static_cast<std::size_t>(track)];
    if (!last) return setAnimation(track, name, loop);
    while (last->next_) last = last->next_;
    std::shared_ptr<TrackEntry> entry(new TrackEntry(track, &anim, loop));
    // The mix is looked up against the last queued entry, not the one playing now, and is fixed
    // here: a later setMix does not change it.
    entry->mixDuration = data_->mix(last->anim_, &anim);
    // With a last duration of 2 and a mix of 0.2, a delay of 0 becomes 1.8 and a delay of -0.5
    // becomes 1.3, so the fade can finish as the old animation ends. A single pass is counted even
    // if that entry loops.
    if (delay <= 0) delay = std::max(0.0f, last->anim_->duration - entry->mixDuration + delay);
    entry->delay = delay;
    last->next_ = entry;
    return entry;
}

void AnimationState::makeCurrent(int track, std::shared_ptr<TrackEntry> entry) {
    auto& slot = tracks_[static_cast<std::size_t>(track)];
    if (auto cur = slot) {
        // A fade has only one outgoing entry. If A is still fading into B when C arrives, A ends
        // at once and B becomes the one C fades from.
        if (cur->mixingFrom_) {
            queue(Kind::End, cur->mixingFrom_);
            cur->mixingFrom_ = nullptr;
        }
        // An entry never applied has shown nothing to fade from.
        if (entry->mixDuration > 0 && cur->lastApplied_ >= 0) {
            entry->mixingFrom_ = cur;
            entry->mixTime_ = 0;
        } else {
            queue(Kind::End, cur);
        }
    }
    // The reference is still valid because queue only stores; callbacks that could resize tracks_
    // wait for drain.
    slot = entry;
    queue(Kind::Start, entry);
}

// Empties the slot and queues the End callbacks without draining, so callers can finish changing
// tracks_ first. Entries still waiting in next_ never started and get no End.
void AnimationState::endEntry(int track) {
    auto cur = tracks_[static_cast<std::size_t>(track)];
    if (!cur) return;
    tracks_[static_cast<std::size_t>(track)] = nullptr;
    cur->next_ = nullptr;
    if (cur->mixingFrom_) {
        queue(Kind::End, cur->mixingFrom_);
        cur->mixingFrom_ = nullptr;
    }
    queue(Kind::End, cur);
}

// Trailing empty slots are removed so that tracks_ becomes empty with the last animation and
// update and apply can return early. Empty slots in the middle stay, since a track is known by its
// index.
void AnimationState::clearTrack(int track) {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return;
    endEntry(track);
    while (!tracks_.empty() && !tracks_.back()) tracks_.pop_back();
    drain();
}

void AnimationState::clearTracks() {
    for (std::size_t i = 0; i < tracks_.size(); ++i) endEntry(static_cast<int>(i));
    tracks_.clear();
    drain();
}

void AnimationState::update(float seconds) {
    if (tracks_.empty()) return;
    float delta = seconds * timeScale;
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        auto cur = tracks_[i];
        if (!cur) continue;
        cur->time_ += delta * cur->timeScale;
        if (auto from = cur->mixingFrom_) {
            from->time_ += delta * from->timeScale;
            // The fade runs on the state's time, not scaled by either entry's own timeScale.
            cur->mixTime_ += delta;
        }
        // Surplus time is carried over: with a delay of 1.8 and a clock at 2.0, the next entry
        // starts at 0.2. One long step may pass through several queued entries.
        while (cur->next_ && cur->time_ >= cur->next_->delay) {
            auto next = cur->next_;
            cur->next_ = nullptr;
            next->time_ = cur->time_ - next->delay;
            makeCurrent(static_cast<int>(i), next);
            cur = next;
        }
    }
    drain();
}

void AnimationState::apply(Skeleton& skeleton) {
    if (tracks_.empty()) return;
    for (const auto& cur : tracks_) {
        if (!cur) continue;
        // All resets come before the first pose, so a later track's reset cannot touch what an
        // earlier track has just applied.
        cur->anim_->reset(skeleton);
        if (cur->mixingFrom_) cur->mixingFrom_->anim_->reset(skeleton);
    }
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        auto cur = tracks_[i];
        if (!cur) continue;
        // Taken anew for each track, after the lower ones are applied. Both sides of a fade blend
        // against this same pose.
        snapshot(skeleton, under_);
        float mix = 1;
        if (auto from = cur->mixingFrom_) {
            // With a mixDuration of 0.2 and 0.05 elapsed, mix is 0.25: the old entry gets 0.75 of
            // its alpha and the new one 0.25 of its own.
            mix = cur->mixDuration > 0 ? std::min(1.0f, cur->mixTime_ / cur->mixDuration) : 1.0f;
            from->anim_->apply(skeleton, from->animationTime(), Blend{under_, (1 - mix) * from->alpha, false});
        }
        cur->anim_->apply(skeleton, cur->animationTime(), Blend{under_, mix * cur->alpha, true});
        // Must run before lastApplied_ moves, as it reports what lies between the two times. An
        // entry fading out is not passed here, so it fires no more events or completions.
        queueTimed(cur);
        cur->lastApplied_ = cur->time_;
        if (cur->mixingFrom_ && mix >= 1) {
            queue(Kind::End, cur->mixingFrom_);
            cur->mixingFrom_ = nullptr;
        }
    }
    drain();
}

// Events and completions passed since the previous apply, in time order; across loop ends too.
void AnimationState::queueTimed(const std::shared_ptr<TrackEntry>& entry) {
    double last = entry->lastApplied_, now = entry->time_;
    // The window excludes last and includes now, so nothing fires twice. lastApplied_ starts at
    // -1, which lets an event at time 0 fire on the first apply.
    if (now < 0 || now <= last) return;
    const Animation& anim = *entry->anim_;
    double d = anim.duration;
    firings_.clear();
    if (!entry->loop || d <= 0) {
        for (const auto& e : anim.events)
            if (e.time > last && e.time <= now) firings_.push_back({e.time, 0, 0, &e});
        if (last < d && d <= now) firings_.push_back({d, 0, 1, nullptr});
    } else {
        // With a duration of 2, last at 1.5 and now at 4.5, loops 0 to 2 are visited: an event
        // keyed at 0.5 fires at 2.5 and 4.5, and completions fall at 2 and 4.
        long first = last < 0 ? 0 : static_cast<long>(std::floor(last / d));
        long final = static_cast<long>(std::floor(now / d));
        for (long k = first; k <= final; ++k) {
            double start = static_cast<double>(k) * d;
            for (const auto& e : anim.events) {
                double at = start + e.time;
                if (at > last && at <= now) firings_.push_back({at, k, 0, &e});
            }
            // The start of loop k is the end of loop k - 1, so the completion carries the earlier
            // number.
            if (k >= 1 && start > last && start <= now) firings_.push_back({start, k - 1, 1, nullptr});
        }
    }
    // At equal times the earlier loop goes first, and events precede the completion. With a
    // duration of 2, time 2 gives the event keyed at 2, the completion, then the next loop's event
    // keyed at 0.
    auto before = [](const Firing& a, const Firing& b) {
        if (a.at != b.at) return a.at < b.at;
        if (a.loop != b.loop) return a.loop < b.loop;
        return a.order < b.order;
    };
    // Insertion sort: stable like std::stable_sort, without its scratch buffer (a frame with
    // events allocates nothing), and the few firings of a frame make it quick.
    for (std::size_t i = 1; i < firings_.size(); ++i)
        for (std::size_t j = i; j > 0 && before(firings_[j], firings_[j - 1]); --j) std::swap(firings_[j], firings_[j - 1]);
    for (const auto& f : firings_) queue(f.event ? Kind::Fired : Kind::Complete, entry, f.event);
}

void AnimationState::queue(Kind kind, const std::shared_ptr<TrackEntry>& entry, const Event* event) {
    // Marked when queued rather than when delivered, so dispatch also skips events and completions
    // of this entry that are already waiting.
    if (kind == Kind::End) entry->ended_ = true;
    queue_.push_back({kind, entry, event ? *event : Event{}});
}

void AnimationState::drain() {
    // A nested call leaves the work to the outer loop, which rereads the queue's size and so picks
    // up whatever callbacks add.
    if (draining_) return;
    draining_ = true;
    auto alive = alive_;
    // Clears draining_ on every way out, including an exception from a callback; left set, it
    // would stop all later callbacks.
    struct Reset {
        AnimationState* self;
        std::shared_ptr<bool> alive;
        ~Reset() {
            if (*alive) self->draining_ = false;
        }
    } reset{this, alive};
    while (queueHead_ < queue_.size()) {
        // Moved out first, because a callback may push to queue_ and reallocate it.
        Queued q = std::move(queue_[queueHead_++]);
        // The state is gone at this point, so no member may be touched.
        if (!dispatch(q, alive)) return;
    }
    queue_.clear();
    queueHead_ = 0;
}

// The entry's callback first, then the state's; false once the state has been destroyed.
bool AnimationState::dispatch(Queued& q, const std::shared_ptr<bool>& alive) {
    // q shares ownership of the entry, so e outlives a callback that clears its track.
    TrackEntry& e = *q.entry;
    // Stopped from a callback earlier in this drain: what it still had to say is moot.
    if (e.ended_ && (q.kind == Kind::Complete || q.kind == Kind::Fired)) return true;
    switch (q.kind) {
    case Kind::Start:
        call(e.onStart, e);
        // onStart belongs to the state, which the entry's own callback may just have destroyed.
        if (*alive) call(onStart, e);
        break;
    case Kind::Complete:
        call(e.onComplete, e);
        if (*alive) call(onComplete, e);
        break;
    case Kind::End:
        call(e.onEnd, e);
        if (*alive) call(onEnd, e);
        break;
    case Kind::Fired:
        call(e.onEvent, e, q.event);
        if (*alive) call(onEvent, e, q.event);
        break;
    }
    return *alive;
}

} // namespace eng::skel
