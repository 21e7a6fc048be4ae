/*
 * Places bones along the path shown in a slot by writing their world transforms directly. On each
 * apply, slotPath fills shape_, sampler_ measures it, and place turns bone lengths into distances,
 * distances into sampled points, and points into bone positions and turns. That order matters,
 * because the sampler keeps a pointer to shape_ and reads it again while sampling. slotPathBones
 * stands apart and lists the bones that paths in a slot depend on.
 */
#include "engine/skeleton/path_constraint.h"

#include "engine/skeleton/path_attachment.h"
#include "engine/skeleton/skeleton.h"

#include <algorithm>

#include <cmath>

namespace eng::skel {
namespace {

constexpr float kTiny = 1e-5f;

} // namespace

void PathConstraint::apply(Skeleton& sk) {
    if (values.rotateMix <= 0 && values.translateMix <= 0) return;
    if (!slotPath(sk, data_->target, shape_) || !sampler_.measure(shape_)) return;
    place(sk);
}

void PathConstraint::place(Skeleton& sk) {
    const PathConstraintData& d = *data_;
    const auto count = d.bones.size();
    const bool tangent = d.rotateMode == RotateMode::Tangent, scale = d.rotateMode == RotateMode::ChainScale;
    const float total = sampler_.length();
    boneLengths_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Bone& b = sk.bones()[static_cast<std::size_t>(d.bones[i])];
        // The length in world space: a bone of length 50 whose x axis (a, c) is 2 long counts as
        // 100.
        boneLengths_[i] = b.data().length * std::sqrt(b.a * b.a + b.c * b.c);
    }
    // Where each bone starts along the path, and for a chain where the last one ends.
    distances_.resize(tangent ? count : count + 1);
    // A percent position is a fraction of the path: 0.5 on a path of 200 starts at 100.
    float at = d.positionMode == PositionMode::Percent ? values.position * total : values.position;
    for (std::size_t i = 0; i < distances_.size(); ++i) {
        distances_[i] = at;
        // A chain has one more distance than bones, so this stops before boneLengths_ is read past
        // its end. Two bones of 40 and 30 with Length spacing 5, starting at 10, give 10, 55 and
        // 90.
        if (i >= count) break;
        switch (d.spacingMode) {
        case SpacingMode::Length: at += boneLengths_[i] + values.spacing; break;
        case SpacingMode::Fixed: at += values.spacing; break;
        case SpacingMode::Percent: at += values.spacing * total; break;
        }
    }
    // Three floats for each place: x, y and the tangent's angle in radians.
    points_.resize(distances_.size() * 3);
    for (std::size_t i = 0; i < distances_.size(); ++i)
        sampler_.at(distances_[i], points_[3 * i], points_[3 * i + 1], points_[3 * i + 2]);

    const Bone& slotBone = sk.bones()[static_cast<std::size_t>(sk.slots()[static_cast<std::size_t>(d.target)].data().bone)];
    // Offsets turn with the target's frame: a mirrored one turns them the other way.
    float offset = d.offsetRotation * (slotBone.a * slotBone.d - slotBone.b * slotBone.c > 0 ? 1.0f : -1.0f);
    // A plain chain hangs each bone from the previous one's tip.
    const bool fromTip = d.rotateMode == RotateMode::Chain && d.offsetRotation == 0;
    // The start is where the current bone's origin belongs; each pass hands the next bone its
    // start.
    float startX = points_[0], startY = points_[1];
    const float rotateMix = values.rotateMix, translateMix = values.translateMix;
    for (std::size_t i = 0; i < count; ++i) {
        Bone& b = sk.bones()[static_cast<std::size_t>(d.bones[i])];
        b.worldX += (startX - b.worldX) * translateMix;
        b.worldY += (startY - b.worldY) * translateMix;
        float nextX = 0, nextY = 0, angle = 0;
        if (tangent) {
            angle = points_[3 * i + 2] * kDegrees;
            // The last tangent bone has no following point, and the start it would pass on is
            // never used.
            if (i + 1 < count) nextX = points_[3 * (i + 1)], nextY = points_[3 * (i + 1) + 1];
        } else {
            nextX = points_[3 * (i + 1)], nextY = points_[3 * (i + 1) + 1];
            float dx = nextX - startX, dy = nextY - startY;
            angle = angleOf(dx, dy);
            // Skips bones of almost no length, which would divide by zero. A gap of 60 for a bone
            // of 40 at mix 0.5 gives a factor of 1.25, applied to the x axis only.
            if (scale && boneLengths_[i] > kTiny) {
                float s = (std::sqrt(dx * dx + dy * dy) / boneLengths_[i] - 1) * rotateMix + 1;
                b.a *= s;
                b.c *= s;
            }
        }
        if (rotateMix > 0) {
            // Wrapping takes the shorter way round: from -170 to 170 degrees is a turn of -20, not
            // 340. The mix scales the turn after that.
            b.rotateWorld(wrapDegrees(angle - angleOf(b.a, b.c) + offset) * rotateMix);
            if (fromTip) {
                // Uses a and c after the turn, so the tip is where the bone now points. At full
                // mix the next bone starts exactly there; at lower mixes it starts between the tip
                // and its point on the path.
                float tipX = startX + b.data().length * b.a, tipY = startY + b.data().length * b.c;
                nextX += (tipX - nextX) * rotateMix;
                nextY += (tipY - nextY) * rotateMix;
            }
        }
        startX = nextX;
        startY = nextY;
        b.appliedValid = false;
    }
}

// On false, out keeps its earlier contents, so callers have to check the result first.
bool slotPath(const Skeleton& sk, int slotIndex, PathShape& out) {
    const Slot& slot = sk.slots()[static_cast<std::size_t>(slotIndex)];
    const auto* path = attachmentAs<PathAttachment>(slot.attachment());
    if (!path) return false;
    // Sized beforehand because the vertices are written through a raw pointer.
    out.points.resize(static_cast<std::size_t>(path->worldVerticesLength));
    path->computeWorldVertices(slot, sk.bones(), out.points.data());
    out.lengths = path->lengths;
    out.closed = path->closed;
    out.constantSpeed = path->constantSpeed;
    return true;
}

// Looks in the skeleton's current skin and the default skin. out is not cleared: indices already
// in it are sorted and merged with the new ones.
void slotPathBones(const Skeleton& sk, int slot, std::vector<int>& out) {
    auto add = [&](const Skin* skin) {
        if (!skin) return;
        for (const auto& [name, attachment] : skin->attachmentsForSlot(slot)) {
            const auto* path = attachmentAs<PathAttachment>(attachment.get());
            // A path with no bone weights has an empty bones list and adds nothing. A list of 2,
            // 3, 7, 1, 4 describes two vertices and adds 3, 7 and 4.
            if (!path) continue;
            // Per vertex: how many bones, then their indices.
            for (std::size_t i = 0; i < path->bones.size(); i += static_cast<std::size_t>(path->bones[i]) + 1)
                for (int k = 1; k <= path->bones[i]; ++k) out.push_back(path->bones[i + static_cast<std::size_t>(k)]);
        }
    };
    add(sk.skin().get());
    add(sk.data().defaultSkin.get());
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

} // namespace eng::skel
