// Slots (blend modes are the display's, see mesh.h): the draw-order places of a skeleton, each on a bone, with a colour (and an optional
// dark colour for two-colour tinting), a blend mode and at most one attachment at a time.
#pragma once
#include "engine/display/mesh.h"
#include "engine/skeleton/color.h"
#include "engine/skeleton/attachment.h"

#include <memory>
#include <string>
#include <vector>

namespace eng::skel {

// A slot as loaded.
struct SlotData {
    std::string name;
    int index = 0;
    int bone = 0;
    Color color;
    Color dark{0, 0, 0, 1};
    bool hasDark = false;
    std::string attachmentName;   // setup attachment; empty for none
    BlendMode blend = BlendMode::Normal;
};

// A slot of a skeleton instance.
class Slot {
public:
    explicit Slot(const SlotData& data) : data_(&data), color(data.color), dark(data.dark) {}

    const SlotData& data() const { return *data_; }
    const std::string& attachmentName() const { return attachmentName_; }
    const Attachment* attachment() const { return attachment_.get(); }
    // An empty name and a null attachment clear the slot. A new attachment drops the deform.
    void setAttachment(const std::string& name, std::shared_ptr<const Attachment> attachment) {
        attachmentName_ = attachment ? name : std::string();
        if (attachment != attachment_) deform.clear();
        attachment_ = std::move(attachment);
    }

private:
    const SlotData* data_;
    std::string attachmentName_;
    std::shared_ptr<const Attachment> attachment_;

public:
    Color color;
    Color dark;
    // Offsets of the attachment's vertices from deform timelines (see vertex_attachment.h);
    // empty for none. Keeps its capacity so that steady frames allocate nothing.
    std::vector<float> deform;
};

} // namespace eng::skel
