#include "game/app.h"

#include "game/models/progress.h"

#include <stdexcept>

namespace game {

namespace {
App* current = nullptr;
}

App::App(eng::Platform& platform, BuildFlags flags, Settings s)
    : buildFlags(flags), settings(std::move(s)), sound(platform), positions(platform), platform_(platform),
      previous_(current) {
    current = this;
    progress_ = std::make_unique<Progress>(*this);
}

App::~App() {
    progress_.reset();
    current = previous_;
}

App& app() {
    if (!current) throw std::logic_error("no app is running");
    return *current;
}

bool hasApp() { return current != nullptr; }

} // namespace game
