// Ending 1: the third egg is home; the heroine waits at the nest, then the happy end plays.
#include "game/stages/rock_climbing/cliff_endings.h"
#include "game/stages/rock_climbing/clear_layer.h"
#include "game/stages/rock_climbing/rock_climbing_scene.h"
#include "game/stages/rock_climbing/stage_layer.h"

namespace game::rock_climbing {

namespace {

constexpr double kCameraX = -639, kCameraY = -460, kClearLayerAt = 2300;

} // namespace

// The bars go and the skip stands ready at once: a menu retry in the wait before the happy end
// would otherwise leave a won stage never cleared.
void playClearEnding(StageLayer& l, bool) {
    l.startedAnim = true;
    l.motions().bgm("bgm/18seikou.mp3");
    l.climb().pause(false);
    l.setCamera(kCameraX, kCameraY);
    l.show("彼女", "su2_ni_tamago_clear1");
    l.show("巣に卵1", "tamago1");
    l.show("巣に卵2", "tamago2");
    l.show("巣に卵3", "tamago3");
    l.scene().startEnding(1, {
        {"挙動設定", 0, [&l] {
             if (auto happa = l.scene().skelo("happa")) {
                 happa->stopAnimation();
                 happa->group()->isVisible = false;
             }
         }},
        {"ゲームオーバー", kClearLayerAt, [&l] {
             if (auto* clear = l.scene().clearLayer()) clear->show();
         }},
    });
}

} // namespace game::rock_climbing
