/*
 * Surrounds the composer's scene and overlay calls with advert, analytics and cover work.
 * gotoScene clears the old adverts and covers before the composer changes scene, then counts the
 * change and draws new covers. The overlay calls share a counter and a mark set by a late timer;
 * hideOverlay reads the mark to decide whether the covers go.
 */
#include "game/modu/page_counting_scenes.h"

#include "game/app.h"
#include "game/modu/timer_additions.h"
#include "game/plugin/ads/ads.h"
#include "game/plugin/analytics/analytics.h"

#include <vector>

namespace game {

namespace {

constexpr int kDefaultPageInterval = 12;
constexpr double kInterstitialAfterMs = 50;
constexpr double kOverlayMarkMs = 100;

} // namespace

PageCountingScenes::PageCountingScenes() : showAd([](const std::string& slot) { app().ads().show(slot); }) {
    app().ads().forgetShowingAds();
    std::weak_ptr<int> alive = alive_;
    // The hook holds a raw this, so the weak pointer turns a copy of it kept elsewhere into a
    // no-op once this object has gone.
    app().modu.resetPageNum = [this, alive] {
        if (!alive.expired()) resetPageNum();
    };
}

PageCountingScenes::~PageCountingScenes() { app().modu.resetPageNum = nullptr; }

int PageCountingScenes::pageInterval() const {
    const auto& data = app().userInfoData;
    if (data.is_object() && data.contains("page_interval") && data["page_interval"].is_number_integer()) {
        const int interval = data["page_interval"].get<int>();
        // A zero or negative interval gets the default too, which keeps the modulo in gotoScene
        // from dividing by zero.
        if (interval > 0) return interval;
    }
    return kDefaultPageInterval;
}

void PageCountingScenes::gotoScene(const std::string& name, std::optional<eng::SceneOptions> options) {
    auto& ads = app().ads();
    // The slot names are copied first, so ads.remove does not run while the record is being
    // walked.
    std::vector<std::string> shown;
    for (const auto& entry : ads.showingAds()) shown.push_back(entry.first);
    for (const auto& slot : shown) ads.remove(slot);
    ads.destroy();
    removeCovers();
    app().analytics().logEvent(name);
    if (options && options->effect.empty()) {
        options->time = 0;
        options->effect = "fade";
    }
    const double time = options && options->time ? *options->time : 0;
    app().composer().gotoScene(name, options.value_or(eng::SceneOptions{}));
    // With an interval of 12, changes 12 and 24 ask for an advert; a 500 ms transition puts the
    // request at 550 ms. The timer holds a copy of showAd, so it does not need this object.
    if (++page_num % pageInterval() == 0)
        timer::performWithDelay(time + kInterstitialAfterMs, [show = showAd](const eng::TimerEvent&) { show("interstitial"); });
    drawCovers();
}

void PageCountingScenes::showOverlay(const std::string& name, eng::SceneOptions options) {
    app().analytics().logEvent(name);
    removeCovers();
    app().composer().showOverlay(name, std::move(options));
    if (adlistHide) adlistHide();
    const auto show = ++overlayShows_;
    std::weak_ptr<int> alive = alive_;
    // A show or hide within these 100 ms changes overlayShows_, and this timer then leaves the
    // mark alone.
    timer::performWithDelay(kOverlayMarkMs, [this, show, alive](const eng::TimerEvent&) {
        if (!alive.expired() && show == overlayShows_ && !app().composer().overlaySceneName().empty()) overlayMark_ = true;
    });
}

void PageCountingScenes::hideOverlay(const std::string& effect, std::optional<double> time) {
    ++overlayShows_;  // a mark still to come belongs to the overlay being hidden
    app().composer().hideOverlay(effect, time);
    if (adlistShow) adlistShow();
    const std::string current = app().composer().currentSceneName();
    if (sceneOptions_.count(current) && current != "Cont.start" && overlayMark_) {
        removeCovers();
        overlayMark_ = false;
    }
}

std::unique_ptr<eng::Scene> PageCountingScenes::newScene(const std::function<std::unique_ptr<eng::Scene>()>& create,
                                                         const eng::SceneParams& options) {
    auto scene = create();
    sceneOptions_.emplace(app().composer().currentSceneName(), options);
    return scene;
}

void PageCountingScenes::removeCovers() {
    if (left_cover) left_cover->removeSelf();
    if (right_cover) right_cover->removeSelf();
    left_cover = {};
    right_cover = {};
}

void PageCountingScenes::drawCovers() {
    auto& display = app().engine().display();
    const auto& s = app().settings;
    auto cover = [&](double x) {
        auto r = display.newRect({}, x, s.H / 2, s.W / 2, s.H);
        r->setFillColor(0, 0, 0);
        return r;
    };
    // With W = 640 each cover is 320 wide: the left one spans -320 to 0, the right one 640 to 960.
    left_cover = cover(-s.W / 4);
    right_cover = cover(s.W + s.W / 4);
}

} // namespace game
