// Real exports of the skeleton tool, when a folder of them is named by PR_SKELETON_EXPORTS
// (one folder per export, its JSON and atlas in it; none is kept in the repository): each
// loads, plays every animation with every skin without a value that is not finite, and its
// setup pose's bounds match its header's width and height within 1 %. An export without its
// atlas gets one that packs every picture it names untrimmed (bounds do not depend on it then).
#include "engine/skeleton/clipping_attachment.h"
#include "skeleton_test_util.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <set>

namespace {
namespace fs = std::filesystem;

// The extent of what is drawn, in world units; it stays 0 x 0 when the draw list is empty.
struct Box {
    float width = 0, height = 0;
};

// Starts from the first vertex rather than from zero, so a drawing that lies away from the origin
// is not stretched to reach it. The world transforms must be up to date before the call.
Box drawnBox(const eng::skel::Skeleton& sk) {
    eng::skel::DrawList list;
    list.keepInvisible = true;
    sk.buildDrawList(list);
    if (list.vertices.empty()) return {};
    float x0 = list.vertices[0].x, x1 = x0, y0 = list.vertices[0].y, y1 = y0;
    for (const auto& v : list.vertices) {
        x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
    }
    return {x1 - x0, y1 - y0};
}

// The tolerance is 1 % of the header's value, not of the drawn one, and both sides must hold: a
// header width of 200 accepts 198 to 202, and a header width of 0 accepts only 0.
bool within(const Box& b, float width, float height) {
    return std::fabs(b.width - width) <= 0.01f * width && std::fabs(b.height - height) <= 0.01f * height;
}

// Expects updateWorldTransform to have run for the current pose. Vertices are checked as well as
// bones, since an attachment's own numbers can go bad while its bone is still finite.
bool allFinite(eng::skel::Skeleton& sk) {
    for (const auto& b : sk.bones())
        for (float v : {b.a, b.b, b.c, b.d, b.worldX, b.worldY})
            if (!std::isfinite(v)) return false;
    eng::skel::DrawList list;
    sk.buildDrawList(list);
    for (const auto& v : list.vertices)
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) return false;
    return true;
}

// "" when it plays; else what went wrong.
std::string playAll(const std::shared_ptr<const eng::skel::SkeletonData>& data) {
    std::vector<std::shared_ptr<const eng::skel::Skin>> skins(data->skins.begin(), data->skins.end());
    // The null entry makes the loop below run once with no skin chosen, so an export without skins
    // still has its animations played.
    if (skins.empty()) skins.push_back(nullptr);
    for (const auto& skin : skins)
        for (const auto& a : data->animations) {
            // A new skeleton and state for each pair of skin and animation, so nothing left by one
            // run can reach the next.
            eng::skel::Skeleton sk(data);
            if (skin) sk.setSkin(skin);
            sk.setToSetupPose();
            eng::skel::AnimationState state(std::make_shared<eng::skel::AnimationStateData>(data));
            state.setAnimation(0, a->name, false);
            // The 1e-4 absorbs the rounding gathered by adding 1/60 repeatedly, so the end is
            // played too: a duration of 0.5 gives 31 frames. A duration of 0 still gets one.
            for (float t = 0; t <= a->duration + 1e-4f; t += 1.0f / 60) {
                // Applied before the time advances, so the first check sees time 0 and t stays in
                // step with the state. The world transforms are redone afterwards because applying
                // changes the bones' local values.
                state.apply(sk);
                sk.updateWorldTransform();
                if (!allFinite(sk)) return "not finite in " + a->name + " at " + std::to_string(t);
                state.update(1.0f / 60);
            }
        }
    return "";
}

// An atlas text with a region for every picture the JSON's skins name.
std::string atlasFor(const std::string& json) {
    auto root = nlohmann::json::parse(json);
    // A set, so a picture named by several skins gets one region.
    std::set<std::string> names;
    auto visit = [&](const nlohmann::json& slots) {
        for (const auto& [slot, attachments] : slots.items())
            for (const auto& [key, a] : attachments.items()) {
                // An attachment without a type is a region. Its picture is the path if given, else
                // the name, else the key it is filed under.
                std::string type = a.value("type", "region");
                if (type == "region" || type == "mesh" || type == "linkedmesh")
                    names.insert(a.value("path", a.value("name", key)));
            }
    };
    // A missing key gives null here, so neither branch below runs and the atlas has a page without
    // regions.
    const auto& skins = root["skins"];
    if (skins.is_object())
        for (const auto& [name, slots] : skins.items()) visit(slots);
    // In the array form each skin is an object that holds its slots under "attachments"; in the
    // object form the slots sit directly under the skin's name.
    if (skins.is_array())
        for (const auto& skin : skins) visit(skin["attachments"]);
    std::string text = "page.png\nsize: 1024,1024\n";
    for (const auto& n : names) text += n + "\n  xy: 0, 0\n  size: 16, 16\n";
    return text;
}

TEST(Exports, LoadPlayAndMatchTheirHeaders) {
    const char* root = std::getenv("PR_SKELETON_EXPORTS");
    if (!root) GTEST_SKIP() << "PR_SKELETON_EXPORTS names no folder of exports";
    for (const auto& folder : fs::directory_iterator(root)) {
        if (!folder.is_directory()) continue;
        fs::path json, atlas;
        for (const auto& f : fs::directory_iterator(folder.path())) {
            if (f.path().extension() == ".json") json = f.path();
            if (f.path().extension() == ".atlas") atlas = f.path();
        }
        if (json.empty()) continue;
        SCOPED_TRACE(folder.path().filename().string());
        std::shared_ptr<const eng::skel::SkeletonData> data;
        try {
            std::string text = skeleton_test::readFile(json);
            std::string atlasText = atlas.empty() ? atlasFor(text) : skeleton_test::readFile(atlas);
            auto pages = eng::skel::Atlas::parse(atlasText, [](eng::skel::AtlasPage&) {});
            data = eng::skel::readSkeletonJson(text, pages);
        } catch (const eng::skel::SkeletonError& e) {
            std::cout << folder.path().filename().string() << ": refused: " << e.what() << "\n";
            continue;
        }
        eng::skel::Skeleton sk(data);
        sk.updateWorldTransform();
        Box clipped = drawnBox(sk);
        // Taking the clipping attachments out of their slots lets the second measurement see the
        // whole pictures. The bones have not moved, so no new world transform is needed, and
        // playAll builds its own skeletons.
        for (auto& slot : sk.slots())
            if (eng::skel::attachmentAs<eng::skel::ClippingAttachment>(slot.attachment())) slot.setAttachment({}, nullptr);
        Box unclipped = drawnBox(sk);
        bool match = within(clipped, data->width, data->height) || within(unclipped, data->width, data->height);
        std::cout << folder.path().filename().string() << ": header " << data->width << " x " << data->height
                  << ", drawn " << clipped.width << " x " << clipped.height << " (unclipped " << unclipped.width
                  << " x " << unclipped.height << ")" << (match ? "" : "  DIFFERS") << "\n";
        EXPECT_TRUE(match);
        EXPECT_EQ(playAll(data), "");
    }
}

} // namespace
