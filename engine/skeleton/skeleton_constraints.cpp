/*
 * Decides which bones and constraints take part under the current skin and lays them out as a flat
 * list of steps, which update plays back each frame. updateCache switches bones on or off first,
 * then constraints, since a constraint needs its target and bones active; it sorts the constraints
 * by their order value and lets Sorter put the bones each one reads before it. Bones below a
 * constrained bone are queued again behind the constraint. After a change of skin, updateCache
 * must run again before update.
 */
#include "engine/skeleton/skeleton_constraints.h"

#include "engine/skeleton/skeleton.h"

#include <algorithm>

namespace eng::skel {

// Builds one update cache: each bone goes in once it is posed, and again after a constraint
// that moved one of its ancestors.
class SkeletonConstraints::Sorter {
public:
    Sorter(const SkeletonConstraints& owner, Skeleton& sk, std::vector<Step>& out)
        : owner_(owner), sk_(sk), out_(out), sorted_(sk.bones().size(), false) {}

    // Adds the bone's ancestors first, so what a bone hangs on is posed before it. Inactive and
    // already sorted bones add nothing.
    void bone(int index) {
        if (index < 0) return;
        auto i = static_cast<std::size_t>(index);
        if (sorted_[i] || !sk_.bones()[i].active) return;
        bone(sk_.bones()[i].data().parent);
        sorted_[i] = true;
        out_.push_back({Kind::Bone, index});
    }

    void parentOf(int index) { bone(sk_.bones()[static_cast<std::size_t>(index)].data().parent); }

    // The constraint poses its bones itself; what hangs below them is posed again after it.
    void constrained(Kind kind, int index, const std::vector<int>& bones) {
        out_.push_back({kind, index});
        // Descendants are reset before the bones are marked: in a chain 1, 2 the reset below 1 can
        // clear 2, and marking 2 afterwards keeps a Bone step from being added over the
        // constraint's result.
        for (int b : bones) resetChildren(b);
        for (int b : bones) sorted_[static_cast<std::size_t>(b)] = true;
    }

private:
    void resetChildren(int index) {
        for (int child : owner_.children_[static_cast<std::size_t>(index)]) {
            auto c = static_cast<std::size_t>(child);
            if (!sorted_[c]) continue;
            resetChildren(child);
            // With the flag cleared, bone() can add this bone a second time, so one bone may have
            // several steps.
            sorted_[c] = false;
        }
    }

    const SkeletonConstraints& owner_;
    Skeleton& sk_;
    std::vector<Step>& out_;
    std::vector<bool> sorted_;
};

SkeletonConstraints::SkeletonConstraints(const SkeletonData& data) : data_(&data) {
    // The bone data only names parents; Sorter needs the way down.
    children_.resize(data.bones.size());
    for (const auto& b : data.bones)
        if (b.parent >= 0) children_[static_cast<std::size_t>(b.parent)].push_back(b.index);
    // Instance i is built from data entry i, so a Step's index and a skin's list both address it.
    ik_.reserve(data.constraints.ik.size());
    for (const auto& c : data.constraints.ik) ik_.emplace_back(c);
    transform_.reserve(data.constraints.transform.size());
    for (const auto& c : data.constraints.transform) transform_.emplace_back(c);
    path_.reserve(data.constraints.path.size());
    for (const auto& c : data.constraints.path) path_.emplace_back(c);
}

void SkeletonConstraints::setToSetupPose() {
    for (auto& c : ik_) c.setToSetupPose();
    for (auto& c : transform_) c.setToSetupPose();
    for (auto& c : path_) c.setToSetupPose();
}

namespace {

bool lists(const std::vector<int>& list, int index) {
    return std::find(list.begin(), list.end(), index) != list.end();
}

void activateBones(Skeleton& sk) {
    const Skin* skin = sk.skin().get();
    auto& bones = sk.bones();
    std::vector<bool> listed(bones.size(), false);
    // A listed bone brings its ancestors with it. The climb stops at a bone already marked, whose
    // own ancestors were marked before.
    if (skin)
        for (int b = 0; b < static_cast<int>(bones.size()); ++b)
            if (lists(skin->bones, b))
                for (int up = b; up >= 0 && !listed[static_cast<std::size_t>(up)];
                     up = bones[static_cast<std::size_t>(up)].data().parent)
                    listed[static_cast<std::size_t>(up)] = true;
    // Parents stand before children, so the parent's flag already belongs to this run, and one
    // inactive bone switches off all below it.
    for (auto& bone : bones) {
        int parent = bone.data().parent;
        bool parentOn = parent < 0 || bones[static_cast<std::size_t>(parent)].active;
        bone.active = parentOn && (!bone.data().skinRequired || listed[static_cast<std::size_t>(bone.data().index)]);
    }
}

bool isActive(const Skeleton& sk, const ConstraintData& d, int targetBone, const std::vector<int>& skinList,
              int index) {
    const Skin* skin = sk.skin().get();
    // Without a skin, a constraint marked skinRequired is off.
    if (d.skinRequired && !(skin && lists(skinList, index))) return false;
    if (!sk.bones()[static_cast<std::size_t>(targetBone)].active) return false;
    return std::all_of(d.bones.begin(), d.bones.end(),
                       [&](int b) { return sk.bones()[static_cast<std::size_t>(b)].active; });
}

} // namespace

void SkeletonConstraints::updateCache(Skeleton& sk) {
    activateBones(sk);
    static const std::vector<int> none;
    const Skin* skin = sk.skin().get();
    struct Entry {
        int order;
        Kind kind;
        int index;
    };
    std::vector<Entry> order;
    for (std::size_t i = 0; i < ik_.size(); ++i) {
        const auto& d = ik_[i].data();
        ik_[i].active = isActive(sk, d, d.target, skin ? skin->ikConstraints : none, static_cast<int>(i));
        if (ik_[i].active) order.push_back({ik_[i].data().order, Kind::Ik, static_cast<int>(i)});
    }
    for (std::size_t i = 0; i < transform_.size(); ++i) {
        auto& c = transform_[i];
        c.active = isActive(sk, c.data(), c.data().target, skin ? skin->transformConstraints : none,
                            static_cast<int>(i));
        if (c.active) order.push_back({c.data().order, Kind::Transform, static_cast<int>(i)});
    }
    for (std::size_t i = 0; i < path_.size(); ++i) {
        auto& c = path_[i];
        // A path constraint's target is a slot, so the bone to test is that slot's.
        int slotBone = sk.slots()[static_cast<std::size_t>(c.data().target)].data().bone;
        c.active = isActive(sk, c.data(), slotBone, skin ? skin->pathConstraints : none, static_cast<int>(i));
        if (c.active) order.push_back({c.data().order, Kind::Path, static_cast<int>(i)});
    }
    // Equal order values keep ik before transform before path, the sequence in which they were
    // collected.
    std::stable_sort(order.begin(), order.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });

    cache_.clear();
    Sorter sort(*this, sk, cache_);
    // Example: bones 1 and 2 form a chain under root 0, bone 3 is an ik target under 0, and 4
    // hangs on 2. The ik on 1 and 2 gives Bone 0, Bone 3, Ik, and the last loop adds Bone 4.
    for (const Entry& e : order) {
        if (e.kind == Kind::Ik) {
            const auto& d = ik_[static_cast<std::size_t>(e.index)].data();
            sort.bone(d.target);
            sort.parentOf(d.bones.front());
            sort.constrained(Kind::Ik, e.index, d.bones);
        } else if (e.kind == Kind::Path) {
            const auto& d = path_[static_cast<std::size_t>(e.index)].data();
            sort.bone(sk.slots()[static_cast<std::size_t>(d.target)].data().bone);
            // A weighted path hangs on bones of its own.
            pathBones_.clear();
            slotPathBones(sk, d.target, pathBones_);
            for (int b : pathBones_) sort.bone(b);
            for (int b : d.bones) sort.bone(b);
            sort.constrained(Kind::Path, e.index, d.bones);
        } else {
            const auto& d = transform_[static_cast<std::size_t>(e.index)].data();
            sort.bone(d.target);
            // World space reads the bones' own world transforms; local space only their parents'.
            for (int b : d.bones) {
                if (d.local) sort.parentOf(b);
                else sort.bone(b);
            }
            sort.constrained(Kind::Transform, e.index, d.bones);
        }
    }
    // Picks up the bones no constraint asked for and those reset below the constrained ones.
    for (int b = 0; b < static_cast<int>(sk.bones().size()); ++b) sort.bone(b);
}

void SkeletonConstraints::update(Skeleton& sk) {
    // Inactive bones have no step, so nothing here refreshes their world transforms.
    for (const Step& s : cache_) {
        auto i = static_cast<std::size_t>(s.index);
        switch (s.kind) {
        case Kind::Bone: sk.updateBoneWorld(sk.bones()[i]); break;
        case Kind::Ik: ik_[i].apply(sk); break;
        case Kind::Transform: transform_[i].apply(sk); break;
        case Kind::Path: path_[i].apply(sk); break;
        }
    }
}

} // namespace eng::skel
