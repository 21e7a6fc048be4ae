/*
 * Builds the bar in a group of its own and wires its two buttons to popups. Both tap listeners
 * hold the shared state, so they go on working after the MenuListView object is gone. A tap runs
 * the button's onOpen, opens the popup with that button's onClose, then plays the sound. The hooks
 * are read at tap time, so the stage can set them after construction.
 */
#include "game/views/menu_list_view.h"

#include "engine/core/engine.h"
#include "game/app.h"
#include "game/models/stage.h"
#include "game/modu/positions.h"

namespace game {

MenuListView::MenuListView(eng::Ref<eng::Group> group, Stage& stage, kit::FrameHooks hooks, HintOpener openHintFn)
    : s_(std::make_shared<State>()) {
    auto& s = *s_;
    auto& display = app().engine().display();
    s.hooks = std::move(hooks);
    s.openHint = std::move(openHintFn);
    auto it = stage.endings.find(1);
    // Ending 1 is the one handed to the hint opener; a stage without it hands over null.
    s.clearEnding = it == stage.endings.end() ? nullptr : it->second;
    s.group = display.newGroup(group);
    s.menu.picture = loadPositioned("ui/stage/menu.png", s.group);
    auto plate = loadPositioned("ui/stage/title_bg.png", s.group);
    s.hint.picture = loadPositioned("ui/stage/hint.png", s.group);

    eng::TextOptions t;
    t.text = app().translation.get(stage.getTitle());
    t.x = plate->x;
    t.y = plate->y;
    t.width = 300;
    t.font = app().settings.NormalFont;
    t.fontSize = 26;
    t.align = eng::TextAlign::Center;
    s.title = display.newText(s.group, t);
    if (s.title) s.title->setFillColor(50 / 255.0, 50 / 255.0, 50 / 255.0);

    // The bar lives as long as its buttons' handlers.
    s.menu.picture->addTapListener([st = s_](const eng::TapEvent&) {
        openMenu(*st);
        return true;
    });
    s.hint.picture->addTapListener([st = s_](const eng::TapEvent&) {
        openHint(*st);
        return true;
    });
}

void MenuListView::openMenu(State& s) {
    if (s.menu.onOpen) s.menu.onOpen();
    // The popup gets its own copy of onClose, so a later clearListener does not reach a popup that
    // is already open.
    s.popup.emplace(s.group, s.hooks, s.menu.onClose);
    kit::playButtonSound();
}

void MenuListView::openHint(State& s) {
    if (s.hint.onOpen) s.hint.onOpen();
    if (s.openHint) s.openHint(s.group, s.clearEnding, s.hint.onClose);
    kit::playButtonSound();
}

void MenuListView::clearListener() {
    s_->menu.onOpen = s_->menu.onClose = nullptr;
    s_->hint.onOpen = s_->hint.onClose = nullptr;
}

} // namespace game
