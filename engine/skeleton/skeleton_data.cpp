/*
 * Finds bones, slots, skins, events and animations by name with a scan from the front, so the
 * first match wins and an unknown name gives null.
 */
#include "engine/skeleton/skeleton_data.h"

namespace eng::skel {

// The pointer goes into the vector, so adding a bone can make it dangle; copy the index if it must
// last.
const BoneData* SkeletonData::findBone(std::string_view name) const {
    for (const auto& b : bones)
        if (b.name == name) return &b;
    return nullptr;
}

const SlotData* SkeletonData::findSlot(std::string_view name) const {
    for (const auto& s : slots)
        if (s.name == name) return &s;
    return nullptr;
}

std::shared_ptr<const Skin> SkeletonData::findSkin(std::string_view name) const {
    for (const auto& s : skins)
        if (s->name() == name) return s;
    return nullptr;
}

const EventData* SkeletonData::findEvent(std::string_view name) const {
    for (const auto& e : events)
        if (e->name == name) return e.get();
    return nullptr;
}

const Animation* SkeletonData::findAnimation(std::string_view name) const {
    for (const auto& a : animations)
        if (a->name == name) return a.get();
    return nullptr;
}

} // namespace eng::skel
