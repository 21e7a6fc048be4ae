#include "game/stages/halloween/street_endings.h"

#include "game/stages/halloween/halloween_scene.h"
#include "game/stages/halloween/stage_layer.h"

namespace game::halloween {

// Every ending hides the bars and puts up its skip button first; the Dracula ending's trigger
// has hidden the parade already, and it takes her shadow away instead.
void playStreetEnding(StageLayer& l, int n) {
    l.scene().beginEnding(n);
    l.layer()->isVisible = true;
    if (n == 3) l.group(key::kanojoShadow).hide();
    else l.hideWalkingCharaLayer();
    if (n == 1) showSuccessAnim(l);
    else if (n == 2) showFailureZombie(l);
    else showFailureDracula(l);
}

} // namespace game::halloween
