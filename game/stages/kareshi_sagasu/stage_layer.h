// The stage layer of the house: a vertical scroll view three screens tall over the twenty
// picture groups, the skeletons living in them, the drop and tap areas of the puzzle, and the
// invisible strip that unlocks the view's scrolling; the flags and counters that the taps and
// drops set; and the table `showAnim` of the ending functions. Play starts with `show`.
// Not here: what the taps, drops and endings do (house_taps, house_attempts, house_drops,
// ending_*), the prologue and the neighbour's room.
#pragma once
#include "engine/display/group.h"
#include "engine/display/shapes.h"
#include "engine/widget/scroll_view.h"
#include "game/plugin/skelo/skelo_helper.h"
#include "game/stages/kareshi_sagasu/house_art.h"
#include "game/stages/kareshi_sagasu/house_tables.h"
#include "game/stages/kit/image_groups.h"
#include "game/stages/kit/motions.h"
#include "game/views/drop_area.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace game::kareshi_sagasu {

class KareshiSagasuScene;
class ScrollUnlocker;
class HouseDrops;

// The flags and counters of the puzzle, by the group they concern. None is ever cleared and no
// counter falls during a visit, but the shelf's, which follows the shelf.
struct HouseFlags {
    bool gotTonkachi = false;    // 彼女: the heroine holds the hammer
    bool hanabiDropped = false;  // 花火: the rocket lies on the floor
    bool isEating = false;       // ブルゾウ
    int floorHibiCount = 1;      // ひび
    int pillarHibiCount = 0;     // 柱
    int posterHibiCount = 0;     // ポスター
    bool posterDropped = false;  // ポスター
    bool shelfOpened = false;    // TV棚
    bool shelfFirst = true;      // TV棚
};

// One tap area: its rectangle and the listener it has while it listens.
struct TapArea {
    eng::Ref<eng::Rect> rect;
    eng::ListenerId listener = 0;
};

class StageLayer {
public:
    StageLayer(KareshiSagasuScene& scene, StageVisit& visit);
    ~StageLayer();

    // Starts play (music, idle loops, the locked view on the bottom floor).
    void show();
    // A replay of ending n (the frame has found it by its title): its set-up, then the ending.
    void showOnlyAnim(int n);
    // The ending functions and the poster fall, by key; each called without arguments.
    std::map<std::string, std::function<void()>> showAnim;

    KareshiSagasuScene& scene() { return scene_; }
    StageVisit& visit() { return visit_; }
    kit::Motions& motions() { return m_; }
    const kit::ImageGroups& groups() const { return groups_; }
    ExImage& group(const std::string& key) const { return groups_.group(key); }
    eng::Ref<eng::Image> picture(const std::string& key, const std::string& name) const {
        return groups_.picture(key, name);
    }
    eng::Ref<eng::Group> layer() const { return layer_; }
    eng::Ref<eng::ScrollView> scrollView() const { return scrollView_; }
    eng::Ref<eng::Group> backgroundLayer() const { return background_; }
    bool scrollUnlocked() const;
    SkeloAnimationPtr skelo(const std::string& name) const;
    HouseFlags& flags() { return flags_; }
    int shows() const { return shows_; }  // starts of play in this visit
    std::map<std::string, TapArea>& tapAreas() { return tapAreas_; }
    std::map<std::string, eng::Ref<eng::Image>>& items() { return items_; }

    // The scroll view to the bottom floor over ms.
    void scrollToFloor(double ms);
    void scrollTo(double offsetY, double ms, std::function<void()> onComplete = {});
    // The zooms of the stage layer (its scale about a point brought to the screen's centre).
    void zoomIn(double x, double y, std::function<void()> onComplete = {});
    void zoomOut(double ms, std::function<void()> onComplete = {});
    // The stage layer shakes: steps of 20 ms of up to delta units.
    void shake(int steps, int delta);
    // The tap filter of the scene: off (sign shown) or on again.
    void disableTap();
    void enableTap();
    // Lays an ending background into the background layer over the house (replacing the last).
    void layEndingBackground(const std::string& file);
    // A positioned picture of the stage's set put into the scroll view on top.
    eng::Ref<eng::Image> loadIntoScroll(const std::string& path);
    // A skeleton of the stage, registered with the visit under spec.name.
    SkeloAnimationPtr loadSkeleton(const SkeletonSpec& spec);
    // A tap area stops listening (it stays, letting taps through) or listens again.
    void muteTapArea(const std::string& key);
    void listenTapArea(const std::string& key);
    void removeTapArea(const std::string& key);

private:
    void buildScrollView();
    void buildGroups();
    void buildSkeletons();
    void buildDropAreas();
    void buildTapAreas();
    void buildItems();
    void buildEndingTable();

    KareshiSagasuScene& scene_;
    StageVisit& visit_;
    kit::Motions m_;
    eng::Ref<eng::Group> layer_, background_;
    eng::Ref<eng::ScrollView> scrollView_;
    kit::ImageGroups groups_;
    std::unique_ptr<ScrollUnlocker> unlocker_;
    std::unique_ptr<HouseDrops> drops_;
    HouseFlags flags_;
    int shows_ = 0;
    std::map<std::string, TapArea> tapAreas_;
    std::map<std::string, eng::Ref<eng::Image>> items_;
    std::map<std::string, std::function<bool()>> tapHandlers_;
};

} // namespace game::kareshi_sagasu
