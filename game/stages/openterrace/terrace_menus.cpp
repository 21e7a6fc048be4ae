/*
 * Carries a menu from the terrace to the item bar and on to the chef. A tap hides the menu's
 * picture and puts its item in the bar; dropping the item on the chef runs drop, which starts the
 * dog's meal or an order. An order then passes through orderDish and getDish by timers and
 * transitions, with taps off from the accepted drop until the view has scrolled to the dish.
 * isDish, set when the chef takes the order, turns further dish menus away.
 */
#include "game/stages/openterrace/terrace_menus.h"

#include "game/app.h"
#include "game/modu/positions.h"
#include "game/stages/kit/tap_once.h"
#include "game/stages/openterrace/dog_meal.h"
#include "game/stages/openterrace/openterrace_scene.h"
#include "game/stages/openterrace/terrace_art.h"
#include "game/stages/openterrace/terrace_layer.h"
#include "game/stages/openterrace/terrace_steps.h"
#include "game/views/item_list_view.h"

namespace game::openterrace {

namespace {

// key indexes items_ and values_; value is what travels with an order and decides the dish in
// getDish.
struct MenuItem {
    const char* key;
    const char* value;
    const char* picture;
};
// `menuType`: key, value, item picture.
const MenuItem kMenuItems[] = {
    {"menu", "成功", "menu.png"},
    {"dokuMenu", "毒", "menu_aokinoko.png"},
    {"dogMenu", "犬用", "menu_dog.png"},
};

} // namespace

TerraceMenus::TerraceMenus(TerraceLayer& layer) : l_(layer) {
    auto chef = l_.picture(key::chef, "normal");
    successMenu_ = DropArea::create(chef->x, chef->y, chef->width() + 150, chef->height() + 100,
                                    l_.scrollView()->content());
    l_.scene().views().insert_or_assign("successMenu", successMenu_.rect);
    buildItems();
}

// The items go into the scene's front layer, outside the scroll view, so they stay put while the
// terrace scrolls. Outside and Refused both report false to the drag code; Taken alone reports
// true.
void TerraceMenus::buildItems() {
    for (const auto& menu : kMenuItems) {
        auto item = newItemImage(l_.scene().frontLayer(), std::string("item/") + menu.picture);
        item->isVisible = false;
        items_[menu.key] = item;
        values_[menu.key] = menu.value;
        const std::string key = menu.key;
        setOnDrop(item, [this, key](eng::Ref<eng::Image>) { return drop(key) == DropAnswer::Taken; });
    }
    buildTaps();
}

eng::Ref<eng::Image> TerraceMenus::item(const std::string& key) const {
    auto it = items_.find(key);
    return it == items_.end() ? eng::Ref<eng::Image>() : it->second;
}

// The dog menu from the start, the chef's normal picture, the poison menu once revealed.
void TerraceMenus::buildTaps() {
    auto& v = l_.visit();
    kit::tapOnce(l_.picture(key::dogMenu, "menu_dog"), v, [this] { take(key::dogMenu, "dogMenu"); });
    kit::onTap(l_.picture(key::chef, "normal"), v, [this] { tapChef(); });
    // A tap counts once the chef has revealed the menu and until it is taken; otherwise the
    // handler answers false.
    kit::onTapAnswer(l_.picture(key::dokuMenu, "menu_aokinoko"), v, [this] {
        if (!isOpen || isGotten) return false;
        isGotten = true;
        take(key::dokuMenu, "dokuMenu");
        return true;
    });
}

void TerraceMenus::offerRedMenu() {
    kit::tapOnce(l_.picture(key::redMenu, "menu"), l_.visit(), [this] { take(key::redMenu, "menu"); });
}

// The two keys differ for the red menu: its group is key::redMenu, its item "menu". An itemKey
// that buildItems did not register makes at() throw.
void TerraceMenus::take(const std::string& groupKey, const std::string& itemKey) {
    l_.group(groupKey).hide();
    if (auto* bar = l_.scene().itemList()) bar->setItem(items_.at(itemKey));
}

// The chef can be tapped repeatedly. Once the poison menu is taken, a tap just changes his
// picture; before that it shows the menu and opens it for taking.
void TerraceMenus::tapChef() {
    l_.groups().show(key::chef, "bousi_toru");
    if (isGotten) return;
    l_.motions().se("se/76eat.mp3");
    l_.groups().show(key::dokuMenu, "menu_aokinoko");
    isOpen = true;
}

// The item is in screen space and the chef's area in scrolled content, so the content position
// goes into the test. With the view at y = -H, an area at content y H + 100 appears at 100 on the
// screen.
DropAnswer TerraceMenus::drop(const std::string& key) {
    auto item = items_.at(key);
    const auto at = l_.scrollView()->getContentPosition();
    if (!successMenu_.isDropped(*item, at.x, at.y)) return DropAnswer::Outside;
    l_.motions().se("se/11musubu.mp3");
    const bool dish = key != "dogMenu";
    // A second dish menu is refused and the view moves to the dish instead; the dog menu skips
    // this check.
    if (dish && isDish) {
        l_.scrollTo(kDishViewX, std::nullopt);
        return DropAnswer::Refused;
    }
    item->isVisible = false;
    l_.disableTap();
    l_.visit().cancelTimer(step::walking);
    l_.group(key::dokuMenu).hide();
    l_.group(key::kanojo).hide();
    if (!dish) {
        startDogMeal(l_, false);
        return DropAnswer::Taken;
    }
    l_.groups().show(key::waiting, "order_1");
    const std::string value = values_.at(key);
    l_.visit().after(step::order, kOrderWait, [this, value](const eng::TimerEvent&) { orderDish(value); });
    return DropAnswer::Taken;
}

// The chef takes the order: off to the kitchen, cooking, and back with the dish.
void TerraceMenus::orderDish(const std::string& value) {
    // The wait before this call, 1000 ms out, kCookTime of cooking and kCookTime back make up the
    // 6000 ms from drop to dish. The couple's meal pauses here and resumes in getDish, so keep the
    // two calls paired.
    l_.visit().cancelTimer(step::walking);
    isDish = true;
    l_.groups().show(key::waiting, "order_2");
    l_.groups().show(key::chef, "order_1");
    l_.group(key::dogMenu).hide();
    l_.disableTap();
    l_.meal().pause();
    // The whole group moves, not a single frame, so pictures can change along the way; x = 0 is
    // the chef's normal place.
    auto chef = l_.group(key::chef).group();
    l_.motions().to(chef, {.x = kChefAway, .time = 1000, .onComplete = [this, chef, value](eng::Ref<eng::DisplayObject>) {
            auto cook = std::make_shared<int>(l_.motions().se("se/86cook.mp3"));
            chef->x = 0;
            l_.groups().show(key::chef, "order_2");
            l_.motions().later(kCookTime, [this, chef, cook, value] {
                kit::Motions::stopChannel(*cook);
                chef->x = kChefSlideFrom;
                l_.motions().to(chef, {.x = 0, .time = kCookTime, .onComplete = [this, value](eng::Ref<eng::DisplayObject>) {
                    getDish(value);
                }});
            });
        }});
}

// The value "毒" brings the blue dish and arms its tap; any other value brings the red one, whose
// tap has been set since the build.
void TerraceMenus::getDish(const std::string& value) {
    l_.motions().se("se/133present.mp3");
    l_.groups().show(key::waiting, "order_3");
    l_.motions().se("se/1jump.mp3");
    l_.startSteam();
    if (value == "毒") {
        l_.groups().show(key::blueDish, "aokinoko_ryouri");
        l_.armBlueDish();
    } else {
        l_.groups().show(key::redDish, "kinoko_ryouri");
    }
    l_.meal().resume();
    // The waiting picture gives way to the walking heroine first, and taps return when the scroll
    // to the dish completes.
    l_.visit().after(step::dishWait, kDishWait, [this](const eng::TimerEvent&) {
        l_.groups().show(key::chef, "normal");
        l_.motions().later(1000, [this] { l_.groups().show(key::chef, "normal"); });
        l_.group(key::waiting).hide();
        l_.startWalking(kServedWalkEvery);
        l_.scrollTo(kDishViewX, std::nullopt, std::nullopt, [this] { l_.enableTap(); });
    });
}

} // namespace game::openterrace
