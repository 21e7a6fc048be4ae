// The stage title "scenes.stage_title": between choosing a stage and playing it. Shown with
// `stage` (the stage id), it plays the stage's cut-in over the footer advert, stops the music
// for the title jingle, and at the cut-in's end changes to "scenes." + the stage id. It meets
// the pause protocol, so the resume interstitial can hold the cut-in.
#pragma once
#include "engine/display/image.h"
#include "engine/scene/scene.h"
#include "game/shell/pausable.h"
#include "game/views/stage_select/stage_select_hooks.h"

#include <memory>

namespace game {

class StageCutin;

class StageTitleScene : public eng::Scene, public Pausable {
public:
    static constexpr const char* kName = "scenes.stage_title";
    static constexpr const char* kJingle = "se/0title.mp3";

    explicit StageTitleScene(RoadPtr road) : road_(std::move(road)) {}

    void pauseAnimation() override;
    void resumeAnimation() override;
    StageCutin* cutin() const { return cutin_.get(); }

protected:
    void show(const eng::SceneEvent& e) override;
    void hide(const eng::SceneEvent& e) override;

private:
    void showWill(const eng::SceneEvent& e);

    RoadPtr road_;
    std::shared_ptr<StageCutin> cutin_;
    eng::Ref<eng::Image> banner_, cover_;
};

} // namespace game
