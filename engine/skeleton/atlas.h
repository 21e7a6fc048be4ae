// Texture atlas in the skeleton tool's text format: pages (picture name, size, format, filter,
// repeat, premultiplied alpha) and the regions packed on them, plain, rotated 90 degrees or
// trimmed. Both the older keys (xy, size, orig, offset) and the newer ones (bounds, offsets)
// are read. Loading the page pictures is the caller's: a page loader sees each page once.
// Not a texture cache and not a packer.
#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng::skel {

// One page picture of an atlas. The page loader sets texturePath (and the size when the
// atlas text has none).
struct AtlasPage {
    std::string name;           // file name as written in the atlas
    int width = 0, height = 0;
    std::string format = "RGBA8888";
    std::string minFilter = "Nearest", magFilter = "Nearest";
    bool repeatX = false, repeatY = false;
    bool pma = false;           // colours premultiplied by alpha
    std::string texturePath;    // where the picture was found; draw items carry it
};

// One packed picture. Sizes are those of the picture before rotation; the area it takes on the
// page is height x width when rotated. Offsets count from the left and the bottom of the
// original (untrimmed) picture.
struct AtlasRegion {
    std::string name;
    const AtlasPage* page = nullptr;
    int x = 0, y = 0, width = 0, height = 0;
    int originalWidth = 0, originalHeight = 0;
    int offsetX = 0, offsetY = 0;
    int index = -1;
    int degrees = 0;            // 0, or 90: turned counter-clockwise on the page
    float u = 0, v = 0, u2 = 0, v2 = 0;
};

// Called once per page, in file order, before any uv is computed.
using AtlasPageLoader = std::function<void(AtlasPage& page)>;

// A parsed atlas; regions point into its pages, so it is shared, never copied.
class Atlas {
public:
    // Throws SkeletonError ("atlas: line N: ...") on malformed text.
    static std::shared_ptr<const Atlas> parse(std::string_view text, const AtlasPageLoader& loader);

    const AtlasRegion* findRegion(std::string_view name) const;
    const std::deque<AtlasPage>& pages() const { return pages_; }
    const std::vector<AtlasRegion>& regions() const { return regions_; }

    Atlas(const Atlas&) = delete;
    Atlas& operator=(const Atlas&) = delete;
    Atlas() = default;

private:
    std::deque<AtlasPage> pages_;
    std::vector<AtlasRegion> regions_;
};

} // namespace eng::skel
