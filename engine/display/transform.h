// Where objects are on screen: each object's transform into content coordinates (the root's
// space, 640 x 1136 units), its content bounds, and conversion of points both ways. An object's
// own coordinates have their origin at its x, y (its anchor point), before rotation and scale.
#pragma once
#include "engine/core/geometry.h"

namespace eng {

class DisplayObject;
class Group;

// Placement of obj inside its parent.
Affine localTransform(const DisplayObject& obj);
// From obj's own coordinates to content coordinates (through every parent).
Affine worldTransform(const DisplayObject& obj);
// The content-space box around what obj covers; a group's is the union of its children's, or
// its origin when it has none.
Bounds contentBounds(const DisplayObject& obj);
Point localToContent(const DisplayObject& obj, Point local);
Point contentToLocal(const DisplayObject& obj, Point content);

// Moves obj into newParent (on top) so that its origin stays on the same content point; its
// own rotation and scale are kept as they are. False when the insert is refused.
bool moveKeepingPlace(DisplayObject& obj, Group& newParent);

} // namespace eng
