// The cut-in overlay "overlays.cutin" and its opener `Cutin::show`: pictures that slide in over
// the current scene and slide out on a tap, after which the overlay hides itself.
// Parameter `cutin`: one positioned picture path (made at the top of the display, sliding in
// from the right, taps accepted at once), or a list of {image, from} entries (made in the
// overlay's view, one slide every 500 ms from the side `from` names, taps accepted once every
// picture has had a second). Not here: the stage title's cut-in (game/views/stage_cutin.h).
#pragma once
#include "engine/anim/timers.h"
#include "engine/display/group.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"

#include <functional>
#include <memory>

namespace game {

class CutinOverlay : public eng::Scene {
public:
    static constexpr const char* kName = "overlays.cutin";
    static constexpr double kSlideTime = 100;   // ms, in and out
    static constexpr double kStagger = 500;     // ms between the slides of a list
    static constexpr double kTapDelayEach = 1000;  // ms per picture of a list before taps count

    // The `onShow` and `onHide` parameters: called when the single picture has slid in, and at
    // the accepted tap. Kept for the next show only.
    void setCallbacks(std::function<void()> onShow, std::function<void()> onHide);

    bool acceptsTaps() const { return accepting_; }
    // The group of a list, or the single picture; empty when none is up.
    eng::Ref<eng::DisplayObject> content() const { return content_; }

protected:
    void show(const eng::SceneEvent& e) override;
    void hide(const eng::SceneEvent& e) override;

private:
    void showList(const eng::SceneParams& list);
    void showOne(const std::string& path);
    void listenForTap(eng::Ref<eng::DisplayObject> target);
    void slideOut();
    void clear();

    eng::Ref<eng::DisplayObject> content_;
    std::function<void()> onShow_, onHide_;
    eng::TimerHandle acceptTimer_;
    bool accepting_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // what callbacks check
};

// `Cutin`: what a stage calls.
struct Cutin {
    // Opens "overlays.cutin" as a modal overlay with cutin = imageName (a path, or a list of
    // {image, from}); onShown runs when a single picture has slid in, onHidden at the tap that
    // closes it. Both are required: std::invalid_argument when one is empty.
    static void show(eng::SceneManager& composer, const eng::SceneParams& imageName, std::function<void()> onShown,
                     std::function<void()> onHidden);
};

} // namespace game
