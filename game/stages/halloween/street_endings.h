// The street's three endings as the stage layer plays them: the mummy set alight and turned into
// a frog (1), the zombies let out of the left door (2), the heroine carried off by Dracula (3).
// Each first hides the bars, shows the skip button for its ending and plays on the stage layer;
// its end hands over to the scene (StageLayer::completeEnding).
// Not here: the drops that start them (street_scenes), the result and the unlock (the frame).
#pragma once

namespace game::halloween {

class StageLayer;

void playStreetEnding(StageLayer& l, int n);
void showSuccessAnim(StageLayer& l);
void showFailureZombie(StageLayer& l);
void showFailureDracula(StageLayer& l);
// The wings' loop of ending 3 stopped and released, whether it plays or waits to.
void stopFlapping(StageLayer& l);

} // namespace game::halloween
