/*
 * Builds small archives with eng::ZipWriter, unpacks them, and compares the resulting folder tree,
 * file contents and result fields with what is expected. The fixture's tests go through
 * eng::Unzipper, whose extract() returns before the listener has run; the outcome is delivered
 * from poll(), so the tests alternate waitForEvents() and poll(). The other tests call
 * eng::extractZip directly and read its result on return. A writer is closed in its own block
 * before the archive is used, so the reader finds a complete file. Everything is written below a
 * temporary folder that the test owns.
 */
#include "engine/io/files.h"
#include "engine/io/unzipper.h"
#include "engine/io/zip_writer.h"

#include "temp_dir.h"

#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using eng::BaseDir;
using eng::UnzipEvent;

namespace {

// The bytes come from a linear congruential generator, so a given seed yields the same data on
// every run, and data this irregular hardly shrinks when compressed. The unsigned arithmetic wraps
// by definition. With seed 1 the state becomes 1103527590, the shift gives 16838 (0x41c6), and the
// first byte is 0xc6.
std::string noise(std::size_t n, unsigned seed) {
    std::string s(n, '\0');
    for (auto& c : s) {
        seed = seed * 1103515245u + 12345u;
        // The byte is taken from bit 16 upward because the lowest bits of such a generator repeat
        // after very short cycles.
        c = static_cast<char>(seed >> 16);
    }
    return s;
}

// Every file name below a folder, for "nothing was written anywhere" checks.
std::vector<std::string> tree(const fs::path& dir) {
    std::vector<std::string> out;
    // The iterator yields folders as well as files, so a left-over empty folder also shows up in a
    // comparison. It throws if dir does not exist.
    for (auto& e : fs::recursive_directory_iterator(dir)) out.push_back(e.path().lexically_relative(dir).string());
    // Directory iteration has no defined order; sorting makes the result comparable with a literal
    // list.
    std::sort(out.begin(), out.end());
    return out;
}

// Members are built from top to bottom and destroyed in reverse: files needs the path from tmp,
// and unzipper is given route and files, so it must come after both and go before them.
class ZipTest : public ::testing::Test {
protected:
    // ZipWriter takes a real path while extract() takes a base folder and a relative name; this
    // gives the path for the same file.
    fs::path archivePath(const std::string& name) { return files.root(BaseDir::Temporary) / name; }

    // Runs one extraction to its end and returns what the listener got.
    UnzipEvent unpack(const std::string& archive, const std::string& dest, std::string prefix = "a1/") {
        std::optional<UnzipEvent> got;
        unzipper.extract(BaseDir::Temporary, archive, BaseDir::Temporary, dest, {std::move(prefix)},
                         [&](const UnzipEvent& e) { got = e; });
        EXPECT_FALSE(got.has_value());  // only at poll
        // The cap is 400 waits of at most 50 ms, about 20 seconds, so a lost event fails the test
        // and does not hang it. The loop ends as soon as the listener has stored an event.
        for (int i = 0; i < 400 && !got; ++i) {
            unzipper.waitForEvents(std::chrono::milliseconds(50));
            unzipper.poll();
        }
        EXPECT_TRUE(got.has_value());
        // After a timeout the expectation above has already failed; the empty event lets the
        // caller go on without an exception from an empty optional.
        return got.value_or(UnzipEvent{});
    }

    testing_io::TempDir tmp;
    // The writable roots become data/caches, data/documents and data/temporary, the names that the
    // failing-entry test spells out in its expected tree.
    eng::Files files{eng::FileRoots::under(tmp.path() / "data", tmp.path() / "res")};
    eng::ErrorRoute route;
    eng::Unzipper unzipper{route, files};
};

} // namespace

TEST_F(ZipTest, GoodArchiveUnpacksEveryFile) {
    const std::string pic = noise(300000, 1);
    {
        eng::ZipWriter w(archivePath("a1.zip"));
        ASSERT_TRUE(w.addFolder("a1/").ok);
        ASSERT_TRUE(w.addFile("a1/filelist.txt", "sub/pic.png\nversion.txt\n").ok);
        ASSERT_TRUE(w.addFile("a1/sub/pic.png", pic).ok);
        // Method::Store keeps the bytes as they are, so this entry is read back without any
        // decompression.
        ASSERT_TRUE(w.addFile("a1/version.txt", "3", eng::ZipWriter::Method::Store).ok);
        ASSERT_TRUE(w.close().ok);
    }
    // The staging folder does not exist yet; extraction has to create it, and also a1/sub, which
    // has no folder entry of its own in the archive.
    UnzipEvent e = unpack("a1.zip", "staging");
    EXPECT_FALSE(e.isError) << e.message;
    // The a1/ folder entry is not counted, only the three files are.
    EXPECT_EQ(e.files, 3u);
    EXPECT_EQ(files.read(BaseDir::Temporary, "staging/a1/sub/pic.png").value, pic);
    EXPECT_EQ(files.read(BaseDir::Temporary, "staging/a1/version.txt").value, "3");
    EXPECT_EQ(files.read(BaseDir::Temporary, "staging/a1/filelist.txt").value, "sub/pic.png\nversion.txt\n");
}

// Whatever folder a hostile entry names, beside the stage's folder included, the whole archive fails.
TEST_F(ZipTest, HostileEntriesFailTheWholeArchiveAndWriteNothing) {
    using Add = std::function<eng::Status(eng::ZipWriter&, const std::string&)>;
    const Add file = [](eng::ZipWriter& w, const std::string& n) { return w.addFile(n, "evil"); };
    // The link points at an existing folder, so a file written through it would really land there.
    const Add link = [&](eng::ZipWriter& w, const std::string& n) { return w.addSymlink(n, tmp.path().string()); };
    // The file type travels in the Unix mode stored with the entry: S_IFIFO marks a named pipe and
    // S_IFCHR, below, a character device, while 0644 is just the permissions.
    const Add fifo = [](eng::ZipWriter& w, const std::string& n) { return w.addWithMode(n, "", S_IFIFO | 0644); };
    const Add device = [](eng::ZipWriter& w, const std::string& n) { return w.addWithMode(n, "", S_IFCHR | 0644); };
    const Add encrypted = [](eng::ZipWriter& w, const std::string& n) { return w.addEncrypted(n, "evil", "secret"); };
    struct Case {
        const char* label;
        std::string entry;
        Add add;
        std::string expect;  // in the message
    };
    const std::string absolute = (tmp.path() / "evil.txt").string();
    // The last field must occur in the error message, together with the entry's name. As an
    // example of the paths, a1/../../evil.txt unpacked into staging goes into a1, back to staging,
    // then up to the temporary root, and would land beside bad.zip.
    const Case cases[] = {
        {"climbs out", "../evil.txt", file, ".."},
        {"climbs out inside", "a1/../../evil.txt", file, ".."},
        {"climbs out of the Mac folder", "__MACOSX/../../evil.txt", file, ".."},
        {"absolute", absolute, file, "absolute"},
        {"backslashes", "a1\\..\\..\\evil.txt", file, "backslash"},
        {"backslashes beside", "b1\\..\\..\\evil.txt", file, "backslash"},
        {"link", "a1/link", link, "symbolic link"},
        {"link beside", "__MACOSX/a1/link", link, "symbolic link"},
        {"named pipe", "a1/pipe", fifo, "special file"},
        {"device beside", "b1/tty", device, "special file"},
        {"encrypted", "a1/secret.txt", encrypted, "encrypted"},
        {"encrypted beside", "b1/secret.txt", encrypted, "encrypted"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        {
            eng::ZipWriter w(archivePath("bad.zip"));
            // A good entry stands before the bad one and another after it. Unpacking in order
            // until the first problem would leave a1/ok.txt behind, which the tree comparison
            // would show.
            ASSERT_TRUE(w.addFile("a1/ok.txt", "fine").ok);
            ASSERT_TRUE(c.add(w, c.entry).ok);
            ASSERT_TRUE(w.addFile("a1/later.txt", "fine").ok);
            ASSERT_TRUE(w.close().ok);
        }
        UnzipEvent e = unpack("bad.zip", "staging");
        EXPECT_TRUE(e.isError);
        EXPECT_NE(e.message.find(c.expect), std::string::npos) << e.message;
        EXPECT_NE(e.message.find(c.entry), std::string::npos) << e.message;
        // The archive is the one file left, and even the staging folder is absent. Since bad.zip
        // is written anew under the same name for each case, the expected tree stays the same
        // throughout the loop.
        EXPECT_EQ(tree(tmp.path()), (std::vector<std::string>{"data", "data/caches", "data/documents", "data/temporary",
                                                               "data/temporary/bad.zip"}));
    }
}

// What a Mac or another folder puts beside the required one is not written and fails nothing;
// the folder is matched at the start of a name only.
TEST(ZipExtract, EntriesBesideTheRequiredFolderAreLeftAside) {
    testing_io::TempDir tmp;
    {
        eng::ZipWriter w(tmp.path() / "a.zip");
        ASSERT_TRUE(w.addFolder("__MACOSX/").ok);
        ASSERT_TRUE(w.addFile("__MACOSX/._a1", "mac").ok);
        ASSERT_TRUE(w.addFolder("a1/").ok);
        ASSERT_TRUE(w.addFile("a1/x", "x").ok);
        ASSERT_TRUE(w.addFile("__MACOSX/a1/._x", "mac").ok);
        ASSERT_TRUE(w.addFile(".DS_Store", "mac").ok);
        // This name contains a1/ but not at its start, and the next one starts with a1 but has no
        // slash after it; neither may match the prefix.
        ASSERT_TRUE(w.addFile("b1/a1/x", "not mine").ok);
        ASSERT_TRUE(w.addFile("a1x/y", "not mine").ok);
        ASSERT_TRUE(w.close().ok);
    }
    auto r = eng::extractZip(tmp.path() / "a.zip", tmp.path() / "out", {"a1/"}, nullptr);
    ASSERT_TRUE(r.status.ok) << r.status.message;
    EXPECT_EQ(tree(tmp.path() / "out"), (std::vector<std::string>{"a1", "a1/x"}));
    // Of the eight entries, a1/ and a1/x match the prefix, but the folder is not counted as a
    // file. The other six are skipped, and there the folder entry __MACOSX/ does count.
    EXPECT_EQ(r.files, 1u);
    EXPECT_EQ(r.skipped, 6u);
}

// The required prefix ends in a slash, so a plain file called a1 does not satisfy it. Failing here
// keeps a wrongly packed archive from passing as a successful extraction of nothing.
TEST(ZipExtract, ArchiveWithoutTheRequiredFolderFails) {
    testing_io::TempDir tmp;
    struct Case {
        const char* label;
        std::vector<std::string> entries;
    } cases[] = {
        {"other folders only", {"__MACOSX/._a1", "b1/a1/x", ".DS_Store"}},
        {"a file named like the folder", {"a1"}},
        {"names that start like the folder", {"a1x/y", "a1.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        {
            eng::ZipWriter w(tmp.path() / "a.zip");
            for (const auto& e : c.entries) ASSERT_TRUE(w.addFile(e, "x").ok);
            ASSERT_TRUE(w.close().ok);
        }
        // Makes sure that the failure below comes from the missing folder and not from a missing
        // archive.
        ASSERT_TRUE(fs::exists(tmp.path() / "a.zip"));
        auto r = eng::extractZip(tmp.path() / "a.zip", tmp.path() / "out", {"a1/"}, nullptr);
        EXPECT_FALSE(r.status.ok);
        EXPECT_NE(r.status.message.find("no folder a1/"), std::string::npos) << r.status.message;
        // The destination must not even be created when nothing qualifies.
        EXPECT_FALSE(fs::exists(tmp.path() / "out"));
    }
}

// A link already standing in the destination, to a folder or a file outside, is never followed.
TEST(ZipExtract, LinkStandingInTheDestinationIsNotFollowed) {
    struct Case {
        const char* label;
        std::string link;   // below the destination
        std::string entry;  // the archive's one file
    } cases[] = {
        {"the stage folder", "a1", "a1/x"},
        {"a folder inside it", "a1/sub", "a1/sub/x"},
        {"the file itself", "a1/x", "a1/x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh folder per case keeps the link of one case from standing in the way of the next.
        testing_io::TempDir tmp;
        const fs::path outside = tmp.path() / "outside";
        const fs::path dest = tmp.path() / "out";
        fs::create_directories(outside);
        // Only the parent of the link is created, for instance out/a1 for a1/sub, because the link
        // itself takes the last name.
        fs::create_directories((dest / c.link).parent_path());
        // When the link stands where the file should go, it points at outside/x, which does not
        // exist. Writing through it would create that file, so the emptiness check on outside
        // catches this case as well as the two folder links.
        if (c.link == c.entry)
            fs::create_symlink(outside / "x", dest / c.link);
        else
            fs::create_directory_symlink(outside, dest / c.link);
        {
            eng::ZipWriter w(tmp.path() / "a.zip");
            ASSERT_TRUE(w.addFile(c.entry, "evil").ok);
            ASSERT_TRUE(w.close().ok);
        }
        auto r = eng::extractZip(tmp.path() / "a.zip", dest, {"a1/"}, nullptr);
        EXPECT_FALSE(r.status.ok);
        EXPECT_TRUE(fs::is_empty(outside));
        EXPECT_TRUE(fs::is_symlink(dest / c.link)) << "left as it was";
    }
}

TEST_F(ZipTest, DamagedDataFailsAndTakesBackWhatWasWritten) {
    // The data is stored uncompressed below, so this capital marker can be found in the raw
    // archive bytes; the entry names are in lower case and cannot match it.
    const std::string third = "THIRD-" + std::string(5000, 'z');
    {
        eng::ZipWriter w(archivePath("a1.zip"));
        ASSERT_TRUE(w.addFile("a1/one.txt", "1").ok);
        ASSERT_TRUE(w.addFile("a1/deep/two.txt", "2").ok);
        ASSERT_TRUE(w.addFile("a1/three.txt", third, eng::ZipWriter::Method::Store).ok);
        ASSERT_TRUE(w.close().ok);
    }
    std::string bytes = files.read(BaseDir::Temporary, "a1.zip").value;
    auto at = bytes.find("THIRD-");
    ASSERT_NE(at, std::string::npos);
    // Offset 100 lies within the run of z, which begins at offset 6 and ends at 5005. One letter
    // changes and the length does not, so the archive's structure stays intact and the damage
    // shows only once the data is checked.
    bytes[at + 100] = 'y';  // the stored copy no longer matches its checksum
    ASSERT_TRUE(files.write(BaseDir::Temporary, "a1.zip", bytes).ok);
    ASSERT_TRUE(files.makeFolder(BaseDir::Temporary, "staging").ok);
    // This file was there before the extraction, so taking back what was written must not simply
    // delete the whole staging folder.
    ASSERT_TRUE(files.write(BaseDir::Temporary, "staging/keep.txt", "mine").ok);

    UnzipEvent e = unpack("a1.zip", "staging");
    EXPECT_TRUE(e.isError);
    EXPECT_NE(e.message.find("a1/three.txt"), std::string::npos) << e.message;
    // The first two files were intact, yet they must be gone too, along with the folders a1 and
    // a1/deep, which tree() would list.
    EXPECT_EQ(tree(files.root(BaseDir::Temporary) / "staging"), std::vector<std::string>{"keep.txt"});

    // A zip's central directory stands at its end, so cutting the file in half loses the index of
    // entries.
    ASSERT_TRUE(files.write(BaseDir::Temporary, "cut.zip", bytes.substr(0, bytes.size() / 2)).ok);
    EXPECT_TRUE(unpack("cut.zip", "staging2").isError);
    ASSERT_TRUE(files.write(BaseDir::Temporary, "text.zip", "not an archive").ok);
    EXPECT_TRUE(unpack("text.zip", "staging2").isError);
    EXPECT_FALSE(files.folderExists(BaseDir::Temporary, "staging2"));
}

// The four calls fail for different reasons: an archive that is not there, an archive name that
// climbs out of its root, a destination in the resource folder, and a destination that climbs out.
// None may call the listener inside extract().
TEST_F(ZipTest, UnusablePathsFailAtTheNextPoll) {
    std::vector<UnzipEvent> seen;
    auto keep = [&](const UnzipEvent& e) { seen.push_back(e); };
    unzipper.extract(BaseDir::Temporary, "missing.zip", BaseDir::Temporary, "x", {}, keep);
    unzipper.extract(BaseDir::Temporary, "../a.zip", BaseDir::Temporary, "x", {}, keep);
    unzipper.extract(BaseDir::Temporary, "a.zip", BaseDir::Resource, "x", {}, keep);
    unzipper.extract(BaseDir::Temporary, "a.zip", BaseDir::Caches, "../x", {}, keep);
    EXPECT_TRUE(seen.empty());
    for (int i = 0; i < 400 && seen.size() < 4; ++i) {
        unzipper.waitForEvents(std::chrono::milliseconds(50));
        unzipper.poll();
    }
    ASSERT_EQ(seen.size(), 4u);
    for (auto& e : seen) EXPECT_TRUE(e.isError);
    // The events are not matched to their calls, so the test does not depend on the order in which
    // they arrive.
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(),
                            [](auto& e) { return e.message.find("cannot open the archive") != std::string::npos; }));
}

TEST_F(ZipTest, CancelledExtractionNeverCallsBack) {
    {
        eng::ZipWriter w(archivePath("a1.zip"));
        // Twenty files of 200000 poorly compressible bytes, with a different seed for each, give
        // the extraction enough work that cancelling straight away comes early in it.
        for (int i = 0; i < 20; ++i) ASSERT_TRUE(w.addFile("a1/f" + std::to_string(i), noise(200000, i)).ok);
        ASSERT_TRUE(w.close().ok);
    }
    int calls = 0;
    auto h = unzipper.extract(BaseDir::Temporary, "a1.zip", BaseDir::Temporary, "staging", {"a1/"},
                              [&](const UnzipEvent&) { ++calls; });
    EXPECT_TRUE(unzipper.cancel(h));
    // The handle was given up by the first cancel, so the second has nothing to stop.
    EXPECT_FALSE(unzipper.cancel(h));
    EXPECT_EQ(unzipper.activeCount(), 0u);
    // The cancelled run still wakes the waiter when it ends, but poll() then delivers nothing and
    // the listener stays silent.
    ASSERT_TRUE(unzipper.waitForEvents(std::chrono::seconds(20)));
    EXPECT_EQ(unzipper.poll(), 0u);
    EXPECT_EQ(calls, 0);
}

TEST(ZipExtract, CancelledBeforeTheFirstEntryWritesNothing) {
    testing_io::TempDir tmp;
    {
        eng::ZipWriter w(tmp.path() / "a.zip");
        ASSERT_TRUE(w.addFile("a1/x", "x").ok);
        ASSERT_TRUE(w.close().ok);
    }
    // The flag is set before the call, so extraction has to look at it before creating the
    // destination. Passing nullptr, as the other tests do, means that there is no flag to look at.
    std::atomic<bool> cancel{true};
    auto r = eng::extractZip(tmp.path() / "a.zip", tmp.path() / "out", {}, &cancel);
    EXPECT_FALSE(r.status.ok);
    EXPECT_TRUE(r.cancelled);
    EXPECT_FALSE(fs::exists(tmp.path() / "out"));
}

TEST_F(ZipTest, ThrowingListenerIsReportedAndOthersStillRun) {
    {
        eng::ZipWriter w(archivePath("a1.zip"));
        ASSERT_TRUE(w.addFile("a1/x", "x").ok);
        ASSERT_TRUE(w.close().ok);
    }
    int reported = 0;
    route.setListener([&](const eng::UnhandledError&) { ++reported; return true; });
    bool second = false;
    unzipper.extract(BaseDir::Temporary, "a1.zip", BaseDir::Temporary, "one", {}, [](const UnzipEvent&) {
        throw eng::ScriptError("boom");
    });
    EXPECT_FALSE(unpack("a1.zip", "two").isError);
    // unpack() stops at its own event, and the throwing listener may not have run by then, so
    // polling goes on until the error has been reported.
    for (int i = 0; i < 400 && reported == 0; ++i) {
        unzipper.waitForEvents(std::chrono::milliseconds(50));
        unzipper.poll();
    }
    second = files.exists(BaseDir::Temporary, "two/a1/x");
    EXPECT_EQ(reported, 1);
    EXPECT_TRUE(second);
}
