/*
 * Turns game events into SDK calls. Construction only arms a 1 ms timer; when it fires, the
 * settings and platform are read and the SDK is initialised, so settings changed before then still
 * count. Events go straight to the SDK, their values flattened to text first.
 */
#include "game/plugin/analytics/analytics.h"

#include "game/app.h"

#include <iostream>

namespace game {

Analytics::Analytics(App& app, eng::AnalyticsSdk& sdk) : app_(app), sdk_(sdk) {
    // The app makes this before start-up installs the time shortening.
    startTimer_ = app_.engine().timers().after(1, [this](const eng::TimerEvent&) { start(); });
}

// The timer's callback captures this, so it must not fire after destruction.
Analytics::~Analytics() { app_.engine().timers().cancel(startTimer_); }

void Analytics::start() {
    const auto& info = app_.platform().info();
    eng::Json options = eng::Json::object();
    const auto& keys = app_.settings.sdk;
    // On a platform that matches neither branch the options carry no apiKey at all.
    if (info.platform == "android") options["apiKey"] = keys.analyticsKeyAndroid;
    else if (info.platform == "ios" || info.platformName == "iPhone OS" || info.platformName == "iOS")
        options["apiKey"] = keys.analyticsKeyIOS;
    options["crashReportingEnabled"] = true;
    options["logLevel"] = app_.buildFlags.isDebug ? "all" : "default";
    bool debug = app_.buildFlags.isDebug;
    sdk_.init(options, [debug](const nlohmann::ordered_json& e) {
        if (debug && e.value("phase", "") == "init")
            std::cout << "analytics: started by " << e.value("provider", "") << "\n";
    });
}

std::string Analytics::text(const eng::Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
    if (value.is_number_float()) {
        double d = value.get<double>();
        // A whole float loses its fraction: 3.0 gives "3", while 2.5 falls through to dump() and
        // gives "2.5".
        if (d == static_cast<double>(static_cast<long long>(d))) return std::to_string(static_cast<long long>(d));
        std::string s = value.dump();
        return s;
    }
    if (value.is_null()) return "nil";
    return value.dump();
}

bool Analytics::logEvent(const std::string& name, const eng::Json& params) {
    if (app_.platform().info().isSimulator) return false;
    // Null parameters go as nullopt, whereas an empty object goes as an empty map.
    if (!params.is_object()) return sdk_.logEvent(name, std::nullopt);
    std::map<std::string, std::string> texts;
    for (const auto& [key, value] : params.items()) texts[key] = text(value);
    return sdk_.logEvent(name, texts);
}

} // namespace game
