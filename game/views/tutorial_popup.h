// TutorialPopup: the one-time explanation of an in-stage mechanic, "item" (dragging items out
// of the bar) or "survey" (tapping around the scene), over a veil that stops every tap. Its
// close sets the type's tutorial flag. Not here: when a stage opens it.
#pragma once
#include "engine/display/group.h"

#include <functional>
#include <string>

namespace game {

class Tutorial;

namespace TutorialPopup {

// Builds and opens the popup in group; onOpen and onClose may be empty. An unknown type is
// refused with std::invalid_argument.
eng::Ref<eng::Group> create(eng::Ref<eng::Group> group, Tutorial& tutorial, const std::string& type,
                            std::function<void()> onOpen = {}, std::function<void()> onClose = {});

} // namespace TutorialPopup
} // namespace game
