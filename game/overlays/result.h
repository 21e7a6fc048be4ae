// ResultOverlay ("overlays.result"): the screen that ends every play of a stage. Opened by the
// stage over itself with `result` ("clear" or anything else: failure) and `ending` (the endId
// reached), it shows the clear or the failure screen with its animation and music, notices a
// newly unlocked ending, offers next (clear), retry, home, hint (failure) and sharing, keeps the
// "game_end" advert up, runs the video announcement, and opens the all-clear popup when the
// play completed every ending ("true") or every stage ("normal").
// Everything is built at each opening and removed at each closing.
// Not here: the announcement itself (CmPopup), the all-clear popup, the hint popup.
#pragma once
#include "engine/anim/timers.h"
#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/scene/scene.h"
#include "game/models/event_target.h"
#include "game/modu/ex_image.h"
#include "game/modu/timer_table.h"
#include "game/overlays/result_hooks.h"
#include "game/overlays/result_parent.h"
#include "game/plugin/share/share_options.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

class CmPopup;
class DlPopup;
class Ending;
class Stage;

class ResultOverlay : public eng::Scene {
public:
    static constexpr const char* kName = "overlays.result";
    static constexpr double kTapGuardMs = 350;
    static constexpr double kCmRemovalMs = 10000;
    static constexpr double kFlashMs = 500;
    static constexpr double kThumbnailHeight = 118;

    // Without hooks the overlay uses the app's ad layer and shell.
    explicit ResultOverlay(std::optional<ResultHooks> hooks = std::nullopt);
    ~ResultOverlay() override;

    // While open.
    bool isClear() const { return clear_; }
    Stage* stage() const { return stage_; }
    Ending* ending() const { return ending_; }
    const ExImageTable& views() const { return views_; }
    eng::Ref<eng::Image> background() const { return background_; }
    CmPopup* announcement() const { return cm_.get(); }
    bool tapGuard() const { return tapGuard_; }
    // The one share record of both share buttons.
    const ShareOptions& shareOption() const { return share_; }

protected:
    void show(const eng::SceneEvent& e) override;
    void hide(const eng::SceneEvent& e) override;

private:
    void showWill(const eng::SceneEvent& e);
    void findStage(const eng::SceneEvent& e);
    void buildScreen();
    void startClearAnimation();
    void startFailureAnimation();
    void startFlashing();
    void attachButtons();
    void onTap(const std::string& key, std::function<void()> action, bool guarded, bool once = false);
    void setShareImage();
    void showGameEnd();
    void startAnnouncement();
    void listenToModels();
    void hideWill();
    void hideDid();

    void retry();
    void home();
    void next();
    void openHint();
    void onEndingUnlock(Ending* unlocked, bool isAllEndingUnlocked);
    void onClearAll();
    void openClearPopup(const std::string& endType);
    void removeAnnouncement();
    void cmTimerFired();
    eng::Ref<eng::Group> groupOf(const std::string& key) const;
    eng::Ref<eng::DisplayObject> objectOf(const std::string& key) const;

    ResultHooks hooks_;
    ShareOptions share_;
    Stage* stage_ = nullptr;
    Ending* ending_ = nullptr;
    std::function<void()> parentShowOverlayScene_;
    bool clear_ = false, tapGuard_ = false;
    eng::Ref<eng::Group> root_;
    eng::Ref<eng::Image> background_;
    ExImageTable views_;
    TimerTable timers_;
    eng::TimerHandle guardTimer_, cmTimer_;
    std::unique_ptr<CmPopup> cm_;
    std::optional<std::uint64_t> adListener_;
    std::vector<std::pair<Ending*, eng::DispatchListenerId>> endingListeners_;
    std::optional<eng::DispatchListenerId> clearAllListener_;
    std::weak_ptr<DlPopup> dlPopup_;
};

} // namespace game
