// The world of the park's tests: the stage test world with the park's scene and layer, and the
// player's moves on it as one call each (areas tapped where they lie, items dropped on a screen
// point, the three balloons fetched).
#pragma once
#include "game/stages/park/park_scene.h"
#include "game/stages/park/park_timings.h"
#include "support/stage_game.h"

#include <string>

namespace park_test {

constexpr double kFrame = 1000.0 / 60;
constexpr double kClearEnd = 38300;  // from the third balloon to the result

class World : public test::StageGame {
public:
    static constexpr const char* kScene = "scenes.park";

    World() : StageGame("park") {}

    game::park::ParkScene* parkScene() const { return sceneAs<game::park::ParkScene>(); }
    game::park::StageLayer& layer() const { return *parkScene()->stage(); }

    // A retry, settled: play on the stage layer.
    void playPark();
    // The view's content at x (0 the left screen, -640 the right one) at once.
    void look(double x);
    double scrollX() const;
    // The tap area under name tapped at its centre, the view brought to it first.
    bool tapArea(const std::string& name);
    // The item bar's slot holding the item (-1: none).
    int slotOf(const std::string& itemKey) const;
    // The item dragged from its slot to a screen point.
    bool drop(const std::string& itemKey, eng::Point screen);
    // The three balloons into the bar, each popup closed.
    void takeLooseBalloon();
    void takeBalloonFromClown();
    void takeBalloonFromBoy();
    void gatherBalloons();
    // The balloon dropped on the male mascot, the view at the left screen.
    bool tie(const std::string& balloonKey);
    bool shows(const std::string& key, const std::string& name) const;
    // Whether a one-shot sound plays at some moment of the next ms (sampled every 50 ms).
    bool soundPlaysWithin(double ms);
};

} // namespace park_test
