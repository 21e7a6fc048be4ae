/*
 * Makes a sideways-only scroll view whose content is the given number of kit::W screens wide; its
 * other options are the kit's usual ones.
 */
#include "game/stages/takeuma/park_scroll.h"

#include "game/app.h"
#include "game/stages/kit/screen_scroll.h"
#include "game/views/stage_kit.h"

namespace game::takeuma {

eng::Ref<eng::ScrollView> createParkScroll(eng::Ref<eng::Group> parent, int screens) {
    eng::ScrollViewOptions o = kit::screenScrollOptions();
    o.scrollWidth = screens * kit::W;
    o.verticalScrollDisabled = true;
    return eng::ScrollView::create(app().engine(), parent, o);
}

} // namespace game::takeuma
