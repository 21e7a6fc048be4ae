// Group: an ordered list of children drawn first to last (the last on top), and Container:
// a group whose children are clipped to a rectangle. Inserting an object that already has a
// parent moves it; the object stays alive.
#pragma once
#include "engine/display/display_object.h"

#include <cstddef>
#include <vector>

namespace eng {

class Group : public DisplayObject {
public:
    Group() : DisplayObject(DisplayKind::Group) {}

    // On top of the other children. False (and nothing changes) for a dead object or group,
    // the root, or a group inside child (that would make a loop).
    bool insert(Ref<DisplayObject> child);
    // At position index (0 = at the back); past the end means on top.
    bool insertAt(std::size_t index, Ref<DisplayObject> child);

    std::size_t numChildren() const { return children_.size(); }
    DisplayObject* child(std::size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    const std::vector<DisplayObject*>& children() const { return children_; }
    // Position among the children, or -1.
    int indexOf(const DisplayObject* child) const;

    double width() const override { return localBounds().width(); }
    double height() const override { return localBounds().height(); }
    Bounds localBounds() const override;  // union of the children's boxes
    bool hitsLocal(Point) const override { return false; }  // hit only through children

protected:
    explicit Group(DisplayKind k) : DisplayObject(k) {}

private:
    friend class DisplayObject;
    friend class Registry;
    void detach(DisplayObject* child);
    bool canTake(DisplayObject* child) const;

    std::vector<DisplayObject*> children_;
};

// A group clipped to a width x height box placed by its anchor like any sized object.
class Container : public Group {
public:
    Container(double w, double h) : Group(DisplayKind::Container), maskWidth_(w), maskHeight_(h) {}

    double width() const override { return maskWidth_; }
    double height() const override { return maskHeight_; }
    void setSize(double w, double h) { maskWidth_ = w, maskHeight_ = h; }
    // The clip box in the container's own coordinates.
    Bounds maskBounds() const { return anchoredBox(maskWidth_, maskHeight_); }
    Bounds localBounds() const override;

private:
    double maskWidth_, maskHeight_;
};

} // namespace eng
