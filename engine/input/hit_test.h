// Which objects are under a content point, front to back, among those that listen for a kind
// of event. The rules: a visible object with alpha above 0 takes part, an invisible or fully
// transparent one only when hit-testable; nothing inside an invisible group takes part; a
// container's mask clips its children; a group is hit through its children and comes after
// them. Rotation and scale are honoured.
#pragma once
#include "engine/core/geometry.h"
#include "engine/core/ref.h"

#include <vector>

namespace eng {

class DisplayObject;
class Group;

enum class HitKind { Touch, Tap, Mouse };

// Appends to out (cleared first) the listening objects under p, topmost first.
void collectHits(const Group& root, Point p, HitKind kind, std::vector<Ref<DisplayObject>>& out);

} // namespace eng
