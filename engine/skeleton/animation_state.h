// Animation state: which animation plays on each track, cross-fades between animations
// (a default mix and per-pair mixes), time scale, looping, queued animations, and the
// start / complete / end / event callbacks of entries and of the state. update(dt) moves
// time; apply(skeleton) poses. Callbacks are queued while the state works and run
// afterwards, so a callback may set, clear or drop animations, or destroy the state itself.
// A state with no animation set costs nothing per frame.
#pragma once
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/timeline.h"

#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace eng::skel {

class TrackEntry;

// Callbacks of an entry, or of the whole state (which hears every entry, after the entry's own).
struct AnimationListeners {
    std::function<void(TrackEntry&)> onStart;     // the entry became current
    std::function<void(TrackEntry&)> onComplete;  // the animation reached its end (each loop)
    std::function<void(TrackEntry&)> onEnd;       // the entry stopped being applied
    std::function<void(TrackEntry&, const Event&)> onEvent;

    void clearListeners() { *this = AnimationListeners{}; }
};

// Mix durations between animations of one skeleton data.
class AnimationStateData {
public:
    explicit AnimationStateData(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

    const SkeletonData& skeletonData() const { return *data_; }
    float defaultMix = 0.2f;
    // Throws SkeletonError for an unknown animation.
    void setMix(std::string_view from, std::string_view to, float duration);
    float mix(const Animation* from, const Animation* to) const;

private:
    std::shared_ptr<const SkeletonData> data_;
    std::map<std::pair<const Animation*, const Animation*>, float> mixes_;
};

// One animation on a track: set by setAnimation or addAnimation, kept alive by whoever holds it.
class TrackEntry : public AnimationListeners {
public:
    const Animation& animation() const { return *anim_; }
    const std::string& animationName() const { return anim_->name; }
    int trackIndex() const { return track_; }
    // Seconds since the entry started (times its own timeScale).
    double trackTime() const { return time_; }
    // Where in the animation the entry stands (wrapped when looping, held at the end otherwise).
    float animationTime() const;
    const TrackEntry* mixingFrom() const { return mixingFrom_.get(); }

    bool loop = false;
    float timeScale = 1;
    float alpha = 1;
    float mixDuration = 0;   // cross-fade from the entry before it
    float delay = 0;         // queued entries: start after the one before has played this long

private:
    friend class AnimationState;
    TrackEntry(int track, const Animation* anim, bool looping) : anim_(anim), track_(track) { loop = looping; }

    const Animation* anim_;
    int track_;
    double time_ = 0;
    double lastApplied_ = -1;   // time_ at the previous apply; -1 before the first
    float mixTime_ = 0;
    bool ended_ = false;        // no longer applied: its pending events and completions are dropped
    std::shared_ptr<TrackEntry> mixingFrom_;
    std::shared_ptr<TrackEntry> next_;
};

// Plays animations on a skeleton.
class AnimationState : public AnimationListeners {
public:
    explicit AnimationState(std::shared_ptr<const AnimationStateData> data);
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    // Replaces the track's animation, cross-fading from the current one. Throws SkeletonError
    // for an unknown animation.
    std::shared_ptr<TrackEntry> setAnimation(int track, std::string_view name, bool loop);
    // Queues an animation after the track's last one; delay <= 0 counts back from that one's end.
    // On an empty track it starts at once.
    std::shared_ptr<TrackEntry> addAnimation(int track, std::string_view name, bool loop, float delay);
    void clearTrack(int track);
    void clearTracks();
    std::shared_ptr<TrackEntry> current(int track) const;

    void update(float seconds);
    void apply(Skeleton& skeleton);

    float timeScale = 1;
    const AnimationStateData& data() const { return *data_; }
    // Expired once the state is destroyed: after update or apply, a caller whose callbacks may
    // drop the state checks this before touching it (or what owns it) again.
    std::weak_ptr<const bool> lifeline() const { return alive_; }

private:
    enum class Kind { Start, Complete, End, Fired };
    struct Queued {
        Kind kind;
        std::shared_ptr<TrackEntry> entry;
        Event event;
    };
    struct Firing {
        double at;
        long loop;
        int order;
        const Event* event;
    };

    const Animation& find(std::string_view name) const;
    void ensureTrack(int track);
    void makeCurrent(int track, std::shared_ptr<TrackEntry> entry);
    void endEntry(int track);
    void queueTimed(const std::shared_ptr<TrackEntry>& entry);
    void queue(Kind kind, const std::shared_ptr<TrackEntry>& entry, const Event* event = nullptr);
    void drain();
    bool dispatch(Queued& q, const std::shared_ptr<bool>& alive);

    std::shared_ptr<const AnimationStateData> data_;
    std::vector<std::shared_ptr<TrackEntry>> tracks_;
    std::vector<Queued> queue_;   // a vector read from queueHead_: steady frames allocate nothing
    std::size_t queueHead_ = 0;
    std::vector<Firing> firings_;
    Pose under_;
    bool draining_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace eng::skel
