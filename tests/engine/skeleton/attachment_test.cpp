// Our own small skeletons, one feature each, with world vertices worked out by hand: weighted
// meshes, deform keys, linked meshes, bounding boxes, and clipping to a concave polygon.
#include "engine/skeleton/bounding_box_attachment.h"
#include "engine/skeleton/clipper.h"
#include "engine/skeleton/mesh_attachment.h"
#include "engine/skeleton/point_attachment.h"
#include "skeleton_test_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

using skeleton_test::poseAt;
using skeleton_test::readJson;
using Points = std::vector<std::pair<float, float>>;

// Bone b2 sits at (10, 0) turned 90 degrees: its (x, y) is the world's (10 - y, x).
const char* kTwoBones = R"("bones": [{"name": "root"}, {"name": "b1", "parent": "root"},
                                     {"name": "b2", "parent": "root", "x": 10, "rotation": 90}])";

// A triangle weighted over b1 and b2: v0 on b1 at (1, 0); v1 half b1 (2, 0), half b2 (1, 2);
// v2 on b2 at (3, 0).
const char* kWeighted = R"({"type": "mesh", "path": "a", "uvs": [0, 0, 1, 0, 0, 1], "triangles": [0, 1, 2],
  "vertices": [1, 1, 1, 0, 1,   2, 1, 2, 0, 0.5, 2, 1, 2, 0.5,   1, 2, 3, 0, 1], "hull": 3})";

// A plain triangle on the root: (0, 0), (10, 0), (0, 10).
const char* kPlain = R"({"type": "mesh", "path": "a", "uvs": [0, 0, 1, 0, 0, 1], "triangles": [0, 1, 2],
  "vertices": [0, 0, 10, 0, 0, 10], "hull": 3})";

// Slot "s" sits on the root and shows "m" from the start, so a case varies only in its skins and
// animations.
std::string skeleton(const std::string& skins, const std::string& animations = "{}") {
    return std::string("{") + kTwoBones + R"(, "slots": [{"name": "s", "bone": "root", "attachment": "m"}],
      "skins": )" + skins + R"(, "animations": )" + animations + "}";
}

// Where a case reads its vertices: the draw list, the bounding box "m", or the point
// attachment of slot "s" (its position, then its world rotation and 0).
enum class Read { Drawn, BoundingBox, Point };

// An empty skin or animation name means that step is skipped, leaving the default skin or the
// setup pose.
struct Case {
    const char* name;
    std::string json;
    const char* skin = "";
    const char* animation = "";
    float time = 0;
    Read read = Read::Drawn;
    Points expected;
};

std::vector<Case> cases() {
    const std::string weighted = std::string(R"({"default": {"s": {"m": )") + kWeighted + "}}}";
    const std::string plain = std::string(R"({"default": {"s": {"m": )") + kPlain + "}}}";
    // Parent "m" in the default skin; "red" links to it with picture b and takes its deform,
    // "blue" links without the deform.
    const std::string linked = std::string(R"({"default": {"s": {"m": )") + kPlain + R"(}},
      "red": {"s": {"m": {"type": "linkedmesh", "path": "b", "parent": "m", "skin": "default"}}},
      "blue": {"s": {"m": {"type": "linkedmesh", "path": "b", "parent": "m", "deform": false}}}})";
    // Vertex 1 moves by (4, 6) from 0 s to 1 s.
    const std::string deform = R"({"d": {"deform": {"default": {"s": {"m": [
        {"time": 0}, {"time": 1, "offset": 2, "vertices": [4, 6]}]}}}}})";
    // The weighted deform moves the third bone entry (v1's b2 part) by (1, 0): (2, 2) on b2.
    const std::string weightedDeform = R"({"d": {"ffd": {"default": {"s": {"m": [
        {"time": 0, "offset": 4, "vertices": [1, 0]}]}}}}})";
    // Rotation keys add to the setup rotation: 90 - 90 leaves b2 at 0 degrees.
    const std::string turn = R"({"turn": {"bones": {"b2": {"rotate": [{"time": 0, "angle": -90}]}}}})";
    // A box on b2 at (1, 0), (0, 1), (-1, 0).
    const std::string box = R"({"default": {"s": {"m": {"type": "boundingbox", "vertexCount": 3,
        "vertices": [1, 0, 0, 1, -1, 0]}}}})";
    // Written out in full because the box has no weights and follows the bone of its slot, which
    // has to be b2 here; the skeleton() helper puts the slot on the root.
    const std::string boxOnB2 = std::string("{") + kTwoBones + R"(, "slots": [{"name": "s", "bone": "b2", "attachment": "m"}],
      "skins": )" + box + "}";
    const std::string pointOnB2 = std::string("{") + kTwoBones + R"(, "slots": [{"name": "s", "bone": "b2", "attachment": "m"}],
      "skins": {"default": {"s": {"m": {"type": "point", "x": 2, "rotation": 30}}}}})";
    // For the first case, v1 is half of (2, 0) from b1 plus half of b2's (1, 2), which is (8, 1)
    // in the world, so (5, 0.5). The halfway deform adds (2, 3) to (10, 0). In the weighted
    // deform, b2's part becomes (2, 2), in the world (8, 2), and v1 ends at (5, 1). The point at
    // (2, 0) on b2 lands on (10, 2), and its 30 degrees add to the bone's 90.
    return {
        {"weighted over two bones", skeleton(weighted), "", "", 0, Read::Drawn, {{1, 0}, {5, 0.5f}, {10, 3}}},
        // b2 turned back to 0 degrees: (1, 2) is (11, 2) and (3, 0) is (13, 0).
        {"weighted follows its bones", skeleton(weighted, turn), "", "turn", 0, Read::Drawn,
         {{1, 0}, {6.5f, 1}, {13, 0}}},
        {"deform key halfway", skeleton(plain, deform), "", "d", 0.5f, Read::Drawn, {{0, 0}, {12, 3}, {0, 10}}},
        {"deform key of a weighted mesh", skeleton(weighted, weightedDeform), "", "d", 0, Read::Drawn,
         {{1, 0}, {5, 1}, {10, 3}}},
        {"linked mesh takes the parent's vertices", skeleton(linked), "red", "", 0, Read::Drawn,
         {{0, 0}, {10, 0}, {0, 10}}},
        {"linked mesh takes the parent's deform", skeleton(linked, deform), "red", "d", 1, Read::Drawn,
         {{0, 0}, {14, 6}, {0, 10}}},
        {"linked mesh without the deform", skeleton(linked, deform), "blue", "d", 1, Read::Drawn,
         {{0, 0}, {10, 0}, {0, 10}}},
        {"bounding box world polygon", boxOnB2, "", "", 0, Read::BoundingBox, {{10, 1}, {9, 0}, {10, -1}}},
        {"point turns with its bone", pointOnB2, "", "", 0, Read::Point, {{10, 2}, {120, 0}}},
    };
}

TEST(Attachments, WorldVerticesOfEachKindMatchTheHandWorkedOnes) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        auto data = readJson(c.json);
        eng::skel::Skeleton sk(data);
        if (*c.skin) sk.setSkin(c.skin);
        if (*c.animation) poseAt(sk, data, c.animation, c.time);
        // Must follow the posing: the vertices read below are placed by the bones' world
        // transforms, which would otherwise not reflect the pose.
        sk.updateWorldTransform();
        Points got;
        if (c.read == Read::BoundingBox) {
            std::vector<float> polygon;
            ASSERT_TRUE(sk.boundingBoxPolygon("m", polygon));
            // The polygon comes as a flat list of x and y, so each pair of floats makes one point.
            for (std::size_t i = 0; i + 1 < polygon.size(); i += 2) got.emplace_back(polygon[i], polygon[i + 1]);
        } else if (c.read == Read::Point) {
            const eng::skel::Slot* slot = sk.findSlot("s");
            auto point = eng::skel::attachmentAs<eng::skel::PointAttachment>(slot->attachment());
            ASSERT_NE(point, nullptr);
            float x = 0, y = 0;
            point->worldPosition(sk.bones()[static_cast<std::size_t>(slot->data().bone)], x, y);
            // The rotation is put in the first half of a second pair, so the comparison below
            // serves this kind too.
            got = {{x, y}, {point->worldRotation(sk.bones()[static_cast<std::size_t>(slot->data().bone)]), 0}};
        } else {
            eng::skel::DrawList list;
            sk.buildDrawList(list);
            // The skeleton has a single slot, so a single item is expected; the assertion also
            // guards the access to items[0].
            ASSERT_EQ(list.items.size(), 1u);
            for (int i = 0; i < list.items[0].vertexCount; ++i)
                got.emplace_back(list.vertex(list.items[0], i).x, list.vertex(list.items[0], i).y);
        }
        // Stops here on a wrong count, since the loop indexes both lists by the same number.
        ASSERT_EQ(got.size(), c.expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].first, c.expected[i].first, 1e-4) << "vertex " << i;
            EXPECT_NEAR(got[i].second, c.expected[i].second, 1e-4) << "vertex " << i;
        }
    }
}

TEST(Attachments, LinkedMeshKeepsItsOwnPicture) {
    auto data = readJson(skeleton(std::string(R"({"default": {"s": {"m": )") + kPlain + R"(}},
      "red": {"s": {"m": {"type": "linkedmesh", "path": "b", "parent": "m"}}}})"));
    // Slot 0 is "s". These are plain pointers into the skins, valid while data is held.
    auto parent = eng::skel::attachmentAs<eng::skel::MeshAttachment>(data->defaultSkin->attachment(0, "m").get());
    auto linked = eng::skel::attachmentAs<eng::skel::MeshAttachment>(data->findSkin("red")->attachment(0, "m").get());
    ASSERT_TRUE(parent && linked);
    EXPECT_EQ(linked->parent, parent);
    // Neither "deform" nor "skin" is given: by default the link follows its parent's deform, and
    // the parent is looked up in the default skin.
    EXPECT_EQ(linked->deformSource(), parent);
    // Region b is the second 16 x 16 box of the 256 x 256 page: its uvs start at u = 16/256.
    EXPECT_NEAR(linked->uvs()[0], 16.0f / 256, 1e-6);
    EXPECT_NEAR(parent->uvs()[0], 0, 1e-6);
    // Entry 2 is the u of vertex 1, which lies at the picture's right edge: (16 + 16) / 256.
    EXPECT_NEAR(linked->uvs()[2], 32.0f / 256, 1e-6);
}

TEST(Attachments, MeshUvsOnTrimmedAndTurnedRegionsMatchTheRegionAttachments) {
    // Each mesh is the quad its region attachment draws (corners bottom-left, top-left,
    // top-right, bottom-right), with uvs over the whole picture: the trimmed one's packed part
    // is x 0.2 to 0.7 and y 0.2 to 0.8 of it.
    auto data = eng::skel::readSkeletonJson(R"({"bones": [{"name": "root"}],
      "slots": [{"name": "r1", "bone": "root", "attachment": "trim"}, {"name": "m1", "bone": "root", "attachment": "trim"},
                {"name": "r2", "bone": "root", "attachment": "turn"}, {"name": "m2", "bone": "root", "attachment": "turn"}],
      "skins": {"default": {
        "r1": {"trim": {"width": 20, "height": 10}},
        "m1": {"trim": {"type": "mesh", "uvs": [0.2, 0.8, 0.2, 0.2, 0.7, 0.2, 0.7, 0.8], "triangles": [0, 1, 2, 2, 3, 0],
                        "vertices": [-6, -3, -6, 3, 4, 3, 4, -3]}},
        "r2": {"turn": {"width": 20, "height": 10}},
        "m2": {"turn": {"type": "mesh", "uvs": [0, 1, 0, 0, 1, 0, 1, 1], "triangles": [0, 1, 2, 2, 3, 0],
                        "vertices": [-10, -5, -10, 5, 10, 5, 10, -5]}}}}})",
                                            skeleton_test::trimTurnAtlas());
    // The trimmed mesh's corners follow from the 20 x 10 picture centred on the root: x is -10 +
    // 0.2 * 20 = -6 to -10 + 0.7 * 20 = 4, and y, with v running down, is 5 - 0.8 * 10 = -3 to 5 -
    // 0.2 * 10 = 3.
    eng::skel::Skeleton sk(data);
    sk.updateWorldTransform();
    eng::skel::DrawList list;
    sk.buildDrawList(list);
    ASSERT_EQ(list.items.size(), 4u);
    // Items come in slot order, r1, m1, r2, m2, so each region is directly followed by the mesh
    // that must equal it.
    for (int pair = 0; pair < 2; ++pair) {
        const auto& region = list.items[static_cast<std::size_t>(pair * 2)];
        const auto& mesh = list.items[static_cast<std::size_t>(pair * 2 + 1)];
        ASSERT_EQ(mesh.vertexCount, 4);
        // Corners are compared by index, so the mesh data has to list them in the same order as
        // the region does. Matching positions with a wrong turn of the picture would still fail on
        // u and v.
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(list.vertex(mesh, i).x, list.vertex(region, i).x, 1e-4) << pair << " " << i;
            EXPECT_NEAR(list.vertex(mesh, i).y, list.vertex(region, i).y, 1e-4) << pair << " " << i;
            EXPECT_NEAR(list.vertex(mesh, i).u, list.vertex(region, i).u, 1e-6) << pair << " " << i;
            EXPECT_NEAR(list.vertex(mesh, i).v, list.vertex(region, i).v, 1e-6) << pair << " " << i;
        }
    }
}

// A 20 x 20 picture with its top-right quarter cut away by an L-shaped clip.
std::string clipJson(const char* polygon, const char* end) {
    // Both pictures are 20 x 20 and centred on (10, 10), so they cover 0 to 20 each way, the same
    // square the clip polygon is drawn in. The end name is the last slot the clip applies to.
    return std::string(R"({"bones": [{"name": "root"}],
      "slots": [{"name": "clip", "bone": "root", "attachment": "c"}, {"name": "pic", "bone": "root", "attachment": "p"},
                {"name": "after", "bone": "root", "attachment": "p"}],
      "skins": {"default": {
        "clip": {"c": {"type": "clipping", "end": ")") + end + R"(", "vertexCount": 6, "vertices": )" + polygon + R"(}},
        "pic": {"p": {"path": "a", "x": 10, "y": 10, "width": 20, "height": 20}},
        "after": {"p": {"path": "a", "x": 10, "y": 10, "width": 20, "height": 20}}}}})";
}

// Adds up the triangles' areas without their sign, so mirrored triangles do not cancel out.
// Overlapping pieces would count twice and show up as too large a sum.
double area(const eng::skel::DrawList& list, const eng::skel::DrawItem& item) {
    double sum = 0;
    for (int t = 0; t + 2 < item.indexCount; t += 3) {
        // The item's indices count from its own first vertex, so both lookups go through the item.
        const auto& a = list.vertex(item, list.index(item, t));
        const auto& b = list.vertex(item, list.index(item, t + 1));
        const auto& c = list.vertex(item, list.index(item, t + 2));
        sum += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
    }
    return sum;
}

TEST(Attachments, ConcaveClipCutsTheSlotsUpToItsEnd) {
    const char* counterClockwise = "[0, 0, 20, 0, 20, 10, 10, 10, 10, 20, 0, 20]";
    const char* clockwise = "[0, 20, 10, 20, 10, 10, 20, 10, 20, 0, 0, 0]";
    // Both windings are tried, and the flip reverses them once more in world space, so the clip
    // must work whichever way its polygon runs.
    for (const char* polygon : {counterClockwise, clockwise})
        for (float flip : {1.0f, -1.0f}) {
            SCOPED_TRACE(std::string(polygon) + (flip < 0 ? " flipped" : ""));
            eng::skel::Skeleton sk(readJson(clipJson(polygon, "pic")));
            // Set before the world transform is computed, so that the clip and the pictures are
            // mirrored together.
            sk.scaleY = flip;
            sk.updateWorldTransform();
            eng::skel::DrawList list;
            sk.buildDrawList(list);
            // Three slots give two items, because the clip slot draws nothing itself.
            ASSERT_EQ(list.items.size(), 2u);
            // The picture's 20 * 20 = 400 loses the 10 * 10 corner and leaves 300.
            EXPECT_NEAR(area(list, list.items[0]), 300, 1e-3);   // the L
            EXPECT_NEAR(area(list, list.items[1]), 400, 1e-3);   // past the end slot: whole
            for (int i = 0; i < list.items[0].vertexCount; ++i) {
                const auto& v = list.vertex(list.items[0], i);
                // Multiplying by the flip brings the mirrored y back to 0 to 20. The margin lets
                // vertices lie on the edge of the notch, where rounding could put them a hair
                // inside.
                bool inNotch = v.x > 10 + 1e-3 && v.y * flip > 10 + 1e-3;
                EXPECT_FALSE(inNotch) << v.x << "," << v.y;
                // uvs follow the position: x 0..20 is u 0..16/256 (v runs down the page).
                EXPECT_NEAR(v.u, v.x / 20 * 16 / 256, 1e-5);
                // Clipping makes new vertices along the cut, and their uvs must be interpolated,
                // or the picture would shift there. For example, y = 10 gives v = 10 / 20 * 16 /
                // 256, half the height of region a.
                EXPECT_NEAR(v.v, (20 - v.y * flip) / 20 * 16 / 256, 1e-5);
            }
        }
}

TEST(Attachments, ClipEndingAtItsOwnSlotRunsToTheEnd) {
    eng::skel::Skeleton sk(readJson(clipJson("[0, 0, 20, 0, 20, 10, 10, 10, 10, 20, 0, 20]", "clip")));
    sk.updateWorldTransform();
    eng::skel::DrawList list;
    sk.buildDrawList(list);
    ASSERT_EQ(list.items.size(), 2u);
    // Item 1 is the slot that stayed whole when the clip ended at "pic". Here it is cut to 300 as
    // well: an end that names the clip's own slot closes nothing.
    EXPECT_NEAR(area(list, list.items[1]), 300, 1e-3);
}

TEST(Attachments, ClipperSplitsAConcavePolygonIntoConvexPieces) {
    // An arrow head: concave at (5, 3).
    const float arrow[] = {0, 0, 5, 3, 10, 0, 5, 10};
    eng::skel::Clipper clipper;
    // The length is given in floats, not points: four corners make 8.
    clipper.begin(arrow, 8);
    // The notch needs one cut, which leaves two pieces, the fewest possible for a shape with one
    // inward corner.
    ASSERT_EQ(clipper.pieceCount(), 2);
    for (int p = 0; p < clipper.pieceCount(); ++p) {
        int floats = 0;
        // The call also sets the piece's length, again in floats, so it is halved below to count
        // corners.
        const float* pts = clipper.piece(p, floats);
        const int n = floats / 2;
        for (int i = 0; i < n; ++i) {
            // The three points are consecutive corners; the remainder wraps round, so the corners
            // at the end of the list are checked with those at its start.
            const float* a = pts + i * 2;
            const float* b = pts + ((i + 1) % n) * 2;
            const float* c = pts + ((i + 2) % n) * 2;
            // The cross product is positive for a left turn, so a piece passes only if it is
            // convex and runs counter-clockwise; zero allows points in line. The whole arrow would
            // fail at (5, 3), where it gives 5 * -3 - 3 * 5 = -30.
            EXPECT_GE((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]), 0) << "piece " << p;
        }
    }
}

TEST(Attachments, RefusesBrokenVertexData) {
    struct Case {
        std::string attachment;
        std::string part;
    } cases[] = {
        {R"({"type": "mesh", "uvs": [0, 0, 1, 0, 0, 1], "triangles": [0, 1, 3], "vertices": [0, 0, 1, 0, 0, 1]})",
         "not an index below 3"},
        {R"({"type": "mesh", "uvs": [0, 0, 1, 0, 0, 1], "triangles": [0, 1, 2], "vertices": [1, 7, 0, 0, 1]})",
         "names bone 7"},
        {R"({"type": "mesh", "uvs": [0, 0], "triangles": [], "vertices": [3, 0, 0, 0, 1]})", "bad bone count"},
        {R"({"type": "boundingbox", "vertexCount": 2, "vertices": [1, 0, 0, 0, 1]})", "vertices end before vertex 1"},
        {R"({"type": "linkedmesh", "path": "a", "parent": "ghost"})", "parent mesh 'ghost' is not in skin 'default'"},
        {R"({"type": "clipping", "end": "nowhere", "vertexCount": 0})", "end slot 'nowhere' is not defined"},
        {R"({"type": "hologram"})", "unknown attachment type 'hologram'"},
    };
    // Three vertices allow triangle indices 0 to 2, and three bones allow bone numbers 0 to 2, so
    // 3 and 7 are refused. A bone count of 3 needs twelve more numbers where four follow. The
    // box's five numbers are used up by vertex 0, so the error names vertex 1.
    for (const auto& c : cases) {
        // Stays in place if the reader throws nothing, so the search below fails and the output
        // says that the data was accepted.
        std::string message = "(accepted)";
        try {
            // The broken attachment goes into an otherwise valid skeleton, so the error can come
            // only from the attachment itself.
            readJson(skeleton(R"({"default": {"s": {"m": )" + c.attachment + "}}}"));
        } catch (const eng::skel::SkeletonError& e) {
            message = e.what();
        }
        EXPECT_NE(message.find(c.part), std::string::npos) << message;
    }
}

} // namespace
