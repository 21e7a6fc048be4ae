// Reads one attachment of a skin from the skeleton JSON, by its "type": one reader per kind.
// Linked meshes are read here and tied to their parents once every skin is read.
#pragma once
#include "engine/skeleton/atlas.h"
#include "engine/skeleton/attachment.h"
#include "engine/skeleton/json_fields.h"
#include "engine/skeleton/mesh_attachment.h"
#include "engine/skeleton/skeleton_data.h"

#include <memory>
#include <string>
#include <vector>

namespace eng::skel::json {

// A linked mesh waiting for its parent.
struct PendingLink {
    std::shared_ptr<MeshAttachment> mesh;
    std::string skin;     // where the parent is
    std::string parent;
    int slot = 0;
    bool deform = true;
    std::string where;
};

// What an attachment reader needs besides its JSON.
struct AttachmentContext {
    const SkeletonData& data;
    const SlotData& slot;
    const Atlas& atlas;
    float scale = 1;
    std::vector<PendingLink>& links;
};

// Throws SkeletonError for a bad attachment or an unknown type.
std::shared_ptr<Attachment> readAttachment(const Json& j, const std::string& key, const AttachmentContext& context);

// Readers of the kinds, one each; where names the attachment in messages.
std::shared_ptr<Attachment> readRegion(const Json& j, const std::string& name, const std::string& where,
                                       const AttachmentContext& context);
std::shared_ptr<Attachment> readMesh(const Json& j, const std::string& name, const std::string& where,
                                     const AttachmentContext& context);
std::shared_ptr<Attachment> readLinkedMesh(const Json& j, const std::string& name, const std::string& where,
                                           const AttachmentContext& context);
std::shared_ptr<Attachment> readBoundingBox(const Json& j, const std::string& name, const std::string& where,
                                            const AttachmentContext& context);
std::shared_ptr<Attachment> readPoint(const Json& j, const std::string& name, const std::string& where,
                                      const AttachmentContext& context);
std::shared_ptr<Attachment> readPath(const Json& j, const std::string& name, const std::string& where,
                                     const AttachmentContext& context);
std::shared_ptr<Attachment> readClipping(const Json& j, const std::string& name, const std::string& where,
                                         const AttachmentContext& context);

// Reads "vertices" for vertexCount vertices, plain or weighted, into a.
void readVertices(const Json& j, int vertexCount, VertexAttachment& a, const std::string& where,
                  const AttachmentContext& context);

// Ties every linked mesh to its parent (after all skins are read).
void resolveLinks(std::vector<PendingLink>& links, const SkeletonData& data);

} // namespace eng::skel::json
