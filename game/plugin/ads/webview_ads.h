// The web-view ad slots (`webviewAds`, services "nend" and "applipromotion"): one native web
// view per slot showing the page the ad configuration names, made once out of sight and moved
// into place by show. Links either post back to the ad server ("url_request=1") or open outside
// the app; after every link the slot shows its own page again. Not the house interstitial.
#pragma once
#include "engine/native/web_views.h"
#include "game/plugin/ads/ad_adapter.h"
#include "game/plugin/ads/ads_context.h"
#include "game/plugin/ads/webview_tween.h"
#include "game/modu/link_checks.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace game {

class WebviewAds : public AdAdapter {
public:
    static constexpr double WEBVIEW_SHOW_TIME = 200;  // ms

    explicit WebviewAds(AdsContext& ctx) : ctx_(ctx) {}

    // Slot -> page; prepares each new or changed slot and forgets those no longer named.
    void initPages(const std::map<std::string, std::string>& pages);
    bool accepts(const std::string& slot) const override;
    void prepare(const std::string& slot, const AdOption& option) override;
    void show(const std::string& slot, const AdOption& option) override;
    void remove(const std::string& slot, const AdOption& option) override;
    void unreveal(const std::string& slot) override;
    void reveal(const std::string& slot, const AdOption& option) override;

    // The slot's web view, when it has one.
    std::optional<eng::WebViewId> view(const std::string& slot) const;
    bool isVisible(const std::string& slot) const;
    bool isRemoved(const std::string& slot) const;
    bool isRequested() const { return isRequested_; }

    // The last path part of an address ("…/pages/footer.html" -> "footer.html").
    static std::string basename(const std::string& url);

private:
    struct Slot {
        std::string url;
        std::optional<eng::WebViewId> view;
        bool prepared = false;
        bool isVisible = false;
        bool isRemoved = false;
        std::unique_ptr<WebViewTween> fade;
    };
    eng::WebViews& web();
    void raise(const std::string& slot, const std::string& phase);
    // Puts the view at the option's place, transparent, and fades it in with the tween given.
    void place(Slot& s, const AdOption& option, eng::TweenParams fadeIn);
    void load(Slot& s);
    void onRequest(const std::string& slot, const eng::WebRequest& request);
    void postLink(const std::string& url);

    AdsContext& ctx_;
    std::map<std::string, Slot> slots_;
    bool isRequested_ = false;
};

} // namespace game
