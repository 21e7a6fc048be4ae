// Native alerts, recorded: an alert is a title, a message and buttons; it stays open until the
// host presses one of its buttons (tests, the driver, or the window's alert panel) or the app
// cancels it, and then its listener hears which. Drawing them is the host's affair.
#pragma once
#include "engine/core/error_route.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {

using AlertId = int;

// What an alert's listener hears: the pressed button from 1, or cancelled (index 0).
struct AlertEvent {
    AlertId alert = 0;
    int index = 0;
    bool cancelled = false;
};

// One open alert, as the host shows it.
struct Alert {
    AlertId id = 0;
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
};

class Alerts {
public:
    using Listener = std::function<void(const AlertEvent&)>;

    explicit Alerts(ErrorRoute& errors) : errors_(errors) {}

    // No buttons gives one "OK" button, so every alert can be answered.
    AlertId show(std::string title, std::string message, std::vector<std::string> buttons, Listener listener = {});
    // Closes an open alert; its listener hears cancelled. False when it is not open.
    bool cancel(AlertId id);

    // Presses button index (from 1) of the newest open alert, or of a given one. False, with the
    // alert left open, when there is no such alert or button.
    bool press(int index);
    bool press(AlertId id, int index);

    // Open alerts, oldest first (the last one is on top).
    const std::vector<Alert>& open() const { return open_; }
    const Alert* top() const { return open_.empty() ? nullptr : &open_.back(); }

private:
    struct Entry {
        AlertId id;
        Listener listener;
    };
    void close(std::size_t at, AlertEvent event);

    ErrorRoute& errors_;
    std::vector<Alert> open_;
    std::vector<Entry> listeners_;  // parallel to open_
    AlertId nextId_ = 1;
};

} // namespace eng
