/*
 * Turns rows of tap data into display targets with listeners on them. Each target is found among
 * the image groups or made in the layer, then gets a guarded listener that passes the row's act
 * number to the one shared handler.
 */
#include "game/stages/kit/tap_table.h"

#include "game/app.h"
#include "game/stages/kit/tap_once.h"
#include "game/views/tap_area.h"

#include <stdexcept>

namespace game::kit {

namespace {

eng::Ref<eng::DisplayObject> makeBox(const TapBox& b, eng::Ref<eng::Group> layer) {
    if (b.tinted) return TapArea::create(layer, b.x, b.y, b.width, b.height);
    auto r = app().engine().display().newRect(layer, b.x, b.y, b.width, b.height);
    // The rectangle is hidden, so hit testing has to be switched on for it to take taps.
    r->isVisible = false;
    r->isHitTestable = true;
    return r;
}

eng::Ref<eng::DisplayObject> targetOf(const TapRow& row, const ImageGroups& groups, eng::Ref<eng::Group> layer) {
    // Equal flags mean neither (false, false) or both (true, true), so past this check exactly one
    // is set.
    if (row.picture.has_value() == row.box.has_value())
        throw std::logic_error(groups.stage() + ": a tap row names a picture or a box, one of them");
    if (row.box) return makeBox(*row.box, layer);
    const auto& spot = *row.picture;
    if (spot.name.empty()) return groups.object(spot.key);
    return groups.picture(spot.key, spot.name);
}

} // namespace

std::vector<eng::Ref<eng::DisplayObject>> addTaps(const ImageGroups& groups, eng::Ref<eng::Group> layer,
                                                  std::span<const TapRow> rows, const StageVisit& visit,
                                                  std::function<void(int act)> handler) {
    std::vector<eng::Ref<eng::DisplayObject>> targets;
    for (const TapRow& row : rows) {
        auto target = targetOf(row, groups, layer);
        // The closure copies the act number and handler, so the rows may go once the call returns.
        auto act = [handler, n = row.act] {
            if (handler) handler(n);
        };
        if (row.once) tapOnce(target, visit, act, row.passes);
        else onTap(target, visit, act, row.passes);
        targets.push_back(target);
    }
    return targets;
}

} // namespace game::kit
