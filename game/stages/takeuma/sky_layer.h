// The sky behind the park: it never moves and has nothing to start.
#pragma once

namespace game {
class StageFrame;
}

namespace game::takeuma {

// createSkyLayer: the layer "skyLayer", below every other.
void createSkyLayer(StageFrame& scene);

} // namespace game::takeuma
