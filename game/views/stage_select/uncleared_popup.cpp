/*
 * Builds the locked-stage popup as one group holding the veil, the pictures and a text worked out
 * from the stage's order, so that removing the group closes all of it.
 */
#include "game/views/stage_select/uncleared_popup.h"

#include "engine/display/text.h"
#include "game/app.h"
#include "game/models/stage.h"
#include "game/modu/positions.h"
#include "game/views/stage_select/popup_veil.h"

#include <cstdio>

namespace game {

std::string UnclearedPopup::message(int order) {
    // Integer division numbers the fours from 1: order 9 gives 12 / 4 = 3, so max is 8 and min is
    // 5. The order must be 5 or more, since the first four stages have no group before them.
    int group = (order + 3) / 4;
    int max = 4 * (group - 1), min = max - 3;
    char first[64];
    std::snprintf(first, sizeof first, "%d〜%dステージから", min, max);
    return std::string(first) + "\n\n3ステージをクリアで\n\n遊ぶことができます";
}

eng::Ref<eng::Group> UnclearedPopup::create(eng::Ref<eng::Group> group, const Stage& stage, bool,
                                            std::function<void()> onClose) {
    auto& a = app();
    const auto& s = a.settings;
    auto popup = a.engine().display().newGroup(group);
    popup->name = "UnclearedPopup";
    makePopupVeil(popup);
    loadPositioned("ui/uncleared/popup.png", popup);
    auto close = loadPositioned("ui/uncleared/close.png", popup);
    eng::TextOptions t;
    t.text = message(stage.order);
    t.x = s.CENTER_X;
    t.y = s.CENTER_Y - 60;
    t.width = s.W - 200;
    t.font = s.NormalFont;
    t.fontSize = 40;
    t.align = eng::TextAlign::Center;
    a.engine().display().newText(popup, t);
    eng::Ref<eng::Group> self = popup;
    close->addTapListener([self, onClose](const eng::TapEvent&) {
        // The popup is gone before onClose runs, so the callback may open something else in its
        // place.
        if (auto p = self.get()) p->removeSelf();
        if (onClose) onClose();
        return true;
    });
    return popup;
}

} // namespace game
