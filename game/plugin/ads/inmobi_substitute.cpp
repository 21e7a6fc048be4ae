/*
 * Plays the native ad's part through the listener that setNative stored, reporting "shown" and
 * "hidden" before the calls return, so callers must have their own state ready first.
 */
#include "game/plugin/ads/inmobi_substitute.h"

namespace game {

void InmobiSubstitute::showNative(const std::string& placementID, double, double, double) {
    // No listener is held until setNative has been called.
    if (!listener_) return;
    eng::InmobiNativeReport r{"shown", placementID,
                              {{"title", "native ad test ad - this is just a sample -"},
                               {"icon", "ads/native_sample_icon.png"},
                               {"buttonText", "Install Now"}},
                              [this] { alerts_.show("", "Native ad is clicked", {"OK"}); }};
    listener_(r);
}

void InmobiSubstitute::hideNative(const std::string& placementID) {
    if (listener_) listener_({"hidden", placementID, nlohmann::ordered_json::object(), {}});
}

} // namespace game
