// The simulated SDKs of one run, side by side, so that a host can script all ad networks at once
// (the driver's "ads reward|fail|nofill|close", a test's setAdOutcome), and the push service. AdMob
// and InMobi report in their own forms; the outcome of a show reaches AdMob too.
#pragma once
#include "engine/sdk/adfully_sdk.h"
#include "engine/sdk/admob_sdk.h"
#include "engine/sdk/analytics_sdk.h"
#include "engine/sdk/applovin_sdk.h"
#include "engine/sdk/chartboost_sdk.h"
#include "engine/sdk/inmobi_sdk.h"
#include "engine/sdk/push_sdk.h"
#include "engine/sdk/unity_ads_sdk.h"
#include "engine/sdk/vungle_sdk.h"

#include <vector>

namespace eng {

struct SdkSet {
    explicit SdkSet(Timers& timers)
        : applovin(timers), unityads(timers), vungle(timers), chartboost(timers), adfully(timers), analytics(timers),
          push(timers), admob(timers), admobBanner(timers), inmobi(timers) {}

    AppLovinSdk applovin;
    UnityAdsSdk unityads;
    VungleSdk vungle;
    ChartboostSdk chartboost;
    AdfullySdk adfully;
    AnalyticsSdk analytics;
    PushSdk push;
    AdmobSdk admob;
    AdmobBannerExtension admobBanner;
    InmobiSdk inmobi;

    std::vector<SimulatedAdNetwork*> adNetworks() {
        return {&applovin, &unityads, &vungle, &chartboost, &adfully};
    }
    // The outcome every ad network gives from now on.
    void setAdOutcome(AdOutcome outcome) {
        for (auto* n : adNetworks()) {
            auto b = n->behaviour();
            b.outcome = outcome;
            n->setBehaviour(b);
        }
        admob.behaviour().outcome = outcome;
    }
};

} // namespace eng
