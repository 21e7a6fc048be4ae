// The stage layer of the park: a scroll view three screens wide over the picture groups, the
// skeletons living in it, the tap and drop areas of the puzzle and the items; the heroine's
// flower count and jump phase. Play starts with `show` (the entrance and the park's loops).
// Not here: what the taps and drops do (park_puzzle), the endings (park_endings).
#pragma once
#include "engine/display/group.h"
#include "engine/display/shapes.h"
#include "engine/widget/scroll_view.h"
#include "game/plugin/skelo/skelo_helper.h"
#include "game/stages/kit/drop_table.h"
#include "game/stages/kit/image_groups.h"
#include "game/stages/kit/motions.h"
#include "game/stages/ribbon/park_art.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace game::ribbon {

class RibbonScene;

class StageLayer {
public:
    StageLayer(RibbonScene& scene, StageVisit& visit, eng::Ref<eng::Group> layer);
    ~StageLayer();

    // Play: the entrance, the loops and the loop skeletons.
    void show();
    // The loop skeletons and the boss dog's stop.
    void stop();
    // Ending n of the stage layer (replay: the overlay hides at its end).
    void showEnding(int n, bool showAnimOnly);

    RibbonScene& scene() { return scene_; }
    StageVisit& visit() { return visit_; }
    kit::Motions& motions() { return m_; }
    const kit::ImageGroups& groups() const { return groups_; }
    ExImage& group(const std::string& key) const { return groups_.group(key); }
    eng::Ref<eng::Image> picture(const std::string& key, const std::string& name) const {
        return groups_.picture(key, name);
    }
    eng::Ref<eng::Group> layer() const { return layer_; }
    eng::Ref<eng::ScrollView> scrollView() const { return scrollView_; }
    SkeloAnimationPtr skelo(const std::string& name) const;
    eng::Ref<eng::Rect> tapArea(const std::string& key) const;
    eng::Ref<eng::Image> item(const std::string& key) const;

    int shows() const { return shows_; }  // starts of play in this visit
    int flowerCount = 0;
    std::optional<std::string> phase;

    // The scroll view to x over ms (none: its default time).
    void scrollTo(double x, std::optional<double> ms = std::nullopt, std::function<void()> onComplete = {});
    void zoomIn(double x, double y, std::function<void()> onComplete = {});
    void zoomOut(std::function<void()> onComplete = {});
    void disableTap();
    void enableTap();
    void stopKanojoWalk();
    // An item goes into the item bar with its popup.
    void giveItem(const std::string& key);
    // Starts a hop timer of the park (the girl's again after the crown).
    void startHops(const char* timerKey, const char* groupKey, double every);

private:
    void buildScrollView();
    void buildSkeletons();
    void buildAreas();
    void buildItems();
    void startLoops();
    void runIn();
    void readNewspaper(int tick);
    void wobbleKareshi();
    SkeloAnimationPtr loadSkeleton(const char* name, eng::Ref<eng::Group> into);

    RibbonScene& scene_;
    StageVisit& visit_;
    kit::Motions m_;
    eng::Ref<eng::Group> layer_;
    eng::Ref<eng::ScrollView> scrollView_;
    kit::ImageGroups groups_;
    std::map<std::string, eng::Ref<eng::Rect>> tapAreas_;
    std::map<std::string, eng::Ref<eng::Image>> items_;
    std::unique_ptr<kit::Drops> drops_;
    int shows_ = 0;
};

} // namespace game::ribbon
