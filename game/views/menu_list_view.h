// MenuListView: the stage's menu bar — the stage's title on its plate, the menu button that
// opens the menu popup and the hint button that opens the hint popup for the clear ending.
// The stage hangs onOpen / onClose hooks on both buttons to pause and resume itself.
#pragma once
#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/display/text.h"
#include "game/views/menu_popup.h"
#include "game/views/stage_kit.h"

#include <functional>
#include <memory>
#include <optional>

namespace game {

class Stage;
class Ending;

class MenuListView {
public:
    // A button of the bar with the stage's hooks.
    struct Button {
        eng::Ref<eng::Image> picture;
        std::function<void()> onOpen, onClose;
    };
    // Opens a hint popup in group for ending, calling onClose when it closes.
    using HintOpener = std::function<void(eng::Ref<eng::Group> group, Ending* ending, std::function<void()> onClose)>;

    MenuListView(eng::Ref<eng::Group> group, Stage& stage, kit::FrameHooks hooks, HintOpener openHint = {});

    Button& menu() { return s_->menu; }
    Button& hint() { return s_->hint; }
    void clearListener();
    eng::Ref<eng::Group> group() const { return s_->group; }
    eng::Ref<eng::Text> title() const { return s_->title; }
    std::optional<MenuPopup>& lastPopup() { return s_->popup; }

private:
    struct State {
        eng::Ref<eng::Group> group;
        eng::Ref<eng::Text> title;
        Button menu, hint;
        Ending* clearEnding = nullptr;
        kit::FrameHooks hooks;
        HintOpener openHint;
        std::optional<MenuPopup> popup;
    };
    static void openMenu(State& s);
    static void openHint(State& s);
    std::shared_ptr<State> s_;
};

} // namespace game
