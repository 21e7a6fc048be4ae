// The park's prologue (19.1 s and a 500 ms fade): the heroine, the boyfriend and the dog walk
// through the park; he spots a beauty, runs to her and flirts; the heroine gets angry and runs at
// him; he flees; she apologises to the beauty and runs after him. The skip button shows from its
// start; a skip cancels the steps and shows the stage behind an 800 ms black fade.
// Either way the scene's hand-over to play runs once (ParkScene::prologueEnded).
// Not here: the stage layer.
#pragma once
#include "engine/display/group.h"
#include "game/stages/kit/image_groups.h"
#include "game/stages/kit/motions.h"

#include <string>

namespace game::park {

class ParkScene;
using kit::Motions;

class PrologueLayer {
public:
    // createPrologueLayer: the hidden layer in the scroll view, under the stage layer.
    PrologueLayer(ParkScene& scene, StageVisit& visit);

    void show();
    void remove();

    eng::Ref<eng::Group> layer() const { return layer_; }
    ExImage& group(const std::string& key) const { return groups_.group(key); }

private:
    std::vector<Step> steps();
    void walkIn();
    void hop(eng::Ref<eng::DisplayObject> obj, double dy, double time, int n);
    void jump(eng::Ref<eng::DisplayObject> obj);
    void createKemuri(double x, double y);
    void closingFade();
    void skip();

    ParkScene& scene_;
    Motions m_;
    eng::Ref<eng::Group> layer_, clouds_;
    kit::ImageGroups groups_;
    double rememberedX_ = 0, rememberedY_ = 0;
};

} // namespace game::park
