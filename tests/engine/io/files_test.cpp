/*
 * Runs eng::Files against real folders on disk: whole-file reads and writes, folder making,
 * listing, removals and moves between four base directories. Every FilesTest case starts from a
 * new fixture with its own temporary tree, so no case depends on what another left. Results are
 * checked both through Files and directly through std::filesystem, which also shows leftovers
 * beside the expected names. Moves are tested on the plain rename route and on the
 * copy-then-delete route, the latter reached by swapping the rename function or by using a second
 * file system.
 */
#include "engine/io/files.h"

#include "support/fixture_file.h"
#include "temp_dir.h"

#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace fs = std::filesystem;
using eng::BaseDir;

namespace {

// Reads around Files, so a check of disk contents doesn't lean on the code under test. A file that
// can't be opened gives an empty string, the same as an empty file.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Callers rely on missing parent folders being made, as for res/JSON and outside.
void put(const fs::path& p, const std::string& s) { test::writeFixture(p, s); }

// Names in a folder, for checking that no temporary or staging file was left behind.
std::vector<std::string> entries(const fs::path& dir) {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    // directory_iterator promises no order, so sort before comparing with a literal list.
    std::sort(out.begin(), out.end());
    return out;
}

class FilesTest : public ::testing::Test {
protected:
    FilesTest() {
        // Members are built before this body runs, so the resource tree is filled only after Files
        // has been constructed.
        fs::create_directories(tmp.path() / "res");
        put(tmp.path() / "res/JSON/stages.json", "[]");
    }
    // Must stay declared before files: the roots are computed from its path, and it is destroyed
    // last, after files.
    testing_io::TempDir tmp;
    eng::Files files{eng::FileRoots::under(tmp.path() / "data", tmp.path() / "res")};
};

} // namespace

TEST_F(FilesTest, WritableRootsAreMadeAndResourceIsReadOnly) {
    for (BaseDir b : {BaseDir::Documents, BaseDir::Caches, BaseDir::Temporary})
        EXPECT_TRUE(fs::is_directory(files.root(b)));
    EXPECT_EQ(files.read(BaseDir::Resource, "JSON/stages.json").value, "[]");
    auto w = files.write(BaseDir::Resource, "JSON/stages.json", "x");
    EXPECT_FALSE(w.ok);
    EXPECT_NE(w.message.find("read-only"), std::string::npos);
    EXPECT_FALSE(files.removeFile(BaseDir::Resource, "JSON/stages.json").ok);
    // The error results alone don't prove it, so look at the disk: neither the write nor the
    // removal touched the file.
    EXPECT_EQ(slurp(tmp.path() / "res/JSON/stages.json"), "[]");
}

TEST_F(FilesTest, WholeFilesRoundTripByteForByte) {
    // The explicit length of 7 is needed: without it the string would end at the NUL and hold just
    // "a".
    const std::string binary("a\0b\r\n\xff\xfe", 7);
    ASSERT_TRUE(files.write(BaseDir::Documents, "userData.json", binary).ok);
    EXPECT_EQ(files.read(BaseDir::Documents, "userData.json").value, binary);
    // Five bytes over seven: a write that didn't replace the whole file would leave the old tail
    // behind.
    ASSERT_TRUE(files.write(BaseDir::Documents, "userData.json", "short").ok);
    EXPECT_EQ(files.read(BaseDir::Documents, "userData.json").value, "short");
    ASSERT_TRUE(files.write(BaseDir::Caches, "empty", "").ok);
    auto empty = files.read(BaseDir::Caches, "empty");
    EXPECT_TRUE(empty.ok);
    EXPECT_EQ(empty.value, "");
    EXPECT_EQ(entries(files.root(BaseDir::Documents)), std::vector<std::string>{"userData.json"});
}

TEST_F(FilesTest, MissingFilesAreNothingInEveryBase) {
    for (BaseDir b : {BaseDir::Resource, BaseDir::Documents, BaseDir::Caches, BaseDir::Temporary}) {
        EXPECT_FALSE(files.read(b, "nowhere.json").ok);
        EXPECT_FALSE(files.exists(b, "nowhere.json"));
    }
    // A missing resource has no path, but a missing file in a writable base does, since a caller
    // may want the path in order to create it.
    EXPECT_FALSE(files.resolve(BaseDir::Resource, "nowhere.json").has_value());
    EXPECT_TRUE(files.resolve(BaseDir::Documents, "nowhere.json").has_value());
}

TEST_F(FilesTest, UnsafePathsAreRefusedEverywhere) {
    // A real file in the data tree, compared at the end to show that none of the refused calls
    // changed it.
    put(tmp.path() / "data/secret.json", "keep");
    for (std::string_view bad : {"../secret.json", "/etc/hostname", "a//b", "", "./x"}) {
        EXPECT_FALSE(files.write(BaseDir::Documents, bad, "x").ok) << bad;
        EXPECT_FALSE(files.read(BaseDir::Documents, bad).ok) << bad;
        EXPECT_FALSE(files.removeTree(BaseDir::Documents, bad).ok) << bad;
        EXPECT_FALSE(files.move(BaseDir::Documents, bad, BaseDir::Caches, "y").ok) << bad;
    }
    EXPECT_FALSE(files.resolve(BaseDir::Documents, "../secret.json").has_value());
    EXPECT_EQ(slurp(tmp.path() / "data/secret.json"), "keep");
}

// The links are tested in two positions: "out" is named directly in the path, while "stage/link"
// is found inside a folder being removed.
TEST_F(FilesTest, LinksLeadingOutOfTheBaseAreRefusedAndNeverFollowedOnRemoval) {
    put(tmp.path() / "outside/keep.txt", "keep");
    fs::create_directory_symlink(tmp.path() / "outside", files.root(BaseDir::Documents) / "out");
    fs::create_directories(files.root(BaseDir::Documents) / "stage");
    fs::create_directory_symlink(tmp.path() / "outside", files.root(BaseDir::Documents) / "stage/link");

    // The text of this path is plain, with no "..", so the refusal has to come from where the link
    // leads.
    EXPECT_FALSE(files.resolve(BaseDir::Documents, "out/keep.txt").has_value());
    EXPECT_FALSE(files.read(BaseDir::Documents, "out/keep.txt").ok);
    EXPECT_FALSE(files.write(BaseDir::Documents, "out/keep.txt", "gone").ok);
    EXPECT_FALSE(files.removeTree(BaseDir::Documents, "out").ok);

    // Removal deletes the nested link as an entry of its own; following it would delete keep.txt,
    // which is checked below.
    ASSERT_TRUE(files.removeTree(BaseDir::Documents, "stage").ok);
    EXPECT_FALSE(fs::exists(files.root(BaseDir::Documents) / "stage"));
    EXPECT_EQ(slurp(tmp.path() / "outside/keep.txt"), "keep");
}

TEST_F(FilesTest, FailedWriteOntoAFolderLeavesItAndNoTemporary) {
    // A folder with content takes the target name, so a file can't be renamed over it.
    fs::create_directories(files.root(BaseDir::Documents) / "stages.json/inner");
    auto w = files.write(BaseDir::Documents, "stages.json", "[]");
    EXPECT_FALSE(w.ok);
    EXPECT_NE(w.message.find("stages.json"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(files.root(BaseDir::Documents) / "stages.json/inner"));
    EXPECT_EQ(entries(files.root(BaseDir::Documents)), std::vector<std::string>{"stages.json"});
    // A write doesn't make parent folders; "missing" would have to exist first.
    EXPECT_FALSE(files.write(BaseDir::Documents, "missing/folder.json", "[]").ok);
}

// A full disk, simulated by the file-size limit (works as root, unlike permissions).
TEST_F(FilesTest, WriteThatRunsOutOfSpaceLeavesTheOldFileWhole) {
    const std::string old = "[{\"stageId\":\"a1\"}]";
    ASSERT_TRUE(files.write(BaseDir::Documents, "stages.json", old).ok);
    // By default SIGXFSZ ends the process when a write passes the size limit. Ignored, the write
    // fails with an error that Files can report.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Lowering just the soft limit lets it be raised again without privileges. The 100000-byte
    // write below can't fit in 4096 bytes, while the old file does.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    auto w = files.write(BaseDir::Documents, "stages.json", std::string(100000, 'x'));
    // Put back before the checks, because the limit and the signal setting hold for the whole
    // process, including later tests and any output file.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(w.ok);
    EXPECT_EQ(files.read(BaseDir::Documents, "stages.json").value, old);
    EXPECT_EQ(entries(files.root(BaseDir::Documents)), std::vector<std::string>{"stages.json"});
}

TEST_F(FilesTest, FoldersOneLevelOrAllLevels) {
    // "images" doesn't exist yet, so the one-level call fails, and it must not leave the parent
    // behind.
    EXPECT_FALSE(files.makeFolder(BaseDir::Caches, "images/stages").ok);
    EXPECT_FALSE(files.folderExists(BaseDir::Caches, "images"));
    EXPECT_TRUE(files.makeFolder(BaseDir::Caches, "images").ok);
    // Making a folder that already exists counts as success; a trailing slash, as in the next
    // call, is accepted too.
    EXPECT_TRUE(files.makeFolder(BaseDir::Caches, "images").ok);
    EXPECT_TRUE(files.makeFolder(BaseDir::Caches, "images/stages/").ok);
    EXPECT_TRUE(files.makeFolders(BaseDir::Caches, "skelo_data/a1/x").ok);
    EXPECT_TRUE(files.folderExists(BaseDir::Caches, "skelo_data/a1/x"));
    EXPECT_TRUE(files.folderExists(BaseDir::Caches, ""));

    ASSERT_TRUE(files.write(BaseDir::Caches, "images/f.txt", "1").ok);
    // exists answers for files and folderExists for folders, so each says no to the other's kind.
    EXPECT_FALSE(files.folderExists(BaseDir::Caches, "images/f.txt"));
    EXPECT_FALSE(files.exists(BaseDir::Caches, "images"));
    EXPECT_TRUE(files.exists(BaseDir::Caches, "images/f.txt"));
    EXPECT_FALSE(files.makeFolder(BaseDir::Caches, "images/f.txt").ok);

    auto names = files.list(BaseDir::Caches, "images");
    ASSERT_TRUE(names.ok);
    EXPECT_EQ(names.value, (std::vector<std::string>{"f.txt", "stages"}));
    EXPECT_FALSE(files.list(BaseDir::Caches, "nowhere").ok);
}

TEST_F(FilesTest, Removals) {
    ASSERT_TRUE(files.makeFolders(BaseDir::Temporary, "a/b/c").ok);
    ASSERT_TRUE(files.write(BaseDir::Temporary, "a/b/c/f", "1").ok);
    ASSERT_TRUE(files.write(BaseDir::Temporary, "a/g", "2").ok);

    EXPECT_FALSE(files.removeFile(BaseDir::Temporary, "a/b").ok);
    // "a/b" still holds "c", so it isn't empty.
    EXPECT_FALSE(files.removeEmptyFolder(BaseDir::Temporary, "a/b").ok);
    EXPECT_TRUE(files.removeFile(BaseDir::Temporary, "a/g").ok);
    // Removing a missing file is an error, whereas removeTree on a missing folder succeeds, as the
    // repeated call below shows.
    EXPECT_FALSE(files.removeFile(BaseDir::Temporary, "a/g").ok);
    EXPECT_TRUE(files.removeTree(BaseDir::Temporary, "a").ok);
    EXPECT_FALSE(files.folderExists(BaseDir::Temporary, "a"));
    EXPECT_TRUE(files.removeTree(BaseDir::Temporary, "a").ok);
    ASSERT_TRUE(files.makeFolder(BaseDir::Temporary, "e").ok);
    EXPECT_TRUE(files.removeEmptyFolder(BaseDir::Temporary, "e").ok);
}

TEST_F(FilesTest, MoveBetweenBaseDirectories) {
    ASSERT_TRUE(files.makeFolders(BaseDir::Temporary, "a1/sub").ok);
    ASSERT_TRUE(files.write(BaseDir::Temporary, "a1/sub/x.png", "png").ok);
    ASSERT_TRUE(files.makeFolders(BaseDir::Caches, "images/stages").ok);
    // The target is the full new path, not the folder to move into.
    ASSERT_TRUE(files.move(BaseDir::Temporary, "a1", BaseDir::Caches, "images/stages/a1").ok);
    EXPECT_EQ(files.read(BaseDir::Caches, "images/stages/a1/sub/x.png").value, "png");
    EXPECT_FALSE(files.folderExists(BaseDir::Temporary, "a1"));

    ASSERT_TRUE(files.write(BaseDir::Documents, "old.json", "1").ok);
    ASSERT_TRUE(files.move(BaseDir::Documents, "old.json", BaseDir::Documents, "new.json").ok);
    EXPECT_EQ(files.read(BaseDir::Documents, "new.json").value, "1");
    EXPECT_FALSE(files.exists(BaseDir::Documents, "old.json"));
    EXPECT_FALSE(files.move(BaseDir::Documents, "old.json", BaseDir::Caches, "x").ok);
}

namespace {
// Replaces the rename step: it touches nothing and reports a cross-device error, so move must take
// the copy route even on one disk.
std::error_code crossDevice(const fs::path&, const fs::path&) {
    return std::make_error_code(std::errc::cross_device_link);
}
} // namespace

TEST_F(FilesTest, MoveAcrossFileSystemsCopiesThenDeletes) {
    files.setRenameForTest(crossDevice);
    ASSERT_TRUE(files.makeFolders(BaseDir::Temporary, "a1/sub").ok);
    // 3 << 20 is 3145728 bytes, enough that a copy in smaller blocks has to loop.
    const std::string big(3 << 20, 'q');
    ASSERT_TRUE(files.write(BaseDir::Temporary, "a1/sub/big.bin", big).ok);
    ASSERT_TRUE(files.write(BaseDir::Temporary, "a1/top.txt", "t").ok);
    ASSERT_TRUE(files.move(BaseDir::Temporary, "a1", BaseDir::Caches, "a1").ok);
    EXPECT_EQ(files.read(BaseDir::Caches, "a1/sub/big.bin").value, big);
    EXPECT_EQ(files.read(BaseDir::Caches, "a1/top.txt").value, "t");
    EXPECT_FALSE(files.folderExists(BaseDir::Temporary, "a1"));
    // Just the finished folder may remain, with no staging copy next to it.
    EXPECT_EQ(entries(files.root(BaseDir::Caches)), std::vector<std::string>{"a1"});

    ASSERT_TRUE(files.write(BaseDir::Temporary, "one.txt", "1").ok);
    ASSERT_TRUE(files.move(BaseDir::Temporary, "one.txt", BaseDir::Documents, "one.txt").ok);
    EXPECT_EQ(files.read(BaseDir::Documents, "one.txt").value, "1");
}

TEST_F(FilesTest, FailedCopyAcrossLeavesSourceAndNoPartialTarget) {
    files.setRenameForTest(crossDevice);
    ASSERT_TRUE(files.makeFolders(BaseDir::Temporary, "a1").ok);
    ASSERT_TRUE(files.write(BaseDir::Temporary, "a1/x.txt", "x").ok);
    // A link inside the tree makes the copy fail, and the message must name it.
    fs::create_symlink("/etc/hostname", files.root(BaseDir::Temporary) / "a1/link");
    auto m = files.move(BaseDir::Temporary, "a1", BaseDir::Caches, "a1");
    EXPECT_FALSE(m.ok);
    EXPECT_NE(m.message.find("link"), std::string::npos);
    EXPECT_TRUE(files.exists(BaseDir::Temporary, "a1/x.txt"));
    // x.txt may have been copied before the link was met, so an empty folder shows the partial
    // copy was cleared.
    EXPECT_TRUE(entries(files.root(BaseDir::Caches)).empty());

    // Now the target exists with content: the move must neither merge nor replace, and both sides
    // keep their files.
    ASSERT_TRUE(files.makeFolder(BaseDir::Caches, "b1").ok);
    ASSERT_TRUE(files.write(BaseDir::Caches, "b1/old.txt", "old").ok);
    ASSERT_TRUE(files.makeFolder(BaseDir::Temporary, "b1").ok);
    ASSERT_TRUE(files.write(BaseDir::Temporary, "b1/new.txt", "new").ok);
    EXPECT_FALSE(files.move(BaseDir::Temporary, "b1", BaseDir::Caches, "b1").ok);
    EXPECT_EQ(files.list(BaseDir::Caches, "b1").value, std::vector<std::string>{"old.txt"});
    EXPECT_TRUE(files.exists(BaseDir::Temporary, "b1/new.txt"));
    EXPECT_EQ(entries(files.root(BaseDir::Caches)), (std::vector<std::string>{"b1"}));
}

// The real thing when the machine has a second file system at hand (tmpfs in /dev/shm).
TEST(FilesAcrossDevices, MoveFromTmpfsToDisk) {
    struct stat a {}, b {};
    // Equal st_dev values mean one file system, where a plain rename would work and the copy route
    // would go untested.
    if (stat("/dev/shm", &a) != 0 || stat(fs::temp_directory_path().c_str(), &b) != 0 || a.st_dev == b.st_dev)
        GTEST_SKIP() << "no second file system";
    testing_io::TempDir disk;
    testing_io::TempDir shm("/dev/shm");
    // Temporary alone lies in /dev/shm, so moving from it to Caches really crosses devices.
    eng::FileRoots roots{disk.path() / "res", disk.path() / "documents", disk.path() / "caches", shm.path() / "temporary"};
    eng::Files files(roots);
    ASSERT_TRUE(files.makeFolders(BaseDir::Temporary, "a1/d").ok);
    ASSERT_TRUE(files.write(BaseDir::Temporary, "a1/d/f", "data").ok);
    ASSERT_TRUE(files.move(BaseDir::Temporary, "a1", BaseDir::Caches, "a1").ok);
    EXPECT_EQ(files.read(BaseDir::Caches, "a1/d/f").value, "data");
    EXPECT_FALSE(files.folderExists(BaseDir::Temporary, "a1"));
}
