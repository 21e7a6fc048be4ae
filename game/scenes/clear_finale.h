// The all-clear finale "scenes.menu.clear": the normal end ("ending", then "the_end") or the TRUE
// end ("ending", then "true_ending") as skeleton animations with their music and sounds, then
// the chain of popups: share, the TRUE-end notice (after the normal end only), survey, review,
// which returns to the start screen. Shown as a modal overlay with `showAnimOnly`, it replays one
// end alone under a skip button and hides itself; its parent's resumeScene runs when it hides.
// Not here: the all-clear popup that leads here (game/views/clear_popup), the popups themselves.
#pragma once
#include "engine/scene/scene.h"
#include "game/plugin/skelo/skelo_helper.h"
#include "game/views/skip_btn.h"
#include "game/views/stage_select/stage_select_hooks.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace game {

class ClearFinaleScene : public eng::Scene {
public:
    static constexpr const char* kName = "scenes.menu.clear";
    static constexpr const char* kNormalEnd = "ノーマルエンド";
    static constexpr const char* kTrueEnd = "トゥルーエンド";
    static constexpr const char* kEndMusic = "bgm/3end.mp3";
    static constexpr const char* kOrgelMusic = "bgm/23end_orgel.mp3";
    static constexpr int kShutterFade = 6000;  // ms of the music's fade at "after_shutter"
    static constexpr float kDebugSpeed = 20;   // debug builds in the simulator

    explicit ClearFinaleScene(RoadPtr road);
    ~ClearFinaleScene() override;

    // While shown.
    const std::string& endType() const { return endType_; }
    SkeloAnimationPtr normalEndAnim() const { return anims_.count("normal") ? anims_.at("normal") : nullptr; }
    SkeloAnimationPtr trueEndAnim() const { return anims_.count("true") ? anims_.at("true") : nullptr; }
    eng::Ref<eng::Group> animLayer() const { return animLayer_; }
    SkipBtn* skipBtn() { return skipBtn_ ? &*skipBtn_ : nullptr; }

    // The finale proper, a replay of one end, and the TRUE-end notice (only after the normal end).
    void start(const std::string& endType);
    void showOnlyAnim(const std::string& animName);
    void trueEndKaihoPopup(std::function<void()> onComplete);

protected:
    void show(const eng::SceneEvent& e) override;
    void hide(const eng::SceneEvent& e) override;

private:
    void createEndAnim();
    void listenForSounds(SkeloAnimation& anim);
    void showReview();
    void endReplay();
    void stopAnims();
    void removeViews();
    // fn, doing nothing once this visit is over.
    std::function<void()> guard(std::function<void()> fn);

    RoadPtr road_;
    std::string endType_ = "normal";
    std::map<std::string, SkeloAnimationPtr> anims_;
    eng::Ref<eng::Group> animLayer_, frontLayer_;
    std::optional<SkipBtn> skipBtn_;
    std::shared_ptr<bool> visit_ = std::make_shared<bool>(false);
    bool replayEnded_ = false;
};

} // namespace game
