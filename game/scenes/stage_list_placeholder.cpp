/*
 * Fills the screen area from the app settings with a dark rectangle and centres one line of text
 * over it, both placed in the scene's own view.
 */
#include "game/scenes/stage_list_placeholder.h"

#include "game/app.h"

namespace game {

void StageListPlaceholder::create(const eng::SceneEvent&) {
    auto& display = app().engine().display();
    const auto& s = app().settings;
    auto bg = display.newRect(view(), s.CENTER_X, s.CENTER_Y, s.W, s.H);
    bg->setFillColor(0.15, 0.15, 0.2);
    eng::TextOptions o;
    o.text = kText;
    o.x = s.CENTER_X;
    o.y = s.CENTER_Y;
    o.font = s.NormalFont;
    o.fontSize = 36;
    o.align = eng::TextAlign::Center;
    display.newText(view(), o);
}

} // namespace game
