// The prologue of gomibako1 (36.4 s and a 500 ms fade): on a street under a moving sky the
// heroine and the boyfriend chat while buruzou sleeps; two beauties walk past, a third stops by
// the boyfriend, he runs to her, the heroine fumes, apologises, and chases him off with the dog
// behind. The skip button ends it at any moment through an 800 ms black fade.
// Either way it ends by calling the stage's start once; the prologue layer is then removed.
// Not here: the stage layer.
#pragma once
#include "engine/display/group.h"
#include "game/modu/ex_image.h"
#include "game/modu/timer_additions.h"
#include "game/stages/kit/motions.h"

#include <functional>
#include <string>
#include <vector>

namespace game {
class StageFrame;
}

namespace game::gomibako1 {

using kit::Motions;

class PrologueLayer {
public:
    static constexpr double kKumoMoveTime = 10000;  // one scroll of the clouds
    static constexpr double kEndFade = 500, kSkipFade = 800;

    // createPrologueLayer: the layer (invisible) in the scene's layers.
    PrologueLayer(StageFrame& scene, StageVisit& visit);

    // Plays the prologue; onEnd shows the stage (it runs once, at the end or after a skip).
    void showAnimation(std::function<void()> onEnd);
    // The layer goes from the display (a retry, a replay, the prologue's end).
    void remove();

    eng::Ref<eng::Group> layer() const { return layer_; }
    ExImage& group(const std::string& key);
    int talkChannel() const { return talk_; }

private:
    void startCycles();
    void moveKumo();
    void showBijo(double delay, const std::string& bijo, double endedX);
    std::vector<Step> mainSequence();
    void heartsAt(std::vector<std::string> names);
    void finish(double fade);
    void skip();
    void stageUp();

    StageFrame& scene_;
    Motions m_;
    eng::Ref<eng::Group> layer_;
    ExImageTable groups_;
    std::function<void()> onEnd_;
    int talk_ = 0;
    bool ended_ = false;
};

} // namespace game::gomibako1
