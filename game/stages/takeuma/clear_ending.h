// Ending 1, the clear (14.0 s): on stilts the heroine pokes the boyfriend out of the tree; he
// falls, a dust cloud rises, dizzy stars, and she throws a persimmon at him.
#pragma once

namespace game::takeuma {

class StageLayer;

// kareshiHakken in the state "takeuma": the view goes to the left screen and stays; the ten
// steps run and the last closes the ending.
void playClearEnding(StageLayer& l);

} // namespace game::takeuma
