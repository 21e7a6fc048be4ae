// The ad layer (the global `ads`): the app's one entry to advertising. It fetches the ad
// configuration from the game's server, maps each slot ("footer", "interstitial",
// "rewardedVideo"...) to an ad service, starts the configured networks, routes every show,
// prepare, remove, hide and re-show of a slot to the adapter of its service, and passes the
// adapters' events on to its own listeners. The reward-video steps (probe, weighted choice,
// fallback chain, failure reports) are in ads_reward.cpp. Not the adapters themselves.
#pragma once
#include "engine/anim/timers.h"
#include "engine/net/network_event.h"
#include "engine/sdk/sdk_set.h"
#include "game/plugin/ads/ad_adapter.h"
#include "game/plugin/ads/ads_context.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace game {

class AppLovinAdapter;
class UnityAdsAdapter;
class VungleAdapter;
class ChartboostAdapter;
class AdfullyAdapter;
class AdmobAdapter;
class InmobiAdapter;
class WebviewAds;
class Interstitial;

class Ads : public AdsObject {
public:
    static constexpr int kShowCalls = 10;          // calls of a show before the configuration
    static constexpr double kShowRetryMs = 100;
    static constexpr double kInitRepeatMs = 60000;
    static constexpr int kInitRepeats = 30;
    static constexpr double kResponseWaitMs = 3000;
    static constexpr double kVideoTimerMs = 60000;
    static constexpr double kCancelWindowMs = 10000;
    static constexpr double kProbeTimeoutMs = 10000;
    static constexpr double kOutsideCheckMs = 10000;

    Ads(AdsContext context, eng::SdkSet& sdks);
    ~Ads() override;
    Ads(const Ads&) = delete;
    Ads& operator=(const Ads&) = delete;

    // Option fields: graphics_version (default 1), alerts (language -> {title, message, label}),
    // language (default "jp").
    void init(const eng::Json& option = eng::Json::object());
    void show(const std::string& slot, const AdOption& option = {});
    void prepare(const std::string& slot, const AdOption& option = {});
    void remove(const std::string& slot, const AdOption& option = {});
    void unreveal(const std::string& slot);
    void reveal(const std::string& slot, const AdOption& option = {});
    // Empty removeAds: every slot; selfAds is left alone.
    void hide(const std::string& removeAds = "", const std::string& selfAds = "");
    void display(const std::string& removeAds = "");
    // Opens the reward request's cancel window ("rewardedVideo" only).
    void cancel(const std::string& slot);
    // Removes every shown advert and forgets the configuration: slots, services, identifiers,
    // pages and the reward chain's state. The networks already started stay started.
    void destroy();
    // Empties the record of shown adverts without touching them (what loading the page-counting
    // scene wrapper does).
    void forgetShowingAds() { showing_ads_.clear(); }
    // Applies a configuration answer's text as if the server had sent it.
    void applyConfiguration(const std::string& answerText);
    // A show a server answer asks for: a slot that cannot be shown this way is logged and ignored.
    void showFromServer(const std::string& slot);

    // The service of a slot ("" when none).
    std::string service(const std::string& slot) const;
    const std::map<std::string, AdOption>& showingAds() const { return showing_ads_; }
    const std::vector<eng::Json>& videoList() const { return video_list_; }
    int hideCounter() const { return hide_counter_; }
    bool isInitialized() const { return is_initialized_; }
    int graphicsVersion() const { return graphics_version_; }
    // The final reward failure's alerts by language.
    const eng::Json& alerts() const { return alerts_; }
    int rewardCounter() const { return reward_counter_; }
    const eng::Json& videoStatus() const { return video_status_; }
    bool isCanceled() const { return is_canceled_; }

    // The weighted choice over video_list for a draw from 1 to 100 ("" when none is chosen).
    std::string selectVideo(int draw) const;
    std::string selectVideo();

    AdAdapter* adapter(const std::string& service);
    WebviewAds& webviewAds() { return *webview_; }
    Interstitial& interstitial() { return *interstitial_; }
    AdsContext& context() { return ctx_; }

private:
    // Configuration.
    void sendInit();
    void initListener(const eng::NetworkEvent& answer);
    void applyEntry(const eng::Json& entry, std::map<std::string, std::string>& pages);
    void startServices(const std::map<std::string, std::string>& pages);

    // Routing.
    enum class Op { Show, Prepare, Remove, Unreveal, Reveal };
    bool routes(const std::string& service, Op op, const std::string& slot) const;
    void route(Op op, const std::string& slot, const AdOption& option);
    void showNext(const std::string& slot, const AdOption& option);
    bool waitForConfiguration(const std::string& slot, const AdOption& option);
    void eventHandler(const eng::Event& e);
    void interstitialListener(const eng::Event& e);

    // Reward video (ads_reward.cpp).
    void requestRewardedVideo(const AdOption& option);
    void probeAnswered(const AdOption& option, const eng::NetworkEvent& e);
    void armOutsideCheck();
    void disarmOutsideCheck();
    // False when the request ends before routing.
    bool rewardSteps(const std::string& slot);
    void startResponseWait();
    void onReward(const eng::Event& e);
    void onRewardFailed(const eng::Event& e);
    void onDisplayed();
    void endResponseWait();
    // A closed video ends its request: the overlay goes, the sound comes back, no check follows.
    void onVideoClosed();
    void chainExhausted(const eng::Event& e);
    void notServedReward();
    void postErroReport(const std::string& provider, const std::string& eventJson);
    void connectionAlert();
    void restoreVolume();
    void closeCancelWindow();
    void dismissErrorAlert();
    bool isIOS() const;
    std::string chainSlot() const;

    AdsContext ctx_;
    eng::SdkSet& sdks_;
    eng::Timers& timers_;

    std::map<std::string, std::string> service_;
    eng::Json ids_ = eng::Json::object();  // network identifiers, kept inside the layer
    std::map<std::string, AdOption> showing_ads_;
    std::vector<eng::Json> video_list_;
    int hide_counter_ = 0;
    bool is_initialized_ = false;
    struct Waiting {
        int count = 0;
        eng::TimerHandle timer;
    };
    std::map<std::string, Waiting> waiting_;
    std::map<std::string, AdOption> ads_keep_;
    bool is_display_ = true;
    int graphics_version_ = 1;
    std::string language_ = "jp";
    eng::Json alerts_;
    eng::TimerHandle initRepeat_;
    std::set<std::string> used_;  // services some answer named
    std::string housePage_;

    // Reward video.
    int reward_counter_ = 1;
    eng::Json video_status_ = eng::Json::object();
    eng::TimerHandle videoTimer_;
    eng::TimerHandle responseWaitTimer_;
    bool is_canceled_ = false;
    eng::TimerHandle cancelTimer_;
    bool checkArmed_ = false;
    eng::TimerHandle checkTimer_;
    eng::HttpHandle checkRequest_;
    std::optional<int> errorAlert_;
    eng::HttpHandle probe_;
    eng::TimerHandle probeTimeout_;
    bool watchSuspend_ = false;  // a video is up: the sound follows suspend and resume
    std::uint32_t systemListener_ = 0;

    std::unique_ptr<AppLovinAdapter> applovin_;
    std::unique_ptr<UnityAdsAdapter> unityads_;
    std::unique_ptr<VungleAdapter> vungle_;
    std::unique_ptr<ChartboostAdapter> chartboost_;
    std::unique_ptr<AdfullyAdapter> adfully_;
    std::unique_ptr<AdmobAdapter> admob_;
    std::unique_ptr<InmobiAdapter> inmobi_;
    std::unique_ptr<WebviewAds> webview_;
    std::unique_ptr<Interstitial> interstitial_;
    std::unique_ptr<AdAdapter> adcolony_;
};

} // namespace game
