// The park's four endings, each started by its decisive act (or by a replay) once the ending is
// chosen: 1 the male mascot flies off with three balloons, loses his head in the sky and lands
// before the heroine (clear); 2 the boy's ice snatched and his mother comes; 3 the female
// mascot's head lifted off by a balloon; 4 the male mascot pulled by the rope until his nose
// comes off. Each hides the bars, puts the skip button up and ends with the frame's exit.
#pragma once

namespace game::park {

class StageLayer;

void playClearEnding(StageLayer& l);
void playBoyEnding(StageLayer& l);
void playMascotEnding(StageLayer& l);
void playRopeEnding(StageLayer& l);

// The clear ending's flight through the sky (on the scene's sky layer), then its landing.
void showKigurumiInSky(StageLayer& l);
void clearGame(StageLayer& l);

} // namespace game::park
