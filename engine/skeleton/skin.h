// Skins: named sets of attachments, keyed by slot index and attachment name. The data's
// "default" skin is where a lookup falls back to. Callers may build skins of their own.
#pragma once
#include "engine/skeleton/attachment.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng::skel {

// A set of attachments by slot and name.
class Skin {
public:
    using Entry = std::pair<std::string, std::shared_ptr<const Attachment>>;

    explicit Skin(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void setAttachment(int slot, const std::string& name, std::shared_ptr<const Attachment> attachment);
    std::shared_ptr<const Attachment> attachment(int slot, std::string_view name) const;
    // The slot's attachments in name order.
    std::vector<Entry> attachmentsForSlot(int slot) const;
    // Copies every attachment of another skin in, replacing same slot and name.
    void addSkin(const Skin& other);
    int slotCount() const { return static_cast<int>(slots_.size()); }

    // The skin bones and skin constraints this skin turns on, as indices into the data's lists.
    std::vector<int> bones, ikConstraints, transformConstraints, pathConstraints;

private:
    std::string name_;
    std::vector<std::map<std::string, std::shared_ptr<const Attachment>, std::less<>>> slots_;
};

} // namespace eng::skel
