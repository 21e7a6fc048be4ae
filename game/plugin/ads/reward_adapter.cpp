/*
 * Holds the state reward-video adapters build on: which identifiers the network was started with,
 * whether it is started, and whether a show is running. An adapter resolves its identifier, asks
 * startsWith whether to start its SDK and sets initialized_ itself, after which check lets calls
 * through. showIfLoaded sets isShow_, and raiseFailure reads it to tell a show's failure from
 * others.
 */
#include "game/plugin/ads/reward_adapter.h"

#include "engine/core/error_route.h"
#include "game/app.h"

namespace game {

void RewardAdapter::check(const std::string& slot) const {
    if (!initialized_) throw eng::ScriptError(initMessage_);
    if (slot.empty()) throw eng::ScriptError("ERROR : ads_typeが指定されていません");
    if (!accepts(slot)) throw eng::ScriptError("ERROR : 存在しないads_typeです");
}

std::string RewardAdapter::identifier(const eng::Json& option, const std::string& key, const std::string& builtIn,
                                      const std::string& missingMessage) {
    if (option.is_object() && option.contains(key) && option[key].is_string() && !option[key].get<std::string>().empty())
        return option[key].get<std::string>();
    if (builtIn.empty() && !missingMessage.empty()) throw eng::ScriptError(missingMessage);
    return builtIn;
}

// Remembers the identifiers but leaves initialized_ to the caller; until that is set, even the
// same identifiers answer true.
bool RewardAdapter::startsWith(const eng::Json& identifiers) {
    if (initialized_ && identifiers == startedWith_) return false;
    startedWith_ = identifiers;
    return true;
}

bool RewardAdapter::simulator() const { return ctx_.app.platform().info().isSimulator; }

void RewardAdapter::raise(const std::string& name, const eng::Json& origin) {
    dispatchEvent(adapterEvent(name, service_, origin));
}

void RewardAdapter::raiseErrorOf(const eng::AdReport& report) {
    if (!report.isError) return;
    dispatchEvent(eng::Event("isError", {{"name", "isError"}, {"provider", service_}, {"response", report.toJson()}}));
}

eng::Json RewardAdapter::notLoaded() { return {{"response", "reward-failed"}, {"phase", "not loaded"}}; }

void RewardAdapter::showIfLoaded(bool loaded, const std::function<void()>& play) {
    if (loaded) {
        // Set before play runs, so a failure reported from inside play already counts as the
        // show's.
        isShow_ = true;
        play();
        return;
    }
    isShow_ = false;
    raise(simulator() ? "reward" : "reward-failed", notLoaded());
}

void RewardAdapter::raiseFailure(const eng::AdReport& report, const std::string& showingName) {
    if (!isShow_) {
        raise(report.response, report);
        return;
    }
    ctx_.hideModal();
    // Cleared before the event goes out, so a listener finds the show ended.
    isShow_ = false;
    raise(showingName, report);
}

} // namespace game
