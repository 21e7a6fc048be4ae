// The garden of the bee stage: the dog in the background, the tree, the heroine by the flower
// bed, the boyfriend, the three flowers and the layer of the stage's skeletons. Play starts
// with `show`: the bees come (bee_game), the boyfriend swats them (cast), the player picks the
// flowers into the item bar, and the crown of the three dropped on the boyfriend clears the
// stage; the first bee to reach the heroine loses it. Both endings' sequences are endings.cpp.
// Not here: the sky and the prologue (their own layers); the frame's ending road.
#pragma once
#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "game/plugin/skelo/skelo_helper.h"
#include "game/stages/bee/bee_game.h"
#include "game/stages/bee/cast.h"
#include "game/stages/kit/drop_table.h"
#include "game/stages/kit/image_groups.h"
#include "game/stages/kit/motions.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace game {
class StageFrame;
}

namespace game::bee {

class StageLayer {
public:
    static constexpr double kFlowerTap = 120;
    static constexpr double kDropW = 400, kDropH = 200, kDropAbove = 80;
    static constexpr double kLossSettle = 1000;

    struct Flower {
        std::string key, picture;
        eng::Ref<eng::Rect> area;
        eng::Ref<eng::Image> item;
        bool got = false;
    };

    StageLayer(StageFrame& scene, StageVisit& visit);

    // Play starts (after the prologue, or at once on a retry).
    void show();
    // `stop`: the layer's skeletons stop and the bee game stops.
    void stop();
    // `stopGame`.
    void stopGame() { game_.stop(); }

    // The two endings' sequences; onEnd is the sequence's end (by its skeleton or a skip).
    void showSuccessAnim(std::function<void()> onEnd);
    void showFailureAnim(std::function<void()> onEnd);
    // The heroine and the boyfriend hidden, as the loss does before its ending.
    void hideCouple();

    eng::Ref<eng::Group> layer() const { return layer_; }
    const kit::ImageGroups& groups() const { return groups_; }
    BeeGame& game() { return game_; }
    Cast& cast() { return cast_; }
    const std::array<Flower, 3>& flowers() const { return flowers_; }
    eng::Ref<eng::Image> crown() const { return crown_; }
    SkeloAnimationPtr beeMoving() const { return beeMoving_; }
    SkeloAnimationPtr beeEnding() const { return beeEnding_; }
    SkeloAnimationPtr beeEnding2() const { return beeEnding2_; }
    bool isEndingStart() const { return isEndingStart_; }
    int shows() const { return shows_; }  // starts of play in this visit
    StageFrame& scene() { return scene_; }
    kit::Motions& motions() { return m_; }

private:
    void build();
    void loadSkeletons();
    SkeloAnimationPtr loadFromOpening2(const std::string& key, SkeloOptions options);
    void addFlowers();
    void addItems();
    void setFlowerThree(bool shown);
    void pick(std::size_t i);
    bool crownDropped();
    void lose();
    void hangPlayHooks();

    StageFrame& scene_;
    kit::Motions m_;
    eng::Ref<eng::Group> layer_;
    kit::ImageGroups groups_;
    std::array<Flower, 3> flowers_;
    eng::Ref<eng::Image> crown_;
    std::optional<kit::Drops> drops_;
    SkeloAnimationPtr beeMoving_, beeEnding_, beeEnding2_;
    BeeGame game_;
    Cast cast_;
    bool isEndingStart_ = false;
    int shows_ = 0;
};

} // namespace game::bee
