// The cross-promotion screen "scenes.menu.ads", a modal overlay over the stage list: the maker's
// other apps as a page of the game's server in a web view (own-apps tab), or the developer
// pictures with a Twitter and a LINE button (developer tab). Links followed in the page open
// outside the game, and the page is loaded again. Every advert is hidden from show "will" to
// hide "will". Built at each show and removed at hide "did", the web view included.
// Not here: the developer links popup (game/views/developer_popup.h), the page itself (server).
#pragma once
#include "engine/display/shapes.h"
#include "engine/native/web_views.h"
#include "engine/scene/scene.h"
#include "game/modu/ex_image.h"
#include "game/views/stage_select/stage_select_hooks.h"

#include <functional>
#include <string>

namespace game {

class CrossPromotionScene : public eng::Scene {
public:
    static constexpr const char* kName = "scenes.menu.ads";
    static constexpr double kWebWidth = 480, kWebHeight = 700;

    explicit CrossPromotionScene(RoadPtr road);

    // Opens the screen as a modal overlay; onClose runs after its close button closed it.
    static void open(eng::SceneManager& composer, RoadPtr road, std::function<void()> onClose = {});

    // "zarto/jisha_kaiyu/get.php" on the host of urlBase, with the project and platform.
    static std::string appListAddress(const std::string& urlBase, const std::string& projectName,
                                      const std::string& encodedPlatform);
    const std::string& appListAddress() const { return address_; }

    // While shown.
    eng::WebViewId webView() const { return webView_; }
    const ExImageTable& pictures() const { return pictures_; }
    eng::Ref<eng::Rect> tab(bool developer) const { return developer ? tabDeveloper_ : tabSelf_; }
    bool onDeveloperTab() const { return developerTab_; }

protected:
    void show(const eng::SceneEvent& e) override;
    void hide(const eng::SceneEvent& e) override;

private:
    void build();
    void buildWebView();
    void onPageRequest(const eng::WebRequest& request);
    eng::Ref<eng::Rect> buildTab(double x, bool developer);
    void selectTab(bool developer);
    void buildDeveloperButtons();
    void close();
    void clear();
    void playButton();

    RoadPtr road_;
    std::string address_;  // with the platform name encoded once, when the screen is made
    std::function<void()> onClose_;
    eng::Ref<eng::Rect> veil_, tabSelf_, tabDeveloper_;
    eng::Ref<eng::Image> cover_;
    ExImageTable pictures_;
    eng::WebViewId webView_ = 0;
    bool developerTab_ = false;
    bool adsHidden_ = false;
};

} // namespace game
