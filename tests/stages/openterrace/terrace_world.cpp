#include "terrace_world.h"

namespace terrace_test {

void World::playTerrace() {
    play();
    advance(kSettle + kPrologue + 2 * kFrame);
}

bool World::tapArea(const std::string& name) {
    auto rect = layer().tapArea(name);
    if (!rect) return false;
    tap(centreOf(rect));  // an area is transparent: where it lies, not what shows
    return true;
}

void World::look(double x, double y) { scrollTo(layer().scrollView(), x, y); }

bool World::shows(const std::string& key, const std::string& name) const {
    auto pic = layer().picture(key, name);
    return layer().group(key).group()->isVisible && pic && pic->isVisible;
}

bool World::hidden(const std::string& key) const {
    auto& g = layer().group(key);
    if (!g.group()->isVisible) return true;
    for (const auto& name : g.imageNames())
        if (g[name] && g[name]->isVisible) return false;
    return true;
}

} // namespace terrace_test
