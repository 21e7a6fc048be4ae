// EndCard: one ending as a card of the collection: its thumbnail (covered by the secret picture
// while the ending is locked), the frame, the label with "No." and its place, and a star per
// rarity. The card is a display group; it does nothing on a tap (the collection listens).
// Not here: the page layout, the popup a card opens.
#pragma once
#include "engine/display/group.h"

#include <optional>

namespace game {

class Ending;

class EndCard {
public:
    // The card in parent, drawn around (x, y); both default to the screen centre.
    static eng::Ref<eng::Group> create(eng::Ref<eng::Group> parent, const Ending& ending,
                                       std::optional<double> x = std::nullopt, std::optional<double> y = std::nullopt);
    // x of the star row relative to the label's centre, by star count.
    static double starOffset(int rarity);
};

} // namespace game
