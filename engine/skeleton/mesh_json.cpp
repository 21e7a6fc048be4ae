// The mesh and linked mesh readers of attachment_json.h.
#include "engine/skeleton/attachment_json.h"

namespace eng::skel::json {
namespace {

// The mesh keeps the returned pointer, so the region has to outlive the mesh.
const AtlasRegion* region(const std::string& path, const std::string& where, const AttachmentContext& context) {
    const AtlasRegion* r = context.atlas.findRegion(path);
    if (!r) fail("region " + quote(path) + " is not in the atlas (" + where + ")");
    return r;
}

// Fills what both kinds of mesh carry. The path falls back to the attachment's name, so a picture
// named like its attachment needs no path entry.
void readShared(const Json& j, MeshAttachment& a, const std::string& name, const std::string& where,
                const AttachmentContext& context) {
    a.name = name;
    a.path = text(j, "path", name, where);
    a.color = color(j, "color", Color{}, where);
    a.width = number(j, "width", 0, where) * context.scale;
    a.height = number(j, "height", 0, where) * context.scale;
}

} // namespace

std::shared_ptr<Attachment> readMesh(const Json& j, const std::string& name, const std::string& where,
                                     const AttachmentContext& context) {
    auto a = std::make_shared<MeshAttachment>();
    readShared(j, *a, name, where, context);
    a->regionUvs = numbers(j, "uvs", where);
    if (a->regionUvs.size() % 2 != 0) fail(where + ": uvs hold an odd count of numbers");
    // The uvs are read first because they alone give the vertex count (8 numbers make 4 vertices),
    // which the vertices, triangles, hull and edges are then read or checked against.
    int count = static_cast<int>(a->regionUvs.size() / 2);
    readVertices(j, count, *a, where, context);
    a->triangles = indices(j, "triangles", count, where);
    if (a->triangles.size() % 3 != 0) fail(where + ": triangles hold a count of indices that is not a multiple of 3");
    float hull = number(j, "hull", 0, where);
    if (hull < 0 || hull > static_cast<float>(count)) fail(where + ": hull is not a vertex count of the mesh");
    // The file counts hull vertices but hullLength counts floats, so 4 becomes 8.
    a->hullLength = static_cast<int>(hull) * 2;
    // The limit is twice the vertex count: 4 vertices allow entries from 0 to 7.
    a->edges = indices(j, "edges", count * 2, where);
    // Has to follow the reading of regionUvs, since setRegion computes one page uv for each of
    // them.
    a->setRegion(region(a->path, where, context));
    return a;
}

std::shared_ptr<Attachment> readLinkedMesh(const Json& j, const std::string& name, const std::string& where,
                                           const AttachmentContext& context) {
    auto a = std::make_shared<MeshAttachment>(AttachmentKind::LinkedMesh);
    readShared(j, *a, name, where, context);
    // regionUvs is still empty here, so this only stores the region; linkTo calls setRegion again
    // once the parent's uvs are copied.
    a->setRegion(region(a->path, where, context));
    PendingLink link;
    link.mesh = a;
    link.skin = text(j, "skin", "default", where);
    link.parent = text(j, "parent", "", where);
    if (link.parent.empty()) fail(where + ": a linked mesh names no parent");
    // Older files call the deform switch "ffd".
    link.deform = flag(j, "deform", flag(j, "ffd", true, where), where);
    // The parent is looked up in this same slot, though possibly in another skin.
    link.slot = context.slot.index;
    link.where = where;
    context.links.push_back(std::move(link));
    return a;
}

// Needs the skins to be in data already, as parents are found through them. The caller's list is
// left empty.
void resolveLinks(std::vector<PendingLink>& links, const SkeletonData& data) {
    // A parent may itself be linked: resolve in rounds until nothing changes.
    std::vector<PendingLink> waiting = std::move(links);
    links.clear();
    while (!waiting.empty()) {
        std::vector<PendingLink> next;
        for (PendingLink& link : waiting) {
            auto skin = data.findSkin(link.skin);
            if (!skin) fail(link.where + ": skin " + quote(link.skin) + " of its parent is not defined");
            auto parent = attachmentAs<MeshAttachment>(skin->attachment(link.slot, link.parent).get());
            if (!parent)
                fail(link.where + ": parent mesh " + quote(link.parent) + " is not in skin " + quote(link.skin));
            // Such a parent has not received its own geometry yet, so linking now would copy empty
            // lists. If C links to B, B to the plain mesh A, and C comes first, round one puts C
            // off and links B, and round two links C.
            if (parent->kind() == AttachmentKind::LinkedMesh && !parent->parent) {
                next.push_back(std::move(link));
                continue;
            }
            link.mesh->linkTo(*parent, link.deform);
        }
        // A round that links nothing would repeat forever; a mesh that names itself as parent ends
        // here too.
        if (next.size() == waiting.size()) fail(next.front().where + ": linked meshes link to each other in a ring");
        waiting = std::move(next);
    }
}

} // namespace eng::skel::json
