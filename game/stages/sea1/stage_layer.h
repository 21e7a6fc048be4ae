// The play layer of sea1: the chase along the beach. The heroine runs on the left, the
// boyfriend on the right, passers-by and a fisherman cross from the right, and every second one
// of the pair may hop. A tap on the boyfriend makes her dash at him and fall back; the
// fisherman, tapped while he passes, gives the fishing rod; the rod dropped on her lets her hook
// the boyfriend at the next tap on him (ending 1). Thirty seconds of chase that run end it with
// the thunder old man (ending 2).
// The layer holds what its endings reach: its image groups by key, the palm layer, the drop
// area, the gull's channel and the replay flag.
// Not here: the endings' sequences (clear_ending, miss_ending), the backgrounds, the prologue.
#pragma once
#include "engine/display/group.h"
#include "engine/display/shapes.h"
#include "game/modu/ex_image.h"
#include "game/modu/timer_additions.h"
#include "game/stages/kit/drop_table.h"
#include "game/stages/kit/image_groups.h"
#include "game/stages/kit/motions.h"
#include "game/stages/sea1/backgrounds.h"

#include <memory>
#include <string>
#include <vector>

namespace game {
class StageFrame;
}

namespace game::sea1 {

using kit::Motions;

class StageLayer {
public:
    // Keys of the chase's timers.
    static constexpr const char* kHeroineRun = "彼女が走る";
    static constexpr const char* kBoyfriendRun = "彼氏が走る";
    static constexpr const char* kDashFrames = "彼女がかけよる";
    static constexpr const char* kDashEnd = "彼女が追い詰めるまで";
    static constexpr const char* kGulls = "かもめが鳴きだす";
    static constexpr const char* kHops = "ジャンプする";
    static constexpr const char* kFishermanFrames = "おじさんが歩く";
    static constexpr double kGullsEvery = 3000, kHopsEvery = 1000, kDashTime = 4000;

    StageLayer(StageFrame& scene, StageVisit& visit, Backgrounds& backgrounds);
    // The rod, on the front layer once the kit is there.
    void makeItems();

    // Starts the chase (after the prologue, or at once on a retry).
    void show();
    // Ending 1; in a replay it starts the scroll and the running itself.
    void showSuccessAnim(bool showAnimOnly);
    // Schedules ending 2: 30 s of chase, 1 s in a replay.
    void showFailureAnim(bool showAnimOnly);
    // Ends a dash at once: the heroine back at her place, running again.
    void stopOikake();

    eng::Ref<eng::Group> layer() const { return layer_; }
    eng::Ref<eng::Group> yashiLayer() const { return yashi_; }
    ExImage& group(const std::string& key) const;
    eng::Ref<eng::Image> picture(const std::string& key, const std::string& name) const;
    void show(const std::string& key, const std::string& name) const { groups_.show(key, name); }
    eng::Ref<eng::Rect> kareshiArea() const { return kareshiArea_; }
    eng::Ref<eng::Rect> kanojoDropArea() const { return kanojoDropArea_; }
    eng::Ref<eng::Image> turizao() const { return turizao_; }
    bool hasTurizao() const { return hasTurizao_; }
    bool isOitsume() const { return isOitsume_; }
    bool showAnimOnly() const { return showAnimOnly_; }
    int shows() const { return shows_; }  // starts of the chase in this visit
    StageFrame& scene() { return scene_; }
    Backgrounds& backgrounds() { return backgrounds_; }
    Motions& motions() { return m_; }

    // The pair runs on the spot while the sea and the palms scroll (a replay's start).
    void runInPlace();
    // The passers-by, the hops and the limit: paused for good, so none of them comes back.
    void pauseGameOverTimers();
    // The last gull's cry stops.
    void stopGull();

private:
    void build();
    void addTapTargets();
    void addDropArea();
    void tapKareshi();
    void tapFisherman();
    bool takeRod();
    void dash();
    void hop(int count);
    void pauseScene();
    void resumeScene();

    StageFrame& scene_;
    Backgrounds& backgrounds_;
    Motions m_;
    eng::Ref<eng::Group> layer_, yashi_;
    kit::ImageGroups groups_;
    eng::Ref<eng::Rect> kareshiArea_, kanojoDropArea_;
    eng::Ref<eng::Image> turizao_;
    std::unique_ptr<kit::Drops> drops_;
    bool hasTurizao_ = false;
    bool isOitsume_ = false;
    bool showAnimOnly_ = false;
    int gullChannel_ = 0;
    int shows_ = 0;
};

} // namespace game::sea1
