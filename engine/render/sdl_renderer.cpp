/*
 * Turns the display tree into SDL draw calls, one frame per render(). The frame is cleared and the
 * content area fitted first; then the walk over the root and the overlays calls back pushClip(),
 * popClip() and draw(), which picks a method by the object's kind. Pictures, sheet frames, texts
 * and masks go through drawQuad(); meshes, outlines and lines become triangles that geometry()
 * cuts to the current clip before SDL sees them. The methods share verts_, indices_ and clipped_
 * as scratch buffers, so their contents last only until the next draw.
 */
#include "engine/render/sdl_renderer.h"

#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/display/mesh.h"
#include "engine/display/shapes.h"
#include "engine/display/text.h"
#include "engine/render/shape_outline.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <functional>
#include <cmath>
#include <numbers>

namespace eng {

namespace {

// Tolerance for taking a matrix term as zero: drawQuad() scales it by the determinant, drawRect()
// uses it as it is.
constexpr double kEpsilon = 1e-9;

// Clamping comes first, so 1.2 gives 255 instead of wrapping round; 0.5 gives 127.5, which rounds
// to 128.
Uint8 byte(double v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }

// Only the alpha is multiplied by the object's effective alpha. The colour is not premultiplied,
// as SDL's standard blend modes expect.
SDL_Color sdlColor(const Color& c, double alpha) { return {byte(c.r), byte(c.g), byte(c.b), byte(c.a * alpha)}; }

SDL_Vertex vertex(Point p, SDL_Color c, float u = 0, float v = 0) {
    return {{static_cast<float>(p.x), static_cast<float>(p.y)}, c, {u, v}};
}

// The mode is stored on the texture and outlives the draw, so whoever draws with a shared texture
// has to set it first.
void setBlend(SDL_Texture* tex, BlendMode mode) {
    switch (mode) {
    case BlendMode::Normal: SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND); return;
    case BlendMode::Additive: SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_ADD); return;
    case BlendMode::Multiply: SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_MUL); return;
    case BlendMode::Screen: {
        // 1 - (1 - src)(1 - dst); renderers without custom modes (the software one) get additive.
        static const SDL_BlendMode screen = SDL_ComposeCustomBlendMode(
            SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR, SDL_BLENDOPERATION_ADD,
            SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
        if (SDL_SetTextureBlendMode(tex, screen) != 0) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_ADD);
        return;
    }
    }
}

// The point between a and b where the side value crosses 0, its colour and texture coordinates
// taken along.
SDL_Vertex between(const SDL_Vertex& a, const SDL_Vertex& b, double sa, double sb) {
    // The caller passes side values of which exactly one is negative, so the divisor is not zero.
    // With sa = 3 and sb = -1, t is 0.75: three quarters of the way from a to b.
    const float t = static_cast<float>(sa / (sa - sb));
    auto mix = [t](float x, float y) { return x + (y - x) * t; };
    // The bytes are promoted to int before subtracting, so a falling channel gives a negative
    // difference rather than a wrapped one.
    auto mixByte = [t](Uint8 x, Uint8 y) { return static_cast<Uint8>(std::lround(x + (y - x) * t)); };
    return {{mix(a.position.x, b.position.x), mix(a.position.y, b.position.y)},
            {mixByte(a.color.r, b.color.r), mixByte(a.color.g, b.color.g), mixByte(a.color.b, b.color.b),
             mixByte(a.color.a, b.color.a)},
            {mix(a.tex_coord.x, b.tex_coord.x), mix(a.tex_coord.y, b.tex_coord.y)}};
}

// How many output pixels one unit of the object's own coordinates covers (on average).
double outputScale(const Affine& m) { return std::sqrt(std::abs(m.determinant())); }

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SdlFonts& fonts) : renderer_(renderer), textures_(renderer, fonts) {}

SdlRenderer::~SdlRenderer() = default;

// Takes out every entry for this root; a root that was not added changes nothing.
void SdlRenderer::removeOverlay(const Group* root) {
    overlays_.erase(std::remove(overlays_.begin(), overlays_.end(), root), overlays_.end());
}

void SdlRenderer::beginFrame() {
    int w = 0, h = 0;
    // The size is read again for each frame, so a resized window is fitted at the next render().
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    box_ = Letterbox::fit(w, h);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // Stays on for the rest of the frame: drawRect()'s plain fill and the untextured triangles
    // take their blending from the renderer, and without it their alpha would not mix with what
    // lies below.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    Point tl = box_.toOutput({0, 0}), br = box_.toOutput({kContentWidth, kContentHeight});
    int x0 = static_cast<int>(std::lround(tl.x)), y0 = static_cast<int>(std::lround(tl.y));
    // The size is the difference of the rounded corners, not the rounded size. A 1000 x 1000
    // output puts the content at 218.31 to 781.69, so the clip runs from 218 to 782 and is 564
    // wide, where rounding the width of 563.38 would lose a column.
    content_ = {x0, y0, static_cast<int>(std::lround(br.x)) - x0, static_cast<int>(std::lround(br.y)) - y0};
    // A frame starts with no container clips, so the limit is content_ and nothing is drawn on the
    // bars.
    clips_.clear();
    applyClip();
}

void SdlRenderer::render(const Group& root) {
    beginFrame();
    walkDrawOrder(root, *this);
    // Overlays come after the root and therefore cover it, in the order they stand in overlays_.
    for (const Group* g : overlays_) walkDrawOrder(*g, *this);
    textures_.endFrame();
    if (present_) SDL_RenderPresent(renderer_);
}

void SdlRenderer::applyClip() {
    const Clip& c = clips_.empty() ? content_ : clips_.back();
    // pushClip() stores a negative size when a mask lies outside its parent's clip; SDL gets zero
    // instead.
    SDL_Rect r{c.x, c.y, std::max(0, c.w), std::max(0, c.h)};
    SDL_RenderSetClipRect(renderer_, &r);
}

// Narrows the current clip to the container's mask. The result is an upright box in output pixels,
// so a rotated mask clips to its bounding box, and intersecting with the top of the stack keeps a
// nested clip within its parent's.
void SdlRenderer::pushClip(const Container& c, const DrawState& s) {
    Bounds b = toOutput(s).applyBounds(c.maskBounds());
    const Clip& top = clips_.empty() ? content_ : clips_.back();
    // Rounding outwards keeps partly covered pixels: a mask from 10.4 to 20.2 clips from 10 to 21.
    int x0 = std::max(top.x, static_cast<int>(std::floor(b.xMin)));
    int y0 = std::max(top.y, static_cast<int>(std::floor(b.yMin)));
    int x1 = std::min(top.x + top.w, static_cast<int>(std::ceil(b.xMax)));
    int y1 = std::min(top.y + top.h, static_cast<int>(std::ceil(b.yMax)));
    // Empty bounds need not hold usable numbers, so the width is forced to zero.
    if (b.empty()) x1 = x0;
    // Pushed even when nothing is left, so that the matching popClip() removes this entry and not
    // the parent's.
    clips_.push_back({x0, y0, x1 - x0, y1 - y0});
    applyClip();
}

// Brings back the enclosing clip, or the content area once the stack is empty. SDL holds a single
// clip rectangle, so it has to be set again after the pop.
void SdlRenderer::popClip(const Container&) {
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
}

void SdlRenderer::draw(const DisplayObject& obj, const DrawState& s) {
    const Clip& c = clips_.empty() ? content_ : clips_.back();
    // Nothing can show through an empty clip, so textures are not even looked up.
    if (c.w <= 0 || c.h <= 0) return;
    switch (obj.kind()) {
    // The casts are unchecked: kind() must name the object's real class.
    case DisplayKind::Image: drawImage(static_cast<const Image&>(obj), s); break;
    case DisplayKind::ImageSheet: drawSheet(static_cast<const ImageSheet&>(obj), s); break;
    case DisplayKind::Text: drawText(static_cast<const Text&>(obj), s); break;
    case DisplayKind::Mesh: drawMesh(static_cast<const Mesh&>(obj), s); break;
    case DisplayKind::Rect: drawRect(static_cast<const Rect&>(obj), s); break;
    case DisplayKind::RoundedRect: drawRoundedRect(static_cast<const RoundedRect&>(obj), s); break;
    case DisplayKind::Circle: drawCircle(static_cast<const Circle&>(obj), s); break;
    case DisplayKind::Line: drawLine(static_cast<const Line&>(obj), s); break;
    // These have nothing of their own to draw; the walk reaches their children.
    case DisplayKind::Group:
    case DisplayKind::Container: break;
    }
}

// Draws indexed triangles after cutting them to the current clip. The indices are not checked
// here, so callers must keep them within v; drawMesh() tests those it gets from outside. A null
// texture gives plain coloured triangles.
void SdlRenderer::geometry(SDL_Texture* tex, const std::vector<SDL_Vertex>& v, const std::vector<int>& idx) {
    if (v.empty() || idx.empty()) return;
    const Clip& c = clips_.empty() ? content_ : clips_.back();
    // The cut triangles need a buffer of their own, because v is usually verts_ and is still being
    // read.
    clipped_.clear();
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        auto at = [&](std::size_t k) { return v[static_cast<std::size_t>(idx[k])]; };
        clipTriangle({at(i), at(i + 1), at(i + 2)}, c, clipped_);
    }
    if (clipped_.empty()) return;
    // clipped_ holds three vertices in a row for each triangle, so no index list is passed.
    SDL_RenderGeometry(renderer_, tex, clipped_.data(), static_cast<int>(clipped_.size()), nullptr, 0);
}

// The part of the triangle inside the clip, as a fan of triangles appended to out. SDL's software
// renderer reads past its buffers on triangles that cross the clip's edges, so none reach it.
void SdlRenderer::clipTriangle(const std::array<SDL_Vertex, 3>& tri, const Clip& c, std::vector<SDL_Vertex>& out) {
    const double x0 = c.x, y0 = c.y, x1 = c.x + c.w, y1 = c.y + c.h;
    // Each edge's side value, positive inside.
    const std::array<std::function<double(const SDL_Vertex&)>, 4> sides = {
        [x0](const SDL_Vertex& p) { return p.position.x - x0; },
        [x1](const SDL_Vertex& p) { return x1 - p.position.x; },
        [y0](const SDL_Vertex& p) { return p.position.y - y0; },
        [y1](const SDL_Vertex& p) { return y1 - p.position.y; },
    };
    // A point exactly on an edge has side value 0 and counts as inside, so triangles that only
    // touch the clip are not cut.
    auto inside = [&](const SDL_Vertex& p) {
        return std::all_of(sides.begin(), sides.end(), [&](const auto& side) { return side(p) >= 0; });
    };
    // The usual case: a triangle wholly inside is copied without any cutting.
    if (std::all_of(tri.begin(), tri.end(), inside)) {
        out.insert(out.end(), tri.begin(), tri.end());
        return;
    }
    // Kept between calls: a steady frame whose triangles cross the clip allocates nothing.
    thread_local std::vector<SDL_Vertex> poly, next;
    // Cuts the polygon by one side at a time, each pass working on the result of the one before. A
    // triangle with one corner beyond the right edge loses that corner and gains two crossing
    // points, leaving four corners.
    poly.assign(tri.begin(), tri.end());
    for (const auto& side : sides) {
        next.clear();
        for (std::size_t i = 0; i < poly.size(); ++i) {
            const SDL_Vertex& a = poly[i];
            // The modulo closes the outline: the last corner is paired with the first.
            const SDL_Vertex& b = poly[(i + 1) % poly.size()];
            const double sa = side(a), sb = side(b);
            // The kept corner goes in before the crossing point, which preserves the order around
            // the polygon that the fan below needs.
            if (sa >= 0) next.push_back(a);
            if ((sa >= 0) != (sb >= 0)) next.push_back(between(a, b, sa, sb));
        }
        poly.swap(next);
        // Fewer than three corners enclose no area, so the triangle lies outside this side and
        // adds nothing.
        if (poly.size() < 3) return;
    }
    // Cutting a triangle by straight edges leaves it convex, so a fan from corner 0 covers it
    // exactly: five corners give (0,1,2), (0,2,3) and (0,3,4).
    for (std::size_t i = 1; i + 1 < poly.size(); ++i) {
        out.push_back(poly[0]);
        out.push_back(poly[i]);
        out.push_back(poly[i + 1]);
    }
}

// Draws the uv part of a texture over box, placed by out. As long as the box stays a rectangle on
// the output, one SDL copy with angle and flip does it; a sheared box goes through geometry() as
// two triangles.
void SdlRenderer::drawQuad(const CachedTexture& tex, Bounds uv, Bounds box, const Affine& out, const Color& tint,
                           double alpha) {
    if (!tex.texture || box.empty()) return;
    SDL_Color col = sdlColor(tint, alpha);
    if (col.a == 0) return;
    setBlend(tex.texture, BlendMode::Normal);  // a mesh may have left the shared texture otherwise
    // SDL copies from whole pixels: uv 0.25 to 0.5 of a texture 128 wide becomes x 32, width 32.
    SDL_Rect src{static_cast<int>(std::lround(uv.xMin * tex.width)), static_cast<int>(std::lround(uv.yMin * tex.height)),
                 static_cast<int>(std::lround(uv.width() * tex.width)),
                 static_cast<int>(std::lround(uv.height() * tex.height))};
    // The determinant is an area, so it is compared with squared terms, which makes the tests
    // independent of scale. The added epsilon keeps the limits above zero for a collapsed
    // transform.
    double scale2 = std::abs(out.determinant()) + kEpsilon;
    bool axisAligned = std::abs(out.b) * std::abs(out.b) < kEpsilon * scale2 &&
                       std::abs(out.c) * std::abs(out.c) < kEpsilon * scale2;
    // The dot product of the transformed x and y axes; near zero means they still meet at a right
    // angle.
    bool orthogonal = std::abs(out.a * out.c + out.b * out.d) < 1e-6 * scale2;
    if (axisAligned || orthogonal) {
        // Both modulations stay on the shared texture, so they are set before every copy.
        SDL_SetTextureColorMod(tex.texture, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(tex.texture, col.a);
        double sx = std::hypot(out.a, out.b), sy = std::hypot(out.c, out.d);
        double angle = std::atan2(out.b, out.a) * 180 / std::numbers::pi;
        // The angle follows the transformed x axis, so any mirroring that remains is across it: a
        // vertical flip.
        int flip = out.determinant() < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
        // With a = -1 and d = 1 the general rule gives 180 degrees plus a vertical flip; a
        // horizontal flip at angle 0 gives the same picture without rotating.
        if (axisAligned) {  // no rotation: mirror each axis on its own
            angle = 0;
            flip = (out.a < 0 ? SDL_FLIP_HORIZONTAL : 0) | (out.d < 0 ? SDL_FLIP_VERTICAL : 0);
        }
        // SDL turns the copy about the middle of dst when no centre is given, so dst is laid out
        // around the transformed middle of the box.
        Point c = out.apply({(box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2});
        double w = sx * box.width(), h = sy * box.height();
        SDL_FRect dst{static_cast<float>(c.x - w / 2), static_cast<float>(c.y - h / 2), static_cast<float>(w),
                      static_cast<float>(h)};
        SDL_RenderCopyExF(renderer_, tex.texture, &src, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
        return;
    }
    // Sheared placements (rotation inside an unevenly scaled parent): two textured triangles.
    SDL_SetTextureColorMod(tex.texture, 255, 255, 255);
    // The tint travels in the vertex colours here, so modulation left by an earlier copy is set
    // back to neutral.
    SDL_SetTextureAlphaMod(tex.texture, 255);
    auto u = [](double v) { return static_cast<float>(v); };
    verts_ = {vertex(out.apply({box.xMin, box.yMin}), col, u(uv.xMin), u(uv.yMin)),
              vertex(out.apply({box.xMax, box.yMin}), col, u(uv.xMax), u(uv.yMin)),
              vertex(out.apply({box.xMax, box.yMax}), col, u(uv.xMax), u(uv.yMax)),
              vertex(out.apply({box.xMin, box.yMax}), col, u(uv.xMin), u(uv.yMax))};
    // The corners run round the box from the top left, and the two triangles share the diagonal
    // from 0 to 2.
    indices_ = {0, 1, 2, 0, 2, 3};
    geometry(tex.texture, verts_, indices_);
}

void SdlRenderer::drawImage(const Image& img, const DrawState& s) {
    drawQuad(textures_.picture(img.file()), Bounds{0, 0, 1, 1}, img.localBounds(), toOutput(s), img.fillColor(),
             s.alpha);
}

void SdlRenderer::drawSheet(const ImageSheet& sheet, const DrawState& s) {
    // currentFrame() is only asked for when the sheet has a frame.
    if (sheet.numFrames() == 0) return;
    const CachedTexture& tex = textures_.picture(sheet.file());
    // Without a usable picture the divisions below would be by zero.
    if (tex.width <= 0 || tex.height <= 0) return;
    const SheetFrame& f = sheet.currentFrame();
    // Frame pixels become fractions of the picture: x 64, width 32 in a sheet 256 wide gives 0.25
    // to 0.375. drawQuad() turns them back into pixels.
    Bounds uv{f.x / tex.width, f.y / tex.height, (f.x + f.width) / tex.width, (f.y + f.height) / tex.height};
    drawQuad(tex, uv, sheet.localBounds(), toOutput(s), sheet.fillColor(), s.alpha);
}

void SdlRenderer::drawText(const Text& t, const DrawState& s) {
    const CachedTexture& tex = textures_.text(t, true);
    if (tex.width <= 0 || tex.height <= 0) return;
    Bounds box = t.localBounds();
    double shown = std::min<double>(tex.height, box.height());  // a set box height cuts the text off
    // The text keeps its texture's own size from the top left of the box, so a wider box does not
    // stretch it.
    Bounds drawn{box.xMin, box.yMin, box.xMin + tex.width, box.yMin + shown};
    // Cutting the height must cut the texture alike: 60 shown of 80 gives a lower edge of 0.75,
    // where 1 would squash the text.
    const Bounds uv{0, 0, 1, shown / tex.height};
    const Affine out = toOutput(s);
    if (t.emboss) {
        auto offset = [&](double d) { return Bounds{drawn.xMin + d, drawn.yMin + d, drawn.xMax + d, drawn.yMax + d}; };
        // The highlight and shadow need their own colours, so a text with a picture fill uses its
        // plain texture for them. They are drawn first, one unit down-right and one up-left in the
        // text's own coordinates, and the text then covers all but their rims.
        const CachedTexture& plain = t.fillPicture ? textures_.text(t, false) : tex;
        drawQuad(plain, uv, offset(1), out, t.emboss->highlight, s.alpha);
        drawQuad(plain, uv, offset(-1), out, t.emboss->shadow, s.alpha);
    }
    // A picture fill keeps the picture's own colours; only the alpha still counts.
    const Color tint = t.fillPicture ? Color{1, 1, 1, t.fillColor().a} : t.fillColor();
    drawQuad(tex, uv, drawn, out, tint, s.alpha);
}

void SdlRenderer::drawMesh(const Mesh& m, const DrawState& s) {
    const CachedTexture& tex = textures_.picture(m.file());
    if (!tex.texture) return;
    int n = static_cast<int>(m.vertices.size());
    for (int i : m.indices)
        if (i < 0 || i >= n) return;  // a broken mesh draws nothing rather than reading past its end
    Affine out = toOutput(s);
    const Color& tint = m.fillColor();
    verts_.clear();
    for (const MeshVertex& v : m.vertices) {
        // Vertex colour and fill colour multiply channel by channel; sdlColor() then applies the
        // object's alpha.
        Color c{v.r * tint.r, v.g * tint.g, v.b * tint.b, v.a * tint.a};
        verts_.push_back(vertex(out.apply({v.x, v.y}), sdlColor(c, s.alpha), v.u, v.v));
    }
    SDL_SetTextureColorMod(tex.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex.texture, 255);
    setBlend(tex.texture, m.blend);
    indices_.assign(m.indices.begin(), m.indices.end());
    // Drops one or two indices left over after the last whole triangle: 8 become 6.
    indices_.resize(indices_.size() - indices_.size() % 3);
    geometry(tex.texture, verts_, indices_);
}

// Fills the outline as a fan from its first point, four points giving (0,1,2) and (0,2,3). This
// covers exactly the shape only for outlines such as convex ones, where every point is in straight
// view of the first.
void SdlRenderer::fillOutline(const std::vector<Point>& pts, const Affine& out, const Color& c, double alpha) {
    SDL_Color col = sdlColor(c, alpha);
    if (col.a == 0 || pts.size() < 3) return;
    verts_.clear();
    indices_.clear();
    for (Point p : pts) verts_.push_back(vertex(out.apply(p), col));
    for (int i = 1; i + 1 < static_cast<int>(pts.size()); ++i) indices_.insert(indices_.end(), {0, i, i + 1});
    geometry(nullptr, verts_, indices_);
}

// Fills the band between two closed outlines. Point i of one is joined to point i of the other, so
// both need the same number of points in the same order; otherwise nothing is drawn.
void SdlRenderer::strokeOutline(const std::vector<Point>& outer, const std::vector<Point>& inner, const Affine& out,
                                const Color& c, double alpha) {
    SDL_Color col = sdlColor(c, alpha);
    if (col.a == 0 || outer.size() != inner.size() || outer.size() < 2) return;
    int n = static_cast<int>(outer.size());
    verts_.clear();
    indices_.clear();
    for (int i = 0; i < n; ++i) {
        // Outer and inner points alternate: outer point i is vertex 2i, its inner partner 2i + 1.
        verts_.push_back(vertex(out.apply(outer[static_cast<std::size_t>(i)]), col));
        verts_.push_back(vertex(out.apply(inner[static_cast<std::size_t>(i)]), col));
    }
    for (int i = 0; i < n; ++i) {
        // The modulo joins the last pair to the first. With n = 4 and i = 3, a is 6 and b is 0,
        // giving triangles (6,0,1) and (6,1,7).
        int a = 2 * i, b = 2 * ((i + 1) % n);
        indices_.insert(indices_.end(), {a, b, b + 1, a, b + 1, a + 1});
    }
    geometry(nullptr, verts_, indices_);
}

void SdlRenderer::drawShapeOutlines(const Shape& shape, const DrawState& s, const std::vector<Point>& fill,
                                    const std::vector<Point>& strokeOuter, const std::vector<Point>& strokeInner) {
    Affine out = toOutput(s);
    // The fill goes first because the stroke straddles the edge, and its inner half has to lie on
    // top.
    fillOutline(fill, out, shape.fillColor(), s.alpha);
    if (shape.strokeWidth > 0) strokeOutline(strokeOuter, strokeInner, out, shape.strokeColor(), s.alpha);
}

void SdlRenderer::drawRect(const Rect& r, const DrawState& s) {
    if (r.mask) return drawMaskedRect(r, s);
    Bounds b = r.localBounds();
    double half = r.strokeWidth / 2;
    Affine out = toOutput(s);
    // Unlike in drawQuad(), only plain scaling and mirroring pass here; a quarter turn has nonzero
    // b and c and is drawn as triangles.
    bool axisAligned = std::abs(out.b) < kEpsilon && std::abs(out.c) < kEpsilon;
    if (axisAligned && r.strokeWidth <= 0) {  // the common veil or blocker: one fill call
        SDL_Color col = sdlColor(r.fillColor(), s.alpha);
        if (col.a == 0) return;
        Point p0 = out.apply({b.xMin, b.yMin}), p1 = out.apply({b.xMax, b.yMax});
        // Mirroring can swap the two corners, so the smaller coordinate and the absolute
        // difference keep the size positive.
        SDL_FRect f{static_cast<float>(std::min(p0.x, p1.x)), static_cast<float>(std::min(p0.y, p1.y)),
                    static_cast<float>(std::abs(p1.x - p0.x)), static_cast<float>(std::abs(p1.y - p0.y))};
        SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
        SDL_RenderFillRectF(renderer_, &f);
        return;
    }
    drawShapeOutlines(r, s, rectOutline(b, 0), rectOutline(b, -half), rectOutline(b, half));
}

// The mask picture, tinted with the fill, over the part of the rectangle it covers.
void SdlRenderer::drawMaskedRect(const Rect& r, const DrawState& s) {
    const Bounds rect = r.localBounds();
    const Bounds box = r.mask->box(rect);
    const Bounds shown{std::max(rect.xMin, box.xMin), std::max(rect.yMin, box.yMin), std::min(rect.xMax, box.xMax),
                       std::min(rect.yMax, box.yMax)};
    if (shown.empty() || box.width() <= 0 || box.height() <= 0) return;
    // Texture coordinates are measured from the mask's box, not the rectangle: a box from -50 to
    // 150 over a rectangle from 0 to 100 shows 0.25 to 0.75 of the mask.
    const Bounds uv{(shown.xMin - box.xMin) / box.width(), (shown.yMin - box.yMin) / box.height(),
                    (shown.xMax - box.xMin) / box.width(), (shown.yMax - box.yMin) / box.height()};
    drawQuad(textures_.mask(r.mask->file), uv, shown, toOutput(s), r.fillColor(), s.alpha);
}

void SdlRenderer::drawRoundedRect(const RoundedRect& r, const DrawState& s) {
    Bounds b = r.localBounds();
    double half = r.strokeWidth / 2;
    // Each corner is a quarter circle, so it gets a quarter of the segments for its radius in
    // output pixels, but at least 2. The three outlines share the count because strokeOutline()
    // pairs their points.
    int per = std::max(2, circleSegments(r.cornerRadius * outputScale(toOutput(s))) / 4);
    drawShapeOutlines(r, s, roundedRectOutline(b, r.cornerRadius, 0, per),
                      roundedRectOutline(b, r.cornerRadius, -half, per),
                      roundedRectOutline(b, r.cornerRadius, half, per));
}

void SdlRenderer::drawCircle(const Circle& c, const DrawState& s) {
    Bounds b = c.localBounds();
    Point centre{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    double half = c.strokeWidth / 2;
    // The count is taken from the stroke's outer radius, the largest of the three circles, and
    // used for each so that their points match.
    int n = circleSegments((c.radius + half) * outputScale(toOutput(s)));
    drawShapeOutlines(c, s, circleOutline(centre, c.radius, 0, n), circleOutline(centre, c.radius, -half, n),
                      circleOutline(centre, c.radius, half, n));
}

void SdlRenderer::drawLine(const Line& l, const DrawState& s) {
    SDL_Color col = sdlColor(l.strokeColor(), s.alpha);
    const std::vector<Point>& pts = l.points();
    if (col.a == 0 || pts.size() < 2 || l.strokeWidth <= 0) return;
    Affine out = toOutput(s);
    double half = l.strokeWidth / 2;
    verts_.clear();
    indices_.clear();
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        Point p = pts[i], q = pts[i + 1];
        double dx = q.x - p.x, dy = q.y - p.y, len = std::hypot(dx, dy);
        // A repeated point has no direction, and its zero length would be divided by below.
        if (len <= 0) continue;
        // The segment's normal, scaled to half the stroke width. From (0,0) to (10,0) at width 4
        // it is (0,2), so the corners are (0,2), (10,2), (10,-2) and (0,-2). It is applied before
        // the transform, so the stroke scales with the object.
        double nx = -dy / len * half, ny = dx / len * half;
        // Taken from the vertices so far and not from i, since skipped segments add none.
        int base = static_cast<int>(verts_.size());
        verts_.push_back(vertex(out.apply({p.x + nx, p.y + ny}), col));
        verts_.push_back(vertex(out.apply({q.x + nx, q.y + ny}), col));
        verts_.push_back(vertex(out.apply({q.x - nx, q.y - ny}), col));
        verts_.push_back(vertex(out.apply({p.x - nx, p.y - ny}), col));
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    geometry(nullptr, verts_, indices_);
}

} // namespace eng
