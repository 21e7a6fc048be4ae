// The world of the gomibako1 tests: the stage world over the shell game with gomibako1's scene
// and its stage layer, entered from the first card of the stage list.
#pragma once
#include "game/stages/gomibako1/gomibako1_scene.h"
#include "support/stage_game.h"

namespace gomibako1_test {

using Collection = test::CollectionStandIn;

class World : public test::StageGame {
public:
    static constexpr const char* kScene = "scenes.gomibako1";

    World() : StageGame("gomibako1") {}

    bool enterFromStageList() { return StageGame::enterFromStageList("stage_select/1.png"); }
    void closeSurvey() { closeTutorial(); }

    game::gomibako1::Gomibako1Scene* scene() const { return sceneAs<game::gomibako1::Gomibako1Scene>(); }
    game::gomibako1::StageLayer& layer() const { return *scene()->stage(); }
};

} // namespace gomibako1_test
