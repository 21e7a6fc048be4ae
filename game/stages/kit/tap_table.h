// Tap tables: a stage's tap targets written as rows of data, each a picture of its image groups
// or an invisible tap rectangle made in the layer, with the act the stage's handler is told,
// whether it answers once only and whether the tap goes on below. Rows are added in order, so a
// later rectangle lies above the pictures and earlier rectangles.
// Not here: what the acts do (the stage's handler).
#pragma once
#include "engine/display/group.h"
#include "game/scenes/stage_visit.h"
#include "game/stages/kit/image_groups.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace game::kit {

// A picture of an image group (name empty: the key's single picture or whole group).
struct PictureSpot {
    std::string key, name;
};
// A tap rectangle: centre and size in the layer's coordinates. A tinted one is the kit's tap
// area (shown in a debug build on the desktop simulator), an untinted one never shows.
struct TapBox {
    double x = 0, y = 0, width = 0, height = 0;
    bool tinted = true;
};

struct TapRow {
    std::optional<PictureSpot> picture{};
    std::optional<TapBox> box{};
    int act = 0;
    bool once = false;
    bool passes = false;
};

// Puts every row's listener on; the targets in row order (a rectangle for a box row). A row
// naming a picture the groups lack is UnknownArt; a row with neither or both is std::logic_error.
std::vector<eng::Ref<eng::DisplayObject>> addTaps(const ImageGroups& groups, eng::Ref<eng::Group> layer,
                                                  std::span<const TapRow> rows, const StageVisit& visit,
                                                  std::function<void(int act)> handler);

} // namespace game::kit
