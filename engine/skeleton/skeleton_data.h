// Skeleton data as loaded: bones (parents first), slots in setup draw order, constraints, skins (the
// "default" one among them), events and animations. Shared by every skeleton made from it;
// keeps its atlas alive because attachments point into it.
#pragma once
#include "engine/skeleton/animation.h"
#include "engine/skeleton/atlas.h"
#include "engine/skeleton/bone.h"
#include "engine/skeleton/constraint_data.h"
#include "engine/skeleton/event.h"
#include "engine/skeleton/skin.h"
#include "engine/skeleton/slot.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng::skel {

// Everything one skeleton file holds.
class SkeletonData {
public:
    std::string version;
    float x = 0, y = 0, width = 0, height = 0;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    ConstraintSetData constraints;
    std::vector<std::shared_ptr<const Skin>> skins;
    std::shared_ptr<const Skin> defaultSkin;
    std::vector<std::unique_ptr<EventData>> events;
    std::vector<std::unique_ptr<Animation>> animations;
    std::shared_ptr<const Atlas> atlas;

    const BoneData* findBone(std::string_view name) const;
    const SlotData* findSlot(std::string_view name) const;
    std::shared_ptr<const Skin> findSkin(std::string_view name) const;
    const EventData* findEvent(std::string_view name) const;
    const Animation* findAnimation(std::string_view name) const;
};

} // namespace eng::skel
