#include "engine/skeleton/skin.h"

namespace eng::skel {

void Skin::setAttachment(int slot, const std::string& name, std::shared_ptr<const Attachment> attachment) {
    if (slot < 0) return;
    if (slot >= slotCount()) slots_.resize(static_cast<std::size_t>(slot) + 1);
    slots_[static_cast<std::size_t>(slot)][name] = std::move(attachment);
}

std::shared_ptr<const Attachment> Skin::attachment(int slot, std::string_view name) const {
    if (slot < 0 || slot >= slotCount()) return nullptr;
    const auto& map = slots_[static_cast<std::size_t>(slot)];
    auto it = map.find(name);
    return it == map.end() ? nullptr : it->second;
}

std::vector<Skin::Entry> Skin::attachmentsForSlot(int slot) const {
    if (slot < 0 || slot >= slotCount()) return {};
    const auto& map = slots_[static_cast<std::size_t>(slot)];
    return {map.begin(), map.end()};
}

void Skin::addSkin(const Skin& other) {
    for (int slot = 0; slot < other.slotCount(); ++slot)
        for (const auto& [name, attachment] : other.slots_[static_cast<std::size_t>(slot)])
            setAttachment(slot, name, attachment);
}

} // namespace eng::skel
