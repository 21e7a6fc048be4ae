// The optional part of the pause protocol that app-wide views call on the current scene: a
// scene that can be paused implements it. A scene without it is not paused.
#pragma once
#include "engine/scene/scene.h"

namespace game {

class Pausable {
public:
    virtual ~Pausable() = default;
    virtual void pauseAnimation() = 0;
    virtual void resumeAnimation() = 0;
};

inline Pausable* pausable(eng::Scene* scene) { return dynamic_cast<Pausable*>(scene); }

} // namespace game
