/*
 * Turns the constraint lists, skin constraint names and constraint timelines of a skeleton's JSON
 * into SkeletonData, Skin and Animation entries. Names are resolved while reading: bones, slots
 * and constraints are stored as indices, and a constraint's index is its position among its own
 * kind. So the constraint lists must be read after the bones and slots, and before the skins and
 * timelines that look constraints up by name. Bad input goes to fail with a `where` text naming
 * the place. Distances are multiplied by scale here, in setup values and keys alike, so both stay
 * in the same unit.
 */
#include "engine/skeleton/constraint_json.h"

#include "engine/skeleton/constraint_timeline.h"

#include <algorithm>

namespace eng::skel {
namespace {

using namespace json;

// Relies on fail not returning, because the pointer is dereferenced right after the check. Callers
// keep only the bone's index.
const BoneData& boneNamed(const SkeletonData& data, const std::string& name, const std::string& where) {
    const BoneData* b = data.findBone(name);
    if (!b) fail(where + ": unknown bone " + quote(name));
    return *b;
}

// What the three kinds share; the constraint's name must be new among its kind.
template <typename D>
D common(const Json& j, const std::vector<D>& existing, const SkeletonData& data, const std::string& kind,
         std::string& where) {
    if (!j.is_object()) fail("a " + kind + " constraint is not an object");
    D d;
    // Until the name is known, messages can only give the kind; from then on `where` carries both,
    // and the caller goes on using it for its own members.
    d.name = text(j, "name", "", kind + " constraint");
    if (d.name.empty()) fail("a " + kind + " constraint has no name");
    where = kind + " constraint " + quote(d.name);
    // The caller appends the result only once it is fully read, so `existing` holds just the
    // earlier constraints and the new one cannot match itself. Unique names are what let indexOf
    // stop at its first match.
    for (const auto& e : existing)
        if (e.name == d.name) fail(where + " is defined twice");
    // The cast drops any fraction, so 2.9 becomes 2.
    d.order = static_cast<int>(number(j, "order", 0, where));
    d.skinRequired = flag(j, "skin", false, where);
    const Json& bones = member(j, "bones");
    if (!bones.is_array() || bones.empty()) fail(where + " has no bones");
    // The order of the list is kept, and it matters for IK: index 0 is the parent and index 1 the
    // child.
    for (const Json& b : bones) {
        if (!b.is_string()) fail(where + ": a bone name is not a text");
        d.bones.push_back(boneNamed(data, b.get<std::string>(), where).index);
    }
    return d;
}

// For IK and transform constraints, whose target is a bone. Path constraints aim at a slot and do
// their own lookup.
int targetBone(const Json& j, const SkeletonData& data, const std::string& where) {
    auto name = text(j, "target", "", where);
    if (name.empty()) fail(where + " has no target");
    return boneNamed(data, name, where).index;
}

void readIk(const Json& list, SkeletonData& data, float scale) {
    for (const Json& j : list) {
        std::string where;
        auto d = common(j, data.constraints.ik, data, "IK", where);
        if (d.bones.size() > 2) fail(where + " constrains more than two bones");
        // A pair must be a direct parent and child, in that order, since the two-bone solver takes
        // the child's local position as the joint in the parent's space. For example, bones {4, 7}
        // pass only if bone 7 has parent 4.
        if (d.bones.size() == 2 && data.bones[static_cast<std::size_t>(d.bones[1])].parent != d.bones[0])
            fail(where + ": its second bone is not a child of its first");
        d.target = targetBone(j, data, where);
        d.mix = number(j, "mix", 1, where);
        // Softness is a distance, so it is scaled; the mix beside it is a plain fraction and is
        // not.
        d.softness = number(j, "softness", 0, where) * scale;
        // Stored as a sign because the solver multiplies by it to choose the side on which the
        // joint bends.
        d.bendDirection = flag(j, "bendPositive", true, where) ? 1 : -1;
        d.compress = flag(j, "compress", false, where);
        d.stretch = flag(j, "stretch", false, where);
        d.uniform = flag(j, "uniform", false, where);
        // The place taken here becomes the constraint's index for skins and timelines, so the list
        // must not be reordered once those are read.
        data.constraints.ik.push_back(std::move(d));
    }
}

void readTransform(const Json& list, SkeletonData& data, float scale) {
    for (const Json& j : list) {
        std::string where;
        auto d = common(j, data.constraints.transform, data, "transform", where);
        d.target = targetBone(j, data, where);
        d.local = flag(j, "local", false, where);
        d.relative = flag(j, "relative", false, where);
        d.offsetRotation = number(j, "rotation", 0, where);
        // Only the x and y offsets are distances. With scale 0.5 an x of 20 becomes 10, while
        // rotation, scale and shear offsets are kept as written.
        d.offsetX = number(j, "x", 0, where) * scale;
        d.offsetY = number(j, "y", 0, where) * scale;
        d.offsetScaleX = number(j, "scaleX", 0, where);
        d.offsetScaleY = number(j, "scaleY", 0, where);
        d.offsetShearY = number(j, "shearY", 0, where);
        // The order rotate, translate, scale, shear is the one the transform timeline's keys use
        // too.
        d.mixes = {number(j, "rotateMix", 1, where), number(j, "translateMix", 1, where),
                   number(j, "scaleMix", 1, where), number(j, "shearMix", 1, where)};
        data.constraints.transform.push_back(std::move(d));
    }
}

// Maps a text member to an enum value by comparing it with each pair in turn. A missing or empty
// text gives the fallback, while an unlisted one fails. E is deduced from the fallback, since the
// nested braces of the table give the compiler nothing to deduce it from.
template <typename E>
E named(const Json& j, const char* key, std::initializer_list<std::pair<const char*, E>> names, E fallback,
        const std::string& where) {
    auto value = text(j, key, "", where);
    if (value.empty()) return fallback;
    for (const auto& [name, e] : names)
        if (value == name) return e;
    fail(where + ": unknown " + key + " " + quote(value));
}

// Fixed positions and length or fixed spacings are distances, so they take the scale.
float positionScale(const PathConstraintData& d, float scale) {
    return d.positionMode == PositionMode::Fixed ? scale : 1;
}
// Percent is the only spacing mode left unscaled: at scale 0.5 a spacing of 30 becomes 15 in
// length or fixed mode and stays 30 in percent mode.
float spacingScale(const PathConstraintData& d, float scale) {
    return d.spacingMode == SpacingMode::Percent ? 1 : scale;
}

void readPath(const Json& list, SkeletonData& data, float scale) {
    for (const Json& j : list) {
        std::string where;
        auto d = common(j, data.constraints.path, data, "path", where);
        // The target names a slot here, not a bone. A missing one is looked up as an empty name.
        auto slot = text(j, "target", "", where);
        const SlotData* s = data.findSlot(slot);
        if (!s) fail(where + ": unknown slot " + quote(slot));
        d.target = s->index;
        // The modes have to be read before the values, because positionScale and spacingScale look
        // at them in d.
        d.positionMode = named(j, "positionMode", {{"fixed", PositionMode::Fixed}, {"percent", PositionMode::Percent}},
                               PositionMode::Percent, where);
        d.spacingMode = named(j, "spacingMode",
                              {{"length", SpacingMode::Length}, {"fixed", SpacingMode::Fixed},
                               {"percent", SpacingMode::Percent}},
                              SpacingMode::Length, where);
        d.rotateMode = named(j, "rotateMode",
                             {{"tangent", RotateMode::Tangent}, {"chain", RotateMode::Chain},
                              {"chainScale", RotateMode::ChainScale}},
                             RotateMode::Tangent, where);
        d.offsetRotation = number(j, "rotation", 0, where);
        // A position of 100 at scale 0.5 is stored as 50 in fixed mode, but a percent position of
        // 0.25 stays 0.25. The two mixes are fractions and never scaled.
        d.values = {number(j, "position", 0, where) * positionScale(d, scale),
                    number(j, "spacing", 0, where) * spacingScale(d, scale), number(j, "rotateMix", 1, where),
                    number(j, "translateMix", 1, where)};
        data.constraints.path.push_back(std::move(d));
    }
}

// Null is let through: looping over a null value makes no turns, so that kind simply gets no
// constraints. Another type that is not an array fails instead of being skipped.
const Json& list(const Json& root, const char* key) {
    const Json& l = member(root, key);
    if (!l.is_null() && !l.is_array()) fail(std::string(key) + " is not a list");
    return l;
}

// A linear search giving the position in the list, or -1 when the name is absent; callers must
// test for -1 before using it as an index.
template <typename D>
int indexOf(const std::vector<D>& list, const std::string& name) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name) return static_cast<int>(i);
    return -1;
}

// Calls fn with each name in list order. A null list counts as empty, and an entry that is not a
// text stops the read.
template <typename Fn>
void eachName(const Json& skin, const char* key, const std::string& where, Fn fn) {
    const Json& names = member(skin, key);
    if (names.is_null()) return;
    if (!names.is_array()) fail(where + ": " + key + " is not a list");
    for (const Json& n : names) {
        if (!n.is_string()) fail(where + ": a name in " + key + " is not a text");
        fn(n.get<std::string>());
    }
}

// Appends to `out` without clearing it or dropping repeats. The key does double duty as the JSON
// member to read and as the kind named in the error.
template <typename D>
void skinList(const Json& skin, const char* key, const std::vector<D>& all, const std::string& where,
              std::vector<int>& out) {
    eachName(skin, key, where, [&](const std::string& name) {
        int i = indexOf(all, name);
        if (i < 0) fail(where + ": unknown " + key + " constraint " + quote(name));
        out.push_back(i);
    });
}

// Reads the timeline groups of one animation, one method per kind. Each method builds a timeline,
// fills it with its keys and only then moves it into the animation. It holds references to the
// caller's data, text and animation, so it must not outlive the call it is made for.
class TimelineReader {
public:
    TimelineReader(const SkeletonData& data, float scale, const std::string& where, Animation& anim)
        : data_(data), scale_(scale), where_(where), anim_(anim) {}

    void ik(const Json& group) {
        eachConstraint(group, data_.constraints.ik, "IK", [&](int index, const Json& keys, const std::string& where) {
            auto t = std::make_unique<IkConstraintTimeline>(index);
            eachKey(keys, where, [&](const Json& k, float time) {
                // A key states its whole value: members left out take these defaults, not the
                // constraint's own setup values or those of the key before.
                IkConstraintTimeline::Switches s{flag(k, "bendPositive", true, where) ? 1 : -1,
                                                 flag(k, "compress", false, where),
                                                 flag(k, "stretch", false, where)};
                t->add(time, number(k, "mix", 1, where), number(k, "softness", 0, where) * scale_, s, curve(k, where));
            });
            anim_.timelines.push_back(std::move(t));
        });
    }

    void transform(const Json& group) {
        eachConstraint(group, data_.constraints.transform, "transform",
                       [&](int index, const Json& keys, const std::string& where) {
                           auto t = std::make_unique<TransformConstraintTimeline>(index);
                           eachKey(keys, where, [&](const Json& k, float time) {
                               t->frames().add(time,
                                               {number(k, "rotateMix", 1, where), number(k, "translateMix", 1, where),
                                                number(k, "scaleMix", 1, where), number(k, "shearMix", 1, where)},
                                               curve(k, where));
                           });
                           anim_.timelines.push_back(std::move(t));
                       });
    }

    void path(const Json& group) {
        // A path constraint has one more level than the other kinds: under its name lies an object
        // of position, spacing and mix, each with its own keys and its own timeline.
        eachConstraint(group, data_.constraints.path, "path", [&](int index, const Json& kinds, const std::string& where) {
            if (!kinds.is_object()) fail(where + " is not an object");
            // Needed for its modes, which the keys do not repeat: they decide whether keyed
            // positions and spacings are scaled, just as for the setup values.
            const PathConstraintData& d = data_.constraints.path[static_cast<std::size_t>(index)];
            for (const auto& [kind, keys] : kinds.items()) {
                std::string at = where + ", " + kind;
                using P = PathConstraintTimeline::Property;
                // The comma after fail only gives the last branch the type P; Mix is not a default
                // for unknown names.
                P property = kind == "position" ? P::Position
                             : kind == "spacing" ? P::Spacing
                             : kind == "mix"     ? P::Mix
                                                 : (fail(where + ": unknown path timeline " + quote(kind)), P::Mix);
                auto t = std::make_unique<PathConstraintTimeline>(property, index);
                eachKey(keys, at, [&](const Json& k, float time) {
                    // Position and spacing use v[0] and leave v[1] at zero; mix fills both, rotate
                    // first.
                    std::array<float, 2> v{};
                    if (property == P::Position) v[0] = number(k, "position", 0, at) * positionScale(d, scale_);
                    else if (property == P::Spacing) v[0] = number(k, "spacing", 0, at) * spacingScale(d, scale_);
                    else v = {number(k, "rotateMix", 1, at), number(k, "translateMix", 1, at)};
                    t->frames().add(time, v, curve(k, at));
                });
                anim_.timelines.push_back(std::move(t));
            }
        });
    }

private:
    // Resolves each member name of the group to a constraint index and hands its value to fn. The
    // text passed along is a temporary that lasts only for the call, so fn must not keep a
    // reference to it.
    template <typename D, typename Fn>
    void eachConstraint(const Json& group, const std::vector<D>& all, const char* kind, Fn fn) {
        if (!group.is_object()) fail(where_ + ": " + kind + " timelines are not an object");
        for (const auto& [name, value] : group.items()) {
            int index = indexOf(all, name);
            if (index < 0) fail(where_ + ": unknown " + kind + " constraint " + quote(name));
            fn(index, value, where_ + ", " + kind + " constraint " + quote(name));
        }
    }

    const SkeletonData& data_;
    float scale_;
    const std::string& where_;
    Animation& anim_;
};

} // namespace

void readConstraints(const Json& root, SkeletonData& data, float scale) {
    readIk(list(root, "ik"), data, scale);
    readTransform(list(root, "transform"), data, scale);
    readPath(list(root, "path"), data, scale);
}

// Needs the constraints already in data. The results are added to the index lists of `out`, one
// list for bones and one for each kind.
void readSkinConstraints(const Json& skin, const SkeletonData& data, Skin& out) {
    std::string where = "skin " + quote(text(skin, "name", "", "skin"));
    eachName(skin, "bones", where, [&](const std::string& name) { out.bones.push_back(boneNamed(data, name, where).index); });
    skinList(skin, "ik", data.constraints.ik, where, out.ikConstraints);
    skinList(skin, "transform", data.constraints.transform, where, out.transformConstraints);
    skinList(skin, "path", data.constraints.path, where, out.pathConstraints);
}

// For a key that is no constraint group it returns false and leaves anim as it was, so the caller
// can try the key elsewhere. Both "path" and "paths" are accepted.
bool readConstraintTimelines(const std::string& key, const Json& value, const SkeletonData& data, float scale,
                             const std::string& where, Animation& anim) {
    TimelineReader reader(data, scale, where, anim);
    if (key == "ik") reader.ik(value);
    else if (key == "transform") reader.transform(value);
    else if (key == "path" || key == "paths") reader.path(value);
    else return false;
    return true;
}

} // namespace eng::skel
