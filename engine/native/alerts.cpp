/*
 * Keeps the open alerts and reports how each one ended. open_ and listeners_ run in parallel, the
 * same index meaning the same alert, so both are added to and erased from together. press and
 * cancel find the alert, then close() removes it and runs its listener.
 */
#include "engine/native/alerts.h"

#include <algorithm>

namespace eng {

AlertId Alerts::show(std::string title, std::string message, std::vector<std::string> buttons, Listener listener) {
    if (buttons.empty()) buttons.push_back("OK");
    AlertId id = nextId_++;
    open_.push_back({id, std::move(title), std::move(message), std::move(buttons)});
    listeners_.push_back({id, std::move(listener)});
    return id;
}

bool Alerts::cancel(AlertId id) {
    auto it = std::find_if(open_.begin(), open_.end(), [&](const Alert& a) { return a.id == id; });
    if (it == open_.end()) return false;
    // Reports index 0, which no button has.
    close(static_cast<std::size_t>(it - open_.begin()), {id, 0, true});
    return true;
}

// Acts on the alert shown last.
bool Alerts::press(int index) { return !open_.empty() && press(open_.back().id, index); }

bool Alerts::press(AlertId id, int index) {
    auto it = std::find_if(open_.begin(), open_.end(), [&](const Alert& a) { return a.id == id; });
    // Buttons count from 1: with two, 1 and 2 are taken, while 0 and 3 return false and leave the
    // alert open.
    if (it == open_.end() || index < 1 || index > static_cast<int>(it->buttons.size())) return false;
    close(static_cast<std::size_t>(it - open_.begin()), {id, index, false});
    return true;
}

// The alert is gone before its listener runs, so the listener may open the next one.
void Alerts::close(std::size_t at, AlertEvent event) {
    Listener listener = std::move(listeners_[at].listener);
    open_.erase(open_.begin() + static_cast<std::ptrdiff_t>(at));
    listeners_.erase(listeners_.begin() + static_cast<std::ptrdiff_t>(at));
    if (listener) errors_.run("alert listener", [&] { listener(event); });
}

} // namespace eng
