// A renderer that draws nothing; it only counts frames. Tests and the headless driver use it.
#pragma once
#include "engine/render/renderer.h"

#include <cstdint>

namespace eng {

class NullRenderer final : public Renderer {
public:
    void render(const Group&) override { ++frames_; }
    std::int64_t frames() const { return frames_; }

private:
    std::int64_t frames_ = 0;
};

} // namespace eng
