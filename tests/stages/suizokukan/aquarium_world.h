// The world of the aquarium's tests: the stage world with the aquarium's scene and stage layer,
// and the player's moves as one call each: play from a retry, the view brought to a picture,
// a tap on a picture or an area where the player sees it, an item taken (its popup closed) or
// dragged onto a drop area, and the road from the curtain to the tank.
#pragma once
#include "game/stages/suizokukan/prologue_layer.h"
#include "game/stages/suizokukan/stage_layer.h"
#include "game/stages/suizokukan/suizokukan_scene.h"
#include "game/stages/suizokukan/whirlpool_layer.h"
#include "support/stage_game.h"

#include <algorithm>
#include <string>

namespace aquarium_test {

namespace key = game::suizokukan::key;
namespace skel = game::suizokukan::skel;
namespace timer = game::suizokukan::timer;

constexpr double kFrame = 1000.0 / 60;
// The staff member's key shows from 0.5 s to 2.5 s of every 4 s of its walk (test art).
constexpr double kStaffLoop = 4000;
// The endings' skeletons in the test art.
constexpr double kSameLength = 10000, kOboreruLength = 8000, kTakoLength = 6000, kTatuLength = 5000,
                 kUzumakiLength = 4000;
// From the ladder tap with the suit until the heroine swims and taps are back.
constexpr double kDive = 2500;

class World : public test::StageGame {
public:
    World() : StageGame("suizokukan") {
        // Downloaded before the first way in, as a player's stage list does.
        stage().downloadResource();
        advanceUntil([this] { return stage().isDownloaded(); }, 60000);
    }

    game::suizokukan::SuizokukanScene* aquarium() const { return sceneAs<game::suizokukan::SuizokukanScene>(); }
    game::suizokukan::StageLayer& layer() const { return *aquarium()->stage(); }
    game::suizokukan::AquariumState& state() const { return layer().state; }
    eng::Ref<eng::ScrollView> view() const { return layer().scrollView(); }
    double scrollX() const { return layer().scrollX(); }

    // Play by a retry, the scene change's blocker gone.
    void start() {
        retry();
        advance(kSettle);
    }
    // The view at offset x at once.
    void look(double x) { scrollTo(view(), x, 0); }
    // The view brought so that obj stands in the middle of the screen (as far as the view goes).
    void see(eng::Ref<eng::DisplayObject> obj) {
        const double screenX = centreOf(obj).x;
        const double contentX = screenX - scrollX();
        look(std::clamp(game::suizokukan::CENTER_X - contentX, view()->minX(), 0.0));
    }
    // A tap on obj where the player sees it, the view brought to it first.
    void tapOn(eng::Ref<eng::DisplayObject> obj) {
        see(obj);
        tap(centreOf(obj));
    }
    bool ended(int n) const { return aquarium()->ending() == n; }
    int slotOf(const std::string& itemKey) const {
        auto item = layer().item(itemKey);
        const auto& slots = aquarium()->itemList()->slots();
        for (int i = 0; i < static_cast<int>(slots.size()); ++i)
            if (slots[i].item == item && slots[i].isFilled) return i;
        return -1;
    }
    int itemCount() const {
        int n = 0;
        for (const auto& s : aquarium()->itemList()->slots()) n += s.isFilled ? 1 : 0;
        return n;
    }
    // The item dragged from its slot onto the drop area of that name, where it lies now.
    bool give(const std::string& itemKey, const std::string& areaName) {
        const int slot = slotOf(itemKey);
        if (slot < 0) return false;
        see(layer().area(areaName));
        return dragItem(slot, centreOf(layer().area(areaName)));
    }
    // Waits for the staff's key to show (its "can_look_key").
    bool waitForKey() {
        return advanceUntil([this] { return state().canGet; }, 2 * kStaffLoop);
    }
    eng::Ref<eng::DisplayObject> staff() const { return layer().skelo(skel::staffHaveKey)->group(); }

    // The road to the tank: curtain, key, right locker, suit, ladder, the dive waited.
    bool openCurtain() {
        tapOn(layer().object(key::curtain));
        return state().curtainOpened;
    }
    bool takeKey() {
        if (!waitForKey()) return false;
        tapOn(staff());
        return closeItemPopup() && slotOf("key") >= 0;
    }
    bool takeSuit() {
        if (!give("key", "lockerAreaRight") || !state().rightOpened) return false;
        tapOn(layer().picture(key::divingSet, "diving_set"));
        return closeItemPopup() && slotOf("suit") >= 0;
    }
    bool wearSuit() { return give("suit", "kanojoArea") && state().isWearingSuit; }
    bool dive() {
        tapOn(layer().object(key::hashigo));
        advance(kDive + 2 * kFrame);
        return state().inAquarium;
    }
    bool intoTheTank() { return openCurtain() && takeKey() && takeSuit() && wearSuit() && dive(); }
    // The money shell opened and the money in the bar.
    bool takeMoney() {
        tapOn(layer().object(key::iwaKane));
        advance(2000 + 2 * kFrame);
        return closeItemPopup() && slotOf("money") >= 0;
    }
    // The money given to the shop and the food in the bar.
    bool buyFood() {
        if (!give("money", "shopArea")) return false;
        advance(4000 + 2 * kFrame);
        return closeItemPopup() && slotOf("esa") >= 0;
    }
    // Seaweed n (3 to 5) pulled; its popup left open.
    void pull(int n) {
        tapOn(layer().object(n == 3 ? key::kusa3 : n == 4 ? key::kusa4 : key::kusa5));
        advance(3000 + 2 * kFrame);
    }
};

} // namespace aquarium_test
