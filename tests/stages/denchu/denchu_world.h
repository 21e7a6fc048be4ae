// The world of the denchu tests: the stage test world with the denchu scene, and the player's
// moves on its street: the intro waited out, the items fetched (the hammer from the carpenter,
// the cola from the vending machine, the empty can from the drink) and dragged onto the heroine
// or the boyfriend where they are now, the pole's foot and the boyfriend tapped.
#pragma once
#include "game/stages/denchu/denchu_scene.h"
#include "support/stage_game.h"

#include <optional>
#include <string>

namespace denchu_test {

class World : public test::StageGame {
public:
    static constexpr double kFrame = 1000.0 / 60;
    static constexpr double kIntro = 3400;  // ms from the stage's show to the intro's end

    World();

    game::denchu::DenchuScene* scene() const { return sceneAs<game::denchu::DenchuScene>(); }
    game::denchu::StageLayer& layer() const;

    // Both tutorials seen already, so no popup comes but the item popups.
    void tutorialsSeen();
    // A retry, then the intro waited out.
    void retryToPlay();

    // The slot the item is in (none when it is not in the bar).
    std::optional<int> slotOf(const eng::Ref<eng::Image>& item) const;
    // An item dragged from its slot onto a drop area where it is now; false when it is not in the bar.
    bool dropOn(const eng::Ref<eng::Image>& item, const std::string& area);
    bool dropAt(const eng::Ref<eng::Image>& item, eng::Point to);
    // A tap on the centre of a tap or drop area where it is now.
    void tapArea(const std::string& area);
    void tapFoot();
    // A tap on the picture of a group that shows now.
    bool tapGroup(const std::string& key);

    // The carpenter tapped and the hammer's popup closed.
    void getHammer();
    void giveHammer();
    // The vending machine tapped, the purchase waited out, the cola's popup closed and the zoom back
    // waited out.
    void getCola();
    // The cola given to the heroine, the drink waited out and the can's popup closed.
    void drinkCola();

    // The length of ending n's skeleton animation, ms.
    double skeletonMs(int n) const;
    bool tapsBlocked();
};

} // namespace denchu_test
