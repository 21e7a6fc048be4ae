/*
 * Builds display objects in a fixed order: find the parent, load any picture, create the object in
 * the registry, then insert it into the group. Because creation comes after the checks, a failed
 * call leaves no parentless object behind in the registry. Picture paths share loadPicture(),
 * which resolves the file, reads its size and words the error. Callers get Refs, while the
 * registry keeps ownership.
 */
#include "engine/display/display.h"

#include "engine/render/asset_info.h"

namespace eng {

static void setError(std::string* out, std::string msg) {
    if (out) *out = std::move(msg);
}

Group* Display::parentFor(const Ref<Group>& parent, std::string* error) {
    // An empty Ref means no parent was asked for, so the root serves; a Ref to a removed group is
    // not empty and fails below.
    if (parent.empty()) return &reg_.root();
    Group* g = parent.get();
    if (!g) setError(error, "parent group was removed");
    return g;
}

template <class T>
Ref<T> Display::place(T* obj, Group* parent) {
    parent->insert(Ref<DisplayObject>(obj));
    return Ref<T>(obj);
}

Ref<Group> Display::newGroup(Ref<Group> parent) {
    Group* p = parentFor(parent, nullptr);
    return p ? place(reg_.create<Group>(), p) : Ref<Group>();
}

Ref<Container> Display::newContainer(Ref<Group> parent, double w, double h) {
    Group* p = parentFor(parent, nullptr);
    return p ? place(reg_.create<Container>(w, h), p) : Ref<Container>();
}

// Sets the position before the object is placed, and returns the same pointer so the calls can be
// nested.
template <class T>
static T* at(T* obj, double x, double y) {
    obj->x = x;
    obj->y = y;
    return obj;
}

Ref<Rect> Display::newRect(Ref<Group> parent, double x, double y, double w, double h) {
    Group* p = parentFor(parent, nullptr);
    return p ? place(at(reg_.create<Rect>(w, h), x, y), p) : Ref<Rect>();
}

Ref<RoundedRect> Display::newRoundedRect(Ref<Group> parent, double x, double y, double w, double h, double r) {
    Group* p = parentFor(parent, nullptr);
    return p ? place(at(reg_.create<RoundedRect>(w, h, r), x, y), p) : Ref<RoundedRect>();
}

Ref<Circle> Display::newCircle(Ref<Group> parent, double x, double y, double r) {
    Group* p = parentFor(parent, nullptr);
    return p ? place(at(reg_.create<Circle>(r), x, y), p) : Ref<Circle>();
}

Ref<Line> Display::newLine(Ref<Group> parent, double x1, double y1, double x2, double y2) {
    Group* p = parentFor(parent, nullptr);
    if (!p) return {};
    // Points are relative to the line's own position: from (10, 20) to (30, 50) gives points (0,
    // 0) and (20, 30) on an object at (10, 20).
    std::vector<Point> pts{{0, 0}, {x2 - x1, y2 - y1}};
    return place(at(reg_.create<Line>(std::move(pts)), x1, y1), p);
}

Ref<Text> Display::newText(Ref<Group> parent, const TextOptions& o) {
    Group* p = parentFor(parent, nullptr);
    if (!p) return {};
    std::filesystem::path fontFile;
    // A font that cannot be resolved is not an error here: fontFile stays empty, while the
    // requested name is still passed on to the Text.
    if (!o.font.empty() && resolver_)
        if (auto f = resolver_->resolve(o.fontBase, o.font)) fontFile = *f;  // else the default font
    auto* t = reg_.create<Text>(assets_, o.text, o.font, fontFile, o.fontSize, o.width, o.height, o.align);
    return place(at(t, o.x, o.y), p);
}

Ref<Text> Display::newEmbossedText(Ref<Group> parent, const TextOptions& o) {
    Ref<Text> t = newText(parent, o);
    // The Ref is null when the parent was removed, so it must be tested before use.
    if (t) t->emboss = Emboss{};
    return t;
}

bool Display::setFillPicture(Text& text, std::string_view path, BaseDir base, std::string* error) {
    auto picture = loadPicture(path, base, error);
    // The text is touched after loading has succeeded, so a failure keeps its earlier fill.
    if (!picture) return false;
    text.fillPicture = FillPicture{base, std::string(path), picture->file};
    return true;
}

bool Display::setMask(Rect& rect, std::string_view path, BaseDir base, std::string* error) {
    // A Rect& can also refer to a derived type, so the kind decides, not the static type.
    if (rect.kind() != DisplayKind::Rect) {
        setError(error, "only a plain rectangle takes a picture mask");
        return false;
    }
    auto picture = loadPicture(path, base, error);
    if (!picture) return false;
    PictureMask m;
    m.base = base;
    m.path = std::string(path);
    m.file = picture->file;
    m.width = picture->size.width;
    m.height = picture->size.height;
    rect.mask = m;
    return true;
}

// Each failure has its own message, naming the base directory and path as "base:path". The size is
// read here too, so a file that exists but is not a readable picture fails before any object is
// made from it.
std::optional<Display::Picture> Display::loadPicture(std::string_view path, BaseDir base, std::string* error) {
    std::string where = std::string(baseDirName(base)) + ":" + std::string(path);
    if (!resolver_) {
        setError(error, "no file resolver for " + where);
        return std::nullopt;
    }
    auto file = resolver_->resolve(base, path);
    if (!file) {
        setError(error, "cannot find " + where);
        return std::nullopt;
    }
    // Without an AssetInfo no size can be had, which is reported as an unreadable picture.
    auto size = assets_ ? assets_->imageSize(*file) : std::nullopt;
    if (!size) {
        setError(error, "cannot read picture " + where);
        return std::nullopt;
    }
    return Picture{*file, *size};
}

std::optional<Size> Display::pictureSize(std::string_view path, BaseDir base, std::string* error) {
    auto pic = loadPicture(path, base, error);
    return pic ? std::optional<Size>(pic->size) : std::nullopt;
}

Ref<Image> Display::newImage(Ref<Group> parent, std::string_view path, BaseDir base, std::string* error) {
    Group* p = parentFor(parent, error);
    if (!p) return {};
    auto pic = loadPicture(path, base, error);
    if (!pic) return {};
    return place(reg_.create<Image>(base, std::string(path), pic->file, pic->size), p);
}

// Partial frames at the right and bottom edges are left out: a 100 x 64 sheet with 32 x 32 frames
// gives 3 columns and 2 rows, so 6 frames, and a count of 4 stops in the second row. A count of 0
// or less sets no limit.
std::vector<SheetFrame> Display::gridFrames(Size sheet, double fw, double fh, int count) {
    std::vector<SheetFrame> frames;
    // Besides being meaningless, a zero or negative step would keep the loops below from ending.
    if (fw <= 0 || fh <= 0) return frames;
    for (double y = 0; y + fh <= sheet.height; y += fh)
        for (double x = 0; x + fw <= sheet.width; x += fw) {
            if (count > 0 && static_cast<int>(frames.size()) == count) return frames;
            frames.push_back({x, y, fw, fh});
        }
    return frames;
}

Ref<ImageSheet> Display::newImageSheet(Ref<Group> parent, std::string_view path, BaseDir base,
                                       std::vector<SheetFrame> frames, std::string* error) {
    Group* p = parentFor(parent, error);
    if (!p) return {};
    // Tested before the picture is loaded, so an empty frame list is reported even when the file
    // is missing too.
    if (frames.empty()) {
        setError(error, "image sheet without frames: " + std::string(path));
        return {};
    }
    auto pic = loadPicture(path, base, error);
    if (!pic) return {};
    return place(reg_.create<ImageSheet>(base, std::string(path), pic->file, std::move(frames)), p);
}

Ref<Mesh> Display::newMesh(Ref<Group> parent, std::string_view path, BaseDir base, std::string* error) {
    Group* p = parentFor(parent, error);
    if (!p) return {};
    auto pic = loadPicture(path, base, error);
    if (!pic) return {};
    return place(reg_.create<Mesh>(base, std::string(path), pic->file, pic->size), p);
}

} // namespace eng
