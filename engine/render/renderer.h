// The renderer interface: draws the display list once per frame, at the frame's last step.
// Implementations walk the tree with walkDrawOrder (engine/display/draw_walk.h), which gives
// each visible object its transform into content coordinates and its effective alpha.
#pragma once

namespace eng {

class Group;

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void render(const Group& root) = 0;
};

} // namespace eng
