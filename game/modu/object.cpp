#include "game/modu/object.h"

#include "engine/core/error_route.h"

#include <algorithm>

namespace game {

ObjectListener listener(std::function<void(const eng::Event&)> fn) {
    return std::make_shared<std::function<void(const eng::Event&)>>(std::move(fn));
}

int ObjectDispatcher::addEventListener(const ObjectListener& l) {
    if (!l || !*l) throw eng::ScriptError("ERROR : not found listener!");
    if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) return -1;
    listeners_.push_back(l);
    return 1;
}

void ObjectDispatcher::removeEventListener(const ObjectListener& l) {
    auto it = std::find(listeners_.begin(), listeners_.end(), l);
    if (it != listeners_.end()) listeners_.erase(it);
}

void ObjectDispatcher::dispatchEvent(const eng::Event& event) {
    // By position, reading the list anew at each step.
    for (std::size_t i = 0; i < listeners_.size(); ++i) {
        ObjectListener current = listeners_[i];  // alive to its end even if it removes itself
        (*current)(event);
    }
}

namespace object {
std::shared_ptr<ObjectDispatcher> create() { return std::make_shared<ObjectDispatcher>(); }
} // namespace object

} // namespace game
