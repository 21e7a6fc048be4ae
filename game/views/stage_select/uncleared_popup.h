// UnclearedPopup: the locked-stage popup. It names the group of four stages before the stage's
// own ("1〜4ステージから / 3ステージをクリアで / 遊ぶことができます") and closes on its close picture.
// The text is the same whoever opens it.
#pragma once
#include "engine/display/group.h"

#include <functional>
#include <string>

namespace game {

class Stage;

class UnclearedPopup {
public:
    // The popup, shown at once in group (required). stageList: opened by the stage list.
    static eng::Ref<eng::Group> create(eng::Ref<eng::Group> group, const Stage& stage, bool stageList = false,
                                       std::function<void()> onClose = {});
    // The popup's text for a stage of that order.
    static std::string message(int order);
};

} // namespace game
