#include "engine/skeleton/skeleton.h"

#include "engine/skeleton/skeleton_error.h"

namespace eng::skel {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    bones_.reserve(data_->bones.size());
    for (const auto& b : data_->bones) bones_.emplace_back(b);
    slots_.reserve(data_->slots.size());
    for (const auto& s : data_->slots) slots_.emplace_back(s);
    setToSetupPose();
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
        if (name.empty() && !hadSkin) name = s.data().attachmentName;
        if (!name.empty()) s.setAttachment(name, attachment(static_cast<int>(i), name));
    }
}

void Skeleton::setSkin(std::string_view name) {
    auto skin = data_->findSkin(name);
    if (!skin) throw SkeletonError("skeleton: no skin named '" + std::string(name) + "'");
    setSkin(std::move(skin));
}

std::shared_ptr<const RegionAttachment> Skeleton::attachment(int slot, std::string_view name) const {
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
    auto a = attachment(data->index, name);
    if (!a)
        throw SkeletonError("skeleton: slot '" + data->name + "' has no attachment '" + std::string(name) + "'");
    slot.setAttachment(std::string(name), std::move(a));
}

void Skeleton::setSlotAttachment(int slot, const std::string& name) {
    Slot& s = slots_[static_cast<std::size_t>(slot)];
    if (s.attachment() && s.attachmentName() == name) return;
    s.setAttachment(name, name.empty() ? nullptr : attachment(slot, name));
}

void Skeleton::updateWorldTransform() {
    for (auto& b : bones_) {
        int p = b.data().parent;
        b.updateWorldTransform(p < 0 ? nullptr : &bones_[static_cast<std::size_t>(p)], scaleX, scaleY, x, y);
    }
}

void Skeleton::buildDrawList(DrawList& out) const {
    out.items.clear();
    std::array<float, 8> corners{};
    for (int index : drawOrder_) {
        const Slot& slot = slots_[static_cast<std::size_t>(index)];
        const RegionAttachment* a = slot.attachment();
        if (!a || !a->region()) continue;
        Color colour = tint(tint(color, slot.color), a->color);
        if (colour.a <= 0) continue;
        a->worldVertices(bones_[static_cast<std::size_t>(slot.data().bone)], corners);
        DrawItem& item = out.items.emplace_back();
        item.page = a->region()->page;
        item.blend = slot.data().blend;
        item.hasDark = slot.data().hasDark;
        item.dark = slot.dark;
        const auto& uvs = a->uvs();
        for (int i = 0; i < 4; ++i)
            item.vertices[static_cast<std::size_t>(i)] = {corners[static_cast<std::size_t>(2 * i)],
                                                          corners[static_cast<std::size_t>(2 * i + 1)],
                                                          uvs[static_cast<std::size_t>(2 * i)],
                                                          uvs[static_cast<std::size_t>(2 * i + 1)], colour};
    }
}

} // namespace eng::skel
