#include "game/plugin/ads/ads_context.h"

#include "game/app.h"
#include "game/plugin/analytics/analytics.h"

#include <iostream>

namespace game {

std::string formBody(const eng::Json& fields, const std::string& boundary) {
    std::string body;
    for (const auto& [key, value] : fields.items()) {
        if (value.is_null()) continue;
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + key + "\"\r\n\r\n";
        body += Analytics::text(value) + "\r\n";
    }
    body += "--" + boundary + "--\r\n";
    return body;
}

AdsContext AdsContext::standard(App& app, Analytics* analytics) {
    AdsContext c{app, {}, [] {}, [] {}, {}, nullptr, "ja"};
    c.analytics = analytics;
    c.log = [&app](const std::string& line) {
        if (app.buildFlags.isDebug) std::cerr << "ads: " << line << "\n";
    };
    c.post = [&app](const std::string& url, const eng::Json& fields, Answer onAnswer, std::function<void()> onFailure) {
        const std::string boundary = "----pell-ridge-ads-form";
        eng::RequestOptions options;
        options.headers.emplace_back("Content-Type", "multipart/form-data; boundary=" + boundary);
        options.body = formBody(fields, boundary);
        options.timeouts.totalMs = 30000;
        app.http().request(url, "POST", std::move(options),
                           [onAnswer = std::move(onAnswer), onFailure = std::move(onFailure)](const eng::NetworkEvent& e) {
                               if (!e.isError && e.status == 200) {
                                   if (onAnswer) onAnswer(e);
                               } else if (onFailure) {
                                   onFailure();
                               }
                           });
    };
    return c;
}

} // namespace game
