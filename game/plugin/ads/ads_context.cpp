/*
 * Builds the standard wiring of the ad layer's context from the app. Posts go out through the
 * app's request client, the modal calls drive its loading modal, and log lines reach stderr in
 * debug builds only. The callbacks hold the app by reference, so it must outlive the context.
 */
#include "game/plugin/ads/ads_context.h"

#include "game/app.h"
#include "game/plugin/analytics/analytics.h"

#include <iostream>

namespace game {

AdsContext AdsContext::standard(App& app, Analytics* analytics) {
    AdsContext c{app, {}, [] {}, [] {}, {}, nullptr, "ja"};
    c.analytics = analytics;
    c.log = [&app](const std::string& line) {
        if (app.buildFlags.isDebug) std::cerr << "ads: " << line << "\n";
    };
    c.post = [&app](const std::string& url, const eng::Json& fields, Answer onAnswer, std::function<void()> onFailure) {
        app.fnetwork.request(
            url, "POST",
            [onAnswer = std::move(onAnswer)](const eng::NetworkEvent& e) {
                // Either callback may be left empty by the caller, so each is tested before the
                // call.
                if (onAnswer) onAnswer(e);
            },
            fields,
            [onFailure = std::move(onFailure)](const eng::NetworkEvent&) {
                if (onFailure) onFailure();
            });
    };
    c.showModal = [&app] { app.loadingModal.show(); };
    c.hideModal = [&app] { app.loadingModal.hide(); };
    return c;
}

} // namespace game
