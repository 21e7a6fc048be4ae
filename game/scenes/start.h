// The start screen "scenes.start": the animated crowd over the background, the title flying
// in piece by piece, the maker's logo and the pulsing start button that leads to the stage
// list; its music; the start tutorial popup when shown with `tutorial` true. It switches the
// resume interstitial off while it is up. Everything it shows is built at each show and
// removed at each hide.
#pragma once
#include "engine/anim/timers.h"
#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/scene/scene.h"
#include "game/modu/ex_image.h"

#include <map>
#include <string>
#include <vector>

namespace game {

class StartScene : public eng::Scene {
public:
    static constexpr const char* kMusic = "bgm/14mario.mp3";
    static constexpr double kCatDrop = 400;

    // One entry of the screen's image-set list: a picture, or a group of a folder's pictures.
    struct Entry {
        const char* name;    // the group's name; null for a picture
        const char* path;    // picture path or folder
        double frameTime;    // ms per frame of a group
    };
    static const std::vector<Entry>& imageSet();

    // While shown: the pictures and groups by name (a picture by its path).
    const std::map<std::string, eng::Ref<eng::DisplayObject>>& objects() const { return objects_; }
    eng::Ref<eng::Group> tutorialPopup() const { return tutorial_; }

protected:
    void show(const eng::SceneEvent& e) override;
    void hide(const eng::SceneEvent& e) override;

private:
    void build();
    void startFrameLoops();
    void walkLap();
    void flyInTitle();
    void pulseStartButton();
    void openTutorial();
    eng::Ref<eng::DisplayObject> object(const std::string& name) const;

    std::map<std::string, eng::Ref<eng::DisplayObject>> objects_;
    std::map<std::string, ExImage> groups_;
    std::map<std::string, eng::TimerHandle> loops_;
    eng::Ref<eng::Group> tutorial_;
    bool shown_ = false;
};

} // namespace game
