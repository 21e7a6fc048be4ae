// gomibako1's picture archive as a Mac's Finder packs the folder ("__MACOSX/" beside it, a
// ".DS_Store" inside), served by the local server: the stage downloads from the stage list and
// opens on its pictures.
#include "gomibako1_world.h"

#include "engine/io/file_io.h"
#include "engine/io/zip_extract.h"
#include "support/temp_folder.h"
#include "support/tool_archive.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

TEST(Gomibako1FinderArchive, DownloadsFromTheStageListAndOpens) {
    gomibako1_test::World w;
    const std::string key = "zarto/pell_ridge/resources/prod/1/images/stages/gomibako1.zip";
    test::TempFolder work("pr_finder");
    auto unpacked = eng::extractZip(fs::path(PR_SERVER_ROOT) / key, work.path() / "unpacked", {"gomibako1/"}, nullptr);
    ASSERT_TRUE(unpacked.status.ok) << unpacked.status.message;
    test::packFolder(work.path() / "unpacked", "gomibako1", test::Packing::Finder, work.path() / "finder.zip");
    auto bytes = eng::readWholeFile(work.path() / "finder.zip");
    ASSERT_TRUE(bytes.ok) << bytes.message;
    w.server->setFixture(key, bytes.value);

    ASSERT_TRUE(w.enterFromStageList());
    EXPECT_TRUE(w.stage().isDownloaded());
    const fs::path installed = w.host->files().root(eng::BaseDir::Caches) / "images/stages";
    EXPECT_TRUE(fs::exists(installed / "gomibako1/.DS_Store")) << "the Finder archive was the one served";
    EXPECT_FALSE(fs::exists(installed / "__MACOSX"));
    EXPECT_TRUE(w.sees("gomibako1/1/bg.png"));  // the prologue's
    w.skipPrologue();
    EXPECT_TRUE(w.layer().layer()->isVisible);
    EXPECT_TRUE(w.sees("gomibako1/2/bg.png"));
    EXPECT_EQ(w.current(), w.sceneName());
    for (const auto& r : w.server->requests())
        EXPECT_EQ(r["path"].get<std::string>().find("error_reports"), std::string::npos) << "a picture failed to load";
}
