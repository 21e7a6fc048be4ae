// The park worker in endings 3 and 4: he leaves his patrol for the layer behind the figures, then
// comes running and gets angry.
#pragma once
#include <functional>

namespace game::park {

class StageLayer;

// Off his patrol (tweens and frame loop), into the bad-end layer at his place, hidden.
void takeWorkerOffPatrol(StageLayer& l);
// He dashes to offset x in 3000 ms (outQuad), his frames showing again.
void workerDashes(StageLayer& l, double x, std::function<void()> onArrival = {});
// His angry frames, and a random hop now and then.
void workerGetsAngry(StageLayer& l);

} // namespace game::park
