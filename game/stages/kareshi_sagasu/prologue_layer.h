// The house's prologue (`createPrologueLayer`): one skeleton that tells how the boyfriend is
// smitten by a beauty, caught, runs off and is chased, with its sounds. Its end or the skip
// button hands over to play once: the screen goes black, the item bar comes back, the stage
// layer starts and the prologue layer goes.
// Not here: play itself (the stage layer).
#pragma once
#include "engine/display/group.h"
#include "game/plugin/skelo/skelo_helper.h"

#include <functional>

namespace game {
class StageVisit;
}

namespace game::kareshi_sagasu {

class KareshiSagasuScene;

class PrologueLayer {
public:
    // Builds the layer into layer; the skeleton's first pose shows at once. onPlay starts play.
    PrologueLayer(KareshiSagasuScene& scene, StageVisit& visit, eng::Ref<eng::Group> layer,
                  std::function<void()> onPlay);

    void show();
    // The hand-over to play (`showStage`): runs once, however it is reached.
    void showStage();
    bool handedOver() const { return handedOver_; }
    eng::Ref<eng::Group> layer() const { return layer_; }
    void remove();

private:
    void setHandlers(const SkeloAnimationPtr& prologue);
    void hangMenuHooks(const SkeloAnimationPtr& prologue);
    void atFullBlack();

    KareshiSagasuScene& scene_;
    StageVisit& visit_;
    eng::Ref<eng::Group> layer_;
    std::function<void()> onPlay_;
    int fireworks_ = 0;  // the channel of the fireworks sound
    bool handedOver_ = false;
};

} // namespace game::kareshi_sagasu
