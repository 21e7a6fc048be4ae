/*
 * Turns a small JSON description of bones, boxes and animations into atlas pages, atlas text and
 * skeleton JSON. The parse functions read the fields with helpers that stop on a wrong type, then
 * check() tests names, sizes and times against each other. writeSkeleton() runs check() again,
 * makes a Placed record for each part and lets pack() fill in the positions; the pages and the
 * atlas text are both made from those records, so they agree. The skeleton JSON comes from the
 * manifest alone and is the same for every packing.
 */
#include "tools/artgen/skeleton/skeleton_gen.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <set>
#include <stdexcept>

namespace artgen {
namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Being noreturn lets packing() and the digit lambda in rgba() end in this call without returning
// a value.
[[noreturn]] void fail(const std::string& what) { throw std::runtime_error("skeleton manifest: " + what); }

// A missing key and a null count as the same. `required` asks for presence alone: "" passes here,
// and check() refuses it for skeletons, bones and parts. find() on a value that is not an object
// gives end(), so such a value reads as having no keys.
std::string str(const Json& j, const char* key, const std::string& where, bool required = false) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) {
        if (required) fail(where + ": " + key + " is missing");
        return {};
    }
    if (!it->is_string()) fail(where + ": " + key + " is not a text");
    return it->get<std::string>();
}

float num(const Json& j, const char* key, float fallback, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return fallback;
    if (!it->is_number()) fail(where + ": " + key + " is not a number");
    return it->get<float>();
}

const Json& list(const Json& j, const char* key, const std::string& where) {
    // The result is a reference, so the default needs an object that outlives the call. Otherwise
    // the reference points into `j` and lasts as long as it does.
    static const Json empty = Json::array();
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return empty;
    if (!it->is_array()) fail(where + ": " + key + " is not a list");
    return *it;
}

std::array<unsigned char, 4> rgba(const std::string& hex, const std::string& where) {
    auto digit = [&](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        fail(where + ": colour '" + hex + "' is not hex");
    };
    if (hex.size() != 6 && hex.size() != 8) fail(where + ": colour '" + hex + "' needs 6 or 8 hex digits");
    // Alpha starts at 255 and is overwritten only by an eight-digit colour: "ff8800" gives {255,
    // 136, 0, 255}.
    std::array<unsigned char, 4> out{255, 255, 255, 255};
    for (std::size_t i = 0; i < hex.size(); i += 2)
        out[i / 2] = static_cast<unsigned char>(digit(hex[i]) * 16 + digit(hex[i + 1]));
    return out;
}

SkeletonPacking packing(const std::string& name) {
    // str() gives an empty text for a missing key, so a manifest without "packing" is packed
    // plainly.
    if (name.empty() || name == "plain") return SkeletonPacking::Plain;
    if (name == "rotated") return SkeletonPacking::Rotated;
    if (name == "trimmed") return SkeletonPacking::Trimmed;
    if (name == "two_pages") return SkeletonPacking::TwoPages;
    fail("unknown packing '" + name + "'");
}

// N counts the time as well: 2 for [time, angle], 3 for [time, x, y]. Length and types are tested
// before any number is read, and a missing list gives no keys.
template <std::size_t N>
std::vector<std::array<float, N>> keyList(const Json& keys, const char* type, const std::string& where) {
    std::vector<std::array<float, N>> out;
    for (const Json& k : list(keys, type, where)) {
        if (!k.is_array() || k.size() != N || !std::all_of(k.begin(), k.end(), [](const Json& v) { return v.is_number(); }))
            fail(where + ": a " + type + " key is a list of " + std::to_string(N) + " numbers");
        std::array<float, N> a{};
        for (std::size_t i = 0; i < N; ++i) a[i] = k[i].get<float>();
        out.push_back(a);
    }
    return out;
}

SkeletonAnimationSpec animation(const Json& j) {
    SkeletonAnimationSpec a;
    a.name = str(j, "name", "animation", true);
    std::string where = "animation '" + a.name + "'";
    // The fallback of 0 makes a missing length fail the test below.
    a.length = num(j, "length", 0, where);
    if (a.length <= 0) fail(where + ": length must be above 0");
    a.loop = j.value("loop", false);
    auto keys = j.find("keys");
    if (keys != j.end() && !keys->is_null()) {
        if (!keys->is_object()) fail(where + ": keys is not an object");
        for (const auto& [bone, timelines] : keys->items()) {
            std::string at = where + ", bone '" + bone + "'";
            // The bone's name is taken unchecked here; check() compares it with the skeleton's
            // bones once everything is read.
            a.keys.push_back({bone, keyList<2>(timelines, "rotate", at), keyList<3>(timelines, "translate", at),
                              keyList<3>(timelines, "scale", at)});
        }
    }
    for (const Json& e : list(j, "events", where)) {
        SkeletonEventSpec ev;
        ev.name = str(e, "name", where + " event", true);
        ev.time = num(e, "time", 0, where);
        // Read as a float and cut toward zero, so 2.7 becomes 2.
        ev.intValue = static_cast<int>(num(e, "int", 0, where));
        ev.floatValue = num(e, "float", 0, where);
        ev.stringValue = str(e, "string", where);
        a.events.push_back(ev);
    }
    return a;
}

// Holds the rules that span several fields. It runs after parsing and again in writeSkeleton(),
// which also accepts a manifest filled in by code. The skeleton's name becomes the stem of the
// output files, so separators, "." and ".." are refused.
void check(const SkeletonManifest& m) {
    if (m.name.empty() || m.name.find_first_of("/\\") != std::string::npos || m.name == "." || m.name == "..")
        fail("name '" + m.name + "' is not a plain file name");
    std::set<std::string> bones, parts, animations;
    // animationJson() uses the first bone, so there must be one.
    if (m.bones.empty()) fail(m.name + ": no bones");
    for (const auto& b : m.bones) {
        if (b.name.empty() || !bones.insert(b.name).second) fail(m.name + ": bone '" + b.name + "' is unnamed or twice");
        // The address tells the first bone from the rest. An empty parent on a later bone fails as
        // well, because unnamed bones never get into the set.
        if (&b == &m.bones.front() ? !b.parent.empty() : !bones.count(b.parent))
            fail(m.name + ": bone '" + b.name + "' needs a parent defined before it (only the first has none)");
    }
    for (const auto& p : m.parts) {
        if (p.name.empty() || !parts.insert(p.name).second) fail(m.name + ": part '" + p.name + "' is unnamed or twice");
        if (!bones.count(p.bone)) fail(m.name + ": part '" + p.name + "' names unknown bone '" + p.bone + "'");
        if (p.width <= 0 || p.height <= 0 || p.width > 2048 || p.height > 2048)
            fail(m.name + ": part '" + p.name + "' needs a size of 1 to 2048");
    }
    for (const auto& a : m.animations) {
        if (!animations.insert(a.name).second) fail(m.name + ": animation '" + a.name + "' twice");
        // Both ends count as inside: with a length of 1, a key or event at 0 or at 1 is accepted.
        // For keys, v[0] is the time.
        auto inside = [&](float t) { return t >= 0 && t <= a.length; };
        for (const auto& k : a.keys) {
            if (!bones.count(k.bone)) fail(m.name + ": animation '" + a.name + "' keys unknown bone '" + k.bone + "'");
            bool ok = std::all_of(k.rotate.begin(), k.rotate.end(), [&](auto& v) { return inside(v[0]); }) &&
                      std::all_of(k.translate.begin(), k.translate.end(), [&](auto& v) { return inside(v[0]); }) &&
                      std::all_of(k.scale.begin(), k.scale.end(), [&](auto& v) { return inside(v[0]); });
            if (!ok) fail(m.name + ": animation '" + a.name + "' has a key outside 0 to its length");
        }
        for (const auto& e : a.events)
            if (!inside(e.time)) fail(m.name + ": event '" + e.name + "' lies outside animation '" + a.name + "'");
    }
}

// ---- pictures and packing ----

struct Placed {
    // Points into the manifest's part list, which must stay alive and unchanged while the record
    // is in use.
    const SkeletonPartSpec* part;
    int page = 0;
    int x = 0, y = 0;
    bool rotated = false, trimmed = false;
    // Size taken up on the page, where a quarter turn swaps the sides. An untrimmed 80 x 60 part
    // is 84 x 64 with its margin, and 64 x 84 when rotated.
    int packedW() const { return rotated ? contentH() : contentW(); }
    int packedH() const { return rotated ? contentW() : contentH(); }
    int fullW() const { return part->width + 2 * kSkeletonPartMargin; }
    int fullH() const { return part->height + 2 * kSkeletonPartMargin; }
    // Size of the picture actually stored, before any turn: the bare box when trimmed, otherwise
    // the box with its margin.
    int contentW() const { return trimmed ? part->width : fullW(); }
    int contentH() const { return trimmed ? part->height : fullH(); }
};

// Gap between pictures and along the page edges. Linear filtering also reads neighbouring pixels,
// so without it one part's colour could show at the edge of another.
constexpr int kSpacing = 2;
// Decides when a new row starts; it does not cap the page's width, as a wider part still gets a
// row to itself.
constexpr int kRowWidth = 1024;

// Shelf packing: left to right, a new row when the row is full. Returns each page's size.
std::vector<std::pair<int, int>> pack(std::vector<Placed>& placed, int pages) {
    // Starting at 1 x 1 gives a skeleton without parts a page that can still be created and saved.
    std::vector<std::pair<int, int>> sizes(static_cast<std::size_t>(pages), {1, 1});
    for (int page = 0; page < pages; ++page) {
        int x = kSpacing, y = kSpacing, rowH = 0;
        auto& size = sizes[static_cast<std::size_t>(page)];
        for (auto& p : placed) {
            if (p.page != page) continue;
            // The first test keeps a part wider than the row from opening rows without end of use:
            // at the row's start it is placed anyway. With three parts 500 wide, the second starts
            // at 504 and ends at 1006 with its gap; the third would need 1508, so it goes to the
            // next row.
            if (x > kSpacing && x + p.packedW() + kSpacing > kRowWidth) {
                x = kSpacing;
                y += rowH + kSpacing;
                rowH = 0;
            }
            p.x = x;
            p.y = y;
            x += p.packedW() + kSpacing;
            rowH = std::max(rowH, p.packedH());
            // x already includes the gap after the part, while the row's height still needs one
            // added for the bottom edge.
            size.first = std::max(size.first, x);
            size.second = std::max(size.second, y + rowH + kSpacing);
        }
    }
    return sizes;
}

// Colour of the part's full picture at (px, py), y down; margin transparent.
std::array<unsigned char, 4> partPixel(const SkeletonPartSpec& part, int px, int py) {
    // Shifts to coordinates within the box, so that negative values or values past its size lie in
    // the margin.
    int bx = px - kSkeletonPartMargin, by = py - kSkeletonPartMargin;
    if (bx < 0 || by < 0 || bx >= part.width || by >= part.height) return {0, 0, 0, 0};
    auto c = part.rgba;
    // Halves red, green and blue but leaves alpha alone. The quarter is rounded down: a box 5 wide
    // has 2 darker columns.
    if (bx < part.width / 2 && by < part.height / 2)
        for (int i = 0; i < 3; ++i) c[static_cast<std::size_t>(i)] = static_cast<unsigned char>(c[static_cast<std::size_t>(i)] / 2);
    return c;
}

// Lets unique_ptr free the surface on every way out of writePage(), including when fail() throws.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

// Writes straight into the pixels without clipping, so the surface must have four bytes per pixel
// and be at least as large as pack() worked out for this page.
void drawPart(SDL_Surface* surface, const Placed& p) {
    auto* pixels = static_cast<unsigned char*>(surface->pixels);
    // partPixel() counts from the corner of the full picture, so a trimmed part starts one margin
    // further in.
    int skip = p.trimmed ? kSkeletonPartMargin : 0;
    for (int py = 0; py < p.packedH(); ++py)
        for (int px = 0; px < p.packedW(); ++px) {
            // Turned counter-clockwise: packed (px, py) shows original (w-1-py, px).
            int ox = p.rotated ? p.contentW() - 1 - py : px;
            // For an 84 x 64 picture stored as 64 x 84, packed (0, 0) shows the original's
            // top-right pixel (83, 0), and packed (0, 83) shows its top-left (0, 0).
            int oy = p.rotated ? px : py;
            auto c = partPixel(*p.part, ox + skip, oy + skip);
            unsigned char* out = pixels + (p.y + py) * surface->pitch + (p.x + px) * 4;
            std::copy(c.begin(), c.end(), out);
        }
}

void writePage(const std::filesystem::path& file, std::pair<int, int> size, const std::vector<Placed>& placed, int page) {
    // RGBA32 means red, green, blue, alpha in memory order on any byte order, which lets
    // drawPart() copy its four bytes directly.
    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface(
        SDL_CreateRGBSurfaceWithFormat(0, size.first, size.second, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) fail(std::string("cannot make a surface: ") + SDL_GetError());
    // Clears the gaps and margins to transparent. The pitch is used because a row may be longer
    // than its pixels.
    SDL_memset(surface->pixels, 0, static_cast<std::size_t>(surface->pitch) * static_cast<std::size_t>(size.second));
    for (const auto& p : placed)
        if (p.page == page) drawPart(surface.get(), p);
    if (IMG_SavePNG(surface.get(), file.string().c_str()) != 0)
        fail("cannot write " + file.string() + ": " + IMG_GetError());
}

// Page 0 is "name.png" and page 1 is "name_2.png". outputsOf() in skeleton_refs.cpp lists the same
// names and must change together with this.
std::string pageName(const SkeletonManifest& m, int page) {
    return m.name + (page == 0 ? "" : "_" + std::to_string(page + 1)) + ".png";
}

std::string atlasText(const SkeletonManifest& m, const std::vector<Placed>& placed,
                      const std::vector<std::pair<int, int>>& sizes) {
    std::string out;
    for (int page = 0; page < static_cast<int>(sizes.size()); ++page) {
        auto [w, h] = sizes[static_cast<std::size_t>(page)];
        out += "\n" + pageName(m, page) + "\nsize: " + std::to_string(w) + "," + std::to_string(h) +
               "\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
        for (const auto& p : placed) {
            if (p.page != page) continue;
            // The margin is equal on all sides, so one number serves for both axes. A trimmed 80 x
            // 60 part gets size 80, 60, orig 84, 64 and offset 2, 2; untrimmed, size equals orig
            // and the offset is 0. The size is given unturned even when rotate is true.
            int offset = p.trimmed ? kSkeletonPartMargin : 0;
            out += p.part->name + "\n  rotate: " + (p.rotated ? "true" : "false") + "\n  xy: " + std::to_string(p.x) +
                   ", " + std::to_string(p.y) + "\n  size: " + std::to_string(p.contentW()) + ", " +
                   std::to_string(p.contentH()) + "\n  orig: " + std::to_string(p.fullW()) + ", " +
                   std::to_string(p.fullH()) + "\n  offset: " + std::to_string(offset) + ", " + std::to_string(offset) +
                   "\n  index: -1\n";
        }
    }
    return out;
}

// ---- skeleton JSON ----

// Keys padded to the animation's length: held, or back to the first pose when looping.
template <std::size_t N>
OrderedJson timeline(std::vector<std::array<float, N>> keys, const SkeletonAnimationSpec& a,
                     const std::array<const char*, N - 1>& names) {
    // The padding below relies on the last key being the latest; stable sorting keeps keys of
    // equal time in manifest order.
    std::stable_sort(keys.begin(), keys.end(), [](const auto& x, const auto& y) { return x[0] < y[0]; });
    // The JSON has no length field, so the last key's time has to carry it. With rotate keys [0,
    // 0] and [0.5, 20] and a length of 1, a looping animation gains [1, 0] and any other gains [1,
    // 20].
    if (!keys.empty() && keys.back()[0] < a.length) {
        auto end = a.loop ? keys.front() : keys.back();
        end[0] = a.length;
        keys.push_back(end);
    }
    OrderedJson out = OrderedJson::array();
    for (const auto& k : keys) {
        OrderedJson key;
        key["time"] = k[0];
        // names leaves out the time, so value i goes under names[i - 1].
        for (std::size_t i = 1; i < N; ++i) key[names[i - 1]] = k[i];
        out.push_back(key);
    }
    return out;
}

OrderedJson animationJson(const SkeletonAnimationSpec& a, const SkeletonManifest& m) {
    OrderedJson bones = OrderedJson::object();
    for (const auto& k : a.keys) {
        OrderedJson& b = bones[k.bone];
        if (!k.rotate.empty()) b["rotate"] = timeline<2>(k.rotate, a, {"angle"});
        if (!k.translate.empty()) b["translate"] = timeline<3>(k.translate, a, {"x", "y"});
        if (!k.scale.empty()) b["scale"] = timeline<3>(k.scale, a, {"x", "y"});
    }
    bool reachesEnd = false;
    // The times were stored from floats, and reading them back as floats is exact, so a key padded
    // to the length compares as equal.
    for (const auto& [name, b] : bones.items())
        for (const auto& [type, keys] : b.items())
            if (!keys.empty() && keys.back()["time"].get<float>() >= a.length) reachesEnd = true;
    // timeline() pads each list that has keys, so this is for an animation without any, such as
    // one made of events alone. Events do not count toward reaching the end.
    if (!reachesEnd) {
        // Nothing moves until the end: a still key on the root makes the length.
        OrderedJson& root = bones[m.bones.front().name];
        if (!root.contains("rotate")) root["rotate"] = OrderedJson::array();
        root["rotate"].push_back({{"time", a.length}, {"angle", root["rotate"].empty() ? 0.0f : root["rotate"].back()["angle"].get<float>()}});
    }
    OrderedJson out;
    out["bones"] = bones;
    if (!a.events.empty()) {
        auto events = a.events;
        // Events may be listed in any order in the manifest; those at the same time keep their
        // order.
        std::stable_sort(events.begin(), events.end(), [](const auto& x, const auto& y) { return x.time < y.time; });
        OrderedJson list = OrderedJson::array();
        for (const auto& e : events) {
            OrderedJson key{{"time", e.time}, {"name", e.name}};
            // Zero and empty values are left out, matching the empty event definitions that
            // skeletonJson() writes.
            if (e.intValue) key["int"] = e.intValue;
            if (e.floatValue != 0) key["float"] = e.floatValue;
            if (!e.stringValue.empty()) key["string"] = e.stringValue;
            list.push_back(key);
        }
        out["events"] = list;
    }
    return out;
}

std::string skeletonJson(const SkeletonManifest& m) {
    OrderedJson root;
    root["skeleton"] = {{"hash", m.name}, {"spine", "3.8.99"}, {"images", "./"}};
    OrderedJson bones = OrderedJson::array();
    for (const auto& b : m.bones) {
        OrderedJson j{{"name", b.name}};
        if (!b.parent.empty()) j["parent"] = b.parent;
        if (b.length != 0) j["length"] = b.length;
        if (b.x != 0) j["x"] = b.x;
        if (b.y != 0) j["y"] = b.y;
        if (b.rotation != 0) j["rotation"] = b.rotation;
        bones.push_back(j);
    }
    root["bones"] = bones;
    OrderedJson slots = OrderedJson::array(), attachments = OrderedJson::object();
    for (const auto& p : m.parts) {
        // Slot, attachment and atlas region all carry the part's name. That shared name ties the
        // picture to the slot, so it has to match what atlasText() writes.
        slots.push_back({{"name", p.name}, {"bone", p.bone}, {"attachment", p.name}});
        // The size includes the margin even for trimmed packing, in line with "orig" in the atlas,
        // so the box is shown at the same place and scale whichever packing is used.
        attachments[p.name][p.name] = {{"x", p.x},
                                       {"y", p.y},
                                       {"width", p.width + 2 * kSkeletonPartMargin},
                                       {"height", p.height + 2 * kSkeletonPartMargin}};
    }
    root["slots"] = slots;
    root["skins"] = OrderedJson::array({{{"name", "default"}, {"attachments", attachments}}});
    OrderedJson events = OrderedJson::object(), animations = OrderedJson::object();
    for (const auto& a : m.animations) {
        // Defines each event name once, however many keys or animations use it.
        for (const auto& e : a.events) events[e.name] = OrderedJson::object();
        animations[a.name] = animationJson(a, m);
    }
    if (!events.empty()) root["events"] = events;
    root["animations"] = animations;
    return root.dump(2) + "\n";
}

void writeText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Buffered text may reach the disk only on closing, so the test comes after it; a full disk
    // could otherwise go unnoticed.
    out.close();
    if (!out) fail("cannot write " + file.string());
}

} // namespace

SkeletonManifest parseSkeletonManifest(const Json& j) {
    if (!j.is_object()) fail("not a JSON object");
    SkeletonManifest m;
    m.name = str(j, "name", "skeleton", true);
    m.packing = packing(str(j, "packing", m.name));
    for (const Json& b : list(j, "bones", m.name)) {
        if (!b.is_object()) fail(m.name + ": a bone is not an object");
        std::string where = m.name + " bone";
        // The values follow the order of the fields in SkeletonBoneSpec; reordering that struct
        // would silently mix up the numbers.
        m.bones.push_back({str(b, "name", where, true), str(b, "parent", where), num(b, "x", 0, where),
                           num(b, "y", 0, where), num(b, "rotation", 0, where), num(b, "length", 0, where)});
    }
    for (const Json& p : list(j, "parts", m.name)) {
        if (!p.is_object()) fail(m.name + ": a part is not an object");
        SkeletonPartSpec part;
        part.name = str(p, "name", m.name + " part", true);
        std::string where = m.name + " part '" + part.name + "'";
        part.bone = str(p, "bone", where, true);
        part.x = num(p, "x", 0, where);
        part.y = num(p, "y", 0, where);
        // Cut to whole pixels: 0.5 or a missing width becomes 0, which check() refuses.
        part.width = static_cast<int>(num(p, "width", 0, where));
        part.height = static_cast<int>(num(p, "height", 0, where));
        auto colour = str(p, "color", where);
        // Without a colour the part keeps the struct's opaque white.
        if (!colour.empty()) part.rgba = rgba(colour, where);
        m.parts.push_back(part);
    }
    for (const Json& a : list(j, "animations", m.name)) {
        if (!a.is_object()) fail(m.name + ": an animation is not an object");
        m.animations.push_back(animation(a));
    }
    // Runs last because keys and parts refer to bones by name, and the whole manifest must be read
    // before those can be looked up.
    check(m);
    return m;
}

SkeletonManifest parseSkeletonManifestText(std::string_view text) {
    Json j;
    try {
        j = Json::parse(text);
    } catch (const Json::exception& e) {
        fail(std::string("not JSON: ") + e.what());
    }
    try {
        return parseSkeletonManifest(j);
    } catch (const Json::exception& e) {
        // Catches the library's own type errors, such as a "loop" that is not a boolean. Errors
        // from fail() are of another type and pass through with their message intact.
        fail(std::string("unexpected value: ") + e.what());
    }
}

SkeletonFiles writeSkeleton(const SkeletonManifest& manifest, const std::filesystem::path& outDir) {
    check(manifest);
    // The error_code form does not throw for a failed creation, so the failure can be reported
    // through fail() with the folder's name.
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    if (ec) fail("cannot make " + outDir.string() + ": " + ec.message());

    // A single part stays on one page, since the second would be empty. outputsOf() repeats this
    // condition.
    int pages = manifest.packing == SkeletonPacking::TwoPages && manifest.parts.size() > 1 ? 2 : 1;
    std::vector<Placed> placed;
    for (std::size_t i = 0; i < manifest.parts.size(); ++i) {
        Placed p{&manifest.parts[i]};
        p.rotated = manifest.packing == SkeletonPacking::Rotated;
        p.trimmed = manifest.packing == SkeletonPacking::Trimmed;
        // The first page takes the odd part: of five, parts 0 to 2 go on page 0 and parts 3 and 4
        // on page 1.
        p.page = pages == 2 && i >= (manifest.parts.size() + 1) / 2 ? 1 : 0;
        placed.push_back(p);
    }
    // Must come before any page or atlas text is written, as it sets each part's x and y.
    auto sizes = pack(placed, pages);

    SkeletonFiles files;
    files.json = outDir / (manifest.name + ".json");
    files.atlas = outDir / (manifest.name + ".atlas");
    for (int page = 0; page < pages; ++page) {
        files.pages.push_back(outDir / pageName(manifest, page));
        writePage(files.pages.back(), sizes[static_cast<std::size_t>(page)], placed, page);
    }
    writeText(files.atlas, atlasText(manifest, placed, sizes));
    writeText(files.json, skeletonJson(manifest));
    return files;
}

} // namespace artgen
