// The aquarium's stage layer: a scroll view as wide as its background over the picture groups,
// the skeletons living in it, the drop areas, the scroll filter, the items and the octopus
// square; the state of the puzzle (curtain, lockers, the key's window, the suit, the tank,
// the seaweeds). Play starts with `show` (music and the aquarium's life); `showAnim` is the
// ending replay.
// Not here: what the taps and drops do (aquarium_puzzle), the endings (aquarium_endings).
#pragma once
#include "engine/display/group.h"
#include "engine/display/shapes.h"
#include "engine/widget/scroll_view.h"
#include "game/plugin/skelo/skelo_helper.h"
#include "game/modu/timer_additions.h"
#include "game/stages/kit/drop_table.h"
#include "game/stages/kit/drop_target.h"
#include "game/stages/kit/image_groups.h"
#include "game/stages/kit/motions.h"
#include "game/stages/suizokukan/aquarium_art.h"
#include "game/views/drop_area.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game::suizokukan {

class SuizokukanScene;

// Where the puzzle stands.
struct AquariumState {
    bool curtainOpened = false;
    bool rightOpened = false, leftOpened = false;
    bool canGet = false;      // the staff's key can be seen
    bool keyTaken = false;
    bool suitTaken = false;
    bool isWearingSuit = false;
    bool inAquarium = false;
    bool ladderDone = false;  // the ladder no longer listens
    bool rocksListen = false;  // the shell, the eel's rock and the turtle, from the dive on
    bool shellOpened = false;
    bool turtleListens = false;
    std::array<bool, 3> seaweedGot{};  // seaweeds 3, 4 and 5
    bool allSeaweedsGot() const { return seaweedGot[0] && seaweedGot[1] && seaweedGot[2]; }
};

class StageLayer {
public:
    // Made after the prologue's layer, so it lies above it.
    StageLayer(SuizokukanScene& scene, StageVisit& visit);
    ~StageLayer();

    // Play: the music and the aquarium's life; once a visit.
    void show();
    // The replay of ending n: play starts, the flags are set as the ending needs, the act runs.
    void showAnim(int n);
    // Ending n's own play (the decisive act has been taken).
    void runEnding(int n);
    // The decisive act of ending n: in play the scene's first-wins road, in a replay the
    // ending at once.
    void reach(int n);

    SuizokukanScene& scene() { return scene_; }
    StageVisit& visit() { return visit_; }
    kit::Motions& motions() { return m_; }
    const kit::ImageGroups& groups() const { return groups_; }
    ExImage& group(const std::string& key) const { return groups_.group(key); }
    eng::Ref<eng::DisplayObject> object(const std::string& key) const { return groups_.object(key); }
    eng::Ref<eng::Image> picture(const std::string& key, const std::string& name) const {
        return groups_.picture(key, name);
    }
    eng::Ref<eng::Group> layer() const { return layer_; }
    eng::Ref<eng::ScrollView> scrollView() const { return scrollView_; }
    double contentWidth() const { return contentWidth_; }
    SkeloAnimationPtr skelo(const std::string& name) const;
    eng::Ref<eng::Image> item(const std::string& key) const;
    // The drop areas by name, the octopus square, the scroll filter.
    eng::Ref<eng::Rect> area(const std::string& name) const;
    eng::Ref<eng::Rect> takoiwa() const { return takoiwa_; }
    eng::Ref<eng::Rect> scrollFilter() const { return scrollFilter_; }
    bool animMode() const { return animMode_; }
    int shows() const { return shows_; }
    AquariumState state;

    // The view to offset x (none: its default time); the right end.
    void scrollTo(double x, std::optional<double> ms = std::nullopt);
    void scrollToRightEnd(std::optional<double> ms = std::nullopt);
    double scrollX() const;
    // The layer zoomed to scale at x, y over the zoom time.
    void zoom(double scale, double x, double y, eng::Easing easing);
    void disableTap();
    void enableTap();
    // An item into the bar with its popup; onClosed when the popup has gone.
    void giveItem(const std::string& key, std::function<void()> onClosed = {});
    void takeItem(const std::string& key);
    // The names played once, ms apart, ending on the last.
    void playOnce(ExImage& g, ExNames names, double ms);
    // The visitors stop and go (the couple, the neighbour, the beauty, the children, the staff).
    void hideMobu();
    // The dog worries.
    void shinpai();
    // The swimming heroine one screen to the right (once).
    void moveSwimmerRight();
    // The splash over the tank: two pictures, then none.
    void splash();
    // A step list of the visit, every time counted from now.
    void runSteps(std::vector<Step> steps);
    // Whether the released item lies on the drop area of that name now.
    bool lies(const std::string& area, const eng::DisplayObject& item) const;
    // The heroine's drop area goes with her walking pictures.
    void removeKanojoArea();

private:
    void buildScrollView();
    void buildSkeletons();
    void buildFishLayers();
    void buildAreas();
    void buildItems();
    void startLife();
    void startFish();
    void swimFish(const std::string& key, double swim, double spring, double startX, double endX);
    void swimLap(eng::Ref<eng::DisplayObject> g, double swim, double toX, double thenX);
    void bobNow(const std::string& key, double time);
    SkeloAnimationPtr loadSkeleton(const char* name, eng::Ref<eng::Group> into);

    SuizokukanScene& scene_;
    StageVisit& visit_;
    kit::Motions m_;
    eng::Ref<eng::Group> layer_;
    eng::Ref<eng::ScrollView> scrollView_;
    double contentWidth_ = W;
    kit::ImageGroups groups_;
    std::map<std::string, DropArea> areas_;
    std::map<std::string, kit::DropTarget> targets_;
    eng::Ref<eng::Rect> takoiwa_, scrollFilter_;
    std::map<std::string, eng::Ref<eng::Image>> items_;
    std::unique_ptr<kit::Drops> drops_;
    bool animMode_ = false;
    int shows_ = 0;
};

} // namespace game::suizokukan
