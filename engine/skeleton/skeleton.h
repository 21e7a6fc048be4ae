// A skeleton instance: bones with their current pose, slots with their colours and
// attachments, the draw order, a skin, and the skeleton's own position, scale (scaleY -1 is
// the vertical flip that makes the data's upward y show upward on a y-down screen) and
// colour. Poses come from AnimationState or direct edits; updateWorldTransform then
// buildDrawList. Knows nothing of the display list.
#pragma once
#include "engine/skeleton/bone.h"
#include "engine/skeleton/draw_list.h"
#include "engine/skeleton/skeleton_constraints.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/slot.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng::skel {

// One posable, drawable skeleton.
class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }
    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }
    // Slot indices, back to front.
    std::vector<int>& drawOrder() { return drawOrder_; }
    const std::vector<int>& drawOrder() const { return drawOrder_; }

    Bone* findBone(std::string_view name);
    Slot* findSlot(std::string_view name);
    SkeletonConstraints& constraints() { return constraints_; }
    const SkeletonConstraints& constraints() const { return constraints_; }

    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    void resetDrawOrder();

    // Switches skin: each slot's attachment is looked up again by name in the new skin (then
    // the default skin); with no skin before, the setup attachments are taken from it.
    void setSkin(std::shared_ptr<const Skin> skin);
    // Throws SkeletonError for an unknown skin.
    void setSkin(std::string_view name);
    const std::shared_ptr<const Skin>& skin() const { return skin_; }

    // Current skin first, then the default skin; null when neither has it.
    std::shared_ptr<const Attachment> attachment(int slot, std::string_view name) const;
    // An empty name clears the slot. Throws SkeletonError for an unknown slot or attachment.
    void setAttachment(std::string_view slot, std::string_view name);
    // By index, for timelines: an unknown name clears the slot.
    void setSlotAttachment(int slot, const std::string& name);

    // Poses every active bone from its local pose, applying the constraints in the file's order.
    void updateWorldTransform();
    // For constraints: a bone's parent (null for the root), its world transform from its applied
    // pose, and its applied pose brought up to date after its world transform was set directly.
    Bone* parentOf(const Bone& bone);
    void updateBoneWorld(Bone& bone);
    void refreshApplied(Bone& bone);
    // Replaces out's items with this frame's triangles (call after updateWorldTransform).
    void buildDrawList(DrawList& out) const;
    // The world polygon (x,y pairs) of the bounding box attachment of that name that a slot
    // shows now; false when none does.
    bool boundingBoxPolygon(std::string_view name, std::vector<float>& out) const;

    float x = 0, y = 0;
    float scaleX = 1, scaleY = 1;
    Color color;

private:
    void addToDrawList(const Slot& slot, const Attachment* a, DrawList& out) const;

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::vector<int> drawOrder_;
    std::shared_ptr<const Skin> skin_;
    SkeletonConstraints constraints_;
};

} // namespace eng::skel
