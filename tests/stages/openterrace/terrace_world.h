// The world of the terrace's tests: the stage test world with the terrace's scene and layer,
// and the player's moves on it as one call each.
#pragma once
#include "game/stages/openterrace/openterrace_scene.h"
#include "game/stages/openterrace/terrace_layer.h"
#include "support/stage_game.h"

#include <string>

namespace terrace_test {

constexpr double kFrame = 1000.0 / 60;
constexpr double kPrologue = 5000;
constexpr double kStairsEnding = 7200;  // from the tap on the stairs to the natural end
constexpr double kSpringEnding = 11800;  // from the tap on the spring
constexpr double kDogMealTapsPass = 15500;

class World : public test::StageGame {
public:
    World() : StageGame("openterrace") {}

    game::openterrace::OpenterraceScene* terraceScene() const {
        return sceneAs<game::openterrace::OpenterraceScene>();
    }
    game::openterrace::TerraceLayer& layer() const { return *terraceScene()->terrace(); }

    // Play from the start, the prologue run out (taps reach the terrace afterwards).
    void playTerrace();
    // The tap area under name tapped at its centre, where the player sees it now.
    bool tapArea(const std::string& name);
    // The view's content at x, y at once.
    void look(double x, double y);
    eng::Point offset() const { return layer().scrollView()->getContentPosition(); }
    bool shows(const std::string& key, const std::string& name) const;
    // No picture of the group under key shows.
    bool hidden(const std::string& key) const;

    // The view brought to the picture name of the group under key (centred as far as the content
    // allows), and the picture tapped there.
    void lookAt(const std::string& key, const std::string& name);
    bool tapSeen(const std::string& key, const std::string& name);
    // The menu picture of the group under key tapped into the item bar (its popup closed).
    bool takeMenu(const std::string& key, const std::string& picture);
    // The item bar's slot holding the menu under its `menuType` key (-1: none).
    int slotOf(const std::string& itemKey) const;
    // The menu dragged from its slot onto the chef.
    bool giveChef(const std::string& itemKey);
    // The box moved, the dog menu given, and the dog's meal waited to where taps pass again.
    void armSpring();
};

} // namespace terrace_test
