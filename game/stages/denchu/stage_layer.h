// The stage layer of denchu: a street with a utility pole that the boyfriend has climbed out of
// the heroine's reach. The layer builds the street's artwork, its tap and drop areas, the items
// and the ending skeletons; show() starts play behind an intro (taps blocked until the heroine's
// first jump lands), and a tap or a drop is the decisive act of one of three endings: the pole's
// foot tapped with the hammer (1), the boyfriend tapped (2), the empty can thrown at him (3).
// Not here: the street's idle loops (street_life), the heroine (heroine), the items
// (item_chain), the ending animations (endings).
#pragma once
#include "engine/display/group.h"
#include "engine/display/shapes.h"
#include "game/stages/denchu/endings.h"
#include "game/stages/denchu/heroine.h"
#include "game/stages/denchu/item_chain.h"
#include "game/stages/denchu/street_life.h"
#include "game/stages/kit/image_groups.h"
#include "game/stages/kit/motions.h"
#include "game/views/drop_area.h"

#include <map>
#include <string>
#include <vector>

namespace game::denchu {

class DenchuScene;

class StageLayer {
public:
    static constexpr const char* kPlayMusic = "bgm/10dentyu.mp3";
    // The intro's steps: a hop 1500 ms after the show, the walk and the first jump 900 ms later;
    // the jump lands 1000 ms after that (3.4 s).
    static constexpr const char* kIntro1 = "導入1";
    static constexpr const char* kIntro2 = "導入2";
    static constexpr const char* kIntro3 = "導入3";
    static constexpr double kIntro1At = 1000, kIntro2After = 500, kIntro3After = 900;
    static constexpr double kHopHeight = 30, kHopTime = 300;
    static constexpr int kHops = 3;
    // The pole's foot.
    static constexpr double kFootX = 252, kFootY = 686, kFootW = 100, kFootH = 200;

    // createStageLayer: the layer (invisible) with its artwork, areas, items and skeletons.
    StageLayer(DenchuScene& scene, StageVisit& visit);

    // Play, with the intro.
    void show();
    // The decisive act of ending n: the street stops what must not run on, then the ending.
    void startEnding(int n);
    // showAnimation: ending n alone (a replay, or after its decisive act).
    void showAnimation(int n);

    DenchuScene& scene() { return scene_; }
    kit::Motions& motions() { return m_; }
    const kit::ImageGroups& groups() const { return groups_; }
    eng::Ref<eng::Group> layer() const { return layer_; }
    Heroine& heroine() { return heroine_; }
    StreetLife& street() { return street_; }
    ItemChain& items() { return items_; }
    EndingAnimations& endings() { return endings_; }
    // The areas by name: kanojoArea, kareshiArea, notReachRect, catArea.
    const DropArea& area(const std::string& name) const;
    const DropArea& kareshiArea() const { return area("kareshiArea"); }
    eng::Ref<eng::DisplayObject> denchuFoot() const { return denchuFoot_; }
    bool introOver() const { return introOver_; }
    int shows() const { return shows_; }  // starts of play in this visit

private:
    void buildAreas();
    void addTaps();
    void tapped(int act);
    void catTapped();
    void introEnd();

    DenchuScene& scene_;
    kit::Motions m_;
    eng::Ref<eng::Group> layer_;
    kit::ImageGroups groups_;
    std::map<std::string, DropArea> areas_;
    eng::Ref<eng::DisplayObject> denchuFoot_;
    Heroine heroine_;
    StreetLife street_;
    ItemChain items_;
    EndingAnimations endings_;
    bool catIsTapped_ = false;
    bool introOver_ = false;
    int shows_ = 0;
};

} // namespace game::denchu
