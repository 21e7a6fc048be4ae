/*
 * Exercises the file helpers against real files below the test host's four base directories. Most
 * tests write their own files with writeText first, call one helper, then look at the result
 * through readText, through std::filesystem on root(), or through the captured debug lines. A name
 * is always relative to a base, and the calls that give no base work in Documents. Setup writes
 * use ASSERT, since the checks after them mean nothing if the file was never made.
 */
#include "engine/core/error_route.h"
#include "game/modu/library_files.h"
#include "modu_fixture.h"

#include <filesystem>
#include <fstream>

namespace {

using modu_test::ModuTest;
using namespace game;
using eng::BaseDir;
namespace fs = std::filesystem;

class LibraryFilesTest : public ModuTest {
protected:
    fs::path root(BaseDir d) { return host.files().root(d); }
    // Matches any part of a captured line, so a caller need not know the prefix or anything else
    // printed around the text.
    bool contains(const std::string& line) {
        for (auto& p : printed)
            if (p.find(line) != std::string::npos) return true;
        return false;
    }
};

TEST_F(LibraryFilesTest, ReadTextOfAMissingFileGivesNothingInEveryBaseAndAnEmptyFileEmpty) {
    for (BaseDir d : {BaseDir::Resource, BaseDir::Documents, BaseDir::Caches, BaseDir::Temporary})
        EXPECT_EQ(readText("nowhere.json", d), std::nullopt);
    // The optional keeps two cases apart: a missing file is nullopt, while a file of zero bytes is
    // an empty string.
    ASSERT_TRUE(writeText("empty.txt", ""));
    EXPECT_EQ(readText("empty.txt"), "");
    host.writeResource("JSON/x.json", "{}");
    EXPECT_EQ(readText("JSON/x.json", BaseDir::Resource), "{}");
}

TEST_F(LibraryFilesTest, WriteTextMakesLetterAndDigitFoldersOnly) {
    EXPECT_TRUE(writeText("a/b/c.txt", "abc", BaseDir::Caches));
    EXPECT_EQ(readText("a/b/c.txt", BaseDir::Caches), "abc");
    EXPECT_FALSE(writeText("x_y/c.txt", "no"));  // only "y/" is tried, at the top: no x_y
    EXPECT_FALSE(fs::exists(root(BaseDir::Documents) / "x_y"));
    EXPECT_FALSE(writeText("../escape.txt", "no"));
}

TEST_F(LibraryFilesTest, WriteTextReplacesALongerFileWhole) {
    // The first text is 1000 bytes and the second 2. A write that did not cut the old file would
    // leave 998 x's behind the braces and fail the comparison.
    ASSERT_TRUE(writeText("userData.json", std::string(1000, 'x')));
    ASSERT_TRUE(writeText("userData.json", "{}"));
    EXPECT_EQ(readText("userData.json"), "{}");
}

TEST_F(LibraryFilesTest, CreateAndExistsDirectory) {
    createDirectory("images");
    createDirectory("images");  // exists: nothing changes
    EXPECT_TRUE(existsDirectory("images"));
    // Only the last folder of the name is made, so a missing parent stops it. This differs from
    // writeText, which makes the folders "a" and "b" on its way to "a/b/c.txt".
    createDirectory("stages/one", BaseDir::Caches);  // no "stages": nothing is made
    EXPECT_FALSE(existsDirectory("stages", BaseDir::Caches));
    EXPECT_FALSE(existsDirectory("stages/one", BaseDir::Caches));
    ASSERT_TRUE(writeText("file.txt", "x"));
    // A plain file at that name does not count as a directory.
    EXPECT_FALSE(existsDirectory("file.txt"));
    EXPECT_FALSE(existsDirectory("missing"));
    // After a true answer, a relative name still goes to its own base directory.
    EXPECT_TRUE(existsDirectory("images"));
    // A slash at the end is accepted. The parent "images" exists from the first lines of this
    // test, so one new level is enough.
    createDirectory("images/stages/");
    EXPECT_TRUE(fs::is_directory(root(BaseDir::Documents) / "images/stages"));
    EXPECT_THROW(createDirectory(""), eng::ScriptError);
    EXPECT_THROW(existsDirectory(""), eng::ScriptError);
}

TEST_F(LibraryFilesTest, DeleteDirectoryRemovesTheWholeTree) {
    ASSERT_TRUE(writeText("images/stages/bee/1/a.png", "p", BaseDir::Caches));
    ASSERT_TRUE(writeText("images/stages/bee/b.png", "p", BaseDir::Caches));
    // A sibling of the deleted folder, there to show that the removal stops at the named folder
    // and does not take its parent.
    ASSERT_TRUE(writeText("images/stages/keep.txt", "k", BaseDir::Caches));
    deleteDirectory("images/stages/bee", BaseDir::Caches);
    EXPECT_FALSE(fs::exists(root(BaseDir::Caches) / "images/stages/bee"));
    EXPECT_TRUE(fs::exists(root(BaseDir::Caches) / "images/stages/keep.txt"));
    deleteDirectory("images/stages/bee", BaseDir::Caches);  // gone already: fine
}

TEST_F(LibraryFilesTest, DeleteDocumentReportsOnTheDebugOutput) {
    ASSERT_TRUE(writeText("sub/old.json", "x"));
    // The second argument is a folder inside the base, so the file meant here is "sub/old.json".
    deleteDocument("old.json", std::string("sub"));
    EXPECT_TRUE(contains("deleteDocument: file removed"));
    EXPECT_FALSE(fs::exists(root(BaseDir::Documents) / "sub/old.json"));
    // Emptied so that the next search cannot match a line from the first deletion.
    printed.clear();
    deleteDocument("missing.json");
    EXPECT_TRUE(contains("deleteDocument: file does not exist"));
    EXPECT_THROW(deleteDocument(""), eng::ScriptError);
}

TEST_F(LibraryFilesTest, CheckDocumentAndListing) {
    ASSERT_TRUE(writeText("dir/a.txt", "a"));
    ASSERT_TRUE(writeText("dir/in/b.txt", "b"));
    EXPECT_EQ(checkDocument("dir/a.txt"), true);
    EXPECT_EQ(checkDocument("dir/none.txt"), false);
    // An empty name has a third answer, neither true nor false, whereas deleteDocument and
    // createDirectory throw for it.
    EXPECT_EQ(checkDocument(""), std::nullopt);
    printed.clear();
    checkDirectory("dir");
    EXPECT_TRUE(contains("Found file: a.txt"));
    // The listing reports a subfolder in the same words as a file.
    EXPECT_TRUE(contains("Found file: in"));
    printed.clear();
    // Unlike the listing above, the traversal goes down into subfolders and prints each path from
    // the base directory, after a tab.
    traverseDirectory("dir", BaseDir::Documents);
    EXPECT_TRUE(contains("\tdir/in/b.txt"));
    EXPECT_TRUE(contains("\tdir/a.txt"));
}

TEST_F(LibraryFilesTest, RenameAndCleanStayInTheirBaseDirectory) {
    ASSERT_TRUE(writeText("old.txt", "x", BaseDir::Caches));
    renameDocument("old.txt", "new.txt", BaseDir::Caches);
    EXPECT_EQ(readText("new.txt", BaseDir::Caches), "x");

    ASSERT_TRUE(writeText("box/a.txt", "a", BaseDir::Caches));
    ASSERT_TRUE(writeText("box/full/b.txt", "b", BaseDir::Caches));
    // The same relative path in a second base with different text, so a clean that reached the
    // wrong base would show.
    ASSERT_TRUE(writeText("box/a.txt", "documents' own", BaseDir::Documents));
    cleanDirectory("box", BaseDir::Caches);
    EXPECT_FALSE(fs::exists(root(BaseDir::Caches) / "box/a.txt"));
    EXPECT_TRUE(fs::exists(root(BaseDir::Caches) / "box/full/b.txt"));  // a folder with content stays
    EXPECT_EQ(readText("box/a.txt"), "documents' own");                 // another base is left alone
}

} // namespace
