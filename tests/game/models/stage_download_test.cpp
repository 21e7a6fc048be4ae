/*
 * Runs stage downloads from end to end: a stage fetches its images archive and then its skeleton
 * archive from a local server, unpacks each into Caches and has the folder checked, while a
 * recorder keeps the events it sends. The fixture's start() brings up the server, the resource
 * copies and the host in that order; restart() rebuilds just the models on the same folders. A
 * test moves the host's time forward until the download has ended, then looks at the events, the
 * folders, the log and the server's list of requests. Loading through the app and the folder check
 * have cases of their own.
 */
#include "engine/core/error_route.h"
#include "engine/io/zip_writer.h"
#include "game/models/folder_check.h"
#include "game/models/progress.h"
#include "model_world.h"
#include "support/fixture_file.h"
#include "support/game_data.h"
#include "support/loopback_server.h"
#include "support/server_process.h"
#include "support/test_host.h"
#include "support/tool_archive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <sys/stat.h>

using namespace models_test;
using game::Stage;
using game::StageEvent;

namespace {

// Begins with a slash as request paths do; where it serves as a file path below own, substr(1)
// cuts the slash off.
const std::string kPrefix = "/zarto/pell_ridge/resources/prod/1/";

// Keeps the events of one stage in the order they came. The listeners point back at this object,
// so it cannot be copied and its destructor takes them off; the stage must still exist at that
// moment. A recorder that was never attached has no ids and does not touch its null stage.
struct Recorder {
    std::vector<std::string> names;
    std::vector<int> progress;  // getProgress() at each "dl_progress"
    // Looks at the last event alone, so an end that was followed by more progress would not count
    // as one.
    bool ended() const {
        return !names.empty() && (names.back() == "dl_done" || names.back() == "dl_failure");
    }
    Stage* stage = nullptr;
    std::vector<eng::DispatchListenerId> ids;
    Recorder() = default;
    Recorder(const Recorder&) = delete;
    ~Recorder() {
        for (auto id : ids) stage->removeEventListener(id);
    }
    void attach(Stage* s) {
        stage = s;
        for (auto name : {"dl_progress", "dl_done", "dl_failure"})
            ids.push_back(s->addEventListener(name, [this, s](const StageEvent& e) {
                EXPECT_EQ(e.stage, s);
                names.push_back(e.name);
                if (e.name == "dl_progress") progress.push_back(s->getProgress());
            }));
    }
    int count(const std::string& name) const { return static_cast<int>(std::count(names.begin(), names.end(), name)); }
};

// What an archive of our own says of itself: its version, and files its list names beyond those
// it holds.
struct Control {
    // The version the catalogue asks for by default, so an untouched Control makes a folder that
    // passes its check.
    std::string version = "1";
    // These names go into filelist.txt with no entry behind them, which makes the folder check
    // miss a file.
    std::vector<std::string> alsoListed;
};

// Holds everything a download needs. The declaration order lets progress go before the host it was
// built on, and the host before the server and the folders. A test calls start() first, since
// stage(), run() and requests() use what it creates.
class StageDownload : public ::testing::Test {
protected:
    TempDir own, res;
    std::unique_ptr<test::ServerProcess> server;
    std::unique_ptr<test::TestHost> host;
    std::unique_ptr<game::Progress> progress;
    std::vector<std::string> log;

    // The local server with the build's archives, or with archives of the test's own.
    enum class Root { Build, Own };
    // tweak: changes to the resource copies before the first load.
    void start(Root root, game::BuildFlags flags = {}, const std::function<void()>& tweak = {}) {
        test::ServerProcessOptions options;
        // For Root::Build the options keep their default root.
        if (root == Root::Own) options.rootDir = own.path();
        server = std::make_unique<test::ServerProcess>(options);
        test::writeCatalogue(res.path());
        // Runs once the copies are written and before the host exists, so its changes are part of
        // the very first load.
        if (tweak) tweak();
        host = std::make_unique<test::TestHost>(
            test::TestHostOptions{server->url(), res.path(), flags});
        restart();
    }
    void restart() {
        // The old models must be gone before new ones are built on the same app and folders. Stage
        // pointers from before this call are dead after it.
        progress.reset();
        progress = std::make_unique<game::Progress>(host->app());
        // Set before load(), so that lines logged by the load itself are caught; warnings go into
        // the same list.
        progress->services().log = [this](std::string_view l) { log.emplace_back(l); };
        progress->services().warning = progress->services().log;
        progress->load();
    }
    Stage* stage(const char* id) { return progress->stages().findById(id); }
    // Gives up after 60000 ms and returns false, so a download that never ends fails its test
    // instead of hanging it.
    bool run(Recorder& r) { return host->advanceUntil([&] { return r.ended(); }, 60000); }
    // A download of s with r listening, run until it ends; false when it did not.
    bool download(Recorder& r, Stage* s, bool forced = false) {
        r.attach(s);
        s->downloadResource(forced);
        return run(r);
    }
    fs::path caches(const std::string& rel) { return host->files().root(eng::BaseDir::Caches) / rel; }
    fs::path temporary(const std::string& rel) { return host->files().root(eng::BaseDir::Temporary) / rel; }
    int requests(const std::string& part) {
        int n = 0;
        // Each request whose path contains part adds one, so a whole path or a piece of one will
        // do. The count runs over the server's whole life, across restarts of the models.
        for (const auto& r : server->requests()) n += r["path"].get<std::string>().find(part) != std::string::npos;
        return n;
    }
    // The server sends the headers and 100 bytes of a 10000-byte archive, then nothing for a minute.
    void stallOn(const std::string& id) {
        // The content need not be an archive, as the transfer never gets past its first 100 bytes.
        std::string key = "zarto/pell_ridge/resources/prod/1/images/stages/" + id + ".zip";
        writeFile(own.path() / key, std::string(10000, 'x'));
        server->setMeta(key, {{"stall_after_bytes", 100}, {"stall_ms", 60000}});
    }

    // An archive of our own: "<id>/" holding the files, a file list naming them and the version,
    // then any extra entries as given.
    void ownArchive(const std::string& folder, const std::string& id, const std::map<std::string, std::string>& files,
                    const std::function<void(eng::ZipWriter&)>& extra = {}, const Control& control = {}) {
        test::ZipFixture w(own.path() / ("zarto/pell_ridge/resources/prod/1/" + folder + id + ".zip"));
        std::string list;
        for (const auto& [name, data] : files) {
            w.add(id + "/" + name, data);
            list += name + "\n";
        }
        // The list is made from the files themselves, so it agrees with the archive unless these
        // names are added. The list and the version file do not name themselves.
        for (const auto& name : control.alsoListed) list += name + "\n";
        w.add(id + "/filelist.txt", list);
        w.add(id + "/version.txt", control.version);
        if (extra) extra(w);
        w.finish();
    }
    bool logged(const std::string& part) const {
        return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
};

} // namespace

TEST_F(StageDownload, RealArchivesFromTheLocalServerWithProgressUpToAHundred) {
    start(Root::Build);
    Stage* s = stage("gomibako1");
    ASSERT_FALSE(s->isDownloaded());
    // Leftovers of an attempt that died part-way must not travel into the stage folder.
    writeFile(temporary("unpack/gomibako1/gomibako1/stale.png"), "old");
    Recorder r;
    r.attach(s);
    s->downloadResource();
    // The stage counts as downloading as soon as the call returns, before the host has moved on.
    EXPECT_EQ(progress->stages().getDownloadingStage(), s);
    ASSERT_TRUE(run(r));
    EXPECT_EQ(r.names.back(), "dl_done");
    ASSERT_FALSE(r.progress.empty());
    EXPECT_EQ(r.progress.front(), 0);
    // The two folders share one percentage, which must not fall back when the second archive
    // begins.
    EXPECT_TRUE(std::is_sorted(r.progress.begin(), r.progress.end()));
    EXPECT_EQ(s->getProgress(), 100);
    EXPECT_TRUE(s->isDownloaded());
    EXPECT_FALSE(s->isDownloading.value());
    EXPECT_EQ(progress->stages().getDownloadingStage(), nullptr);
    EXPECT_TRUE(fs::exists(caches("images/stages/gomibako1/sns/1-1.jpg")));
    EXPECT_TRUE(fs::exists(caches("skelo_data/gomibako1/filelist.txt")));
    // Nothing is left behind in the temporary directory.
    EXPECT_FALSE(fs::exists(temporary("images/stages/gomibako1.zip")));
    EXPECT_FALSE(fs::exists(temporary("skelo_data/gomibako1.zip")));
    EXPECT_FALSE(fs::exists(temporary("unpack/gomibako1")));
    EXPECT_FALSE(fs::exists(caches("images/stages/gomibako1/stale.png")));
    EXPECT_EQ(requests(kPrefix + "images/stages/gomibako1.zip"), 1);
    EXPECT_EQ(requests(kPrefix + "skelo_data/gomibako1.zip"), 1);

    // Present now: a new call finishes at once without asking the server.
    std::size_t asked = server->requests().size();
    Recorder again;
    again.attach(s);
    s->downloadResource();
    // The event comes inside the call, so no time has to pass before this check.
    EXPECT_EQ(again.names, std::vector<std::string>{"dl_done"});
    EXPECT_EQ(server->requests().size(), asked);

    // A folder of another version downloads again, and only that folder.
    writeFile(caches("images/stages/gomibako1/version.txt"), "0");
    // The catalogue wants version 1, so a 0 in version.txt is enough to make the images folder
    // count as absent. The skeleton folder still passes, which is why its request count below
    // stays at 1.
    EXPECT_FALSE(s->isDownloaded());
    Recorder third;
    ASSERT_TRUE(download(third, s));
    EXPECT_EQ(third.names.back(), "dl_done");
    EXPECT_EQ(readFile(caches("images/stages/gomibako1/version.txt")), "1");
    EXPECT_EQ(requests("images/stages/gomibako1.zip"), 2);
    EXPECT_EQ(requests("skelo_data/gomibako1.zip"), 1);
}

TEST_F(StageDownload, ForcedDownloadReplacesBothFolders) {
    start(Root::Build);
    Stage* s = stage("mario");
    Recorder r;
    ASSERT_TRUE(download(r, s));
    // The archive holds no such file, so its absence later shows that the folder was replaced and
    // not just written over.
    writeFile(caches("skelo_data/mario/stale.json"), "{");

    Recorder forced;
    ASSERT_TRUE(download(forced, s, true));
    EXPECT_EQ(forced.names.back(), "dl_done");
    EXPECT_EQ(requests("images/stages/mario.zip"), 2);
    EXPECT_EQ(requests("skelo_data/mario.zip"), 2);
    EXPECT_FALSE(fs::exists(caches("skelo_data/mario/stale.json")));
}

TEST_F(StageDownload, PresentImagesFolderIsNotRequested) {
    start(Root::Build);
    Stage* s = stage("denchu");
    Recorder r;
    ASSERT_TRUE(download(r, s));
    fs::remove_all(caches("skelo_data/denchu"));

    Recorder second;
    ASSERT_TRUE(download(second, s));
    EXPECT_EQ(second.names.back(), "dl_done");
    // Each folder makes up half of the percentage: images complete and skeleton data at zero gives
    // 50 from the first event on.
    EXPECT_EQ(second.progress.front(), 50);
    EXPECT_EQ(requests("images/stages/denchu.zip"), 1);
    EXPECT_EQ(requests("skelo_data/denchu.zip"), 2);
}

// Both archives of a stage as common tools pack its folders: each installs and passes the folder
// check; what a Mac puts beside the folder is neither installed nor left in the temporary directory.
TEST_F(StageDownload, ArchivesPackedByCommonToolsInstall) {
    start(Root::Own);
    TempDir source;
    const std::string picture = "png " + std::string(4000, 'p');  // long enough for zip to deflate it
    writeFile(source.path() / "images/gomibako1/sns/1-1.png", picture);
    writeFile(source.path() / "images/gomibako1/filelist.txt", "sns/1-1.png\n");
    writeFile(source.path() / "images/gomibako1/version.txt", "1\n");
    const std::string skeleton = "{\"pad\": \"" + std::string(4000, 'j') + "\"}";
    writeFile(source.path() / "skelo_data/gomibako1/a.json", skeleton);
    writeFile(source.path() / "skelo_data/gomibako1/filelist.txt", "a.json\n");
    writeFile(source.path() / "skelo_data/gomibako1/version.txt", "1");
    // Lists the relative paths of everything below dir, folders included. Directory iteration has
    // no fixed order, so the list is sorted before it is compared.
    auto tree = [](const fs::path& dir) {
        std::vector<std::string> out;
        for (auto& e : fs::recursive_directory_iterator(dir)) out.push_back(e.path().lexically_relative(dir).string());
        std::sort(out.begin(), out.end());
        return out;
    };
    for (test::Packing how : test::kPackings) {
        SCOPED_TRACE(test::packingName(how));
        test::packFolder(source.path() / "images", "gomibako1", how, own.path() / (kPrefix.substr(1) + "images/stages/gomibako1.zip"));
        test::packFolder(source.path() / "skelo_data", "gomibako1", how, own.path() / (kPrefix.substr(1) + "skelo_data/gomibako1.zip"));
        // The folders of the previous packing would still pass their check, and the download would
        // end without asking for the new archive.
        fs::remove_all(caches("images/stages/gomibako1"));
        fs::remove_all(caches("skelo_data/gomibako1"));
        Stage* s = stage("gomibako1");
        Recorder r;
        log.clear();
        ASSERT_TRUE(download(r, s));
        ASSERT_EQ(r.names.back(), "dl_done") << (log.empty() ? "" : log.back());
        EXPECT_TRUE(s->isDownloaded());
        EXPECT_EQ(readFile(caches("images/stages/gomibako1/sns/1-1.png")), picture);
        EXPECT_EQ(readFile(caches("skelo_data/gomibako1/a.json")), skeleton);
        for (const char* folder : {"images/stages", "skelo_data"})
            for (const std::string& name : tree(caches(folder)))
                EXPECT_EQ(name.find("MACOSX"), std::string::npos) << name;
        // Just the parent folders may remain: neither archive, and nothing below unpack.
        EXPECT_EQ(tree(temporary("")), (std::vector<std::string>{"images", "images/stages", "skelo_data", "unpack"}));
    }
}

// Whatever folder a hostile entry names, the stage's or one beside it, nothing is installed.
TEST_F(StageDownload, ArchivesWithUnsafeEntriesAreRefused) {
    // Each row adds one entry to an images archive that is otherwise good, so a refusal can be put
    // down to that entry.
    struct Case {
        const char* what;
        std::function<void(eng::ZipWriter&)> extra;
    } cases[] = {
        {"climbs out", [](eng::ZipWriter& w) { ASSERT_TRUE(w.addFile("gomibako1/../../../evil.txt", "x")); }},
        {"climbs out beside", [](eng::ZipWriter& w) { ASSERT_TRUE(w.addFile("__MACOSX/../../../evil.txt", "x")); }},
        {"absolute", [](eng::ZipWriter& w) { ASSERT_TRUE(w.addFile("/tmp/evil.txt", "x")); }},
        {"link", [](eng::ZipWriter& w) { ASSERT_TRUE(w.addSymlink("gomibako1/link", "/etc")); }},
        {"link beside", [](eng::ZipWriter& w) { ASSERT_TRUE(w.addSymlink("__MACOSX/gomibako1/._link", "/etc")); }},
        {"special file beside", [](eng::ZipWriter& w) { ASSERT_TRUE(w.addWithMode("mario/pipe", "", S_IFIFO | 0644)); }},
        {"encrypted", [](eng::ZipWriter& w) { ASSERT_TRUE(w.addEncrypted("gomibako1/b.png", "png", "secret")); }},
    };
    start(Root::Own);
    ownArchive("skelo_data/", "gomibako1", {{"a.json", "{}"}});
    for (const auto& c : cases) {
        ownArchive("images/stages/", "gomibako1", {{"a.png", "png"}}, c.extra);
        Stage* s = stage("gomibako1");
        Recorder r;
        ASSERT_TRUE(download(r, s)) << c.what;
        EXPECT_EQ(r.names.back(), "dl_failure") << c.what;
        // The archive also holds an ordinary a.png, yet none of it may show up: one refused entry
        // refuses the whole archive.
        EXPECT_FALSE(fs::exists(caches("images/stages/gomibako1"))) << c.what;
        EXPECT_FALSE(fs::exists(temporary("evil.txt"))) << c.what;
        EXPECT_FALSE(fs::exists(temporary("unpack/gomibako1"))) << c.what;
        // The skeleton archive is there and whole, so a count of 0 shows that the download stopped
        // at the images step.
        EXPECT_EQ(requests("skelo_data/gomibako1.zip"), 0) << c.what;
        EXPECT_FALSE(s->isDownloading.value());
    }
    // A link standing where the archive is unpacked, to a folder outside: nothing is written there.
    ownArchive("images/stages/", "gomibako1", {{"a.png", "png"}});
    TempDir outside;
    // The rounds above may have left a real folder here, and a link cannot be made under a name
    // that is taken.
    fs::remove_all(temporary("unpack"));
    fs::create_directory_symlink(outside.path(), temporary("unpack"));
    Recorder linked;
    ASSERT_TRUE(download(linked, stage("gomibako1")));
    EXPECT_EQ(linked.names.back(), "dl_failure");
    EXPECT_TRUE(fs::is_empty(outside.path()));
    EXPECT_FALSE(fs::exists(caches("images/stages/gomibako1")));
    // A clean archive of the same stage then goes through.
    fs::remove(temporary("unpack"));
    Recorder r;
    ASSERT_TRUE(download(r, stage("gomibako1")));
    EXPECT_EQ(r.names.back(), "dl_done");
}

TEST_F(StageDownload, FailuresEndTheDownload) {
    start(Root::Own);
    // No archive at all: the images step fails and skeleton data is never asked for.
    Stage* s = stage("takeuma");
    Recorder r;
    ASSERT_TRUE(download(r, s));
    EXPECT_EQ(r.names.back(), "dl_failure");
    // The failed images step ends the whole download, and listeners must hear of that once and not
    // once for each folder.
    EXPECT_EQ(r.count("dl_failure"), 1);
    EXPECT_EQ(requests("skelo_data/takeuma.zip"), 0);
    EXPECT_TRUE(logged("answered 404"));
}

// Archives that are served and unpack, but whose folder fails its check once in place: the
// download fails and says why, and the stage stays out of reach (not downloaded).
TEST_F(StageDownload, AFolderThatFailsItsCheckAfterUnpackingFailsTheDownload) {
    struct Case {
        const char* what;
        const char* folder;  // the folder whose archive is faulty
        Control control;
        const char* reason;
        const char* notFound;  // the missing file's log line, when one is missing
    } cases[] = {
        {"images list names a file the archive lacks", "images/stages/", {"1", {"missing.png"}},
         "1 listed files not found", "not found: images/stages/takeuma/missing.png"},
        {"images of another version", "images/stages/", {"2", {}}, "version \"2\" where \"1\" is wanted", nullptr},
        {"skeleton list names a file the archive lacks", "skelo_data/", {"1", {"missing.json"}},
         "1 listed files not found", "not found: skelo_data/takeuma/missing.json"},
        {"skeleton data of another version", "skelo_data/", {"0", {}}, "version \"0\" where \"1\" is wanted", nullptr},
    };
    start(Root::Own);
    Stage* s = stage("takeuma");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bool images = std::string(c.folder) == "images/stages/";
        // Just one of the two archives carries the row's fault; the other is built with a default
        // Control and passes its check.
        ownArchive("images/stages/", "takeuma", {{"a.png", "png"}}, {}, images ? c.control : Control{});
        ownArchive("skelo_data/", "takeuma", {{"a.json", "{}"}}, {}, images ? Control{} : c.control);
        // The server keeps counting through all rows, so the check below compares with the number
        // from before this download.
        const int skeletonAsked = requests("skelo_data/takeuma.zip");
        log.clear();
        Recorder r;
        ASSERT_TRUE(download(r, s));
        EXPECT_EQ(r.names.back(), "dl_failure");
        EXPECT_EQ(r.count("dl_done"), 0);
        // For the first row this looks for "images/stages/takeuma fails its check after unpacking:
        // 1 listed files not found".
        EXPECT_TRUE(logged(std::string(c.folder) + "takeuma fails its check after unpacking: " + c.reason))
            << ::testing::PrintToString(log);
        if (c.notFound) {
            EXPECT_TRUE(logged(c.notFound));
        }
        EXPECT_FALSE(s->isDownloaded());
        EXPECT_FALSE(s->isDownloading.value());
        EXPECT_EQ(progress->stages().getDownloadingStage(), nullptr);
        if (images) {
            EXPECT_EQ(requests("skelo_data/takeuma.zip"), skeletonAsked) << "a failed images step asks no more";
        } else {
            EXPECT_TRUE(fs::exists(caches("images/stages/takeuma/a.png"))) << "the images step had passed";
        }
    }
    // The same archives made whole go through, so each failure above was the check's.
    ownArchive("images/stages/", "takeuma", {{"a.png", "png"}});
    ownArchive("skelo_data/", "takeuma", {{"a.json", "{}"}});
    Recorder whole;
    ASSERT_TRUE(download(whole, s));
    EXPECT_EQ(whole.names.back(), "dl_done");
    EXPECT_TRUE(s->isDownloaded());
}

TEST_F(StageDownload, StalledTransferFailsAfterThirtySecondsOfVirtualTime) {
    start(Root::Own);
    stallOn("sea1");
    Stage* s = stage("sea1");
    Recorder r;
    r.attach(s);
    s->downloadResource();
    // Wait until the first bytes are in: 100 of 10000, one percent of the images folder.
    ASSERT_TRUE(host->advanceUntil([&] { return s->dlProgresses->at("images/stages/") == 1; }, 10000));
    // The thirty seconds run from the last bytes received: 29000 ms is still inside them, and
    // 29000 + 1100 = 30100 ms is past them.
    host->engine().advance(29000);
    EXPECT_FALSE(r.ended());
    EXPECT_EQ(progress->stages().getDownloadingStage(), s);
    host->engine().advance(1100);
    ASSERT_TRUE(r.ended());
    EXPECT_EQ(r.names.back(), "dl_failure");
    EXPECT_EQ(progress->stages().getDownloadingStage(), nullptr);
    // The part of the archive that did arrive is removed with the failure.
    EXPECT_FALSE(fs::exists(temporary("images/stages/sea1.zip")));
}

TEST_F(StageDownload, ArchiveAddressFollowsVersionAndLanguage) {
    // The language picks the folder after resources/, and the version follows it: "ja" with "1"
    // gives prod/1, "en" with "2" gives en/2.
    struct Case {
        const char* version;
        const char* language;
        const char* path;
    } cases[] = {
        {"1", "ja", "/zarto/pell_ridge/resources/prod/1/images/stages/park.zip"},
        {"", "ja", "/zarto/pell_ridge/resources/prod/images/stages/park.zip"},
        {"2", "en", "/zarto/pell_ridge/resources/en/2/images/stages/park.zip"},
    };
    for (const auto& c : cases) {
        // start() replaces the server first, so the models and the host of the previous row are
        // taken down beforehand, each before what it was built on.
        progress.reset();
        host.reset();
        server.reset();
        game::BuildFlags flags;
        flags.defaultLanguage = c.language;
        start(Root::Own, flags, [&] {
            eng::Json versions = eng::json::decode(readFile(res.path() / "JSON/image_versions.json"));
            for (auto& v : versions)
                if (v["stageId"] == "park") v["version"] = c.version;
            writeFile(res.path() / "JSON/image_versions.json", eng::json::encode(versions));
            // The two catalogues are also placed in a folder named after the language, which
            // writeFile creates on the way; the versions are changed in the common folder alone.
            for (auto name : {"stages.json", "endings.json"})
                writeFile(res.path() / "JSON" / c.language / name, readFile(res.path() / "JSON" / name));
        });
        Recorder r;
        ASSERT_TRUE(download(r, stage("park")));
        EXPECT_EQ(r.names.back(), "dl_failure");  // nothing is served here
        EXPECT_EQ(requests(c.path), 1) << c.path;
    }
}

TEST(StageDownloadProgress, AnswerWithoutLengthKeepsPercentsInRange) {
    // The archive comes in chunks with no length, so no percent can be known until it is in.
    TempDir res;
    test::writeCatalogue(res.path());
    std::string root = std::string(PR_SERVER_ROOT) + "/zarto/pell_ridge/resources/prod/1/";
    test::LoopbackServer loopback;
    // The first group is the folder and the second the stage id. The path starts right at the
    // version, because the resources address is set to the server's bare root below.
    loopback.server.Get(R"(/1/(images/stages|skelo_data)/(\w+)\.zip)", [&](const httplib::Request& req, httplib::Response& out) {
        // The provider runs after this handler has returned, so the body is shared with it; a
        // plain local would be gone by then.
        auto body = std::make_shared<std::string>(readFile(root + req.matches[1].str() + "/" + req.matches[2].str() + ".zip"));
        out.set_chunked_content_provider("application/zip", [body](std::size_t offset, httplib::DataSink& sink) {
            // done() closes the chunked answer, which has no length to tell the client that it is
            // complete.
            if (offset >= body->size()) {
                sink.done();
                return true;
            }
            // Sends at most 4096 bytes at a time and no more than are left: of 10000 bytes, offset
            // 8192 leaves 1808.
            std::size_t n = std::min<std::size_t>(4096, body->size() - offset);
            return sink.write(body->data() + offset, n);
        });
    });
    loopback.start();
    {
        test::TestHost host({loopback.url("/"), res.path(), {}});
        // Must be set before load(), so that the stages ask this address.
        host.app().settings.resourcesUrl = loopback.url("/");
        game::Progress& p = host.app().progress();
        p.load();
        Stage* s = p.stages().findById("ribbon");
        Recorder r;
        r.attach(s);
        s->downloadResource();
        ASSERT_TRUE(host.advanceUntil([&] { return r.ended(); }, 60000));
        EXPECT_EQ(r.names.back(), "dl_done");
        // A folder of unknown length stays at zero until it is in and then counts in full, so the
        // events can report 0 during the images step and 50 after it, with nothing between.
        for (int percent : r.progress) EXPECT_TRUE(percent == 0 || percent == 50) << percent;
        EXPECT_EQ(s->getProgress(), 100);
    }
}

TEST_F(StageDownload, ModelsGoingAwayMidDownloadHearNothingMore) {
    start(Root::Build);
    int events = 0;
    Stage* s = stage("halloween");
    // A plain listener and not a Recorder, whose destructor would call a stage that
    // progress.reset() has already destroyed.
    s->addEventListener("dl_progress", [&](const StageEvent&) { ++events; });
    s->downloadResource();
    progress.reset();  // the transfer is cancelled; its late events must reach nobody
    int before = events;
    // Gives events still on their way the time to arrive; without it the comparison would prove
    // nothing.
    host->advance(2000);
    EXPECT_EQ(events, before);
    EXPECT_EQ(host->platform().http().activeCount(), 0u);
}

// The background download stalls on one stage; the player's download of another and the error
// report's forced repair of a third are not refused for it, and each ends on its own.
TEST_F(StageDownload, DownloadsOfOtherStagesRunWhileOneIsBusy) {
    start(Root::Own);
    stallOn("sea1");
    for (const char* id : {"bee", "depart"}) {
        ownArchive("images/stages/", id, {{"a.png", "png"}});
        ownArchive("skelo_data/", id, {{"a.json", "{}"}});
    }
    Stage* busy = stage("sea1");
    Recorder a, b, c;
    a.attach(busy);
    busy->downloadResource();
    busy->downloadResource();  // the same stage again: nothing happens
    ASSERT_TRUE(host->advanceUntil([&] { return busy->dlProgresses->at("images/stages/") == 1; }, 10000));

    Stage* player = stage("bee");
    ASSERT_TRUE(download(b, player));
    EXPECT_EQ(b.names.back(), "dl_done");
    EXPECT_EQ(b.count("dl_failure"), 0);
    EXPECT_TRUE(player->isDownloaded());

    // A damaged picture folder: the forced repair removes it before it downloads it again.
    Stage* damaged = stage("depart");
    Recorder first;
    ASSERT_TRUE(download(first, damaged));
    // The list and the version still fit, and the folder check asks whether files exist and not
    // what they hold. An unforced call would therefore take the folder for complete and leave the
    // broken picture.
    writeFile(caches("images/stages/depart/a.png"), "broken");
    ASSERT_TRUE(download(c, damaged, true));
    EXPECT_EQ(c.names.back(), "dl_done");
    EXPECT_EQ(readFile(caches("images/stages/depart/a.png")), "png");
    // One request for the first download and one for the repair.
    EXPECT_EQ(requests("images/stages/depart.zip"), 2);

    EXPECT_FALSE(a.ended()) << "the stalled download is still its own";
    // Both other downloads have begun and ended by now, and neither has taken the place of the one
    // still running.
    EXPECT_EQ(progress->stages().getDownloadingStage(), busy);
    EXPECT_EQ(a.count("dl_failure"), 0);
}

// Nothing in the game calls it: a folder that fails its check asks for each listed file.
TEST_F(StageDownload, CompleteFilesAsksForEveryListedFileOfAnIncompleteFolder) {
    start(Root::Own);
    Stage* s = stage("ribbon");
    // Caught by hand and not with EXPECT_THROW, because the message is checked as well.
    try {
        s->completeFiles("images/stages/");
        FAIL() << "no error without a file list";
    } catch (const eng::ScriptError& e) {
        EXPECT_STREQ(e.what(), "images/stages/ribbon/filelist.txt が存在しません");
    }
    // One list with both kinds of line end and a path that leaves the folder: the carriage return
    // is stripped and the middle line dropped, which leaves two requests.
    writeFile(caches("images/stages/ribbon/filelist.txt"), "1/bg.png\r\n../../secret\n2/a.png\n");
    writeFile(caches("images/stages/ribbon/version.txt"), "1");
    s->completeFiles("images/stages/");
    ASSERT_TRUE(host->advanceUntil([&] { return server->requests().size() >= 2; }, 5000));
    // The wait above stops at the second request, so more time has to pass before a third could be
    // ruled out.
    host->advance(200);
    EXPECT_EQ(requests("/zarto/pell_ridge/resources/prod/1/bg.png"), 1);
    EXPECT_EQ(requests("/zarto/pell_ridge/resources/prod/2/a.png"), 1);
    EXPECT_EQ(server->requests().size(), 2u) << "a line that climbs out is never asked for";

    // A folder that passes asks for nothing.
    writeFile(caches("images/stages/ribbon/1/bg.png"), "");
    // Empty files will do, since the check asks only whether they exist. The list is written again
    // without the climbing line, which would fail the folder by itself.
    writeFile(caches("images/stages/ribbon/2/a.png"), "");
    writeFile(caches("images/stages/ribbon/filelist.txt"), "1/bg.png\n2/a.png\n");
    s->completeFiles("images/stages/");
    host->advance(300);
    EXPECT_EQ(server->requests().size(), 2u);
}

TEST_F(StageDownload, StagesThatShipWithTheAppAreAlwaysPresent) {
    // Either switch alone makes a stage part of the app: downloads turned off for the build, or dl
    // set to false in the stage's record.
    struct Case {
        bool dlResources, dl;
    } cases[] = {{false, true}, {true, false}};
    for (const auto& c : cases) {
        progress.reset();
        host.reset();
        server.reset();
        game::BuildFlags flags;
        flags.dlResources = c.dlResources;
        eng::Json stages = eng::json::decode(readFile(fs::path(PR_SOURCE_DIR) / "resources/JSON/stages.json"));
        stages[0]["dl"] = c.dl;
        start(Root::Own, flags);
        writeFile(res.path() / "JSON/stages.json", eng::json::encode(stages));
        // start() has already loaded and stored the unchanged catalogue. A stored record wins over
        // the resource's, so the changed dl would not be seen while this file exists.
        fs::remove(host->files().root(eng::BaseDir::Documents) / "stages.json");
        restart();
        Stage* s = progress->stages().getList()[0];
        EXPECT_TRUE(s->isDownloaded());
        Recorder r;
        r.attach(s);
        // Even a forced call asks the server for nothing here.
        s->downloadResource(true);
        EXPECT_EQ(r.names, std::vector<std::string>{"dl_done"});  // at once, inside the call
        EXPECT_EQ(s->baseDir, eng::BaseDir::Resource);
        EXPECT_TRUE(server->requests().empty());
    }
}

TEST(AppProgress, TheAppHoldsTheProgressAndLoadsItOnce) {
    TempDir res;
    test::writeCatalogue(res.path());
    test::TestHost host({"http://127.0.0.1:9/", res.path(), {}});
    game::Progress& p = host.app().progress();
    // Asking the app for its progress does not load it; the list stays empty until load().
    EXPECT_TRUE(p.stages().getList().empty());
    host.app().settings.resourcesUrl = "http://127.0.0.1:9/elsewhere/";
    p.load();
    Stage* first = p.stages().getList().at(0);
    p.load();
    // The same pointer after a second load() shows that the list was not built anew, so stage
    // pointers taken earlier remain usable.
    EXPECT_EQ(p.stages().getList().at(0), first);
    // The address was changed after progress() had been called, yet before load(), and it is the
    // one in use.
    EXPECT_EQ(p.settings().resourcesUrl, "http://127.0.0.1:9/elsewhere/");
    EXPECT_TRUE(first->isUnlocked());
    first->clear();
    // clear() has written the file by the time it returns; no separate save is needed.
    EXPECT_TRUE(eng::json::decode(readFile(host.files().root(eng::BaseDir::Documents) / "stages.json"))[0]["cleared"]
                    .get<bool>());
}

TEST(FolderCheck, ListAndVersionDecideWhetherAFolderIsComplete) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> files;
        bool passes;
    } cases[] = {
        {"complete", {{"filelist.txt", "a.png\nsub/b.png\n"}, {"version.txt", "3"}, {"a.png", ""}, {"sub/b.png", ""}}, true},
        {"CRLF list, version with newline", {{"filelist.txt", "a.png\r\n"}, {"version.txt", "3\n"}, {"a.png", ""}}, true},
        {"listed file missing", {{"filelist.txt", "a.png\nb.png"}, {"version.txt", "3"}, {"a.png", ""}}, false},
        {"no file list", {{"version.txt", "3"}, {"a.png", ""}}, false},
        {"other version", {{"filelist.txt", "a.png"}, {"version.txt", "2"}, {"a.png", ""}}, false},
        {"no version file", {{"filelist.txt", "a.png"}, {"a.png", ""}}, false},
        {"listed path climbs out", {{"filelist.txt", "../../../stages.json"}, {"version.txt", "3"}}, false},
    };
    for (const auto& c : cases) {
        // A new world for each row, so files from one row cannot make the next one pass.
        ModelWorld w;
        fs::path folder = w.files->root(eng::BaseDir::Caches) / "images/stages/s1";
        fs::create_directories(folder);
        for (const auto& [name, data] : c.files) writeFile(folder / name, data);
        // The wanted version is 3: a version.txt of "3\n" passes since the line end is ignored,
        // "2" does not, and a missing list or version file fails the folder as a missing listed
        // file does.
        EXPECT_EQ(game::checkStageFolder(*w.services, eng::BaseDir::Caches, "images/stages/s1", "3"), c.passes) << c.what;
    }
    // The id becomes a folder name in paths and addresses, so dot names and separators of either
    // kind are refused.
    EXPECT_TRUE(game::isSafeStageId("kareshi_sagasu"));
    for (const char* bad : {"", ".", "..", "a/b", "a\\b"}) EXPECT_FALSE(game::isSafeStageId(bad)) << bad;
}
