// The stage layer of the terrace: a free scroll view two screens wide and two high over the
// thirty-six picture groups, the stairs' and the counter's tap areas, the menu items; play
// (`show`), the prologue over it (`showPrologue`), the heart sound that follows the view, the
// old couple's meal, and the endings' starts by number.
// Not here: the endings' timelines (ending_*), the meal's steps (couple_meal).
#pragma once
#include "engine/display/group.h"
#include "engine/display/shapes.h"
#include "engine/widget/scroll_view.h"
#include "game/stages/kit/image_groups.h"
#include "game/stages/kit/motions.h"
#include "game/plugin/skelo/skelo_helper.h"
#include "game/stages/openterrace/couple_meal.h"
#include "game/views/tap_filter.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace game::openterrace {

class OpenterraceScene;
class TerraceMenus;
class TinyHeroine;

class TerraceLayer {
public:
    TerraceLayer(OpenterraceScene& scene, StageVisit& visit, eng::Ref<eng::Group> layer);
    ~TerraceLayer();

    // Play starts; a retry also starts the walk and the meal at once.
    void show(bool isRetry);
    // The prologue over the terrace (5000 ms, no skip), then the walk and the meal.
    void showPrologue();
    // Ending n's set-up for a replay, then the ending.
    void showOnlyAnim(int n);
    // The decisive act of ending n has happened: its start and its timeline.
    void playEnding(int n);

    OpenterraceScene& scene() { return scene_; }
    StageVisit& visit() { return visit_; }
    kit::Motions& motions() { return m_; }
    CoupleMeal& meal() { return meal_; }
    TerraceMenus& menus() { return *menus_; }
    TinyHeroine& tiny() { return *tiny_; }
    const kit::ImageGroups& groups() const { return groups_; }
    ExImage& group(const std::string& key) const { return groups_.group(key); }
    eng::Ref<eng::Image> picture(const std::string& key, const std::string& name) const {
        return groups_.picture(key, name);
    }
    eng::Ref<eng::Group> layer() const { return layer_; }
    eng::Ref<eng::ScrollView> scrollView() const { return scrollView_; }
    eng::Ref<eng::Rect> tapArea(const std::string& name) const;
    std::optional<int> heartChannel() const { return heartSound_; }
    bool prologueFilterUp() const { return prologueFilter_.has_value(); }

    // The view to a content position (a missing coordinate stays); ms none: the default time.
    void scrollTo(std::optional<double> x, std::optional<double> y, std::optional<double> ms = std::nullopt,
                  std::function<void()> onComplete = {});
    void shake(int steps, int delta) { m_.shake(layer_, steps, delta); }
    void disableTap();
    void enableTap();
    // The walking frames' cycle of the heroine (every ms, endless).
    void startWalking(double ms);
    // What every ending's start does: the heart check stops, the bars go, the skip button for n.
    void beginEnding(int n);
    // The steam over the served dish.
    void startSteam();
    void stopSteam();
    // The served blue dish listens for its tap.
    void armBlueDish();
    // A skeleton of the stage's data folder playing animation, put into `into` and registered
    // with the visit under name; invisible until it first runs.
    SkeloAnimationPtr loadSkeleton(const std::string& name, const std::string& files, const std::string& animation,
                                   bool loop, double x, double y, eng::Ref<eng::Group> into);
    // The dog's meal reached its walk to the food; the box was moved: the spring listens once
    // both have happened.
    void armSpring();
    void boxMoved();
    bool springArmed() const { return springArmed_; }
    bool springListens() const { return springListens_; }
    bool growing = false;  // the giant's "become_big" shakes the terrace from now on

private:
    void buildScrollView();
    void buildGroups();
    void buildSkeletons();
    void buildTapAreas();
    void listenSpring();
    void startLoops();
    void pace(int count);
    void checkHeart();

    OpenterraceScene& scene_;
    StageVisit& visit_;
    kit::Motions m_;
    eng::Ref<eng::Group> layer_;
    eng::Ref<eng::ScrollView> scrollView_;
    kit::ImageGroups groups_;
    CoupleMeal meal_;
    std::map<std::string, eng::Ref<eng::Rect>> tapAreas_;
    std::unique_ptr<TerraceMenus> menus_;
    std::unique_ptr<TinyHeroine> tiny_;
    bool springArmed_ = false, boxMoved_ = false, springListens_ = false;
    std::optional<TapFilter> prologueFilter_;
    std::optional<int> heartSound_;
};

} // namespace game::openterrace
