/*
 * Fades through black with two chained tweens on one rectangle, the second started from the end of
 * the first.
 */
#include "game/stages/openterrace/black_cover.h"

#include "engine/core/engine.h"
#include "game/app.h"
#include "game/stages/openterrace/openterrace_scene.h"
#include "game/stages/openterrace/terrace_art.h"
#include "game/stages/openterrace/terrace_layer.h"

namespace game::openterrace {

namespace {
constexpr double kFade = 500;
constexpr double kHold = 100;
} // namespace

void showFadeBlackCover(TerraceLayer& l, std::function<void()> atBlack) {
    auto front = l.scene().frontLayer();
    auto cover = app().engine().display().newRect(front, CENTER_X, CENTER_Y, W, H);
    cover->setFillColor(0, 0, 0, 1);
    // Invisible from the start, or the opaque fill would cover the screen before the fade.
    cover->alpha = 0;
    l.motions().to(cover, {.alpha = 1, .time = kFade, .onComplete = [&l, atBlack](eng::Ref<eng::DisplayObject> c) {
        if (atBlack) atBlack();
        if (!c) return;
        // Raised again because atBlack may have put something new in the front layer.
        c->toFront();
        l.motions().to(c, {.alpha = 0, .time = kFade, .delay = kHold});
    }});
}

} // namespace game::openterrace
