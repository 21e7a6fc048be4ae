// The collection's world for tests: a host over the generated art with the game's data files
// (or the first few endings of them), the local server when a test downloads, the collection on
// the app's scene manager with a record of what it asked of the road (adverts, scene changes),
// the kit's test stage as "scenes.gomibako1" and plain stand-ins for the other screens.
#pragma once
#include "engine/host/display_query.h"
#include "game/models/ending.h"
#include "game/scenes/collection.h"
#include "support/server_process.h"
#include "support/test_host.h"
#include "support/test_stage.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace collection_test {

struct WorldOptions {
    bool server = false;
    // Only the first n stage endings of the data, followed by the two game-wide ends.
    std::optional<int> stageEndings{};
    // Registers the finale under "scenes.menu.clear" (else a plain stand-in).
    std::function<void(game::RoadPtr)> finale{};
};

// The stand-in of the finale: remembers the parameters of each show.
class FinaleStandIn : public eng::Scene {
public:
    std::vector<eng::SceneParams> shown;

protected:
    void show(const eng::SceneEvent& e) override {
        if (e.phase == "will") shown.push_back(e.params);
    }
};

class World {
public:
    explicit World(WorldOptions options = {});
    ~World();

    std::filesystem::path scratch;
    std::unique_ptr<test::ServerProcess> server;
    std::unique_ptr<test::TestHost> host;
    game::RoadPtr road;
    game::kit::FrameHooks kitHooks;
    // "show footer", "remove native_ads", "goto SCENE", "overlay SCENE", "animation SCENE",
    // "stage show footer", "idle off", "resume on"...
    std::vector<std::string> calls;

    eng::SceneManager& composer() { return host->app().composer(); }
    game::CollectionScene* collection();
    test::TestStage* stage();
    game::Ending& ending(const std::string& endingId);
    void open();  // changes to the collection and runs its show "did"
    void advance(double ms) { host->advance(ms); }
    bool advanceUntil(const std::function<bool()>& pred, double ms) { return host->advanceUntil(pred, ms); }

    std::vector<eng::VisibleObject> visible() const;
    bool sees(const std::string& pictureSuffix) const;
    bool seesText(const std::string& part) const;
    // Taps the centre of the topmost visible picture ending with the suffix; false when none.
    bool tapImage(const std::string& pictureSuffix);
    // Taps the card of an ending (by its thumbnail) on the page shown.
    bool tapCard(const game::Ending& ending);
    bool download(const std::string& stageId);
    int count(const std::string& call) const;
    // Index of the first call equal to c at or after from; -1 when none.
    int find(const std::string& c, std::size_t from = 0) const;
};

} // namespace collection_test
