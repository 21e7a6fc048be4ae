// The companion-joined notice "overlays.depart_nakama_popup": a modal overlay that shows the
// positioned picture named by its `image` parameter with a jingle once it has shown, keeps it
// for 3 s, fades it out and hides itself. It calls nothing of the scene beneath.
#pragma once
#include "engine/display/image.h"
#include "engine/scene/scene.h"

namespace game {

class DepartNakamaPopup : public eng::Scene {
public:
    static constexpr const char* kName = "overlays.depart_nakama_popup";
    static constexpr double kShowTime = 3000, kFadeTime = 230;  // ms

protected:
    void show(const eng::SceneEvent& e) override;

private:
    eng::Ref<eng::Image> picture_;
};

} // namespace game
