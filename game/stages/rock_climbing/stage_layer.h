// The play layer of rock_climbing: the whole cliff, moved as the camera. It holds the image
// groups, the climbing heroine and the man, the tap and drop areas and the five items, the play
// state the endings read, and the table of ending starters by name.
// Not here: the endings' sequences (ending_*.cpp), the puzzles' steps (cliff_taps, woodpecker,
// cliff_drops), the prologue, the clear animation layer.
#pragma once
#include "engine/display/group.h"
#include "engine/display/image.h"
#include "game/stages/kit/drop_table.h"
#include "game/stages/kit/image_groups.h"
#include "game/stages/kit/motions.h"
#include "game/stages/rock_climbing/climb_kanojo.h"
#include "game/stages/rock_climbing/ojisan.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace game::rock_climbing {

class RockClimbingScene;

// The ending starters by name; the flag is the replay's.
namespace anim {
inline constexpr const char* clear = "卵を巣にかえす";
inline constexpr const char* chick = "小鳥に餌をあげない";
inline constexpr const char* ladder = "はしごが取れて落下";
inline constexpr const char* stone = "石が取れて落下";
} // namespace anim

class StageLayer {
public:
    static constexpr double kStartY = -3700;
    static constexpr int kChirpAt = 4, kChickDeadline = 7, kHappaStopsAt = 19, kEggDeadline = 23;

    StageLayer(RockClimbingScene& scene, StageVisit& visit, eng::Ref<eng::Group> layer);
    ~StageLayer();

    // Starts play (after the prologue, or on a retry with the climb a second later).
    void show(bool retry);

    std::map<std::string, std::function<void(bool showAnimOnly)>> showAnim;
    int shows() const { return shows_; }  // starts of play in this visit

    // --- What the puzzles and endings reach.
    RockClimbingScene& scene() { return scene_; }
    kit::Motions& motions() { return m_; }
    eng::Ref<eng::Group> layer() const { return layer_; }
    const kit::ImageGroups& groups() const { return groups_; }
    ExImage& group(const std::string& key) const { return groups_.group(key); }
    eng::Ref<eng::Image> picture(const std::string& key, const std::string& name) const {
        return groups_.picture(key, name);
    }
    void show(const std::string& key, const std::string& name) const { groups_.show(key, name); }
    ClimbKanojo& climb() { return *climb_; }
    Ojisan& ojisan() { return *ojisan_; }
    eng::Ref<eng::DisplayObject> tapArea(const std::string& key) const;
    eng::Ref<eng::Image> item(const std::string& key) const;

    bool startedAnim = false;
    int tamagoCounter = 0;
    bool manpuku = false;
    bool hasEgg2 = false;
    bool isClear = false;
    int nockCount = 0;
    bool leave = false;
    bool appear = false;

    void disableTap();
    void enableTap();
    void hideHeroine() { group("彼女").hide(); }
    // The camera set at once: a cycle's camera move still under way must not carry it off.
    void setCamera(double x, double y);
    // The miss endings' skeletons: at "shock" the layer shakes with a thud, at "falling" the fall sounds.
    void listenFall(const SkeloAnimationPtr& skelo);
    // The stage layer shakes (20 steps of up to 20).
    void shakeLayer();
    // The ending's "common actions" of a miss: its music, play over, the climb held unseen.
    void missBegins();
    // The layer's show from a starter: every ending goes by the frame's decisive act.
    void startEnding(int n);

private:
    void buildGroups();
    void arrange();
    void buildSkeletons();
    void buildTapAreas();
    void buildDropAreas();
    void buildItems();
    void buildEndingTable();
    void startIdle();
    void onCycle(int counter);
    void beginClimb();

    // Puzzles (cliff_taps.cpp, woodpecker.cpp, cliff_drops.cpp).
    bool tapEgg(int n);
    bool tapInsect();
    bool tapMagicHand();
    bool tapEgg3();
    bool tapLadder();
    void tapWoodpecker();
    void woodpeckerLeaves();
    bool dropInsect();
    bool dropMagicHand();
    bool dropEgg(int n);
    void takeItem(const std::string& key, std::function<void()> onClose = {});

    RockClimbingScene& scene_;
    kit::Motions m_;
    eng::Ref<eng::Group> layer_;
    kit::ImageGroups groups_;
    std::unique_ptr<ClimbKanojo> climb_;
    std::unique_ptr<Ojisan> ojisan_;
    std::map<std::string, eng::Ref<eng::DisplayObject>> tapAreas_;
    std::map<std::string, eng::Ref<eng::Image>> items_;
    std::unique_ptr<kit::Drops> drops_;
    int shows_ = 0;
};

} // namespace game::rock_climbing
