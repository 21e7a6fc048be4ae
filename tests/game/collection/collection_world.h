// The collection's world for tests: the started game with the game's data files (or the first
// few endings of them), the collection on the app's scene manager behind a recording road
// (adverts, scene changes), the kit's test stage as "scenes.gomibako1" and plain stand-ins for
// the other screens.
#pragma once
#include "game/models/ending.h"
#include "game/scenes/collection.h"
#include "support/show_recorder.h"
#include "support/started_game.h"
#include "support/test_stage.h"

#include <functional>
#include <optional>
#include <string>

namespace collection_test {

struct WorldOptions {
    bool server = false;
    // Only the first n stage endings of the data, followed by the two game-wide ends.
    std::optional<int> stageEndings{};
    // Registers the finale under "scenes.menu.clear" (else a plain stand-in).
    std::function<void(game::RoadPtr)> finale{};
};

// The stand-in of the finale: remembers the parameters of each show.
using FinaleStandIn = test::ShowRecorder;

class World : public test::StartedGame {
public:
    explicit World(WorldOptions options = {});

    game::RoadPtr road;
    // The stage's own calls are "stage show footer", "stage remove footer" and "goto SCENE".
    game::kit::FrameHooks kitHooks;

    eng::SceneManager& composer() { return host->app().composer(); }
    game::CollectionScene* collection();
    test::TestStage* stage();
    game::Ending& ending(const std::string& endingId);
    void open();  // changes to the collection and runs its show "did"

    // Taps the card of an ending (by its thumbnail) on the page shown.
    bool tapCard(const game::Ending& ending);
    bool download(const std::string& stageId);
};

} // namespace collection_test
