// The prologue of the bee stage: two skeleton animations one after the other, a quick black
// fade hiding the change, with the sounds of their events. The menu and the hint stop the
// opening that plays and start it again when they close; the skip button ends the prologue
// through a black fade at any moment. The layer takes every touch while it is up.
// Either way play starts once (onEnd).
// Not here: play (stage_layer).
#pragma once
#include "engine/display/group.h"
#include "game/plugin/skelo/skelo_helper.h"
#include "game/stages/kit/motions.h"

#include <functional>

namespace game {
class StageFrame;
}

namespace game::bee {

class PrologueLayer {
public:
    static constexpr double kSkipFade = 500, kChangeFade = 100;

    PrologueLayer(StageFrame& scene, StageVisit& visit);

    // `show`: plays the prologue; onEnd starts play (once, at its end or after a skip).
    void show(std::function<void()> onEnd);
    // `stop`: both openings stop.
    void stop();
    // The layer goes (a retry, a replay).
    void remove();

    eng::Ref<eng::Group> layer() const { return layer_; }
    int currentAnimation() const { return currentAnimation_; }
    SkeloAnimationPtr opening(int n) const { return n == 1 ? beeOpening1_ : beeOpening2_; }

private:
    SkeloAnimationPtr load(const std::string& key, const std::string& file);
    void listen();
    void hangHooks();
    void secondPart();
    void ended();
    void skip();
    void playStarts();

    StageFrame& scene_;
    kit::Motions m_;
    eng::Ref<eng::Group> layer_;
    SkeloAnimationPtr beeOpening1_, beeOpening2_;
    int currentAnimation_ = 1;
    std::function<void()> onEnd_;
};

} // namespace game::bee
