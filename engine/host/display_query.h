// What the automation driver asks of the display list: the visible pictures and texts as the
// player sees them (drawn, not hidden by an invisible or transparent parent, not wholly cut
// off by a container's mask), topmost last, and the whole tree as JSON for a dump.
// Not here: input; the driver taps at the places these give.
#pragma once
#include "engine/core/geometry.h"
#include "engine/io/json.h"

#include <string>
#include <string_view>
#include <vector>

namespace eng {

class DisplayObject;
class Group;

// One object the player can see, with the part of it inside every mask (content coordinates).
struct VisibleObject {
    const DisplayObject* object = nullptr;
    Bounds shown;
    Point centre() const { return {(shown.xMin + shown.xMax) / 2, (shown.yMin + shown.yMax) / 2}; }
};

// Every drawn leaf, back to front.
std::vector<VisibleObject> visibleObjects(const Group& root);

// The picture path of an image or sheet ("" for other objects).
const std::string& picturePath(const DisplayObject& obj);

// The topmost visible picture whose path ends with suffix, or null.
const VisibleObject* topmostPicture(const std::vector<VisibleObject>& all, std::string_view suffix);
// The topmost visible text that contains part, or null.
const VisibleObject* topmostText(const std::vector<VisibleObject>& all, std::string_view part);

// The tree under root: type, name, path, text, content bounds {x, y, width, height}, visible,
// alpha, hitTestable and children, for every object (hidden ones included).
Json dumpTree(const Group& root);

} // namespace eng
