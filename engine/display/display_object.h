// DisplayObject: what every object of the display list has — placement (x, y, scale, rotation,
// anchor), alpha, visibility, hit-testability, name, tint, touch and tap listeners and a bag
// of custom values. Objects are made and owned by the registry (see Display for the factories)
// and reached from outside through Ref<T>. Drawing and hit testing live elsewhere.
#pragma once
#include "engine/core/geometry.h"
#include "engine/core/property_bag.h"
#include "engine/core/ref.h"
#include "engine/display/color.h"
#include "engine/input/events.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Group;
class Registry;

enum class DisplayKind { Group, Container, Image, ImageSheet, Rect, RoundedRect, Circle, Line, Text, Mesh };

// "group", "container", "image", ... (the driver's dump uses these).
const char* displayKindName(DisplayKind k);

using TouchListener = std::function<bool(const TouchEvent&)>;  // true stops the event
using TapListener = std::function<bool(const TapEvent&)>;
using MouseListener = std::function<bool(const MouseEvent&)>;
using ListenerId = std::uint32_t;

class DisplayObject {
public:
    explicit DisplayObject(DisplayKind kind) : kind_(kind) {}
    virtual ~DisplayObject() = default;
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    double x = 0, y = 0;
    double xScale = 1, yScale = 1;  // negative mirrors
    double rotation = 0;            // degrees, clockwise
    double alpha = 1;
    bool isVisible = true;
    bool isHitTestable = false;     // takes input even while invisible or transparent
    double anchorX = 0.5, anchorY = 0.5;  // 0..1 across the object's own box (not for groups)
    std::string name;

    DisplayKind kind() const { return kind_; }
    bool isGroup() const { return kind_ == DisplayKind::Group || kind_ == DisplayKind::Container; }

    // Fill colour for shapes and texts, tint for pictures (multiplies).
    void setFillColor(double r, double g, double b, double a = 1) { fill_ = Color::clamped(r, g, b, a); }
    const Color& fillColor() const { return fill_; }

    // Size of the object's own box (pictures, shapes, texts); groups: their content's size.
    virtual double width() const { return 0; }
    virtual double height() const { return 0; }
    // The object's extent in its own coordinates (origin = its x, y).
    virtual Bounds localBounds() const;
    // Whether a point in the object's own coordinates falls on it (leaves only).
    virtual bool hitsLocal(Point p) const { return localBounds().contains(p); }

    Group* parent() const { return parent_; }
    bool alive() const { return alive_; }
    void removeSelf();
    void toFront();  // drawn above its siblings
    void toBack();   // drawn below its siblings

    // Listeners run front to back over the objects under the point; the first true stops it.
    ListenerId addTouchListener(TouchListener fn);
    ListenerId addTapListener(TapListener fn);
    ListenerId addMouseListener(MouseListener fn);
    void removeListener(ListenerId id);
    bool hasTouchListener() const;
    bool hasTapListener() const;
    bool hasMouseListener() const;
    // Calls this object's listeners in order until one returns true (dispatch helpers).
    bool callTouch(const TouchEvent& e);
    bool callTap(const TapEvent& e);
    bool callMouse(const MouseEvent& e);

    PropertyBag& data();

    const Registry* registry() const { return registry_; }
    std::uint32_t slotIndex() const { return index_; }
    std::uint32_t slotGeneration() const { return gen_; }

protected:
    // The box [-anchor * size, (1 - anchor) * size] that sized leaves occupy.
    Bounds anchoredBox(double w, double h) const;

private:
    friend class Registry;
    friend class Group;

    template <class F>
    struct Listener {
        ListenerId id;
        F fn;
    };

    DisplayKind kind_;
    Color fill_;
    Group* parent_ = nullptr;
    Registry* registry_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint32_t gen_ = 0;
    bool alive_ = true;
    ListenerId nextListener_ = 1;
    std::vector<Listener<TouchListener>> touch_;
    std::vector<Listener<TapListener>> tap_;
    std::vector<Listener<MouseListener>> mouse_;
    std::unique_ptr<PropertyBag> data_;
};

template <class T>
Ref<T>::Ref(T* obj) {
    if (!obj) return;
    const DisplayObject* base = obj;
    reg_ = base->registry();
    index_ = base->slotIndex();
    gen_ = base->slotGeneration();
}

} // namespace eng
