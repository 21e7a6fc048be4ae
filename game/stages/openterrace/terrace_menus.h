// The three menus of the terrace: taken from the terrace with a tap into the item bar, dropped
// on the chef's area for an order. The dog menu starts the dog's meal; the red and the poison
// menu start the one dish of the visit, served 6000 ms after the drop. The flags of the rule
// live here: the heroine's `isDish`, the chef's `isOpen`, the poison menu's `isGotten`.
// Not here: the dog's meal (dog_meal), what a served dish's tap starts (the endings).
#pragma once
#include "engine/display/image.h"
#include "game/views/drop_area.h"

#include <map>
#include <string>

namespace game::openterrace {

class TerraceLayer;

// What a drop on the chef did.
enum class DropAnswer { Outside, Refused, Taken };

class TerraceMenus {
public:
    explicit TerraceMenus(TerraceLayer& layer);

    // The menu items by `menuType` key: "menu", "dokuMenu", "dogMenu".
    eng::Ref<eng::Image> item(const std::string& key) const;
    const DropArea& chefArea() const { return successMenu_; }
    // The drop rule of the menu under key, its item where the drag left it.
    DropAnswer drop(const std::string& key);
    // The red menu can be taken from now on (the couple's table is cleared).
    void offerRedMenu();

    bool isDish = false;    // 彼女: a dish was ordered
    bool isOpen = false;    // the chef's normal picture: he revealed the poison menu
    bool isGotten = false;  // 毒キノコメニュー: the poison menu was taken

private:
    void buildItems();
    void buildTaps();
    void take(const std::string& groupKey, const std::string& itemKey);
    void tapChef();
    void orderDish(const std::string& value);
    void getDish(const std::string& value);

    TerraceLayer& l_;
    DropArea successMenu_;
    std::map<std::string, eng::Ref<eng::Image>> items_;
    std::map<std::string, std::string> values_;
};

} // namespace game::openterrace
