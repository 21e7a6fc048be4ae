/*
 * A thin front over SimulatedAdNetwork: init and show are recorded before they are passed to the
 * base, while isLoaded asks the base and records nothing.
 */
#include "engine/sdk/unity_ads_sdk.h"

namespace eng {

UnityAdsSdk::UnityAdsSdk(Timers& timers) : SimulatedAdNetwork("unityads", timers) {
    names_ = {"init", "ready", "error", "error", "didStart", "didFinish", "didClose"};
}

void UnityAdsSdk::init(const std::string& gameId, Listener listener) {
    record("init");
    start(gameId, std::move(listener), kPlacement);
}

bool UnityAdsSdk::isLoaded(const std::string& placement) const { return loaded(placement); }

void UnityAdsSdk::show(const std::string& placement) {
    record("show " + placement);
    play(placement);
}

} // namespace eng
