// Recording stand-ins for the ad layer and the analytics facade, doing the least the shell
// relies on: listeners by event, the hide count that `display` undoes, `showing_ads`, and a
// log of every call for tests. The real layers replace them behind the same calls. Not here:
// any advert.
#pragma once
#include "engine/display/group.h"
#include "engine/io/json.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace game {

// What the ad layer passes on: the event's fields, and for a popup interstitial its display
// group, the options given to show (their onClose apart) and the adapter's remove.
struct AdEvent {
    eng::Json data = eng::Json::object();
    eng::Ref<eng::Group> group{};
    std::function<void()> onClose{};
    std::function<void()> remove{};

    std::string name() const { return data.value("name", ""); }
    std::string phase() const { return data.value("phase", ""); }
};

// The ad layer as the shell calls it (`ads`).
class AdsStandIn {
public:
    using Listener = std::function<void(const AdEvent& event)>;
    // What `show` was asked, with its options (onClose kept apart: it is a function).
    struct Shown {
        std::string slot;
        eng::Json option;
        std::function<void()> onClose;
    };

    void init(const eng::Json& option);
    void show(const std::string& slot, eng::Json option = eng::Json::object(), std::function<void()> onClose = {});
    void hide(const std::string& only = "", const std::string& keep = "");
    void display(const std::string& slot = "");
    void remove(const std::string& slot);
    void cancel(const std::string& slot);
    void destroy();

    std::uint64_t addEventListener(Listener fn);
    void removeEventListener(std::uint64_t id);
    // Passes an event to every listener, as the layer does with its networks' reports.
    void dispatch(const AdEvent& event);
    void dispatch(const eng::Json& data) { dispatch(AdEvent{data}); }

    int hideCount() const { return hideCount_; }
    const std::vector<std::string>& calls() const { return calls_; }
    const std::vector<Shown>& shown() const { return shown_; }
    eng::Json showing_ads = eng::Json::object();
    eng::Json initOption;

private:
    int hideCount_ = 0;
    std::vector<std::string> calls_;
    std::vector<Shown> shown_;
    std::vector<std::pair<std::uint64_t, Listener>> listeners_;
    std::uint64_t nextId_ = 1;
};

// `analytics`: sends nothing on this platform; remembers what it was asked.
struct AnalyticsStandIn {
    std::vector<std::pair<std::string, eng::Json>> events;
    void logEvent(const std::string& name, const eng::Json& params) { events.emplace_back(name, params); }
};

} // namespace game
