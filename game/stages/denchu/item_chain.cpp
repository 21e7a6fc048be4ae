/*
 * Runs the chain of items: the carpenter gives the hammer, the vending machine the cola, and the
 * cola drunk by the heroine the empty can. Taps put an item into the bar through give, and drops
 * come back through dropped, which arms her, lets her drink or starts ending 3. The purchase and
 * the drink are timed steps on the visit's timers, with taps blocked until their last step; stop
 * undoes an unfinished purchase. build needs both drop areas to be set already.
 */
#include "game/stages/denchu/item_chain.h"

#include "engine/anim/easing.h"
#include "engine/core/engine.h"
#include "game/app.h"
#include "game/models/stage.h"
#include "game/models/tutorial.h"
#include "game/modu/positions.h"
#include "game/stages/denchu/denchu_scene.h"
#include "game/stages/denchu/stage_layer.h"
#include "game/views/tutorial_popup.h"

#include <array>

namespace game::denchu {

namespace {

// Counts from 1, so a 0 matches no case in dropped and is refused.
enum Drop { HammerOnHeroine = 1, ColaOnHeroine, CanOnBoyfriend };

// Both names in a row have to match the keys given to addTarget and watch in build.
const std::array<kit::DropRow, 3> kDrops{{
    {"itemHammer", "kanojoArea", HammerOnHeroine},
    {"itemCola", "kanojoArea", ColaOnHeroine},
    {"itemAkikan", "kareshiArea", CanOnBoyfriend},
}};

} // namespace

ItemChain::ItemChain(StageLayer& stage) : stage_(stage) {}

void ItemChain::build() {
    auto front = stage_.scene().frontLayer();
    itemHammer = newItemImage(front, "item/hammer.png");
    itemCola = newItemImage(front, "item/cora.png");
    itemAkikan = newItemImage(front, "item/aki_kan.png");
    drops_ = std::make_unique<kit::Drops>(stage_.motions().visit(), kDrops,
                                          [this](int act, eng::Ref<eng::Image> item) { return dropped(act, item); });
    drops_->addTarget("kanojoArea", kit::DropTarget(stage_.heroine().area()));
    drops_->addTarget("kareshiArea", kit::DropTarget(stage_.kareshiArea()));
    for (auto [key, item] : {std::pair{"itemHammer", itemHammer}, {"itemCola", itemCola}, {"itemAkikan", itemAkikan}}) {
        item->isVisible = false;
        drops_->watch(key, item);
    }
}

// Without an item bar nothing happens, the tutorial included. With one, the tutorial waits for the
// bar's callback.
void ItemChain::give(const eng::Ref<eng::Image>& item) {
    if (auto* bar = stage_.scene().itemList())
        bar->setItem(item, false, stage_.motions().guard([this] { showItemTutorial(); }));
}

void ItemChain::showItemTutorial() {
    auto& scene = stage_.scene();
    auto& tutorial = scene._stage->tutorial;
    // Once cleared, it stays away for the later items, since all of them pass through here.
    if (tutorial.isCleared("item")) return;
    TutorialPopup::create(scene.frontLayer(), tutorial, "item", [&scene] { scene.pauseAnim(); },
                          [&scene] { scene.resumeAnim(); });
}

void ItemChain::blockTaps(bool on) {
    auto* filter = stage_.scene().tapFilter();
    if (!filter) return;
    on ? filter->disableTap() : filter->enableTap();
}

void ItemChain::carpenterTapped() {
    give(itemHammer);
    auto& m = stage_.motions();
    // Ends his waiting before the fretting starts, so that the two don't both change his pictures.
    m.visit().cancelTimer(StreetLife::kCarpenterWaits);
    m.cycle(stage_.groups().group("大工"), kCarpenterFrets, kCarpenterFrame, 0, std::string("no_hammer"));
}

void ItemChain::vendingMachineTapped() {
    auto& m = stage_.motions();
    auto& heroine = stage_.heroine();
    // Keeps the walking frames from replacing the purchase picture; the last step resumes them.
    heroine.pause();
    m.to(stage_.layer(), {.x = kZoomX, .y = kZoomY, .xScale = kZoomScale, .yScale = kZoomScale, .time = kZoomTime,
                          .transition = eng::easing::outBack});
    // Each delay counts from the step before, while the constants are moments on one clock, hence
    // the subtraction: moments of 1000 and 2500 would give a delay of 1500. The last step has 0
    // and follows the cola directly.
    const std::vector<Step> purchase = {
        {kBuyCola, kBuyAt, [this, &m, &heroine] {
             blockTaps(true);
             stage_.groups().show(Heroine::kGroup, "cora_buy");
             m.se("se/68machine.mp3");
         }},
        {kGetCola, kColaAt - kBuyAt, [this] { give(itemCola); }},
        {kWalkAgain, 0, [this, &m, &heroine] {
             m.to(stage_.layer(), {.x = 0, .y = 0, .xScale = 1, .yScale = 1, .time = kZoomTime,
                                   .transition = eng::easing::inBack});
             blockTaps(false);
             heroine.resume();
         }},
    };
    timer::performSequentially(purchase, m.visit().timers());
}

void ItemChain::stop() {
    auto& m = stage_.motions();
    bool pending = false;
    // cancelTimer stands first so that it runs for all three keys. With pending in front, the
    // first hit would short-circuit the rest and leave later steps waiting.
    for (const char* key : {kBuyCola, kGetCola, kWalkAgain}) pending = m.visit().cancelTimer(key) || pending;
    // With no purchase under way, the layer and the tap filter are left as they are.
    if (!pending) return;
    // An ending that begins in the purchase's first moments plays unzoomed, with nothing sold.
    auto layer = stage_.layer();
    // The zoom may still be running and would overwrite the values set below, so it goes first.
    app().engine().tweens().cancelTarget(layer);
    layer->x = layer->y = 0;
    layer->xScale = layer->yScale = 1;
    blockTaps(false);
}

bool ItemChain::dropped(int act, const eng::Ref<eng::Image>& item) {
    auto* bar = stage_.scene().itemList();
    auto& heroine = stage_.heroine();
    switch (act) {
    case HammerOnHeroine:
        if (bar) bar->removeItem(item);
        // stopWalking picks its pictures and timer by hasHammer, so it has to run before the flag
        // changes; the new walk then starts with the hammer pictures.
        heroine.stopWalking();
        heroine.hasHammer = true;
        heroine.startWalking();
        return true;
    case ColaOnHeroine:
        // Taps and her walking frames stay off until the last step of drink turns both on again.
        blockTaps(true);
        heroine.pause();
        if (bar) bar->removeItem(item);
        drink();
        return true;
    case CanOnBoyfriend:
        // Refuses the can once an ending is set, before the bar loses the item.
        if (stage_.scene().ending()) return false;
        if (bar) bar->removeItem(item);
        stage_.scene().finishEnding(3);
        return true;
    default: return false;
    }
}

void ItemChain::drink() {
    auto& m = stage_.motions();
    auto& groups = stage_.groups();
    const std::vector<Step> drinking = {
        {kDrinkCola, 0, [&m, &groups] {
             m.se("se/94drink.mp3");
             groups.show(Heroine::kGroup, "cora_drink_1");
             // This timer runs beside the steps, so kSecondSip has to stay below kGlareAt; a later
             // sip would put the second picture over the third.
             m.later(kSecondSip, [&groups] { groups.show(Heroine::kGroup, "cora_drink_2"); });
         }},
        {kGlare, kGlareAt, [this, &groups] {
             groups.show(Heroine::kGroup, "cora_drink_3");
             stage_.street().blinkFeet();
         }},
        {kGetCan, kCanAt - kGlareAt, [this] {
             give(itemAkikan);
             blockTaps(false);
             stage_.heroine().resume();
         }},
    };
    timer::performSequentially(drinking, m.visit().timers());
}

} // namespace game::denchu
