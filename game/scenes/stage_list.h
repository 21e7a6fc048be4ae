// The stage list "scenes.stage_list": the hub. Pages of four stage cards in a horizontal scroll
// view, turned by swipes of more than 10 units and by the arrows; a card opens the stage title,
// the download popup or the locked-stage popup. Around the pages: the scrolling background,
// the running characters, the collection and cross-promotion buttons, the footer and native
// adverts, the one-time character introduction, the all-cleared balloon, the debug button of
// debug builds, the music. Everything is built at show "will" and removed at hide "did".
// "stage_list_current_page" keeps the page from which a downloaded stage was opened.
// Not here: the cards and popups themselves (game/views/stage_select).
#pragma once
#include "engine/anim/timers.h"
#include "engine/scene/scene.h"
#include "engine/widget/scroll_view.h"
#include "game/modu/ex_image.h"
#include "game/views/page_swipe.h"
#include "game/views/stage_select/stage_select_hooks.h"

#include <map>
#include <string>
#include <vector>

namespace game {

class Stage;

class StageListScene : public eng::Scene {
public:
    static constexpr const char* kName = "scenes.stage_list";
    static constexpr const char* kPageVariable = "stage_list_current_page";
    static constexpr const char* kMusic = "bgm/14mario.mp3";
    static constexpr int kPerPage = 4;
    static constexpr double kSwipe = PageSwipe::kSwipe;  // a drag further than this turns the page
    static constexpr double kCardSlop = 8;               // a card touch that ends nearer than this is a tap

    explicit StageListScene(RoadPtr road);

    static int pageOf(int order) { return (order + kPerPage - 1) / kPerPage; }
    int pageCount() const { return swipe_.pageCount(); }
    int currentPage() const { return swipe_.currentPage(); }
    // Turns to page n: nothing outside 1..pageCount; taps are held off until the scroll ends.
    void turnTo(int n, bool atOnce = false);
    bool tapsBlocked() const;

    // While shown: the views and timers by name.
    const std::map<std::string, eng::Ref<eng::DisplayObject>>& views() const { return views_; }
    const std::map<std::string, eng::TimerHandle>& timers() const { return timers_; }
    eng::Ref<eng::ScrollView> pageView() const { return swipe_.view(); }
    eng::Ref<eng::Group> popupLayer() const { return popupLayer_; }

protected:
    void show(const eng::SceneEvent& e) override;
    void hide(const eng::SceneEvent& e) override;

private:
    void showWill();
    void showDid();
    void hideWill();
    void hideDid();
    void buildBackground();
    void buildPages();
    void buildArrows(eng::Ref<eng::Group> pageView);
    void buildCard(Stage& stage);
    void buildButtons();
    void buildCharacters();
    void showAds();
    void buildTapFilter();
    void buildDebugButton();
    void bobArrows();
    void openIntroduction();
    void buildBalloon();
    void startHops();
    void hop(const std::string& key);
    void pageShown(int n);
    void cardAction(Stage& stage);
    void blockTaps(bool on);
    eng::TweenHandle tween(eng::Ref<eng::DisplayObject> target, eng::TweenParams p);
    void playButton();
    void keep(const std::string& key, eng::Ref<eng::DisplayObject> obj) { views_[key] = obj; }

    RoadPtr road_;
    eng::Json stamps_;  // read once, when the screen is first made
    std::map<std::string, eng::Ref<eng::DisplayObject>> views_;
    std::map<std::string, eng::TimerHandle> timers_;
    ExImageTable characters_;
    eng::Ref<eng::Group> pageView_, popupLayer_;
    eng::Ref<eng::Rect> filter_;
    PageSwipe swipe_{[this] { blockTaps(true); }, [this](int n) { pageShown(n); }};
};

// Registers "scenes.stage_list" and "scenes.stage_title" over one road.
void registerStageListScenes(RoadPtr road);

} // namespace game
