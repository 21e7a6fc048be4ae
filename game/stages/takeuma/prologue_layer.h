// The prologue of takeuma: one skeleton animation in a scroll view three screens wide, opened
// at its right end. While it plays the menu and hint popups stop its skeleton; its end, or the
// skip button at any moment, fades to black and hands over to play once. The layer stays in
// the scene, hidden.
// Not here: the park (stage_layer).
#pragma once
#include "engine/display/group.h"
#include "engine/widget/scroll_view.h"
#include "game/plugin/skelo/skelo_helper.h"
#include "game/stages/kit/motions.h"

#include <functional>

namespace game {
class StageFrame;
}

namespace game::takeuma {

class PrologueLayer {
public:
    static constexpr double kFade = 500;

    // createPrologueLayer: the layer (hidden until show) in the scene's layers.
    PrologueLayer(StageFrame& scene, StageVisit& visit);

    // Plays the prologue; onEnd starts play (once, at its end or after a skip).
    void show(std::function<void()> onEnd);
    void stop();
    // The layer goes from the display (a retry, a replay).
    void remove();

    eng::Ref<eng::Group> layer() const { return layer_; }
    eng::Ref<eng::ScrollView> scrollView() const { return scroll_; }
    SkeloAnimationPtr skeleton() const { return skelo_; }

private:
    void listen();
    void finish();
    void close();

    StageFrame& scene_;
    kit::Motions m_;
    eng::Ref<eng::Group> layer_;
    eng::Ref<eng::ScrollView> scroll_;
    SkeloAnimationPtr skelo_;
    std::function<void()> onEnd_;
    bool ending_ = false;
};

} // namespace game::takeuma
