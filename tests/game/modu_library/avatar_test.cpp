/*
 * Checks newAvatar(), which shows a picture file as an image of one frame. Without a directory the
 * name is looked up under "avatar/" in the documents folder, so those tests first put a file there
 * with download(); with a directory the path is used unchanged. A name that reads as zero means
 * that no avatar is set and gives an empty result, whereas a name left out or a file that is not
 * there throws.
 */
#include "game/modu/avatar.h"

#include "engine/core/error_route.h"
#include "engine/io/files.h"
#include "game/app.h"
#include "library_display_fixture.h"

#include <filesystem>

namespace {

using namespace game;

class AvatarTest : public library_test::LibraryDisplayTest {
protected:
    // A downloaded avatar: one of the generated 40 x 60 digit pictures under documents' "avatar/".
    void download(const std::string& name) {
        const auto docs = host.files().root(eng::BaseDir::Documents) / "avatar";
        std::filesystem::create_directories(docs);
        // copy_file throws if the target exists, so a test must not download the same name twice.
        std::filesystem::copy_file(host.resourceDir() / "images/number/7.png", docs / name);
    }
};

TEST_F(AvatarTest, DownloadedAvatarIsTheWholeSheetScaledWithItsCornerAtTheGivenPlace) {
    download("u1.png");
    auto parent = host.engine().display().newGroup();
    auto avatar = newAvatar({.filePath = "u1.png", .contentWidth = 40, .contentHeight = 60, .scale = 2,
                             .x = 10, .y = 20, .group = parent});
    ASSERT_TRUE(avatar);
    EXPECT_EQ(avatar->parent(), parent.get());
    EXPECT_EQ(avatar->baseDir(), eng::BaseDir::Documents);
    EXPECT_EQ(avatar->path(), "avatar/u1.png");
    ASSERT_EQ(avatar->numFrames(), 1u);
    EXPECT_EQ(avatar->frame(), 1);
    // The place given is the top-left corner and the size is scaled from there: 10 + 40 * 2 = 90
    // and 20 + 60 * 2 = 140.
    const auto b = eng::contentBounds(*avatar);
    EXPECT_DOUBLE_EQ(b.xMin, 10);
    EXPECT_DOUBLE_EQ(b.yMin, 20);
    EXPECT_DOUBLE_EQ(b.xMax, 90);
    EXPECT_DOUBLE_EQ(b.yMax, 140);
}

TEST_F(AvatarTest, DefaultsAndAGroupOffTheDisplay) {
    download("u2.png");
    auto gone = host.engine().display().newGroup();
    gone->removeSelf();
    // The group was removed beforehand, so it must not become the parent. With no content size
    // given, 2048 x 2048 is used, whatever the real size of the picture.
    auto avatar = newAvatar({.filePath = "u2.png", .group = gone});
    ASSERT_TRUE(avatar);
    EXPECT_EQ(avatar->parent(), &host.engine().registry().root());  // stays at the top level
    EXPECT_DOUBLE_EQ(avatar->width(), 2048);
    EXPECT_DOUBLE_EQ(avatar->height(), 2048);
    EXPECT_DOUBLE_EQ(avatar->anchorX, 0.5);  // no place given: centred at 0, 0
    EXPECT_DOUBLE_EQ(avatar->xScale, 1);
}

TEST_F(AvatarTest, ANamedDirectoryTakesThePathAsItStands) {
    auto avatar = newAvatar({.filePath = "images/number/0.png", .directory = eng::BaseDir::Resource,
                             .contentWidth = 40, .contentHeight = 60});
    ASSERT_TRUE(avatar);
    EXPECT_EQ(avatar->path(), "images/number/0.png");
    // With a directory, "0" is a file name like any other, and that file is missing.
    EXPECT_THROW(newAvatar({.filePath = "0", .directory = eng::BaseDir::Resource}), eng::ScriptError);
}

TEST_F(AvatarTest, NoAvatarSetAndBadOptions) {
    // The name is judged by its value as a number, not by its spelling, so spaces, a fraction,
    // extra zeros and hexadecimal all count as zero. None of them may throw.
    for (const char* zero : {"0", "0.0", " 0 ", "00", "0x0"}) {
        SCOPED_TRACE(zero);
        EXPECT_FALSE(newAvatar({.filePath = zero}));
    }
    try {
        newAvatar({});
        FAIL() << "no filePath was accepted";
    } catch (const eng::ScriptError& e) {
        EXPECT_STREQ(e.what(), "Error: options['filePath'] not found!");
    }
    try {
        newAvatar({.filePath = "missing.png"});
        FAIL() << "a missing avatar was accepted";
    } catch (const eng::ScriptError& e) {
        // Only the start of the message is fixed; it names the path with "avatar/" already put in
        // front.
        EXPECT_TRUE(std::string(e.what()).starts_with("IMG_ERROR: avatar/missing.png")) << e.what();
    }
}

} // namespace
