// The black fade cover that hides a change of scene: a black rectangle over the whole screen on
// top of a layer fades in, at full black the stage's act runs, the cover comes to the front again,
// holds a moment, fades out and goes. Its tweens carry the tag given (a stage gives one that its
// skip does not cancel, so that a fade under way still reaches black). At black the act runs only
// while the visit lives, and not at all when `stopsAtBlack` answers true: the cover then stays
// black (under a result a skip has opened).
// Not here: what the stage changes behind the cover.
#pragma once
#include "engine/display/group.h"
#include "engine/display/shapes.h"
#include "game/scenes/stage_visit.h"

#include <functional>
#include <string>

namespace game::kit {

struct FadeCover {
    double fadeIn = 500, hold = 100, fadeOut = 500;  // ms
    std::string tag{};                               // empty: the visit's own
    std::function<bool()> stopsAtBlack{};
};

// The cover, in `onto` (nothing when the layer is gone).
eng::Ref<eng::Rect> showFadeBlackCover(StageVisit& visit, eng::Ref<eng::Group> onto, FadeCover spec,
                                       std::function<void()> atBlack);

} // namespace game::kit
