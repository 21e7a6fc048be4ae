/*
 * Holds one instance's pose and turns it into triangles. Shared setup data is copied into bones
 * and slots, which callers or timelines then change; updateWorldTransform resets each applied pose
 * from the local one and runs the cached steps, and buildDrawList walks the draw order, clipping
 * as it goes. Attachments are found by name in the current skin, then the default one, so a skin
 * switch looks the slots up again and rebuilds the constraint cache. World transforms must be up
 * to date before vertices are asked for.
 */
#include "engine/skeleton/skeleton.h"

#include "engine/skeleton/bounding_box_attachment.h"
#include "engine/skeleton/clipping_attachment.h"
#include "engine/skeleton/mesh_attachment.h"
#include "engine/skeleton/region_attachment.h"
#include "engine/skeleton/skeleton_error.h"

#include <algorithm>
#include <array>

namespace eng::skel {

// data_ is declared before constraints_, so it is already set when constraints_ reads it.
// updateCache comes last because it reads the bones and slots filled above.
Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)), constraints_(*data_) {
    bones_.reserve(data_->bones.size());
    for (const auto& b : data_->bones) bones_.emplace_back(b);
    slots_.reserve(data_->slots.size());
    for (const auto& s : data_->slots) slots_.emplace_back(s);
    setToSetupPose();
    constraints_.updateCache(*this);
}

Bone* Skeleton::findBone(std::string_view name) {
    for (auto& b : bones_)
        if (b.data().name == name) return &b;
    return nullptr;
}

Slot* Skeleton::findSlot(std::string_view name) {
    for (auto& s : slots_)
        if (s.data().name == name) return &s;
    return nullptr;
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
    constraints_.setToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
    for (auto& b : bones_) b.local = b.data().setup;
}

void Skeleton::setSlotsToSetupPose() {
    resetDrawOrder();
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        s.color = s.data().color;
        s.dark = s.data().dark;
        setSlotAttachment(static_cast<int>(i), s.data().attachmentName);
    }
}

void Skeleton::resetDrawOrder() {
    drawOrder_.resize(slots_.size());
    for (std::size_t i = 0; i < slots_.size(); ++i) drawOrder_[i] = static_cast<int>(i);
}

void Skeleton::setSkin(std::shared_ptr<const Skin> skin) {
    bool hadSkin = skin_ != nullptr;
    skin_ = std::move(skin);
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        std::string name = s.attachmentName();
        // Only when no skin was set before does an empty slot take its setup name; in a later
        // switch it stays empty.
        if (name.empty() && !hadSkin) name = s.data().attachmentName;
        if (!name.empty()) s.setAttachment(name, attachment(static_cast<int>(i), name));
    }
    // Which bones and constraints are active depends on the skin.
    constraints_.updateCache(*this);
}

void Skeleton::setSkin(std::string_view name) {
    auto skin = data_->findSkin(name);
    if (!skin) throw SkeletonError("skeleton: no skin named '" + std::string(name) + "'");
    setSkin(std::move(skin));
}

std::shared_ptr<const Attachment> Skeleton::attachment(int slot, std::string_view name) const {
    if (skin_)
        if (auto a = skin_->attachment(slot, name)) return a;
    return data_->defaultSkin ? data_->defaultSkin->attachment(slot, name) : nullptr;
}

void Skeleton::setAttachment(std::string_view slotName, std::string_view name) {
    const SlotData* data = data_->findSlot(slotName);
    if (!data) throw SkeletonError("skeleton: no slot named '" + std::string(slotName) + "'");
    Slot& slot = slots_[static_cast<std::size_t>(data->index)];
    if (name.empty()) {
        slot.setAttachment({}, nullptr);
        return;
    }
    // The lookup comes before the slot is touched, so a throw leaves the slot showing what it did.
    auto a = attachment(data->index, name);
    if (!a)
        throw SkeletonError("skeleton: slot '" + data->name + "' has no attachment '" + std::string(name) + "'");
    slot.setAttachment(std::string(name), std::move(a));
}

void Skeleton::setSlotAttachment(int slot, const std::string& name) {
    Slot& s = slots_[static_cast<std::size_t>(slot)];
    // The name alone is not enough: a slot that has the name but no attachment is looked up again.
    if (s.attachment() && s.attachmentName() == name) return;
    s.setAttachment(name, name.empty() ? nullptr : attachment(slot, name));
}

void Skeleton::updateWorldTransform() {
    for (auto& b : bones_) {
        // Starting from local each frame keeps last frame's applied values from building up.
        b.applied = b.local;
        b.appliedValid = true;
    }
    constraints_.update(*this);
}

Bone* Skeleton::parentOf(const Bone& bone) {
    int p = bone.data().parent;
    return p < 0 ? nullptr : &bones_[static_cast<std::size_t>(p)];
}

void Skeleton::updateBoneWorld(Bone& bone) { bone.updateWorldTransform(parentOf(bone), scaleX, scaleY, x, y); }

void Skeleton::refreshApplied(Bone& bone) {
    if (!bone.appliedValid) bone.updateAppliedFromWorld(parentOf(bone), scaleX, scaleY, x, y);
}

namespace {

// Two triangles that share the diagonal from bottom-left (0) to top-right (2).
constexpr int kQuadTriangles[6] = {0, 1, 2, 2, 3, 0};

// Where a drawn attachment's picture, uvs and triangles are; world vertices go to out.world.
struct Shape {
    const AtlasRegion* region = nullptr;
    const float* uvs = nullptr;
    const int* triangles = nullptr;
    int indexCount = 0;
};

Shape shapeOf(const Attachment* a, const Slot& slot, const std::vector<Bone>& bones, std::vector<float>& world) {
    if (auto region = attachmentAs<RegionAttachment>(a)) {
        // An unbound attachment gives an empty Shape, whose null region tells addToDrawList to
        // draw nothing.
        if (!region->region()) return {};
        // world must end up exactly as long as this attachment needs, since addToDrawList takes
        // its vertex count from the size.
        world.resize(8);
        std::array<float, 8> corners{};
        region->worldVertices(bones[static_cast<std::size_t>(slot.data().bone)], corners);
        std::copy(corners.begin(), corners.end(), world.begin());
        return {region->region(), region->uvs().data(), kQuadTriangles, 6};
    }
    if (auto mesh = attachmentAs<MeshAttachment>(a)) {
        if (!mesh->region() || mesh->triangles.empty()) return {};
        world.resize(static_cast<std::size_t>(mesh->worldVerticesLength));
        mesh->computeWorldVertices(slot, bones, world.data());
        return {mesh->region(), mesh->uvs().data(), mesh->triangles.data(), static_cast<int>(mesh->triangles.size())};
    }
    return {};
}

} // namespace

void Skeleton::buildDrawList(DrawList& out) const {
    out.clear();
    Clipper& clipper = out.clipper;
    clipper.end();
    // No slot has index -1, so nothing matches until a clip begins.
    int clipEnd = -1;
    for (int index : drawOrder_) {
        const Slot& slot = slots_[static_cast<std::size_t>(index)];
        // A slot on a bone its skin leaves out shows nothing.
        const Attachment* a = bones_[static_cast<std::size_t>(slot.data().bone)].active ? slot.attachment() : nullptr;
        // A clip met while another is active does not replace it: it goes on to addToDrawList,
        // where shapeOf gives an empty Shape for it.
        if (auto clip = attachmentAs<ClippingAttachment>(a); clip && !clipper.active()) {
            out.world.resize(static_cast<std::size_t>(clip->worldVerticesLength));
            clip->computeWorldVertices(slot, bones_, out.world.data());
            clipper.begin(out.world.data(), clip->worldVerticesLength);
            clipEnd = clip->endSlot;
            continue;   // a clip that ends at its own slot runs to the end of the draw order
        }
        addToDrawList(slot, a, out);
        // Tested after drawing, so the end slot itself is still clipped, and tested even when that
        // slot shows nothing.
        if (index == clipEnd) clipper.end();
    }
    clipper.end();
}

void Skeleton::addToDrawList(const Slot& slot, const Attachment* a, DrawList& out) const {
    if (!a) return;
    Color colour = tint(tint(color, slot.color), a->color);
    if (colour.a <= 0 && !out.keepInvisible) return;
    Shape shape = shapeOf(a, slot, bones_, out.world);
    if (!shape.region) return;
    DrawItem item;
    item.page = shape.region->page;
    item.blend = slot.data().blend;
    item.hasDark = slot.data().hasDark;
    item.dark = slot.dark;
    // Unclipped indices count from the item's own firstVertex: a second quad after four vertices
    // still stores 0, 1, 2, 2, 3, 0, with firstVertex 4.
    item.firstVertex = static_cast<int>(out.vertices.size());
    item.firstIndex = static_cast<int>(out.indices.size());
    const std::size_t count = out.world.size() / 2;
    // Clipping needs the whole attachment as input and may change the number of vertices, so it
    // works from a scratch list.
    std::vector<DrawVertex>& target = out.clipper.active() ? out.unclipped : out.vertices;
    if (out.clipper.active()) target.clear();
    for (std::size_t i = 0; i < count; ++i)
        target.push_back({out.world[i * 2], out.world[i * 2 + 1], shape.uvs[i * 2], shape.uvs[i * 2 + 1], colour});
    if (out.clipper.active())
        out.clipper.clip(out.unclipped.data(), shape.triangles, shape.indexCount, out.vertices, out.indices,
                         item.firstVertex);
    else
        out.indices.insert(out.indices.end(), shape.triangles, shape.triangles + shape.indexCount);
    item.vertexCount = static_cast<int>(out.vertices.size()) - item.firstVertex;
    item.indexCount = static_cast<int>(out.indices.size()) - item.firstIndex;
    // An attachment clipped away entirely leaves no triangles and gets no item.
    if (item.indexCount > 0) out.items.push_back(item);
}

bool Skeleton::boundingBoxPolygon(std::string_view name, std::vector<float>& out) const {
    // Searches in slot order, not draw order, and the first match wins; out is left alone when
    // there is none.
    for (const Slot& slot : slots_) {
        auto box = attachmentAs<BoundingBoxAttachment>(slot.attachment());
        if (!box || box->name != name) continue;
        out.resize(static_cast<std::size_t>(box->worldVerticesLength));
        box->computeWorldVertices(slot, bones_, out.data());
        return true;
    }
    return false;
}

} // namespace eng::skel
