// The SDL renderer: draws the display list through an SDL_Renderer, into a window or (with
// the software renderer) into a surface. The 640 x 1136 content area is letterboxed into the
// output with black bars; nothing is drawn outside it. Pictures, sheet frames and texts are
// textured quads (tint and alpha as colour and alpha modulation; rotation, mirroring and any
// other placement through SDL_RenderCopyEx or SDL_RenderGeometry), shapes are triangles,
// containers clip to the box around their mask. Extra trees (the host's native panels) can be
// drawn above the content in the same frame.
// Not here: windows, events, loading decisions (pictures are found by their resolved path).
#pragma once
#include "engine/core/geometry.h"
#include "engine/display/draw_walk.h"
#include "engine/render/letterbox.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_texture_cache.h"

#include <array>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_Vertex;

namespace eng {

class SdlFonts;
class Image;
class ImageSheet;
class Rect;
class RoundedRect;
class Circle;
class Line;
class Text;
class Mesh;
class Shape;
struct Color;

class SdlRenderer final : public Renderer, private DrawVisitor {
public:
    SdlRenderer(SDL_Renderer* renderer, SdlFonts& fonts);
    ~SdlRenderer() override;

    // Clears, draws root and then every overlay tree, and presents (when presenting is on).
    void render(const Group& root) override;
    void addOverlay(const Group* root) { overlays_.push_back(root); }
    void removeOverlay(const Group* root);
    // Off for surfaces that are read back instead of shown.
    void setPresent(bool on) { present_ = on; }

    // Where the content went in the last frame (output size decides it).
    const Letterbox& letterbox() const { return box_; }
    SdlTextureCache& textures() { return textures_; }
    SDL_Renderer* sdl() const { return renderer_; }

private:
    struct Clip {
        int x, y, w, h;
    };

    void beginFrame();
    void draw(const DisplayObject& obj, const DrawState& s) override;
    void pushClip(const Container& c, const DrawState& s) override;
    void popClip(const Container& c) override;
    void applyClip();
    Affine toOutput(const DrawState& s) const { return box_.transform() * s.world; }

    void drawImage(const Image& img, const DrawState& s);
    void drawSheet(const ImageSheet& sheet, const DrawState& s);
    void drawText(const Text& t, const DrawState& s);
    void drawMesh(const Mesh& m, const DrawState& s);
    void drawRect(const Rect& r, const DrawState& s);
    void drawMaskedRect(const Rect& r, const DrawState& s);
    void drawRoundedRect(const RoundedRect& r, const DrawState& s);
    void drawCircle(const Circle& c, const DrawState& s);
    void drawLine(const Line& l, const DrawState& s);
    // A texture region (u, v in 0..1) stretched over a box in the object's own coordinates.
    void drawQuad(const CachedTexture& tex, Bounds uv, Bounds box, const Affine& out, const Color& tint,
                  double alpha);
    void fillOutline(const std::vector<Point>& pts, const Affine& out, const Color& c, double alpha);
    void strokeOutline(const std::vector<Point>& outer, const std::vector<Point>& inner, const Affine& out,
                       const Color& c, double alpha);
    void drawShapeOutlines(const Shape& shape, const DrawState& s, const std::vector<Point>& fill,
                           const std::vector<Point>& strokeOuter, const std::vector<Point>& strokeInner);
    void geometry(SDL_Texture* tex, const std::vector<SDL_Vertex>& v, const std::vector<int>& idx);
    static void clipTriangle(const std::array<SDL_Vertex, 3>& tri, const Clip& c, std::vector<SDL_Vertex>& out);

    SDL_Renderer* renderer_;
    SdlTextureCache textures_;
    Letterbox box_;
    Clip content_{0, 0, 0, 0};
    std::vector<Clip> clips_;
    std::vector<const Group*> overlays_;
    bool present_ = true;
    std::vector<SDL_Vertex> verts_, clipped_;  // reused scratch buffers
    std::vector<int> indices_;
};

} // namespace eng
