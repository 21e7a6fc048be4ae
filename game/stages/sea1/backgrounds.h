// The endless beach behind the chase: the sky with its islands at the very back, the sea with
// its sand and two sets of waves, and the band of palms that the play layer lays over its
// people. Each picture lies twice, the copy 1280 to the right, so a scroll by 1280 starts over
// without a seam. The sea layer plays the waves' sound and keeps the channel of the last one,
// which the endings stop.
// Not here: who runs on the beach (stage_layer), when the scrolls stop (the endings).
#pragma once
#include "engine/display/group.h"
#include "engine/display/image.h"
#include "game/stages/kit/motions.h"

namespace game {
class StageFrame;
}

namespace game::sea1 {

class Backgrounds {
public:
    static constexpr double kLoopWidth = 1280;
    static constexpr double kSkyScrollTime = 40000, kSeaScrollTime = 4000;
    static constexpr double kWaveSoundEvery = 35000, kWaveFadeTime = 2000;
    static constexpr const char* kScrollTag = "moveBackgroud";
    static constexpr const char* kWaveTag = "波が動くアニメ";
    static constexpr const char* kWaveSound = "波の音";

    // createSkyBackgroundLayer and createBackgroundLayer, in this order, as the scene's layers
    // skyBackgroundLayer and backgroundLayer.
    Backgrounds(StageFrame& scene, StageVisit& visit);
    // createYashiLayer: the palms, into parent.
    static eng::Ref<eng::Group> createYashiLayer(eng::Ref<eng::Group> parent);

    // The sky's scroll: 1280 every 40 s, endless.
    void showAnim();
    // The sea's waves: their sound every 35 s and the foam fading out and back every 2 s.
    void show();
    // The sea and the palms scroll 1280 every 4 s, endless.
    void scrollSea(eng::Ref<eng::Group> yashiLayer);

    eng::Ref<eng::Group> sky() const { return sky_; }
    eng::Ref<eng::Group> sea() const { return sea_; }
    int waveChannel() const { return waveChannel_; }
    void stopWave();
    void forgetWave() { waveChannel_ = 0; }

private:
    kit::Motions m_;
    eng::Ref<eng::Group> sky_, sea_;
    eng::Ref<eng::Group> waves_[2];
    eng::Ref<eng::Image> foam_[2];
    int waveChannel_ = 0;
};

} // namespace game::sea1
