/*
 * Holds the behaviour shared by display objects: anchored bounds, order among siblings, listeners
 * and attached data. Order is the position in the parent's children_ vector, with the front at its
 * end. The three listener lists draw ids from one counter, and their calls share callEach(), which
 * stops once a listener returns true or the object dies.
 */
#include "engine/display/display_object.h"

#include "engine/core/registry.h"
#include "engine/display/group.h"

#include <algorithm>

namespace eng {

const char* displayKindName(DisplayKind k) {
    switch (k) {
    case DisplayKind::Group: return "group";
    case DisplayKind::Container: return "container";
    case DisplayKind::Image: return "image";
    case DisplayKind::ImageSheet: return "imageSheet";
    case DisplayKind::Rect: return "rect";
    case DisplayKind::RoundedRect: return "roundedRect";
    case DisplayKind::Circle: return "circle";
    case DisplayKind::Line: return "line";
    case DisplayKind::Text: return "text";
    case DisplayKind::Mesh: return "mesh";
    }
    return "unknown";
}

Bounds DisplayObject::localBounds() const { return anchoredBox(width(), height()); }

// Places the box so that the anchor point falls on the local origin: with anchorX 0.5 and w 100, x
// runs from -50 to 50.
Bounds DisplayObject::anchoredBox(double w, double h) const {
    Bounds b;
    b.xMin = -anchorX * w;
    b.xMax = b.xMin + w;
    b.yMin = -anchorY * h;
    b.yMax = b.yMin + h;
    return b;
}

void DisplayObject::removeSelf() {
    if (registry_) registry_->remove(this);
}

void DisplayObject::toFront() {
    // A dead child of a removed group can still have parent_ set, so both are tested.
    if (!parent_ || !alive_) return;
    auto& v = parent_->children_;
    auto it = std::find(v.begin(), v.end(), this);
    // Rotating keeps the order of the other siblings: moving b in [a, b, c, d] to the front gives
    // [a, c, d, b].
    std::rotate(it, it + 1, v.end());
}

void DisplayObject::toBack() {
    if (!parent_ || !alive_) return;
    auto& v = parent_->children_;
    auto it = std::find(v.begin(), v.end(), this);
    // Moving c in [a, b, c, d] to the back gives [c, a, b, d].
    std::rotate(v.begin(), it, it + 1);
}

ListenerId DisplayObject::addTouchListener(TouchListener fn) {
    touch_.push_back({nextListener_, std::move(fn)});
    return nextListener_++;
}

ListenerId DisplayObject::addTapListener(TapListener fn) {
    tap_.push_back({nextListener_, std::move(fn)});
    return nextListener_++;
}

ListenerId DisplayObject::addMouseListener(MouseListener fn) {
    mouse_.push_back({nextListener_, std::move(fn)});
    return nextListener_++;
}

// An id is unique across the three lists of this object, so erasing it from all of them removes at
// most one listener. An unknown id changes nothing.
void DisplayObject::removeListener(ListenerId id) {
    std::erase_if(touch_, [id](const auto& l) { return l.id == id; });
    std::erase_if(tap_, [id](const auto& l) { return l.id == id; });
    std::erase_if(mouse_, [id](const auto& l) { return l.id == id; });
}

bool DisplayObject::hasTouchListener() const { return !touch_.empty(); }
bool DisplayObject::hasTapListener() const { return !tap_.empty(); }
bool DisplayObject::hasMouseListener() const { return !mouse_.empty(); }

// A listener may add or remove listeners of its own object: call a copy, and look the list up
// afresh after each call.
template <class L, class E>
static bool callEach(std::vector<L>& list, const E& e, const bool& alive) {
    for (std::size_t i = 0; i < list.size() && alive; ++i) {
        auto fn = list[i].fn;
        ListenerId id = list[i].id;
        if (fn && fn(e)) return true;
        // At i == 0 the decrement wraps around and the loop's ++i brings it back to 0.
        if (i < list.size() && list[i].id != id) --i;  // an earlier one went; stay in place
    }
    return false;
}

bool DisplayObject::callTouch(const TouchEvent& e) { return callEach(touch_, e, alive_); }
bool DisplayObject::callTap(const TapEvent& e) { return callEach(tap_, e, alive_); }
bool DisplayObject::callMouse(const MouseEvent& e) { return callEach(mouse_, e, alive_); }

PropertyBag& DisplayObject::data() {
    // The bag is made on first use, so objects without attached data carry just a null pointer.
    if (!data_) data_ = std::make_unique<PropertyBag>();
    return *data_;
}

} // namespace eng
