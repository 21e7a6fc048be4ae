/*
 * Looks up a stage's ending rules, falling back to a default where a map has no entry so that a
 * stage lists just its exceptions, and builds two ready-made rule sets.
 */
#include "game/scenes/stage_rules.h"

#include <algorithm>

namespace game {

bool Endings::has(int n) const { return all || std::find(only.begin(), only.end(), n) != only.end(); }

EndOrder EndingRules::orderOf(int n) const {
    auto it = order.find(n);
    return it == order.end() ? EndOrder::WindDownFirst : it->second;
}

std::string EndingRules::resultOf(int n) const {
    auto it = results.find(n);
    if (it != results.end()) return it->second;
    return n == 1 ? "clear" : "miss";
}

EndingRules exitA(Endings skipRepeatsUnlock) {
    const Cut handler{.tweens = TweenCut::CancelSceneTag,
                      .timers = TimerCut::Cancel,
                      .skeletons = SkeletonCut::StopAndDrop,
                      .fadesOneShots = true};
    EndingRules r;
    r.windDown = handler;
    r.skip = {.cut = handler, .then = SkipThen::OpenResult, .repeatsUnlock = std::move(skipRepeatsUnlock)};
    return r;
}

// The timer choice reaches the skip alone: with TimerCut::Cancel and true, the wind-down just
// fades one-shots, while the skip also cancels all tweens and the timers.
EndingRules exitB(TimerCut timers, bool fadesOneShots) {
    EndingRules r;
    r.windDown = {.fadesOneShots = fadesOneShots};
    r.skip = {.cut = {.tweens = TweenCut::CancelAll, .timers = timers, .fadesOneShots = fadesOneShots},
              .then = SkipThen::OpenResult};
    return r;
}

} // namespace game
