// The play layer of takeuma: the park two screens wide in a scroll view. The boyfriend hides
// in the big tree on the left screen; the heroine walks back and forth below him; a child on
// stilts, a ball on the grass and a gardener trimming the tree on the right screen. The stilts
// and the ball dropped on the heroine set her walk ("takeuma", "soccer"); her walk decides
// what a tap on the boyfriend does. The ball on the boyfriend and a tap on the gardener end
// the stage too.
// The layer holds what its endings reach: the scroll view, its image groups, the drop areas,
// the items, the three skeletons and the heroine's walk state.
// Not here: the endings' sequences (clear_ending, gardener_ending, ball_ending), the prologue,
// the sky.
#pragma once
#include "engine/display/group.h"
#include "engine/display/shapes.h"
#include "engine/widget/scroll_view.h"
#include "game/modu/ex_image.h"
#include "game/plugin/skelo/skelo_helper.h"
#include "game/stages/kit/drop_table.h"
#include "game/stages/kit/image_groups.h"
#include "game/stages/kit/motions.h"
#include "game/views/drop_area.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace game {
class StageFrame;
}

namespace game::takeuma {

using kit::Motions;

class StageLayer {
public:
    // Keys of play's timers.
    static constexpr const char* kWalkFrames = "彼女があるく";
    static constexpr const char* kAreaWalk = "彼女エリアがあるく";
    static constexpr const char* kChildFrames = "子どもがうごく";
    static constexpr const char* kDogFrames = "ぶるぞうがうごく";
    static constexpr double kStepEvery = 550, kDogEvery = 800, kIdleEvery = 3000;
    // The walk: every picture of her walks from here, by kWalkBy and back.
    static constexpr double kWalkFromX = 288, kWalkBy = 700, kWalkTime = 10000;
    // The gardener's snips are heard only while the content lies left of this (the right screen).
    static constexpr double kSnipsBelowX = -330;

    StageLayer(StageFrame& scene, StageVisit& visit);
    // The stilts and the ball, on the front layer once the kit is there.
    void makeItems();

    // Play: a retry starts on the left screen without the entrance.
    void show(bool isRetry);
    // The skeletons and loops of the layer stop (the scene hides).
    void stop();
    // A replay's set-up of ending n before its sequence runs.
    void prepareReplay(int n);

    // The walk.
    void changeKanojoWalk();
    void startKanojoWalk();
    void stopKanojoWalk();
    void pauseKanojoWalk();
    void resumeKanojoWalk();
    const std::string& state() const { return state_; }
    void setState(std::string state) { state_ = std::move(state); }
    // Her pictures all hide (an ending shows its own).
    void hideKanojo();

    // The boyfriend rocks in the tree (idle, and at a tap with nothing in her hands).
    void playKareshiGuragura();

    eng::Ref<eng::Group> layer() const { return layer_; }
    eng::Ref<eng::ScrollView> scrollView() const { return scroll_; }
    eng::Ref<eng::Group> content() const;
    double contentX() const;
    ExImage& group(const std::string& key) const { return groups_.group(key); }
    eng::Ref<eng::Image> picture(const std::string& key, const std::string& name) const;
    void show(const std::string& key, const std::string& name) const { groups_.show(key, name); }
    const DropArea& heroineArea() const { return heroineArea_; }
    const DropArea& kareshiArea() const { return kareshiArea_; }
    eng::Ref<eng::DisplayObject> tapArea(const std::string& key) const;
    eng::Ref<eng::Image> stilts() const { return stilts_; }
    eng::Ref<eng::Image> ball() const { return ball_; }
    SkeloAnimationPtr kanojoAnim() const { return kanojo_; }
    SkeloAnimationPtr happaAnim() const { return happa_; }
    SkeloAnimationPtr oyajiAnim() const { return oyaji_; }
    StageFrame& scene() { return scene_; }
    Motions& motions() { return m_; }
    int shows() const { return shows_; }  // starts of play in this visit

private:
    void buildScrollView();
    void buildSkeletons();
    SkeloAnimationPtr loadSkeleton(const SkeloOptions& o, const std::string& key, const std::string& into);
    void listenSkeletons();
    void addTapAreas();
    void addDropAreas();
    void startIdle();
    void hop(const std::string& key);
    void heroineDone(const std::string& animation);
    void tapped(int act);
    void getTakeuma();
    void getBall();
    void showItemTutorial();
    void kareshiHakken();
    bool dropped(int act);
    void switchItem(const eng::Ref<eng::Image>& item);

    StageFrame& scene_;
    Motions m_;
    eng::Ref<eng::Group> layer_;
    eng::Ref<eng::ScrollView> scroll_;
    kit::ImageGroups groups_;
    DropArea heroineArea_, kareshiArea_;
    std::map<std::string, eng::Ref<eng::DisplayObject>> tapAreas_;
    eng::Ref<eng::Image> stilts_, ball_;
    std::unique_ptr<kit::Drops> drops_;
    SkeloAnimationPtr kanojo_, happa_, oyaji_;
    std::string state_ = "normal";
    int shows_ = 0;
};

} // namespace game::takeuma
