// The prototype pause panel "overlays.pause": a panel with a close and a retry button, made when
// the scene is first created. Close hides the overlay; retry changes to the scene beneath
// afresh, without parameters. Every tap on the panel stops there. Nothing of the game opens it
// yet; it is here for a stage that wants it.
#pragma once
#include "engine/scene/scene.h"
#include "game/modu/ex_image.h"

namespace game {

class PauseOverlay : public eng::Scene {
public:
    static constexpr const char* kName = "overlays.pause";

    const ExImageTable& pictures() const { return pictures_; }

protected:
    void create(const eng::SceneEvent& e) override;
    void destroy(const eng::SceneEvent& e) override;

private:
    void onTap(const std::string& key, std::function<void()> action);

    ExImageTable pictures_;
};

} // namespace game
