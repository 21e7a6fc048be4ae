// The items of denchu and the taps that give them: the carpenter hands over his hammer, the
// heroine takes it and walks on with it (the way to ending 1); the vending machine, under a zoom,
// sells her a cola, she drinks it and glares at the boyfriend, and the empty can is what she
// keeps (thrown at him: ending 3). Each item goes through the item popup and then the item
// tutorial while its flag is unset; that tutorial pauses the stage around it.
// Not here: the endings themselves (endings.h), the areas' places (stage_layer).
#pragma once
#include "engine/display/image.h"
#include "game/modu/timer_additions.h"
#include "game/stages/kit/drop_table.h"

#include <memory>
#include <string>
#include <vector>

namespace game::denchu {

class StageLayer;

class ItemChain {
public:
    // Step keys of the purchase and of the drink.
    static constexpr const char* kBuyCola = "コーラを買う";
    static constexpr const char* kGetCola = "コーラを入手";
    static constexpr const char* kWalkAgain = "あるき始める";
    static constexpr const char* kDrinkCola = "コーラを飲む";
    static constexpr const char* kGlare = "彼氏を睨む";
    static constexpr const char* kGetCan = "空き缶をん入手";
    static constexpr const char* kCarpenterFrets = "大工おろおろ";
    // Times of the purchase (from the tap) and of the drink (from the drop), ms.
    static constexpr double kBuyAt = 300, kColaAt = 3300, kSecondSip = 1000, kGlareAt = 2000, kCanAt = 4000;
    // The zoom on the vending machine.
    static constexpr double kZoomScale = 1.4, kZoomX = -250, kZoomY = -300, kZoomTime = 700;
    static constexpr double kCarpenterFrame = 800;

    explicit ItemChain(StageLayer& stage);

    // The three items on the front layer (hidden until given) and where each is taken.
    void build();
    void carpenterTapped();
    void vendingMachineTapped();
    // The purchase and the drink stop where they are (an ending begins).
    void stop();

    eng::Ref<eng::Image> itemHammer, itemCola, itemAkikan;

private:
    bool dropped(int act, const eng::Ref<eng::Image>& item);
    void give(const eng::Ref<eng::Image>& item);
    void showItemTutorial();
    void drink();
    void blockTaps(bool on);

    StageLayer& stage_;
    std::unique_ptr<kit::Drops> drops_;
};

} // namespace game::denchu
