#include "game/scenes/scene_list.h"

#include "game/app.h"
#include "game/scenes/stage_list_placeholder.h"
#include "game/scenes/start.h"

namespace game {

void registerScenes(App& app) {
    auto& composer = app.composer();
    composer.registerScene("scenes.start", [] { return std::make_unique<StartScene>(); });
    if (!composer.isRegistered("scenes.stage_list"))
        composer.registerScene("scenes.stage_list", [] { return std::make_unique<StageListPlaceholder>(); });
}

} // namespace game
