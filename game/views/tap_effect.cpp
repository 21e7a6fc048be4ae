/*
 * Puts a hidden full-screen rectangle into a new group and, at each tap it hears, adds a picture
 * there that grows, fades and removes itself.
 */
#include "game/views/tap_effect.h"

#include "engine/anim/tweens.h"
#include "game/app.h"
#include "game/modu/positions.h"
#include "game/modu/wrapped_calls.h"
#include "game/views/stage_kit.h"

namespace game::TapEffect {

namespace {

void ripple(eng::Ref<eng::Group> group, double x, double y) {
    auto pic = game::newImage(group, app().settings.ImgDir + "ui/tap_effect.png", x, y);
    pic->xScale = pic->yScale = 0.1;
    eng::TweenParams p;
    p.xScale = 2;
    p.yScale = 2;
    p.alpha = 0;
    p.time = 500;
    p.tag = kTag;
    // Without this each tap would leave a fully transparent picture in the group.
    p.onComplete = [](eng::Ref<eng::DisplayObject> t) {
        if (t) t->removeSelf();
    };
    wrapped::to(pic, p);
}

} // namespace

eng::Ref<eng::Group> create(eng::Ref<eng::Group> group) {
    auto& display = app().engine().display();
    auto g = display.newGroup(group);
    auto catcher = display.newRect(g, Settings::CENTER_X, Settings::CENTER_Y, Settings::W, Settings::H);
    catcher->isVisible = false;
    catcher->isHitTestable = true;
    catcher->addTapListener([g](const eng::TapEvent& e) {
        if (g) ripple(g, e.x, e.y);
        // Returning false passes the tap on; true would make the rectangle swallow it.
        return false;
    });
    return g;
}

} // namespace game::TapEffect
