// Display: the factories of display objects. Each new object goes on top of its parent, or of
// the root when no parent is given (so it lies above everything made before it). A parent that
// was given but has been removed makes the call fail with a null Ref, as does a picture that
// cannot be found or read; the error text says why. Nothing here throws for a missing file.
#pragma once
#include "engine/core/base_dir.h"
#include "engine/core/registry.h"
#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/display/mesh.h"
#include "engine/display/shapes.h"
#include "engine/display/text.h"

#include <string>
#include <string_view>
#include <vector>

namespace eng {

class AssetInfo;

// Every member has an initializer, so callers name only what they set.
struct TextOptions {
    std::string text{};
    double x = 0, y = 0;
    double width = 0;   // wrap width; 0: no wrapping
    double height = 0;  // box height; 0: as tall as the text
    std::string font{};  // file below fontBase; empty: the default font
    BaseDir fontBase = BaseDir::Resource;
    double fontSize = 14;
    TextAlign align = TextAlign::Left;
};

class Display {
public:
    Display(Registry& reg, const PathResolver* resolver, AssetInfo* assets)
        : reg_(reg), resolver_(resolver), assets_(assets) {}

    Registry& registry() { return reg_; }
    Ref<Group> root() { return Ref<Group>(&reg_.root()); }
    void setResolver(const PathResolver* r) { resolver_ = r; }
    AssetInfo* assets() const { return assets_; }

    Ref<Group> newGroup(Ref<Group> parent = {});
    Ref<Container> newContainer(Ref<Group> parent, double width, double height);
    Ref<Rect> newRect(Ref<Group> parent, double x, double y, double width, double height);
    Ref<RoundedRect> newRoundedRect(Ref<Group> parent, double x, double y, double width, double height,
                                    double radius);
    Ref<Circle> newCircle(Ref<Group> parent, double x, double y, double radius);
    Ref<Line> newLine(Ref<Group> parent, double x1, double y1, double x2, double y2);
    Ref<Text> newText(Ref<Group> parent, const TextOptions& opt);
    // A text drawn over its highlight and shadow copies (white and black until changed).
    Ref<Text> newEmbossedText(Ref<Group> parent, const TextOptions& opt);
    // Fills the text's glyphs with a picture; false (and the text unchanged) when it cannot be read.
    bool setFillPicture(Text& text, std::string_view path, BaseDir base, std::string* error = nullptr);
    // Masks the rectangle with a picture (PictureMask); false (and the rectangle unchanged) when
    // the picture cannot be read.
    bool setMask(Rect& rect, std::string_view path, BaseDir base, std::string* error = nullptr);

    // A picture at (0, 0), sized from its file.
    Ref<Image> newImage(Ref<Group> parent, std::string_view path, BaseDir base = BaseDir::Resource,
                        std::string* error = nullptr);
    // A sheet picture cut into the given frames (frame 1 shown).
    Ref<ImageSheet> newImageSheet(Ref<Group> parent, std::string_view path, BaseDir base,
                                  std::vector<SheetFrame> frames, std::string* error = nullptr);
    // Equal frames, left to right and top to bottom, as many as fit (or count, if smaller).
    static std::vector<SheetFrame> gridFrames(Size sheet, double frameWidth, double frameHeight, int count = 0);
    // Triangles textured from a picture; vertices and indices are filled in by the caller.
    Ref<Mesh> newMesh(Ref<Group> parent, std::string_view path, BaseDir base, std::string* error = nullptr);

    // Pixel size of a picture file, for callers that lay out before loading (null on failure).
    std::optional<Size> pictureSize(std::string_view path, BaseDir base, std::string* error = nullptr);

private:
    struct Picture {
        std::filesystem::path file;
        Size size;
    };
    std::optional<Picture> loadPicture(std::string_view path, BaseDir base, std::string* error);
    // The group a new object goes into; null when a given parent is dead.
    Group* parentFor(const Ref<Group>& parent, std::string* error);
    template <class T>
    Ref<T> place(T* obj, Group* parent);

    Registry& reg_;
    const PathResolver* resolver_;
    AssetInfo* assets_;
};

} // namespace eng
