// The stage layer of gomibako1: a street with three trash cans. The boyfriend hides in the small
// can; a tap on a can is the stage's one decisive act (small: clear ending 1, medium: boss-dog
// ending 2, big: thunder-old-man ending 3). While nothing is tapped the heroine roams, the
// medium can rattles, the dog buruzou hops, the beauty paces and the haze floats.
// The layer holds what its endings reach: its image groups by key, the small can's rectangle,
// the boss dog's skeleton, and the replay flag.
// Not here: the endings' sequences (one file each), the prologue.
#pragma once
#include "engine/display/group.h"
#include "engine/display/shapes.h"
#include "game/modu/ex_image.h"
#include "game/plugin/skelo/skelo_helper.h"
#include "game/stages/kit/image_groups.h"
#include "game/stages/kit/motions.h"

#include <string>
#include <vector>

namespace game {
class StageFrame;
}

namespace game::gomibako1 {

using kit::Motions;

class StageLayer {
public:
    // Keys of the idle play's timers.
    static constexpr const char* kWalkFrames = "彼女が歩き回る";
    static constexpr const char* kRoam = "彼女うろうろ";
    static constexpr const char* kRattle = "ゴミ箱中がガタガタしている";
    static constexpr const char* kDog = "ぶるぞうがションベンをする";
    static constexpr const char* kBeauty = "美女が唸る";
    static constexpr double kRoamEvery = 3100, kRattleEvery = 4000, kDogEvery = 5000, kBeautyEvery = 5000;

    // Builds the layer (invisible) into the scene's layers, with its taps and skeleton.
    StageLayer(StageFrame& scene, StageVisit& visit);

    // Starts play: music, the survey tutorial while its flag is unset, the idle play.
    void show();
    // A replay of ending n: play starts, then at once the ending as if its can was tapped.
    void showAnim(int n, bool animOnly);
    // Ending n as its tap starts it.
    void playEnding(int n);

    eng::Ref<eng::Group> layer() const { return layer_; }
    ExImage& group(const std::string& key);
    eng::Ref<eng::Image> picture(const std::string& key, const std::string& name);
    eng::Ref<eng::Rect> smallCan() const { return gomibakoSKareshi_; }
    SkeloAnimationPtr bossDog() const { return bossDog_; }
    bool showAnimOnly() const { return showAnimOnly_; }
    int shows() const { return shows_; }  // starts of play in this visit
    StageFrame& scene() { return scene_; }
    Motions& motions() { return m_; }
    // Cancels the named idle timers.
    void cancelTimers(const std::vector<std::string>& keys);

private:
    void build();
    void addTapTargets();
    void loadBossDog();
    void roam();
    void rattle();
    void dogHops(int count);
    void beautyPaces(int count);
    void rock(eng::Ref<eng::DisplayObject> obj, double angle);

    StageFrame& scene_;
    Motions m_;
    eng::Ref<eng::Group> layer_;
    kit::ImageGroups groups_;
    eng::Ref<eng::Rect> gomibakoSKareshi_;
    SkeloAnimationPtr bossDog_;
    bool showAnimOnly_ = false;
    int shows_ = 0;
};

} // namespace game::gomibako1
