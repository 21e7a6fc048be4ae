// What the ad layer and its adapters use of the rest of the game: the app, the form POST to the
// game's server, the please-wait overlay, the analytics facade and a log line. One object per
// layer, so tests and the start-up can wire it; `standard` posts through the request client
// and puts up the app's please-wait overlay.
#pragma once
#include "engine/io/json.h"
#include "engine/net/network_event.h"

#include <functional>
#include <string>

namespace game {

class App;
class Analytics;

struct AdsContext {
    using Answer = std::function<void(const eng::NetworkEvent&)>;
    using Post = std::function<void(const std::string& url, const eng::Json& fields, Answer onAnswer,
                                    std::function<void()> onFailure)>;

    App& app;
    // A form POST; onAnswer hears a status-200 answer, onFailure a request that gave up.
    Post post;
    std::function<void()> showModal = [] {};
    std::function<void()> hideModal = [] {};
    std::function<void(const std::string&)> log = [](const std::string&) {};
    Analytics* analytics = nullptr;
    std::string deviceLanguage = "ja";  // the language of the device's locale
    // An adapter's own report, whatever its name: a reward video is on screen (the network has
    // answered), or a video was closed (the request is over). The layer sets both.
    std::function<void()> videoShowing = [] {};
    std::function<void()> videoClosed = [] {};

    // Posts through the request client (`fnetwork`), with its retries and its alert.
    static AdsContext standard(App& app, Analytics* analytics);
};

} // namespace game
