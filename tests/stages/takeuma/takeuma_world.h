// The world of the takeuma tests: the stage world over the shell game with takeuma's scene and
// its layers, with the park's own moves: taps on its areas where the scroll shows them, the
// stilts and the ball taken, items dropped on a point of the park.
#pragma once
#include "game/models/tutorial.h"
#include "game/stages/takeuma/takeuma_scene.h"
#include "support/stage_game.h"

namespace takeuma_test {

constexpr double kFrame = 1000.0 / 60;
constexpr double kHandOver = 1000;  // the child's hand-over of the stilts

class World : public test::StageGame {
public:
    static constexpr const char* kScene = "scenes.takeuma";

    World() : StageGame("takeuma") {}

    game::takeuma::TakeumaScene* scene() const { return sceneAs<game::takeuma::TakeumaScene>(); }
    game::takeuma::StageLayer& layer() const { return *scene()->stage(); }

    // Play by a retry (the left screen, walking at once), the survey seen before.
    void park() {
        stage().tutorial.clear("survey");
        retry();
        advance(kSettle);
    }
    double contentX() const { return layer().contentX(); }
    // A point of the park where the screen shows it now.
    eng::Point onScreen(eng::Point content) const { return {content.x + contentX(), content.y}; }
    void tapArea(const std::string& key) { tap(centreOf(layer().tapArea(key))); }
    void showRightScreen() { scrollTo(layer().scrollView(), -game::kit::W, 0); }

    // The stilts from the child, their popup and the item tutorial closed; true when in the bar.
    bool takeStilts() {
        showRightScreen();
        tapArea("kodomo");
        advance(kHandOver + 2 * kFrame);
        if (!closeItemPopup()) return false;
        closeTutorial();
        scrollTo(layer().scrollView(), 0, 0);
        return holds(layer().stilts());
    }
    bool takeBall() {
        tapArea("soccerBall");
        if (!closeItemPopup()) return false;
        closeTutorial();
        return holds(layer().ball());
    }
    bool holds(const eng::Ref<eng::Image>& item) const {
        for (const auto& slot : scene()->itemList()->slots())
            if (slot.isFilled && slot.item == item) return true;
        return false;
    }
    int slotOf(const eng::Ref<eng::Image>& item) const {
        const auto& slots = scene()->itemList()->slots();
        for (std::size_t i = 0; i < slots.size(); ++i)
            if (slots[i].isFilled && slots[i].item == item) return static_cast<int>(i);
        return -1;
    }
    // The item let go over a point of the park.
    bool drop(const eng::Ref<eng::Image>& item, eng::Point content) {
        return dragItem(slotOf(item), onScreen(content));
    }
    // Where her drop area's centre lies now in the park.
    eng::Point heroineNow() const {
        auto r = layer().heroineArea().rect;
        return {r->x, r->y};
    }
    bool dropOnHer(const eng::Ref<eng::Image>& item) {
        // Her area walks on during the 300 ms drag: aim a little ahead, at her middle.
        return drop(item, {heroineNow().x, heroineNow().y + 150});
    }
};

} // namespace takeuma_test
