/*
 * Ties the simulated network to one ad, kVideo; init and playVideo record the call before the base
 * class acts on it.
 */
#include "engine/sdk/adfully_sdk.h"

namespace eng {

AdfullySdk::AdfullySdk(Timers& timers) : SimulatedAdNetwork("adfully", timers) {
    // Two entries share the name "failed".
    names_ = {"init", "prepared", "failed", "failed", "started", "completed", "closed"};
}

void AdfullySdk::init(const std::string& appId, Listener listener) {
    record("init");
    start(appId, std::move(listener), kVideo);
}

bool AdfullySdk::isVideoPrepared() const { return loaded(kVideo); }

void AdfullySdk::playVideo() {
    record("playVideo");
    play(kVideo);
}

} // namespace eng
