// The optional part of the pause protocol that app-wide views call on the current scene:
// stage scenes have it, and any other scene that implements Pausable. A scene without it is
// not paused.
#pragma once
#include "engine/scene/scene.h"

namespace game {

class Pausable {
public:
    virtual ~Pausable() = default;
    virtual void pauseAnimation() = 0;
    virtual void resumeAnimation() = 0;
};

// False when the scene has no pause protocol.
bool pauseAnimation(eng::Scene* scene);
bool resumeAnimation(eng::Scene* scene);

} // namespace game
