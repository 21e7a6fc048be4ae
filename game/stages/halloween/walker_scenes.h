// What a tap on a walker of the parade does: the witch's spell, the axe from Jason, the key from
// the monster, the match from the match girl, the cross or a greeting from the middle-aged man,
// the mummy's fright; any other walker's tap is used up doing nothing. Each walker answers one tap.
// Not here: the parade itself, the scenes of the street's own targets and of drops (street_scenes).
#pragma once

namespace game::halloween {

class StageLayer;
struct Walker;

void tapWalkingChara(StageLayer& l, Walker& walker);

} // namespace game::halloween
