// DeveloperPopup: the developer links popup — a Twitter and a LINE button that open the
// server's "twitter.php" and "line.php" outside the game, over a web view that it hides while
// it is open, with every advert hidden meanwhile. show() and hide() come in pairs: a second
// show, or a hide of a popup never shown, does nothing, so the advert count stays balanced.
// Not here: the cross-promotion screen's own developer tab (game/scenes/cross_promotion.h).
#pragma once
#include "engine/display/group.h"
#include "engine/native/web_views.h"
#include "game/views/stage_select/stage_select_hooks.h"

#include <memory>

namespace game {

class DeveloperPopup : public std::enable_shared_from_this<DeveloperPopup> {
public:
    // `new`: the empty popup in group.
    static std::shared_ptr<DeveloperPopup> create(eng::Ref<eng::Group> group, RoadPtr road);

    void show();
    // Gives the web view and the adverts back and removes the popup.
    void hide();

    bool isShown() const { return shown_; }
    eng::Ref<eng::Group> group() const { return group_; }

    eng::WebViewId webview = 0;  // the web view hidden while the popup is open

private:
    DeveloperPopup() = default;
    void build();
    void setWebviewVisible(bool on);

    eng::Ref<eng::Group> group_;
    RoadPtr road_;
    bool shown_ = false;
};

} // namespace game
