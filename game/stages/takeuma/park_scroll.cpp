#include "game/stages/takeuma/park_scroll.h"

#include "game/app.h"
#include "game/views/stage_kit.h"

namespace game::takeuma {

eng::Ref<eng::ScrollView> createParkScroll(eng::Ref<eng::Group> parent, int screens) {
    eng::ScrollViewOptions o;
    o.x = kit::CENTER_X;
    o.y = kit::CENTER_Y;
    o.width = kit::W;
    o.height = kit::H;
    o.scrollWidth = screens * kit::W;
    o.verticalScrollDisabled = true;
    o.hideBackground = true;
    o.isBounceEnabled = false;
    return eng::ScrollView::create(app().engine(), parent, o);
}

} // namespace game::takeuma
