// The prologue of denchu (18.5 s): the heroine, the boyfriend and buruzou walk in from the right
// while a sparkling beauty walks in from the left; he spots her and flirts, the heroine spots him
// and gets angry, he takes fright and flees left, she apologises to the beauty and chases him
// with the dog. Its end shows the stage at once; its skip goes there through a 500 ms black fade.
// Either way the stage's start runs once.
// Not here: the stage layer, the music (the scene starts it).
#pragma once
#include "engine/display/group.h"
#include "game/modu/timer_additions.h"
#include "game/stages/kit/image_groups.h"
#include "game/stages/kit/motions.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {
class StageFrame;
}

namespace game::denchu {

class PrologueLayer {
public:
    static constexpr double kSkipFade = 500;
    // Timer keys of the loops.
    static constexpr const char* kBoyfriendWalks = "彼氏が歩く";
    static constexpr const char* kHeroineWalks = "彼女が歩く";
    static constexpr const char* kDogWalks = "ぶるぞうがあるく";
    static constexpr const char* kBeautyWalks = "美女があるく";
    static constexpr const char* kSparkles = "キラキラする";
    static constexpr const char* kHearts = "ハートがメロメロ";
    static constexpr const char* kFlirts = "彼氏がナンパする";
    static constexpr const char* kApologises = "彼女が美女に謝る";
    static constexpr const char* kRuns = "彼女走る";

    // createPrologueLayer: the layer (visible, under the stage layer) with its people off screen.
    PrologueLayer(StageFrame& scene, StageVisit& visit);
    ~PrologueLayer();

    // Plays the prologue; onEnd shows the stage (it runs once, at the end or after a skip).
    void show(std::function<void()> onEnd);
    // The layer goes from the display (a retry, a replay, the prologue's end).
    void remove();

    eng::Ref<eng::Group> layer() const { return layer_; }
    const kit::ImageGroups& groups() const { return groups_; }

private:
    std::vector<Step> mainSequence();
    void walkIn();
    void flirt();
    void flee();
    void chase();
    void find(const std::string& key, int times);
    void wobble(eng::Ref<eng::DisplayObject> picture);
    void stopGroup(const std::string& key, const char* cycleKey);
    void finish();
    void skip();

    StageFrame& scene_;
    kit::Motions m_;
    eng::Ref<eng::Group> layer_;
    kit::ImageGroups groups_;
    std::function<void()> onEnd_;
    bool ended_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // the skip button outlives the layer
};

} // namespace game::denchu
