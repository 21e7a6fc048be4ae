/*
 * Builds the sky and its cloud once, with the cloud set at x -100; show and stop share one tween
 * handle, through which the drift is restarted or ended.
 */
#include "game/stages/bee/sky_layer.h"

#include "engine/core/engine.h"
#include "game/app.h"
#include "game/scenes/stage_frame.h"

namespace game::bee {

SkyLayer::SkyLayer(StageFrame& scene, StageVisit& visit) : m_(visit) {
    layer_ = scene.addLayer("skyLayer");
    groups_ = kit::ImageGroups("bee", {ImageSet{.images = {"2/bg.png"}, .name = "空"}, ImageSet{.images = {"2/bg_kumo.png"}, .name = "雲"}}, layer_);
    cloud()->x = kCloudFrom;
}

eng::Ref<eng::DisplayObject> SkyLayer::cloud() const { return groups_.object("雲"); }

void SkyLayer::show() {
    // Ends an earlier drift first, so that a second show doesn't leave two tweens on one cloud.
    stop();
    drift_ = m_.loop(cloud(), {.x = kCloudTo, .time = kCloudRound, .iterations = 0});
}

void SkyLayer::stop() { app().engine().tweens().cancel(drift_); }

} // namespace game::bee
