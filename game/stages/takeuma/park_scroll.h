// The park's scroll views (the prologue's and play's): screens side by side, scrolled only
// sideways, without a background or a bounce at the ends.
#pragma once
#include "engine/widget/scroll_view.h"

namespace game::takeuma {

eng::Ref<eng::ScrollView> createParkScroll(eng::Ref<eng::Group> parent, int screens);

} // namespace game::takeuma
