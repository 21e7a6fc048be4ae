// The stage layer of the snow mountain: a scroll view three screens wide over the forty-two
// picture groups, the skeletons of play and endings, the falling snow, the puzzle's tap and drop
// areas and items; play (`show`) with its ambient life, and the endings' starts by number.
// Not here: what the taps and drops do (snow_taps, snow_drops), the little scenes (snow_scenes),
// the endings' timelines (ending_*).
#pragma once
#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "engine/widget/scroll_view.h"
#include "game/plugin/skelo/skelo_helper.h"
#include "game/stages/kit/drop_table.h"
#include "game/stages/kit/image_groups.h"
#include "game/stages/kit/motions.h"
#include "game/stages/yukiyama/puzzle_state.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace game::yukiyama {

class YukiyamaScene;

// How ending 2 was reached.
enum class SlideBy { Tap, HotWater };

class SnowLayer {
public:
    SnowLayer(YukiyamaScene& scene, StageVisit& visit, eng::Ref<eng::Group> layer);
    ~SnowLayer();

    // Play starts (after the prologue, on a retry, before a replay's ending).
    void show();
    int shows() const { return shows_; }
    // A decisive act for ending n: the first of the visit starts it (in a replay, the one replayed).
    void decide(int n);
    // Ending n starts now.
    void runEnding(int n);
    bool endingRuns() const { return endingRuns_; }
    // Ending n's set-up in a replay, then the ending.
    void showOnlyAnim(int n);

    YukiyamaScene& scene() { return scene_; }
    StageVisit& visit() { return visit_; }
    kit::Motions& motions() { return m_; }
    PuzzleState& state() { return state_; }
    const PuzzleState& state() const { return state_; }
    const kit::ImageGroups& groups() const { return groups_; }
    ExImage& group(const std::string& key) const { return groups_.group(key); }
    eng::Ref<eng::Image> picture(const std::string& key, const std::string& name) const {
        return groups_.picture(key, name);
    }
    eng::Ref<eng::DisplayObject> object(const std::string& key) const { return groups_.object(key); }
    eng::Ref<eng::Group> layer() const { return layer_; }
    eng::Ref<eng::ScrollView> scrollView() const { return scrollView_; }
    // The tap areas ("lodge", "fish", "lake") and drop areas (`successNabe`, `successOyu`,
    // `successDoriru`, `houseArea`) by name.
    eng::Ref<eng::Rect> area(const std::string& name) const;
    void addArea(const std::string& name, eng::Ref<eng::Rect> rect);
    // The item under its key (`nabe`, `huttoOyu`, `yukiBall1` ...).
    eng::Ref<eng::Image> item(const std::string& key) const;
    const std::map<std::string, eng::Ref<eng::Image>>& items() const { return items_; }
    kit::Drops& drops() { return *drops_; }
    SlideBy slideBy = SlideBy::Tap;

    // The view to content offset x (ms none: the view's default time).
    void scrollTo(double x, std::optional<double> ms = std::nullopt, std::function<void()> onComplete = {});
    void shake(int steps, int delta, std::function<void()> onComplete = {});
    void tapsOff();
    void tapsOn();
    // The heroine's walk-frame loop.
    void pauseWalk();
    void resumeWalk();
    // The item bar: full (the notice shown), an item in (with its popup unless quietly), out.
    bool barFull();
    void intoBar(const std::string& itemKey, bool quietly = false);
    void outOfBar(const std::string& itemKey);
    // The skeleton of the visit under name.
    SkeloAnimationPtr skelo(const std::string& name) const;
    // A skeleton's group moved into the group under key (a layer of the stage).
    void putInto(const std::string& skeleton, const std::string& key);

private:
    void buildScrollView();
    void buildGroups();
    void buildSkeletons();
    void buildItems();
    void startLoops();
    void pace(int count);

    YukiyamaScene& scene_;
    StageVisit& visit_;
    kit::Motions m_;
    eng::Ref<eng::Group> layer_;
    eng::Ref<eng::ScrollView> scrollView_;
    kit::ImageGroups groups_;
    PuzzleState state_;
    std::map<std::string, eng::Ref<eng::Rect>> areas_;
    std::map<std::string, eng::Ref<eng::Image>> items_;
    std::unique_ptr<kit::Drops> drops_;
    int shows_ = 0;
    bool endingRuns_ = false;
};

} // namespace game::yukiyama
