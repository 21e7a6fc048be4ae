// The collection "scenes.menu.collection": every ending of the game as an end card, nine to a
// page, in a horizontal scroll view turned by swipes of more than 10 units and by the arrows.
// A card opens the end-card popup, or the locked-card notice for a locked stage or a locked
// game-wide end. Around the pages: the background, the dog, the close button back to the stage
// list, the footer advert and the menu music. Replays run as overlays above the screen and call
// resumeScene when they hide. Everything is built at show "will" and removed at hide "did".
// Not here: the cards and the popup (game/views/end_card*), the replays.
#pragma once
#include "engine/anim/timers.h"
#include "engine/core/geometry.h"
#include "engine/scene/scene.h"
#include "engine/widget/scroll_view.h"
#include "game/scenes/stage_scene.h"
#include "game/views/page_swipe.h"
#include "game/views/stage_kit.h"
#include "game/views/stage_select/stage_select_hooks.h"
#include "game/views/tap_filter.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

class Ending;
class EndCardPopup;

class CollectionScene : public eng::Scene, public ResumableScene {
public:
    static constexpr const char* kName = "scenes.menu.collection";
    static constexpr const char* kMusic = "bgm/4menue.mp3";
    static constexpr const char* kTrueEnd = "トゥルーエンド";
    static constexpr const char* kDogKey = "ブルゾウ";
    static constexpr int endingsPerPage = 9;
    static constexpr double kSwipe = PageSwipe::kSwipe;  // a drag further than this turns the page
    static constexpr double kResumeDelay = 100;          // ms from a replay's end to the footer advert
    static constexpr double kDogStep = 800;              // ms per picture of the dog

    CollectionScene(RoadPtr road, kit::FrameHooks hooks);
    ~CollectionScene() override;

    // Page and centre of the card of the ending at place order (1-based), within its page.
    static int pageOf(int order) { return (order + endingsPerPage - 1) / endingsPerPage; }
    static eng::Point slotCentre(int order);
    // The notice text for a locked stage at catalogue place order.
    static std::string lockedStageNotice(int order);

    int pageCount() const { return swipe_.pageCount(); }
    int currentPage() const { return swipe_.currentPage(); }
    // Turns to page n: nothing outside 1..pageCount; taps are held off until the scroll ends.
    void scrollToPage(int n);
    bool tapsBlocked() const { return tapFilter_ && tapFilter_->isBlocking(); }

    // A replay above the screen has hidden: the footer advert after 100 ms, the music at once.
    void resumeScene() override;

    // While shown: the views by name, the card of each ending by its place, the open popup.
    const std::map<std::string, eng::Ref<eng::DisplayObject>>& views() const { return views_; }
    eng::Ref<eng::Group> card(int order) const;
    std::shared_ptr<EndCardPopup> popup() const { return popup_.lock(); }
    eng::Ref<eng::ScrollView> pageView() const { return swipe_.view(); }
    // Where the end-card popup and the locked-card notice open, above everything else.
    eng::Ref<eng::Group> popupLayer() const { return popupLayer_; }

protected:
    void show(const eng::SceneEvent& e) override;
    void hide(const eng::SceneEvent& e) override;
    void destroy(const eng::SceneEvent& e) override;

private:
    void showWill();
    void hideWill();
    void removeViews();
    void buildDog();
    void buildClose();
    void createSlide();
    void buildArrows(eng::Ref<eng::Group> parent);
    void buildCard(Ending& ending);
    void nudgeArrows();
    void holdTaps();
    void pageShown(int n);
    void cardTapped(Ending& ending);
    void gotoEndCard(Ending& ending);
    void showUnclearPopup(const std::string& text);
    void showFooter();
    void cancelTimers();
    void keep(const std::string& key, eng::Ref<eng::DisplayObject> obj) { views_[key] = obj; }

    RoadPtr road_;
    kit::FrameHooks hooks_;
    std::map<std::string, eng::Ref<eng::DisplayObject>> views_;
    std::map<std::string, eng::TimerHandle> timers_;
    std::map<int, eng::Ref<eng::Group>> cards_;
    eng::Ref<eng::Text> pageText_;
    eng::Ref<eng::Group> popupLayer_;
    std::optional<TapFilter> tapFilter_;
    std::weak_ptr<EndCardPopup> popup_;
    PageSwipe swipe_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace game
