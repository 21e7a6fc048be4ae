// The invisible tap and drop areas of the snow mountain, laid on pictures of the stage layer and
// above all of them, bottom to top: the lodge's tap area, the fish's, the brazier's drop area
// `successNabe`, the snowman's `successOyu`, the lake's `successDoriru`, the lodge's `houseArea`,
// the lake's tap area.
#pragma once

namespace game::yukiyama {

class SnowLayer;

void buildAreas(SnowLayer& l);

} // namespace game::yukiyama
