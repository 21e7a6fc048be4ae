/*
 * Feeds small skeleton JSON texts to the reader and checks either the message it refuses them with
 * or the data it builds. Refusals go through readError, which turns the thrown SkeletonError into
 * text; accepted files go through readJson, which supplies an atlas with regions a, b and c, so
 * attachments that need a picture must use those names. Some tests go on to build a Skeleton, or
 * play an animation on it, to see the loaded values in use.
 */
#include "skeleton_test_util.h"

#include "engine/skeleton/skeleton_error.h"

#include <gtest/gtest.h>

namespace {

using skeleton_test::readError;
using skeleton_test::readJson;

// Members of a JSON object without the surrounding braces. A test puts "{" or a longer opening in
// front, may append further members after a comma, and must close the object itself. The animation
// cases below rely on its bone and its slot both being called "body".
const char* kBase = R"("bones": [{"name": "root"}, {"name": "body", "parent": "root", "x": 5}],
  "slots": [{"name": "body", "bone": "body", "attachment": "a"}])";

// The whole message is compared, so a change of wording in the reader has to be made here too. If
// the reader took the file, readError would return "(accepted)" and the comparison would still
// fail.
TEST(SkeletonJson, RefusesWhatItDoesNotSupportNamingIt) {
    struct Case {
        std::string json;
        std::string message;
    } cases[] = {
        {std::string(R"({"skeleton": {"spine": "4.1.17"}, )") + kBase + "}",
         "skeleton: version 4.1.17 is not supported (this runtime reads 3.x files)"},
    };
    for (const auto& c : cases) EXPECT_EQ(readError(c.json), c.message);
}

TEST(SkeletonJson, RefusesBrokenDataWithAClearError) {
    struct Case {
        std::string json;
        // Only a piece of the expected message: the reader may put the place of the fault around
        // it. In the last case the single slot stands at index 0, so an offset of 3 would move it
        // to 3, past the end of a one-entry draw order.
        std::string part;
    } cases[] = {
        {"{not json", "skeleton: the file is not JSON"},
        {"[]", "skeleton: the file is not a JSON object"},
        {R"({"bones": []})", "skeleton: no bones"},
        {R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})", "bone 'a': parent 'b' is not defined before it"},
        {R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "nope"}]})", "slot 's': unknown bone 'nope'"},
        {std::string("{") + kBase + R"(, "skins": {"default": {"body": {"a": {"path": "zzz"}}}}})",
         "region 'zzz' is not in the atlas"},
        {std::string("{") + kBase + R"(, "animations": {"x": {"bones": {"ghost": {}}}}})", "unknown bone 'ghost'"},
        {std::string("{") + kBase + R"(, "animations": {"x": {"bones": {"body": {"rotate": [{"time": 1}, {"time": 0.5}]}}}}})",
         "keys are not in time order"},
        {std::string("{") + kBase + R"(, "animations": {"x": {"events": [{"time": 0, "name": "boom"}]}}})",
         "unknown event 'boom'"},
        {std::string("{") + kBase + R"(, "animations": {"x": {"bones": {"body": {"rotate": [{"angle": "big"}]}}}}})",
         "angle is not a number"},
        {std::string("{") + kBase + R"(, "animations": {"x": {"bones": {"body": {"rotate": [{"curve": [1, 2]}]}}}}})",
         "a curve list needs four numbers"},
        {std::string("{") + kBase + R"(, "animations": {"x": {"drawOrder": [{"offsets": [{"slot": "body", "offset": 3}]}]}}})",
         "leaves the draw order"},
    };
    for (const auto& c : cases) {
        auto message = readError(c.json);
        // The full message is printed on failure, which tells a changed wording from a file that
        // was "(accepted)".
        EXPECT_NE(message.find(c.part), std::string::npos) << message;
    }
}

TEST(SkeletonJson, ReadsBothSkinLayoutsAndFallsBackToTheDefaultSkin) {
    std::string map = std::string("{") + kBase + R"(,
      "skins": {"default": {"body": {"a": {"width": 10, "height": 10}}},
                "red": {"body": {"b": {"width": 12, "height": 12}}}}})";
    std::string array = std::string("{") + kBase + R"(,
      "skins": [{"name": "default", "attachments": {"body": {"a": {"width": 10, "height": 10}}}},
                {"name": "red", "attachments": {"body": {"b": {"width": 12, "height": 12}}}}]})";
    // The object keyed by skin name and the array of named skins hold the same content, so one set
    // of checks must pass for both.
    for (const auto& json : {map, array}) {
        auto data = readJson(json);
        ASSERT_NE(data->defaultSkin, nullptr);
        ASSERT_NE(data->findSkin("red"), nullptr);
        eng::skel::Skeleton sk(data);
        EXPECT_EQ(sk.slots()[0].attachmentName(), "a");
        sk.setSkin("red");
        // "a" is only in the default skin: still found; "b" comes from the set skin.
        EXPECT_EQ(sk.slots()[0].attachmentName(), "a");
        // Only "red" has "b" for this slot, so a width of 12 proves the lookup used the set skin;
        // the default skin's picture is 10 wide.
        sk.setAttachment("body", "b");
        EXPECT_FLOAT_EQ(eng::skel::attachmentAs<eng::skel::RegionAttachment>(sk.slots()[0].attachment())->width, 12);
        EXPECT_THROW(sk.setSkin("blue"), eng::skel::SkeletonError);
        // A name found neither in the set skin nor in the default one throws instead of leaving
        // the slot empty.
        EXPECT_THROW(sk.setAttachment("body", "zzz"), eng::skel::SkeletonError);
    }
}

// With a scale of 0.5 the bone's x of 4 becomes 2 and its length of 10 becomes 5, while rotation
// 30 and scaleX 2 stay, since angles and ratios have no length unit. The attachment follows the
// same rule: width 8 gives 4, rotation stays 15.
TEST(SkeletonJson, AppliesTheLoadScaleToLengthsAndPositionsOnly) {
    auto data = readJson(std::string("{") + R"("bones": [{"name": "root"}, {"name": "b", "parent": "root", "x": 4, "y": 6,
      "length": 10, "rotation": 30, "scaleX": 2}],
      "slots": [{"name": "s", "bone": "b", "attachment": "a"}],
      "skins": {"default": {"s": {"a": {"x": 1, "y": 2, "width": 8, "height": 4, "rotation": 15}}}},
      "animations": {"move": {"bones": {"b": {"translate": [{"time": 0, "x": 3, "y": 5}]}}}}})",
                         0.5f);
    const auto& b = data->bones[1];
    EXPECT_FLOAT_EQ(b.setup.x, 2);
    EXPECT_FLOAT_EQ(b.setup.y, 3);
    EXPECT_FLOAT_EQ(b.length, 5);
    EXPECT_FLOAT_EQ(b.setup.rotation, 30);
    EXPECT_FLOAT_EQ(b.setup.scaleX, 2);
    // Attachments are looked up by slot index and name; 0 is the only slot, "s".
    auto a = eng::skel::attachmentAs<eng::skel::RegionAttachment>(data->defaultSkin->attachment(0, "a").get());
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->x, 0.5f);
    EXPECT_FLOAT_EQ(a->width, 4);
    EXPECT_FLOAT_EQ(a->rotation, 15);

    eng::skel::Skeleton sk(data);
    eng::skel::AnimationState state(std::make_shared<eng::skel::AnimationStateData>(data));
    state.setAnimation(0, "move", false);
    // No update is needed first, because the only key is at time 0, where the track starts.
    state.apply(sk);
    // Translate keys are offsets from the setup pose and are scaled as well: the key's x of 3
    // becomes 1.5 and is added to the setup x of 2, giving 3.5. Unscaled keys would give 5.
    EXPECT_FLOAT_EQ(sk.bones()[1].local.x, 2 + 1.5f);
    EXPECT_FLOAT_EQ(sk.bones()[1].local.y, 3 + 2.5f);
}

// A key takes each value it leaves out from the event's definition. The second key overrides only
// the int, so it reads 7, 1.5 and "pow"; the third overrides only the string, so its int is the
// defined 3.
TEST(SkeletonJson, ReadsEventsWithDefaultsAndPerKeyValues) {
    auto data = readJson(std::string("{") + kBase + R"(,
      "events": {"hit": {"int": 3, "float": 1.5, "string": "pow"}, "plain": {}},
      "animations": {"x": {"events": [{"time": 0.25, "name": "plain"}, {"time": 0.5, "name": "hit", "int": 7},
                                      {"time": 0.75, "name": "hit", "string": "bam"}]}}})");
    const auto* anim = data->findAnimation("x");
    ASSERT_NE(anim, nullptr);
    // No length is given in the JSON; the duration is the time of the last key.
    EXPECT_FLOAT_EQ(anim->duration, 0.75f);
    ASSERT_EQ(anim->events.size(), 3u);
    EXPECT_EQ(anim->events[1].intValue, 7);
    EXPECT_FLOAT_EQ(anim->events[1].floatValue, 1.5f);
    EXPECT_EQ(anim->events[1].stringValue, "pow");
    EXPECT_EQ(anim->events[2].intValue, 3);
    EXPECT_EQ(anim->events[2].stringValue, "bam");
    EXPECT_EQ(anim->events[0].data->name, "plain");
}

TEST(SkeletonJson, AcceptsOlderThreeXFilesAndSlotDetails) {
    auto data = readJson(R"({"skeleton": {"spine": "3.6.53", "width": 100, "height": 50},
      "bones": [{"name": "root"}, {"name": "b", "parent": "root", "inheritRotation": false},
                {"name": "c", "parent": "b", "transform": "noScale"}],
      "slots": [{"name": "s", "bone": "c", "color": "ff000080", "dark": "00ff00", "blend": "additive"}]})");
    EXPECT_EQ(data->version, "3.6.53");
    EXPECT_FLOAT_EQ(data->width, 100);
    // The inheritRotation flag and the transform string are two spellings that end up in the same
    // mode field.
    EXPECT_EQ(data->bones[1].mode, eng::skel::TransformMode::NoRotationOrReflection);
    EXPECT_EQ(data->bones[2].mode, eng::skel::TransformMode::NoScale);
    const auto& s = data->slots[0];
    EXPECT_EQ(s.blend, eng::BlendMode::Additive);
    // Colours are hex pairs in the order red, green, blue, alpha: the last pair, 80, is 128 of
    // 255. The dark colour has three pairs and no alpha.
    EXPECT_NEAR(s.color.a, 128.0f / 255, 1e-6);
    EXPECT_TRUE(s.hasDark);
    EXPECT_FLOAT_EQ(s.dark.g, 1);
    EXPECT_TRUE(s.attachmentName.empty());
}

} // namespace
