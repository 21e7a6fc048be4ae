// The house interstitial (`interstitial`, service "quiva", slot "interstitial"): one web page of
// the ad configuration shown inside a framed popup over a cover that catches every touch. The
// "showed" event hands the popup's group to the start-up, which draws its decoration into it;
// its target is an InterstitialShowed. Not the web-view slots.
#pragma once
#include "engine/anim/tweens.h"
#include "engine/core/ref.h"
#include "engine/display/group.h"
#include "engine/native/web_views.h"
#include "game/plugin/ads/ad_adapter.h"
#include "game/plugin/ads/ads_context.h"
#include "game/plugin/ads/webview_fade.h"

#include <memory>
#include <optional>
#include <string>

namespace game {

class Interstitial;

// What "showed" carries beside its fields: the popup's group, the adapter (its remove closes
// the popup) and the show option with its defaults filled in.
struct InterstitialShowed {
    eng::Ref<eng::Group> group;
    Interstitial* adapter = nullptr;
    AdOption option;
};

class Interstitial : public AdAdapter {
public:
    static constexpr const char* kTag = "interstitial_transitions";
    static constexpr double kWidth = 550, kHeight = 459;

    explicit Interstitial(AdsContext& ctx);
    ~Interstitial() override;

    void initPage(const std::string& url, int graphicsVersion = 1);
    void prepare(const std::string& slot = "", const AdOption& option = {}) override;
    void show(const std::string& slot, const AdOption& option) override;
    void remove(const std::string& slot = "", const AdOption& option = {}) override;
    void unreveal(const std::string& slot = "") override;
    void reveal(const std::string& slot = "", const AdOption& option = {}) override;

    bool isShown() const { return is_shown_interstitial_; }
    int showCounter() const { return showCounter_; }
    int graphicsVersion() const { return graphics_version_; }
    std::optional<eng::WebViewId> webview() const { return webview_; }
    eng::Ref<eng::Group> group() const { return group_; }
    eng::Ref<eng::Group> effectGroup() const { return effect_group_; }
    // The page's place when it is up.
    double pageX() const;
    double pageY() const;

private:
    eng::WebViews& web();
    void onRequest(const eng::WebRequest& request);
    void close();
    void loadPage();

    AdsContext& ctx_;
    std::string url_;
    int graphics_version_ = 1;
    bool is_shown_interstitial_ = false;
    bool transitionCancel_ = false;
    bool prepared_ = false;
    int showCounter_ = 0;
    std::function<void()> onClose_;
    std::optional<eng::WebViewId> webview_;
    std::unique_ptr<WebViewFade> fade_;
    eng::Ref<eng::Group> group_;
    eng::Ref<eng::Group> effect_group_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace game
