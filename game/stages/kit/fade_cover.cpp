/*
 * Runs two tweens on one rectangle, the second started from the first's completion, with the
 * caller's act between them. With the default times the cover is gone about 1100 ms after the
 * call: 500 in, 100 held, 500 out.
 */
#include "game/stages/kit/fade_cover.h"

#include "engine/core/engine.h"
#include "game/app.h"
#include "game/modu/wrapped_calls.h"
#include "game/views/stage_kit.h"

namespace game::kit {

eng::Ref<eng::Rect> showFadeBlackCover(StageVisit& visit, eng::Ref<eng::Group> onto, FadeCover spec,
                                       std::function<void()> atBlack) {
    if (!onto) return {};
    auto cover = app().engine().display().newRect(onto, CENTER_X, CENTER_Y, W, H);
    cover->setFillColor(0, 0, 0, 1);
    cover->alpha = 0;
    // An empty tag lets the tween library give the current scene's.
    const std::string tag = spec.tag;
    auto act = visit.guard(std::move(atBlack));
    auto stops = std::move(spec.stopsAtBlack);
    auto out = [tag, spec](eng::Ref<eng::DisplayObject> c) {
        if (!c) return;
        // The act may have put new pictures into the same layer, above the cover; without this
        // they would show before the fade-out.
        c->toFront();
        wrapped::to(c, {.alpha = 0, .time = spec.fadeOut, .delay = spec.hold, .tag = tag,
                        .onComplete = [](eng::Ref<eng::DisplayObject> o) {
                            if (o) o->removeSelf();
                        }});
    };
    // The guard covers the whole step, so after the visit ends neither stopsAtBlack is asked nor
    // the fade-out begun. The act runs before out, so the change is complete while the screen is
    // still black.
    auto atFull = visit.guard<eng::Ref<eng::DisplayObject>>(std::function<void(eng::Ref<eng::DisplayObject>)>(
        [act, stops, out](eng::Ref<eng::DisplayObject> c) {
            if (stops && stops()) return;
            act();
            out(c);
        }));
    wrapped::to(cover, {.alpha = 1, .time = spec.fadeIn, .tag = tag, .onComplete = [atFull](eng::Ref<eng::DisplayObject> c) {
                            atFull(c);
                        }});
    return cover;
}

} // namespace game::kit
