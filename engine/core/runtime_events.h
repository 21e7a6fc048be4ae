// Named events on the runtime ("remote_popup" and the like): listeners by event name, called
// in the order they were added before dispatch returns.
#pragma once
#include "engine/core/callback_list.h"

#include <any>
#include <functional>
#include <string>
#include <unordered_map>

namespace eng {

class ErrorRoute;

struct RuntimeEvent {
    std::string name;
    std::string phase;
    std::any data;
};

class RuntimeEvents {
public:
    using Listener = std::function<void(const RuntimeEvent&)>;
    struct Id {
        std::string name;
        CallbackList<Listener>::Id id = 0;
    };

    explicit RuntimeEvents(ErrorRoute& errors) : errors_(errors) {}
    Id add(const std::string& name, Listener fn);
    bool remove(const Id& id);
    // Calls every listener of e.name; returns how many there were.
    std::size_t dispatch(const RuntimeEvent& e);

private:
    ErrorRoute& errors_;
    std::unordered_map<std::string, CallbackList<Listener>> lists_;
};

} // namespace eng
