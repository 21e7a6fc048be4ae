// StageView: the card of one stage on the stage list — its picture at full or half brightness,
// the clear stamp, and a debugging label seen only in a debug build on the simulator. A card
// lies in a page group of the list's scroll view, whose content begins 170 units below the top
// of the screen, so everything on it moves 170 units up from its screen position.
// Not here: the tap handling (the stage list adds it).
#pragma once
#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/io/json.h"

#include <string>

namespace game {

class Stage;

class StageView {
public:
    static constexpr double kContentTop = 170;
    static constexpr const char* kStampFile = "views/stage_select/stamp_positions.json";

    // "views/stage_select/stamp_positions.json" of the resources: order as text -> {x, y}.
    // An unreadable file gives an empty object (no card then shows a stamp) and a log line.
    static eng::Json loadStampPositions();
    // The card group for stage (whose order is set), in parent.
    static eng::Ref<eng::Group> create(Stage& stage, const eng::Json& stamps, eng::Ref<eng::Group> parent = {});
    // "ui/stage_select/" + order + ".png".
    static std::string picturePath(int order);
};

} // namespace game
