/*
 * Lays invisible rectangles over the scroll view's content and registers each on the layer under a
 * name. Their places are worked out from pictures of the stage, so a moved picture takes its area
 * along. The picture groups and the scroll view must therefore exist before buildAreas() runs.
 */
#include "game/stages/yukiyama/snow_areas.h"

#include "engine/core/engine.h"
#include "game/app.h"
#include "game/stages/yukiyama/snow_art.h"
#include "game/stages/yukiyama/snow_layer.h"
#include "game/views/drop_area.h"

namespace game::yukiyama {

namespace {

// A transparent rectangle of the content that takes hits; blue on the simulator.
eng::Ref<eng::Rect> tapArea(SnowLayer& l, double x, double y, double w, double h) {
    auto rect = app().engine().display().newRect(l.scrollView()->content(), x, y, w, h);
    rect->setFillColor(0, 0, 1, kit::isSimulator() ? 0.3 : 0);
    rect->isHitTestable = true;
    return rect;
}

// DropArea::create gives back more than the rectangle, but only the rectangle is kept for addArea.
eng::Ref<eng::Rect> dropArea(SnowLayer& l, double x, double y, double w, double h) {
    return DropArea::create(x, y, w, h, l.scrollView()->content()).rect;
}

} // namespace

// The order of the calls is the stacking order, later areas lying above earlier ones. A picture
// serves only for its position and size, so a group that starts hidden, like the drill hole, works
// as well. The offsets widen the target: a pot picture 100 by 80 gives a drop area of 270 by 380,
// centred 20 further along y.
void buildAreas(SnowLayer& l) {
    auto lodge = l.picture(key::house, "close");
    auto fish = l.picture(key::kanojo, "fish_yaku_1");
    auto pot = l.picture(key::oyu, "on_the_hibachi");
    auto snowman = l.picture(key::kareshi, "normal_1");
    auto hole = l.picture(key::doriruAna, "ice_drill_ana");
    l.addArea("lodge", tapArea(l, lodge->x, lodge->y + 100, 300, 400));
    l.addArea("fish", tapArea(l, fish->x - 70, fish->y, 200, 200));
    l.addArea("successNabe", dropArea(l, pot->x, pot->y + 20, pot->width() + 170, pot->height() + 300));
    l.addArea("successOyu", dropArea(l, snowman->x - 20, snowman->y, snowman->width() + 100, snowman->height() + 100));
    l.addArea("successDoriru", dropArea(l, hole->x + 50, hole->y, 300, 200));
    // The same rectangle as the lodge's tap area, from y - 100 to y + 300 around the picture's y,
    // but one takes taps and the other dropped items.
    l.addArea("houseArea", dropArea(l, lodge->x, lodge->y + 100, 300, 400));
    l.addArea("lake", tapArea(l, hole->x + 70, hole->y, 270, 150));
}

} // namespace game::yukiyama
