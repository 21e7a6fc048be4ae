// The page-counting scene wrapper: a second wrapper of the scene manager that the library carries
// beside the one in use. Loaded (constructed), every change of scene becomes an advert break
// point: the adverts shown are removed, the change is logged as an analytics event, an
// interstitial is asked for at every page_interval-th change (12 by default), and black covers
// are drawn beside the content area. Overlay show and hide are wrapped too. The game itself never
// loads it.
#pragma once
#include "engine/display/shapes.h"
#include "engine/scene/scene_manager.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace game {

class PageCountingScenes {
public:
    // Loading it empties the ad layer's record of shown adverts, and hands the interstitials its
    // count reset until it goes.
    PageCountingScenes();
    ~PageCountingScenes();
    PageCountingScenes(const PageCountingScenes&) = delete;
    PageCountingScenes& operator=(const PageCountingScenes&) = delete;

    // The change of scene, in the wrapper's seven steps. Options given without an effect are made
    // with time 0 and "fade"; without options the platform's default transition holds.
    void gotoScene(const std::string& name, std::optional<eng::SceneOptions> options = std::nullopt);
    void showOverlay(const std::string& name, eng::SceneOptions options = {});
    void hideOverlay(const std::string& effect = "", std::optional<double> time = {});
    // Clears the overlay mark.
    void removeRemoteFlg() { overlayMark_ = false; }
    // Makes a scene through the platform (the options are not passed on) and records the options
    // under the name of the scene current now, the first time only.
    std::unique_ptr<eng::Scene> newScene(const std::function<std::unique_ptr<eng::Scene>()>& create,
                                         const eng::SceneParams& options);

    // What the idle-time and resume interstitials do when they ask for an interstitial.
    void resetPageNum() { page_num = 0; }

    // The ad layer's show, as the wrapper asks for the interstitial.
    std::function<void(const std::string& slot)> showAd;
    std::function<void()> adlistHide;
    std::function<void()> adlistShow;

    int page_num = 0;
    eng::Ref<eng::Rect> left_cover;
    eng::Ref<eng::Rect> right_cover;

    bool overlayMark() const { return overlayMark_; }
    int pageInterval() const;

private:
    void removeCovers();
    void drawCovers();

    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // late timers check it
    bool overlayMark_ = false;
    std::uint64_t overlayShows_ = 0;  // so a mark set late belongs to the overlay still up
    std::map<std::string, eng::SceneParams> sceneOptions_;
};

} // namespace game
