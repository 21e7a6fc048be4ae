// A stage's artwork looked up by key and picture name: what the list made is found, and every
// name it did not make is an error that says which stage, key and picture.
#include "game/stages/kit/image_groups.h"

#include "kit_fixture.h"

#include <functional>

namespace {

using game::kit::ImageGroups;
using game::kit::UnknownArt;

class ImageGroupsTest : public kit_test::KitTest {
protected:
    ImageGroups groups{"kit", art(), layer};
};

TEST_F(ImageGroupsTest, FindsWhatTheListMadeAndShowsItByName) {
    EXPECT_EQ(groups.picture("彼女", "normal")->x, 200);
    EXPECT_EQ(groups.object("can")->y, 600);
    EXPECT_TRUE(groups.has("犬", "run"));
    EXPECT_FALSE(groups.has("犬", "jump"));
    groups.show("犬", "run");
    EXPECT_FALSE(groups.picture("犬", "sit")->isVisible);
    EXPECT_TRUE(groups.picture("犬", "run")->isVisible);
    // A child the stage put in itself answers to show as well.
    auto extra = engine().display().newGroup(groups.group("犬").group());
    extra->name = "skeleton";
    groups.show("犬", "skeleton");
    EXPECT_TRUE(extra->isVisible);
    EXPECT_FALSE(groups.picture("犬", "run")->isVisible);
}

TEST_F(ImageGroupsTest, AnUnknownKeyOrPictureIsAnErrorThatNamesIt) {
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* message;
    };
    const Case cases[] = {
        {"group of an unknown key", [&] { groups.group("猫"); }, "kit: no image group 猫"},
        {"object of an unknown key", [&] { groups.object("猫"); }, "kit: no image group 猫"},
        {"picture of an unknown key", [&] { groups.picture("猫", "normal"); }, "kit: no image group 猫"},
        {"unknown picture", [&] { groups.picture("彼女", "smile"); }, "kit: no picture smile in image group 彼女"},
        {"show of an unknown picture", [&] { groups.show("犬", "jump"); }, "kit: no picture jump in image group 犬"},
        {"a single picture as a group", [&] { groups.group("can"); }, "kit: can is a picture, not an image group"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.call();
            ADD_FAILURE() << "no error";
        } catch (const UnknownArt& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // The failed show changed nothing.
    EXPECT_TRUE(groups.picture("犬", "sit")->isVisible);
}

} // namespace
