// The floor buttons: three invisible tap rectangles on the right (1F lowest) beside the floor
// indicator. A floor's button goes there behind a black cover (in 250 ms, 200 ms held, out in
// 250 ms) that takes every touch meanwhile; the button of the floor shown does nothing. Once an
// ending hides the layer, nothing shows it again.
// Not here: the floors themselves.
#pragma once
#include "engine/display/group.h"
#include "engine/display/shapes.h"
#include "game/stages/kit/image_groups.h"

#include <array>
#include <string>

namespace game {
class StageVisit;
}

namespace game::depart {

class DepartScene;

class FloorButtons {
public:
    static constexpr double kFadeIn = 250, kHold = 200, kFadeOut = 250;
    static constexpr double kWidth = 100, kHeight = 50;

    FloorButtons(DepartScene& scene, StageVisit& visit);

    // `floorNum`: "1f", "2f" or "3f".
    const std::string& floorNum() const { return floorNum_; }
    // The floor f ("1f" ...) shown behind the cover; nothing when it is shown already.
    void go(const std::string& f);
    void hide();
    eng::Ref<eng::Group> layer() const { return layer_; }
    // The rectangle of floor i (1 to 3).
    eng::Ref<eng::Rect> button(int i) const { return buttons_.at(i - 1); }
    // The cover while a change of floor runs.
    eng::Ref<eng::Rect> cover() const { return cover_; }

private:
    void showFloor(const std::string& f);

    DepartScene& scene_;
    StageVisit& visit_;
    eng::Ref<eng::Group> layer_;
    kit::ImageGroups groups_;
    std::array<eng::Ref<eng::Rect>, 3> buttons_{};
    eng::Ref<eng::Rect> cover_;
    std::string floorNum_ = "1f";
};

} // namespace game::depart
