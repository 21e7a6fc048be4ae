/*
 * Fills one layer with the sky's image sets and keeps no object, since nothing changes them later.
 */
#include "game/stages/takeuma/sky_layer.h"

#include "game/scenes/stage_frame.h"
#include "game/stages/kit/image_groups.h"
#include "game/stages/takeuma/park_art.h"

namespace game::takeuma {

void createSkyLayer(StageFrame& scene) {
    auto layer = scene.addLayer("skyLayer");
    kit::ImageGroups("takeuma", skySettings(), layer);
}

} // namespace game::takeuma
