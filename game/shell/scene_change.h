// The scene-change wrapper: every change of scene goes behind a black blocker that swallows
// taps for the fade (350 ms: half to black, half back), with the loading picture over stage
// scenes until their show "did"; `showAnimation` shows a scene as an overlay behind the same
// fade; the overlay show hides the exit popup first. The scene manager's own calls stay
// reachable through app().composer(). Each fade takes the time-shortening factor of when it
// starts.
// Not here: the fades of the scene manager itself (this asks it for time 0).
#pragma once
#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "engine/scene/scene_manager.h"

#include <functional>
#include <string>

namespace game {

class App;
class ShellPictures;

class SceneChange {
public:
    static constexpr double kFadeTime = 350;  // ms, when the options give none
    static constexpr const char* kTag = "scene_change";
    static constexpr const char* kLoadingPicture = "ui/stage/liading_ui.png";

    SceneChange(App& app, ShellPictures& pictures) : app_(app), pictures_(pictures) {}

    // Called before each change and overlay once the exit popup exists.
    void setExitPopupHide(std::function<void()> hide) { hideExitPopup_ = std::move(hide); }

    void gotoScene(const std::string& name, eng::SceneOptions options = {});
    void showAnimation(const std::string& name, eng::SceneOptions options = {});
    void showOverlay(const std::string& name, eng::SceneOptions options = {});

    // A name that contains the id of a stage of the catalogue (built on first use).
    bool isStageScene(const std::string& name) const;

private:
    void fadeChange(const std::string& name, eng::SceneOptions options, bool isGotoScene);
    void atBlack(const std::string& name, eng::SceneOptions options, bool isGotoScene, eng::Ref<eng::Rect> blocker,
                 eng::Ref<eng::Image> loading, bool stage);
    void removeLoadingAtShow(const std::string& name, eng::Ref<eng::Image> loading);

    App& app_;
    ShellPictures& pictures_;
    std::function<void()> hideExitPopup_;
};

} // namespace game
