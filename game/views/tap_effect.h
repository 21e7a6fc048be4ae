// TapEffect: a ripple at every tap anywhere on the stage. A full-screen invisible rectangle
// hears the taps and lets each one through to what lies below; touches it does not hear.
#pragma once
#include "engine/display/group.h"

namespace game::TapEffect {

constexpr const char* kTag = "tap_effect";
eng::Ref<eng::Group> create(eng::Ref<eng::Group> group);

} // namespace game::TapEffect
