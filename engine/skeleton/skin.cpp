/*
 * Keeps one name-to-attachment map per slot index, growing the list on demand, and merges skins by
 * sharing the attachment pointers rather than copying the attachments. Lookups outside the list
 * give an empty result, not an error.
 */
#include "engine/skeleton/skin.h"

#include <algorithm>

namespace eng::skel {
namespace {

// Appends only indices not yet present, so merging the same skin twice adds nothing and the
// existing order stays.
void addMissing(std::vector<int>& to, const std::vector<int>& from) {
    for (int i : from)
        if (std::find(to.begin(), to.end(), i) == to.end()) to.push_back(i);
}

} // namespace

void Skin::setAttachment(int slot, const std::string& name, std::shared_ptr<const Attachment> attachment) {
    if (slot < 0) return;
    // Slots skipped over get empty maps: setting slot 5 in an empty skin makes six.
    if (slot >= slotCount()) slots_.resize(static_cast<std::size_t>(slot) + 1);
    slots_[static_cast<std::size_t>(slot)][name] = std::move(attachment);
}

std::shared_ptr<const Attachment> Skin::attachment(int slot, std::string_view name) const {
    if (slot < 0 || slot >= slotCount()) return nullptr;
    const auto& map = slots_[static_cast<std::size_t>(slot)];
    // The map's std::less<> lets a string_view be looked up without building a string.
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
    addMissing(bones, other.bones);
    addMissing(ikConstraints, other.ikConstraints);
    addMissing(transformConstraints, other.transformConstraints);
    addMissing(pathConstraints, other.pathConstraints);
}

} // namespace eng::skel
