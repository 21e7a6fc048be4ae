/*
 * Runs reward slots on Vungle's incentivized ad. show hands over to the SDK without asking whether
 * an ad is loaded and leaves isShow_ alone, so the outcome comes through onReport. There every
 * failure becomes reward-failed, show or not.
 */
#include "game/plugin/ads/vungle.h"

#include "game/app.h"

namespace game {

using eng::AdReportKind;

void VungleAdapter::init(const eng::Json& option) {
    const auto& keys = ctx_.app.settings.sdk;
    bool android = ctx_.app.platform().info().platform == "android";
    // The option's id wins over both built-in ones; any platform but android takes the other one.
    std::string id = identifier(option, "vungle_appID", android ? keys.vungleAppIdAndroid : keys.vungleAppIdOther,
                                "ERROR : vungle_appIDのIDを設定してください");
    if (!startsWith(id)) return;
    sdk_.init("vungle", id, [this](const eng::AdReport& r) { onReport(r); });
    initialized_ = true;
}

void VungleAdapter::prepare(const std::string& slot, const AdOption&) {
    check(slot);
    sdk_.isAdAvailable();
}

void VungleAdapter::show(const std::string& slot, const AdOption&) {
    check(slot);
    sdk_.show(eng::VungleSdk::kIncentivized);
}

void VungleAdapter::onReport(const eng::AdReport& r) {
    raiseErrorOf(r);
    switch (r.kind) {
    case AdReportKind::Failed:
        ctx_.hideModal();
        raise("reward-failed", r);
        break;
    case AdReportKind::Completed:
        ctx_.hideModal();
        // Only a completion without the error mark is raised as reward; a marked one gets the same
        // neutral name as Displayed and Closed.
        raise(r.isError ? "unknown_event" : "reward", r);
        break;
    case AdReportKind::Displayed:
        ctx_.videoShowing();
        raise("unknown_event", r);
        break;
    case AdReportKind::Closed:
        ctx_.hideModal();
        ctx_.videoClosed();
        raise("unknown_event", r);
        break;
    default:
        raise("unknown_event", r);
    }
}

} // namespace game
