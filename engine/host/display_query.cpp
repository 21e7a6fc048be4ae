/*
 * Answers questions about the display list in two ways. For what is visible, a visitor rides the
 * draw walk, cuts each leaf's box to the clips open at that moment and gathers the results in draw
 * order; the topmost searches then read that list from its end. The dump instead recurses over the
 * tree itself, so hidden objects appear too.
 */
#include "engine/host/display_query.h"

#include "engine/display/draw_walk.h"
#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/display/text.h"
#include "engine/display/transform.h"
#include "engine/render/letterbox.h"

#include <algorithm>

namespace eng {

namespace {

// Boxes that do not overlap come out inverted: x ranges 0..10 and 20..30 give a minimum of 20 and
// a maximum of 10.
Bounds intersect(const Bounds& a, const Bounds& b) {
    return {std::max(a.xMin, b.xMin), std::max(a.yMin, b.yMin), std::min(a.xMax, b.xMax), std::min(a.yMax, b.yMax)};
}

class Collector final : public DrawVisitor {
public:
    std::vector<VisibleObject> out;

    // The content area is the bottom clip, so back() always has an entry and objects wholly off
    // screen are dropped.
    Collector() { clips_.push_back({0, 0, kContentWidth, kContentHeight}); }

    void draw(const DisplayObject& obj, const DrawState& s) override {
        Bounds shown = intersect(s.world.applyBounds(obj.localBounds()), clips_.back());
        if (!shown.empty()) out.push_back({&obj, shown});
    }
    void pushClip(const Container& c, const DrawState& s) override {
        // Stored already cut by the enclosing clip, so the top entry alone accounts for all the
        // masks around an object.
        clips_.push_back(intersect(s.world.applyBounds(c.maskBounds()), clips_.back()));
    }
    void popClip(const Container&) override { clips_.pop_back(); }

private:
    std::vector<Bounds> clips_;
};

}  // namespace

std::vector<VisibleObject> visibleObjects(const Group& root) {
    Collector c;
    walkDrawOrder(root, c);
    // A member of a local is not moved implicitly on return; without the move the vector would be
    // copied.
    return std::move(c.out);
}

const std::string& picturePath(const DisplayObject& obj) {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    if (obj.kind() == DisplayKind::Image) return static_cast<const Image&>(obj).path();
    if (obj.kind() == DisplayKind::ImageSheet) return static_cast<const ImageSheet&>(obj).path();
    return none;
}

template <class Pred>
static const VisibleObject* topmost(const std::vector<VisibleObject>& all, Pred pred) {
    // The list runs back to front, so the first match from the end is the topmost. The result
    // points into the caller's vector and lasts only while that vector is unchanged.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (pred(*it->object)) return &*it;
    return nullptr;
}

const VisibleObject* topmostPicture(const std::vector<VisibleObject>& all, std::string_view suffix) {
    return topmost(all, [&](const DisplayObject& o) {
        const std::string& p = picturePath(o);
        // Objects that are not pictures have an empty path, which an empty suffix would otherwise
        // match.
        return !p.empty() && std::string_view(p).ends_with(suffix);
    });
}

const VisibleObject* topmostText(const std::vector<VisibleObject>& all, std::string_view part) {
    return topmost(all, [&](const DisplayObject& o) {
        return o.kind() == DisplayKind::Text && static_cast<const Text&>(o).text().find(part) != std::string::npos;
    });
}

static Json dumpObject(const DisplayObject& o) {
    Json j = Json::object();
    j["type"] = displayKindName(o.kind());
    if (!o.name.empty()) j["name"] = o.name;
    if (const std::string& p = picturePath(o); !p.empty()) j["path"] = p;
    if (o.kind() == DisplayKind::Text) j["text"] = static_cast<const Text&>(o).text();
    Bounds b = contentBounds(o);
    j["bounds"] = {{"x", b.xMin}, {"y", b.yMin}, {"width", b.width()}, {"height", b.height()}};
    // This flag and alpha are the object's own, not combined with its parents': a child of a
    // hidden group can still say visible.
    j["visible"] = o.isVisible;
    j["alpha"] = o.alpha;
    j["hitTestable"] = o.isHitTestable;
    if (o.isGroup()) {
        Json kids = Json::array();
        for (const DisplayObject* c : static_cast<const Group&>(o).children()) kids.push_back(dumpObject(*c));
        j["children"] = std::move(kids);
    }
    return j;
}

Json dumpTree(const Group& root) { return dumpObject(root); }

} // namespace eng
