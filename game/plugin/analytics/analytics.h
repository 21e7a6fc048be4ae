// The analytics facade (the global `analytics`): starts the analytics SDK once, 1 ms after it is
// made, with the platform's key, and sends named events whose parameters all go as text.
// In the desktop simulator nothing is sent. Not a queue: events before the start are lost,
// as the SDK does not take them.
#pragma once
#include "engine/anim/timers.h"
#include "engine/io/json.h"
#include "engine/sdk/analytics_sdk.h"

#include <string>

namespace game {

class App;

class Analytics {
public:
    Analytics(App& app, eng::AnalyticsSdk& sdk);
    ~Analytics();
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    // params: a JSON object (or null for none); every value is sent as its text form.
    bool logEvent(const std::string& name, const eng::Json& params = nullptr);

    // The text form of a parameter value: 3 -> "3", true -> "true", a text as it is.
    static std::string text(const eng::Json& value);

private:
    void start();

    App& app_;
    eng::AnalyticsSdk& sdk_;
    eng::TimerHandle startTimer_;
};

} // namespace game
