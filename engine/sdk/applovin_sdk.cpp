/*
 * Records each init, load and show, then hands it to the shared network base, which sets the
 * timers and keeps the loaded set that isLoaded reads.
 */
#include "engine/sdk/applovin_sdk.h"

namespace eng {

AppLovinSdk::AppLovinSdk(Timers& timers) : SimulatedAdNetwork("applovin", timers) {
    // The order must follow Names: started, loaded, loadFailed, showFailed, displayed, completed,
    // closed. A swap would still compile but mislabel reports.
    names_ = {"init", "adReceived", "adFailedToLoad", "adFailedToDisplay", "adDisplayed", "playbackEnded", "adHidden"};
}

void AppLovinSdk::init(const std::string& sdkKey, bool verboseLogging, Listener listener) {
    record("init");
    verbose_ = verboseLogging;
    start(sdkKey, std::move(listener));
}

void AppLovinSdk::load(const std::string& adType) {
    record("load " + adType);
    requestLoad(adType);
}

bool AppLovinSdk::isLoaded(const std::string& adType) const { return loaded(adType); }

void AppLovinSdk::show(const std::string& adType) {
    record("show " + adType);
    play(adType);
}

} // namespace eng
