/*
 * Turns the text of a skeleton file into SkeletonData, or fails with a message that says where the
 * trouble is. The sections are read in a fixed order because they look names up in what came
 * before: slots name bones, skins name slots, and animation keys name bones, slots, skins and
 * events. Bone positions, lengths and deform offsets are multiplied by the load scale, while
 * angles, scale factors and colours are kept as written. AnimationReader handles one animation at
 * a time, sending each timeline group to its own method.
 */
#include "engine/skeleton/skeleton_json.h"

#include "engine/skeleton/attachment_json.h"
#include "engine/skeleton/constraint_json.h"
#include "engine/skeleton/deform_timeline.h"
#include "engine/skeleton/json_fields.h"

#include <algorithm>
#include <cmath>

namespace eng::skel {
namespace {

using namespace json;

void checkVersion(const Json& root, SkeletonData& data) {
    const Json& header = member(root, "skeleton");
    // A missing header is accepted and leaves data's defaults, as does the rest of a header
    // without a version.
    if (!header.is_object()) return;
    data.version = text(header, "spine", "", "header");
    // These four stay in the file's own units; scale is not applied to them.
    data.x = number(header, "x", 0, "header");
    data.y = number(header, "y", 0, "header");
    data.width = number(header, "width", 0, "header");
    data.height = number(header, "height", 0, "header");
    if (data.version.empty()) return;
    // A prefix test: 3.8 passes, while 4.0 and 30.1 fail.
    if (data.version.rfind("3.", 0) != 0)
        fail("version " + data.version + " is not supported (this runtime reads 3.x files)");
}

TransformMode transformMode(const Json& j, const std::string& where) {
    auto mode = text(j, "transform", "", where);
    if (mode.empty()) {
        // Older 3.x files spell the two inherit switches out.
        const Json& inheritRotation = member(j, "inheritRotation");
        const Json& inheritScale = member(j, "inheritScale");
        // A switch that is missing, or not a boolean, counts as on.
        bool rotation = inheritRotation.is_boolean() ? inheritRotation.get<bool>() : true;
        bool scale = inheritScale.is_boolean() ? inheritScale.get<bool>() : true;
        // Both off must be tested first, or a bone inheriting neither would be taken for
        // NoRotationOrReflection.
        if (!rotation && !scale) return TransformMode::OnlyTranslation;
        if (!rotation) return TransformMode::NoRotationOrReflection;
        if (!scale) return TransformMode::NoScale;
        return TransformMode::Normal;
    }
    if (mode == "normal") return TransformMode::Normal;
    if (mode == "onlyTranslation") return TransformMode::OnlyTranslation;
    if (mode == "noRotationOrReflection") return TransformMode::NoRotationOrReflection;
    if (mode == "noScale") return TransformMode::NoScale;
    if (mode == "noScaleOrReflection") return TransformMode::NoScaleOrReflection;
    fail(where + ": unknown transform mode " + quote(mode));
}

// Reads bones in file order, and that order becomes their index. Since a parent must already be in
// data.bones, it has a lower index than its children, which lets activateBones work in one pass
// from the front; it also rules out loops and a bone that names itself.
void readBones(const Json& root, SkeletonData& data, float scale) {
    const Json& bones = member(root, "bones");
    if (!bones.is_array() || bones.empty()) fail("no bones");
    for (const Json& j : bones) {
        if (!j.is_object()) fail("a bone is not an object");
        BoneData b;
        b.name = text(j, "name", "", "bone");
        if (b.name.empty()) fail("a bone has no name");
        std::string where = "bone " + quote(b.name);
        if (data.findBone(b.name)) fail(where + " is defined twice");
        b.index = static_cast<int>(data.bones.size());
        auto parent = text(j, "parent", "", where);
        if (!parent.empty()) {
            const BoneData* p = data.findBone(parent);
            if (!p) fail(where + ": parent " + quote(parent) + " is not defined before it");
            // Copies the index rather than keeping p, which points into a vector that the
            // push_back below may move.
            b.parent = p->index;
        }
        b.length = number(j, "length", 0, where) * scale;
        // Only x and y are distances: at scale 0.5 an x of 40 becomes 20, but a rotation of 90
        // stays 90.
        b.setup = {number(j, "x", 0, where) * scale, number(j, "y", 0, where) * scale, number(j, "rotation", 0, where),
                   number(j, "scaleX", 1, where),    number(j, "scaleY", 1, where),    number(j, "shearX", 0, where),
                   number(j, "shearY", 0, where)};
        b.mode = transformMode(j, where);
        b.skinRequired = flag(j, "skin", false, where);
        data.bones.push_back(std::move(b));
    }
}

BlendMode blendMode(const std::string& name, const std::string& where) {
    // An absent blend key arrives as an empty name and means normal.
    if (name.empty() || name == "normal") return BlendMode::Normal;
    if (name == "additive") return BlendMode::Additive;
    if (name == "multiply") return BlendMode::Multiply;
    if (name == "screen") return BlendMode::Screen;
    fail(where + ": unknown blend mode " + quote(name));
}

void readSlots(const Json& root, SkeletonData& data) {
    const Json& slots = member(root, "slots");
    if (slots.is_null()) return;
    if (!slots.is_array()) fail("slots is not a list");
    for (const Json& j : slots) {
        if (!j.is_object()) fail("a slot is not an object");
        SlotData s;
        s.name = text(j, "name", "", "slot");
        if (s.name.empty()) fail("a slot has no name");
        std::string where = "slot " + quote(s.name);
        if (data.findSlot(s.name)) fail(where + " is defined twice");
        s.index = static_cast<int>(data.slots.size());
        auto bone = text(j, "bone", "", where);
        const BoneData* b = data.findBone(bone);
        if (!b) fail(where + ": unknown bone " + quote(bone));
        s.bone = b->index;
        s.color = color(j, "color", Color{}, where);
        // hasDark records that the key was there, so a dark colour of black still differs from
        // none. Its alpha is set to 1 whatever the file gives.
        if (!member(j, "dark").is_null()) {
            s.dark = color(j, "dark", Color{0, 0, 0, 1}, where);
            s.dark.a = 1;
            s.hasDark = true;
        }
        // Not checked here, as the skins are read later; a name that neither skin has gives a null
        // attachment in Skeleton::setSlotAttachment.
        s.attachmentName = text(j, "attachment", "", where);
        s.blend = blendMode(text(j, "blend", "", where), where);
        data.slots.push_back(std::move(s));
    }
}

// Fills one skin from a map of slot name to attachments; null gives an empty skin. links is only
// handed on to readAttachment, and resolveLinks works through it once the skins are read.
std::shared_ptr<Skin> readSkin(const std::string& name, const Json& slots, const SkeletonData& data,
                               float scale, std::vector<PendingLink>& links) {
    auto skin = std::make_shared<Skin>(name);
    if (slots.is_null()) return skin;
    if (!slots.is_object()) fail("skin " + quote(name) + " is not an object");
    for (const auto& [slotName, attachments] : slots.items()) {
        const SlotData* slot = data.findSlot(slotName);
        if (!slot) fail("skin " + quote(name) + ": unknown slot " + quote(slotName));
        if (!attachments.is_object()) fail("skin " + quote(name) + ": slot " + quote(slotName) + " is not an object");
        // The atlas can be dereferenced here: readSkeletonJson refuses a null one and stores it
        // before a section is read.
        AttachmentContext context{data, *slot, *data.atlas, scale, links};
        for (const auto& [key, j] : attachments.items())
            skin->setAttachment(slot->index, key, readAttachment(j, key, context));
    }
    return skin;
}

void readSkins(const Json& root, SkeletonData& data, float scale) {
    std::vector<PendingLink> links;
    const Json& skins = member(root, "skins");
    // Two layouts are accepted: an object keyed by skin name, and a list whose entries hold the
    // name, the attachments and what readSkinConstraints reads.
    if (skins.is_object()) {
        for (const auto& [name, slots] : skins.items()) data.skins.push_back(readSkin(name, slots, data, scale, links));
    } else if (skins.is_array()) {
        for (const Json& j : skins) {
            if (!j.is_object()) fail("a skin is not an object");
            auto skin = readSkin(text(j, "name", "", "skin"), member(j, "attachments"), data, scale, links);
            readSkinConstraints(j, data, *skin);
            data.skins.push_back(std::move(skin));
        }
    } else if (!skins.is_null()) {
        fail("skins is neither an object nor a list");
    }
    // Shares the object already in skins; null when the file has no skin of that name, which
    // Skeleton::attachment allows for.
    data.defaultSkin = data.findSkin("default");
    // Runs after the loops so that every skin is in data, whatever order the file lists them in.
    resolveLinks(links, data);
}

void readEvents(const Json& root, SkeletonData& data) {
    const Json& events = member(root, "events");
    if (events.is_null()) return;
    if (!events.is_object()) fail("events is not an object");
    for (const auto& [name, j] : events.items()) {
        std::string where = "event " + quote(name);
        auto e = std::make_unique<EventData>();
        e->name = name;
        e->intValue = static_cast<int>(number(j, "int", 0, where));
        e->floatValue = number(j, "float", 0, where);
        e->stringValue = text(j, "string", "", where);
        data.events.push_back(std::move(e));
    }
}

// Builds animations one after another. read sets anim_ and where_ for the animation at hand, and
// the private methods add to anim_ and start their error messages with where_, so they work only
// inside a call to read.
class AnimationReader {
public:
    AnimationReader(const SkeletonData& data, float scale) : data_(data), scale_(scale) {}

    std::unique_ptr<Animation> read(const std::string& name, const Json& j) {
        anim_ = std::make_unique<Animation>();
        anim_->name = name;
        where_ = "animation " + quote(name);
        if (!j.is_object()) fail(where_ + " is not an object");
        for (const auto& [key, value] : j.items()) part(key, value);
        // Deform keys land on the attachment that the attachment keys have just chosen.
        std::stable_partition(anim_->timelines.begin(), anim_->timelines.end(),
                              [](const auto& t) { return dynamic_cast<const DeformTimeline*>(t.get()) == nullptr; });
        // An animation lasts until its longest timeline ends or its last event fires, whichever is
        // later; one with neither lasts 0.
        float duration = 0;
        for (const auto& t : anim_->timelines) duration = std::max(duration, t->duration());
        for (const auto& e : anim_->events) duration = std::max(duration, e.time);
        anim_->duration = duration;
        // anim_ is a member, so it must be moved explicitly; it is null again until the next read.
        return std::move(anim_);
    }

private:
    // Groups are told apart by key. readConstraintTimelines tries the key itself and returns true
    // when it has dealt with it, hence the empty branch; drawOrder and deform each have a second
    // accepted spelling. A key that nothing takes is an error rather than skipped.
    void part(const std::string& key, const Json& value) {
        if (key == "bones") bones(value);
        else if (key == "slots") slots(value);
        else if (key == "drawOrder" || key == "draworder") drawOrder(value);
        else if (key == "events") events(value);
        else if (readConstraintTimelines(key, value, data_, scale_, where_, *anim_)) {
        } else if (key == "deform" || key == "ffd") {
            deform(value);
        } else {
            fail(where_ + ": unknown timeline group " + quote(key));
        }
    }

    // deform: skin, then slot, then attachment, then keys.
    void deform(const Json& skins) {
        if (!skins.is_object()) fail(where_ + ": deform is not an object");
        for (const auto& [skinName, slots] : skins.items()) {
            auto skin = data_.findSkin(skinName);
            if (!skin) fail(where_ + ": deform of unknown skin " + quote(skinName));
            if (!slots.is_object()) fail(where_ + ": deform of skin " + quote(skinName) + " is not an object");
            for (const auto& [slotName, attachments] : slots.items()) {
                const SlotData* slot = data_.findSlot(slotName);
                if (!slot) fail(where_ + ": deform of unknown slot " + quote(slotName));
                if (!attachments.is_object()) fail(where_ + ": deform of slot " + quote(slotName) + " is not an object");
                for (const auto& [name, keys] : attachments.items())
                    deformTimeline(*skin, *slot, name, keys);
            }
        }
    }

    // Turns keys that list only part of the changed values into full-length offset lists. With a
    // deformLength of 8, offset 2, vertices 1, 2, 3 and a load scale of 2, a key becomes 0, 0, 2,
    // 4, 6, 0, 0, 0.
    void deformTimeline(const Skin& skin, const SlotData& slot, const std::string& name, const Json& keys) {
        std::string where = where_ + ", deform of " + quote(name) + " (slot " + quote(slot.name) + ")";
        auto attachment = attachmentAs<VertexAttachment>(skin.attachment(slot.index, name).get());
        if (!attachment) fail(where + ": skin " + quote(skin.name()) + " has no vertex attachment of that name");
        const int length = attachment->deformLength();
        auto t = std::make_unique<DeformTimeline>(slot.index, *attachment);
        eachKey(keys, where, [&](const Json& k, float time) {
            std::vector<float> offsets(static_cast<std::size_t>(length), 0);
            std::vector<float> given = numbers(k, "vertices", where);
            float start = number(k, "offset", 0, where);
            // Checked before the copy below, which would otherwise write past offsets. number
            // gives a float, so a fraction such as 1.5 is refused too. Start 2 with 3 values needs
            // a length of at least 5.
            if (start < 0 || start != std::floor(start) || static_cast<int>(start) + static_cast<int>(given.size()) > length)
                fail(where + ": a key's offset and vertices run past the attachment's " + std::to_string(length) +
                     " values");
            for (std::size_t i = 0; i < given.size(); ++i)
                offsets[static_cast<std::size_t>(start) + i] = given[i] * scale_;
            t->add(time, std::move(offsets), curve(k, where));
        });
        anim_->timelines.push_back(std::move(t));
    }

    void bones(const Json& bones) {
        if (!bones.is_object()) fail(where_ + ": bones is not an object");
        for (const auto& [boneName, timelines] : bones.items()) {
            const BoneData* bone = data_.findBone(boneName);
            if (!bone) fail(where_ + ": unknown bone " + quote(boneName));
            for (const auto& [type, keys] : timelines.items()) boneTimeline(*bone, type, keys);
        }
    }

    // Reads one bone's timeline of one type. For translate at load scale 0.5, a key with only x 10
    // gives 5, 0; for scale, a key with only x 2 gives 2, 1, because fallback is 1 there and 0
    // elsewhere.
    void boneTimeline(const BoneData& bone, const std::string& type, const Json& keys) {
        std::string where = where_ + ", bone " + quote(bone.name) + ", " + type;
        BoneProperty property;
        float fallback = 0, valueScale = 1;
        if (type == "rotate") property = BoneProperty::Rotate;
        else if (type == "translate") property = BoneProperty::Translate, valueScale = scale_;
        else if (type == "scale") property = BoneProperty::Scale, fallback = 1;
        else if (type == "shear") property = BoneProperty::Shear;
        else fail(where_ + ": unknown bone timeline " + quote(type) + " (bone " + quote(bone.name) + ")");
        auto t = std::make_unique<BoneTimeline>(property, bone.index);
        eachKey(keys, where, [&](const Json& k, float time) {
            std::array<float, 2> v{};
            if (property == BoneProperty::Rotate) v[0] = number(k, "angle", 0, where);
            else v = {number(k, "x", fallback, where) * valueScale, number(k, "y", fallback, where) * valueScale};
            t->frames().add(time, v, curve(k, where));
        });
        anim_->timelines.push_back(std::move(t));
    }

    void slots(const Json& slots) {
        if (!slots.is_object()) fail(where_ + ": slots is not an object");
        for (const auto& [slotName, timelines] : slots.items()) {
            const SlotData* slot = data_.findSlot(slotName);
            if (!slot) fail(where_ + ": unknown slot " + quote(slotName));
            for (const auto& [type, keys] : timelines.items()) slotTimeline(*slot, type, keys);
        }
    }

    void slotTimeline(const SlotData& slot, const std::string& type, const Json& keys) {
        std::string where = where_ + ", slot " + quote(slot.name) + ", " + type;
        if (type == "attachment") {
            auto t = std::make_unique<AttachmentTimeline>(slot.index);
            eachKey(keys, where, [&](const Json& k, float time) {
                auto name = text(k, "name", "", where);
                // An empty or absent name is stored as nullopt, so showing nothing is told apart
                // from naming an attachment.
                t->add(time, name.empty() ? std::nullopt : std::optional<std::string>(name));
            });
            anim_->timelines.push_back(std::move(t));
        } else if (type == "color" || type == "twoColor") {
            // Both colour types share one timeline class and one layout of seven values: light r,
            // g, b, a, then dark r, g, b. For a plain colour the last three are 0.
            bool two = type == "twoColor";
            auto t = std::make_unique<ColorTimeline>(slot.index, two);
            eachKey(keys, where, [&](const Json& k, float time) {
                Color light = color(k, two ? "light" : "color", Color{}, where);
                Color dark = two ? color(k, "dark", Color{0, 0, 0, 1}, where) : Color{0, 0, 0, 1};
                std::array<float, 7> v{};
                const double parts[7] = {light.r, light.g, light.b, light.a, dark.r, dark.g, dark.b};
                for (int i = 0; i < 7; ++i) v[static_cast<std::size_t>(i)] = static_cast<float>(parts[i]);
                t->frames().add(time, v, curve(k, where));
            });
            anim_->timelines.push_back(std::move(t));
        } else {
            fail(where_ + ": unknown slot timeline " + quote(type) + " (slot " + quote(slot.name) + ")");
        }
    }

    void drawOrder(const Json& keys) {
        std::string where = where_ + ", draw order";
        auto t = std::make_unique<DrawOrderTimeline>();
        eachKey(keys, where, [&](const Json& k, float time) {
            const Json& offsets = member(k, "offsets");
            // A key without offsets stores nullopt; an empty list goes through order and stores
            // the plain slot order.
            if (offsets.is_null()) t->add(time, std::nullopt);
            else t->add(time, order(offsets, where));
        });
        anim_->timelines.push_back(std::move(t));
    }

    // Slots named in offsets move by their offset; the others keep their relative order.
    std::vector<int> order(const Json& offsets, const std::string& where) {
        if (!offsets.is_array()) fail(where + ": offsets is not a list");
        int count = static_cast<int>(data_.slots.size());
        // result[place] is a slot index, and -1 marks a free place. With four slots and slot 0
        // moved by 2, result is first -1, -1, 0, -1 and unchanged is 1, 2, 3; filling from the
        // back gives 1, 2, 0, 3.
        std::vector<int> result(static_cast<std::size_t>(count), -1);
        std::vector<int> unchanged;
        int original = 0;
        for (const Json& o : offsets) {
            auto slotName = text(o, "slot", "", where);
            const SlotData* slot = data_.findSlot(slotName);
            if (!slot) fail(where + ": unknown slot " + quote(slotName));
            // original has passed the slots already named, so this also refuses a slot named
            // twice.
            if (slot->index < original) fail(where + ": offsets are not in slot order");
            while (original != slot->index) unchanged.push_back(original++);
            // original now equals the slot's own index, so the offset counts from its setup place.
            int target = original + static_cast<int>(number(o, "offset", 0, where));
            if (target < 0 || target >= count || result[static_cast<std::size_t>(target)] != -1)
                fail(where + ": offset of slot " + quote(slotName) + " leaves the draw order");
            result[static_cast<std::size_t>(target)] = original++;
        }
        while (original < count) unchanged.push_back(original++);
        // Each named slot took one place and was kept out of unchanged, so there are as many free
        // places as entries and back() is not called on an empty list.
        for (int i = count - 1; i >= 0; --i)
            if (result[static_cast<std::size_t>(i)] == -1) {
                result[static_cast<std::size_t>(i)] = unchanged.back();
                unchanged.pop_back();
            }
        return result;
    }

    void events(const Json& keys) {
        std::string where = where_ + ", events";
        eachKey(keys, where, [&](const Json& k, float time) {
            auto name = text(k, "name", "", where);
            // An event key must name an event from the file's events section. EventData objects
            // are held by unique_ptr, so the pointer stays good even if that list grows.
            const EventData* data = data_.findEvent(name);
            if (!data) fail(where_ + ": unknown event " + quote(name));
            Event e;
            e.data = data;
            e.time = time;
            // What a key leaves out comes from the event's own defaults: with intValue 3 in the
            // event, a key without int gets 3.
            e.intValue = static_cast<int>(number(k, "int", static_cast<float>(data->intValue), where));
            e.floatValue = number(k, "float", data->floatValue, where);
            e.stringValue = text(k, "string", data->stringValue, where);
            // Goes to the animation's event list, not to a timeline, which is why read looks at
            // events separately for the duration.
            anim_->events.push_back(std::move(e));
        });
    }

    // The caller adds finished animations to this same object while reading; its bones, slots,
    // skins and events must not change in that time.
    const SkeletonData& data_;
    float scale_;
    std::string where_;
    std::unique_ptr<Animation> anim_;
};

void readAnimations(const Json& root, SkeletonData& data, float scale) {
    const Json& animations = member(root, "animations");
    if (animations.is_null()) return;
    if (!animations.is_object()) fail("animations is not an object");
    AnimationReader reader(data, scale);
    for (const auto& [name, j] : animations.items()) data.animations.push_back(reader.read(name, j));
}

} // namespace

std::shared_ptr<const SkeletonData> readSkeletonJson(std::string_view json, std::shared_ptr<const Atlas> atlas,
                                                     float scale) {
    // A null atlas has to stop here, since readSkin dereferences it without a test.
    if (!atlas) fail("no atlas given");
    Json root;
    try {
        root = Json::parse(json);
    } catch (const Json::parse_error& e) {
        fail(std::string("the file is not JSON: ") + e.what());
    }
    if (!root.is_object()) fail("the file is not a JSON object");
    auto data = std::make_shared<SkeletonData>();
    data->atlas = std::move(atlas);
    // Values that the JSON library itself rejects, such as one of the wrong type, are reported
    // through fail like other errors. data is local, so after a failure the half-read object is
    // released and not returned.
    try {
        checkVersion(root, *data);
        readBones(root, *data, scale);
        readSlots(root, *data);
        readConstraints(root, *data, scale);
        readSkins(root, *data, scale);
        readEvents(root, *data);
        readAnimations(root, *data, scale);
    } catch (const Json::exception& e) {
        fail(std::string("unexpected value: ") + e.what());
    }
    return data;
}

} // namespace eng::skel
