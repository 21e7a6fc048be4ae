// The house's three items: picked up into the item bar by their taps, and what a drop of each
// does where the rules take it (the hammer on the heroine, the dog food in the bowl, the match
// on the fallen rocket). Drop areas lie in the scroll view's content, so a dragged item's point
// is taken less the view's content position.
// Not here: the item bar (game/views/item_list_view.h).
#pragma once
#include "engine/display/image.h"
#include "game/stages/kareshi_sagasu/house_tables.h"
#include "game/stages/kit/drop_table.h"

#include <string>

namespace game::kareshi_sagasu {

class StageLayer;

class HouseDrops {
public:
    // Makes the three drop areas (dog food, hammer, match) in the scroll view.
    explicit HouseDrops(StageLayer& layer);
    void watch(Item item, const eng::Ref<eng::Image>& picture);

private:
    bool dropped(Item item, const eng::Ref<eng::Image>& picture);

    StageLayer& layer_;
    kit::Drops drops_;
};

// The item under key goes into the item bar, presented by the item popup.
void getItem(StageLayer& layer, const std::string& key);
// The dog eats (its frames and its sound), for the rest of the visit.
void startEating(StageLayer& layer);

} // namespace game::kareshi_sagasu
