/*
 * Builds one attachment object from its JSON entry. readAttachment looks the type up in a table
 * and hands over to the matching reader, which fills a new object and returns it. Positions and
 * lengths are multiplied by the context's scale on the way in, while angles, scale factors and
 * weights stay as written. The polygon kinds share vertexCount and readVertices. Bone indices and
 * end slots are checked against the skeleton data, so its bones and slots must be loaded before
 * attachments are read.
 */
#include "engine/skeleton/attachment_json.h"

#include "engine/skeleton/bounding_box_attachment.h"
#include "engine/skeleton/clipping_attachment.h"
#include "engine/skeleton/path_attachment.h"
#include "engine/skeleton/point_attachment.h"
#include "engine/skeleton/region_attachment.h"

#include <cmath>

namespace eng::skel::json {
namespace {

using Reader = std::shared_ptr<Attachment> (*)(const Json&, const std::string&, const std::string&,
                                               const AttachmentContext&);

// Pairs a "type" word with its reader. Several words may share a reader; the table is searched in
// order and the first match is used.
struct Kind {
    const char* type;
    Reader read;
};

// Older 3.x files name weighted meshes apart.
constexpr Kind kKinds[] = {
    {"region", readRegion},       {"mesh", readMesh},         {"linkedmesh", readLinkedMesh},
    {"skinnedmesh", readMesh},    {"weightedmesh", readMesh}, {"weightedlinkedmesh", readLinkedMesh},
    {"boundingbox", readBoundingBox}, {"point", readPoint},   {"path", readPath},
    {"clipping", readClipping},
};

// JSON numbers arrive as floats, so 4.5 or -1 has to be turned down here. The upper limit keeps
// the cast and the later count * 2 well inside int. A missing count reads as 0.
int vertexCount(const Json& j, const std::string& where) {
    float n = number(j, "vertexCount", 0, where);
    if (n < 0 || n != std::floor(n) || n > 1e6f) fail(where + ": vertexCount is not a count");
    return static_cast<int>(n);
}

} // namespace

std::shared_ptr<Attachment> readAttachment(const Json& j, const std::string& key, const AttachmentContext& context) {
    std::string where = "attachment " + quote(key) + " (slot " + quote(context.slot.name) + ")";
    if (!j.is_object()) fail(where + " is not an object");
    auto type = text(j, "type", "region", where);
    // The key under which the skin lists the entry stands in for a missing name.
    auto name = text(j, "name", key, where);
    for (const Kind& k : kKinds)
        if (type == k.type) return k.read(j, name, where, context);
    fail("unknown attachment type " + quote(type) + " (slot " + quote(context.slot.name) + ")");
}

std::shared_ptr<Attachment> readRegion(const Json& j, const std::string& name, const std::string& where,
                                       const AttachmentContext& context) {
    auto a = std::make_shared<RegionAttachment>();
    float scale = context.scale;
    a->name = name;
    // The fallbacks chain: an entry with key "head" and neither name nor path asks the atlas for
    // "head".
    a->path = text(j, "path", name, where);
    a->x = number(j, "x", 0, where) * scale;
    a->y = number(j, "y", 0, where) * scale;
    a->rotation = number(j, "rotation", 0, where);
    a->scaleX = number(j, "scaleX", 1, where);
    a->scaleY = number(j, "scaleY", 1, where);
    a->width = number(j, "width", 32, where) * scale;
    a->height = number(j, "height", 32, where) * scale;
    a->color = color(j, "color", Color{}, where);
    const AtlasRegion* region = context.atlas.findRegion(a->path);
    if (!region) fail("region " + quote(a->path) + " is not in the atlas (" + where + ")");
    a->setRegion(region);
    return a;
}

// Fills bones and vertices in one of two layouts. Plain lists leave bones empty and store x, y per
// vertex. Weighted lists store a bone count and then the indices in bones, and x, y, weight per
// bone in vertices. With scale 2, the single vertex 2, 0,10,0,0.5, 3,-10,0,0.5 becomes bones 2,0,3
// and vertices 20,0,0.5,-20,0,0.5.
void readVertices(const Json& j, int count, VertexAttachment& a, const std::string& where,
                  const AttachmentContext& context) {
    std::vector<float> v = numbers(j, "vertices", where);
    // Two floats per vertex in both layouts, since a weighted vertex still ends up as one world
    // position.
    a.worldVerticesLength = count * 2;
    const float scale = context.scale;
    // Length alone tells the layouts apart: a weighted vertex takes at least five numbers (a count
    // and one bone's four), so it can't be mistaken for a plain pair.
    if (static_cast<int>(v.size()) == count * 2) {
        for (float& x : v) x *= scale;
        a.vertices = std::move(v);
        a.bones.clear();
        return;
    }
    // Weighted: per vertex a bone count, then bone index, x, y, weight for each bone.
    const auto boneCount = static_cast<float>(context.data.bones.size());
    std::size_t i = 0;
    for (int vertex = 0; vertex < count; ++vertex) {
        if (i >= v.size()) fail(where + ": vertices end before vertex " + std::to_string(vertex));
        float n = v[i++];
        // The test for n < 1 comes before the cast to an unsigned type, and the length test before
        // the loop below reads four numbers per bone.
        if (n < 1 || n != std::floor(n) || i + static_cast<std::size_t>(n) * 4 > v.size())
            fail(where + ": vertex " + std::to_string(vertex) + " has a bad bone count");
        a.bones.push_back(static_cast<int>(n));
        for (int k = 0; k < static_cast<int>(n); ++k, i += 4) {
            float bone = v[i];
            if (bone < 0 || bone >= boneCount || bone != std::floor(bone))
                fail(where + ": vertex " + std::to_string(vertex) + " names bone " + std::to_string(bone) +
                     ", which does not exist");
            a.bones.push_back(static_cast<int>(bone));
            // The position is relative to the bone just named and is scaled; the weight is a share
            // and is not.
            a.vertices.insert(a.vertices.end(), {v[i + 1] * scale, v[i + 2] * scale, v[i + 3]});
        }
    }
    // Numbers left over mean that vertexCount and the list disagree, so the attachment is refused
    // rather than cut short.
    if (i != v.size()) fail(where + ": vertices hold more than " + std::to_string(count) + " vertices");
}

std::shared_ptr<Attachment> readBoundingBox(const Json& j, const std::string& name, const std::string& where,
                                            const AttachmentContext& context) {
    auto a = std::make_shared<BoundingBoxAttachment>();
    a->name = name;
    a->color = color(j, "color", Color{}, where);
    readVertices(j, vertexCount(j, where), *a, where, context);
    return a;
}

std::shared_ptr<Attachment> readPoint(const Json& j, const std::string& name, const std::string& where,
                                      const AttachmentContext& context) {
    auto a = std::make_shared<PointAttachment>();
    a->name = name;
    a->x = number(j, "x", 0, where) * context.scale;
    a->y = number(j, "y", 0, where) * context.scale;
    a->rotation = number(j, "rotation", 0, where);
    a->color = color(j, "color", Color{}, where);
    return a;
}

std::shared_ptr<Attachment> readPath(const Json& j, const std::string& name, const std::string& where,
                                     const AttachmentContext& context) {
    auto a = std::make_shared<PathAttachment>();
    a->name = name;
    a->color = color(j, "color", Color{}, where);
    a->closed = flag(j, "closed", false, where);
    a->constantSpeed = flag(j, "constantSpeed", true, where);
    readVertices(j, vertexCount(j, where), *a, where, context);
    a->lengths = numbers(j, "lengths", where);
    // Lengths are distances along the path, so they must be scaled like the vertices they measure.
    for (float& l : a->lengths) l *= context.scale;
    return a;
}

std::shared_ptr<Attachment> readClipping(const Json& j, const std::string& name, const std::string& where,
                                         const AttachmentContext& context) {
    auto a = std::make_shared<ClippingAttachment>();
    a->name = name;
    a->color = color(j, "color", Color{}, where);
    auto end = text(j, "end", "", where);
    // Without an "end" the attachment keeps its default endSlot of -1; a name that matches no slot
    // is an error, not a fallback to that default.
    if (!end.empty()) {
        const SlotData* slot = context.data.findSlot(end);
        if (!slot) fail(where + ": end slot " + quote(end) + " is not defined");
        a->endSlot = slot->index;
    }
    readVertices(j, vertexCount(j, where), *a, where, context);
    return a;
}

} // namespace eng::skel::json
