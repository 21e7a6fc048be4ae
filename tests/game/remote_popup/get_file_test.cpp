// getFileWithURL against the local server: the picture is in the temporary directory when the
// call returns; answers other than 200, other addresses and names that are not plain file names
// give "" and leave nothing.
#include "game/modu/download.h"
#include "popup_world.h"

#include <gtest/gtest.h>


namespace {

using popup_test::PopupWorld;
using popup_test::readFile;

TEST(GetFileWithURL, TheFileIsThereWhenTheCallReturns) {
    PopupWorld w;
    EXPECT_EQ(game::getFileWithURL(w.address("remote_banner.png")), "remote_banner.png");
    auto stored = w.host->files().read(eng::BaseDir::Temporary, "remote_banner.png");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored.value, readFile(std::filesystem::path(PR_SERVER_ROOT) / popup_test::kFixtures / "remote_banner.png"));
}

TEST(GetFileWithURL, WhatItRefusesOrCannotFetchLeavesNothing) {
    PopupWorld w;
    ASSERT_TRUE(w.host->files().write(eng::BaseDir::Temporary, "missing.png", "old"));
    for (const std::string& url : {w.address("missing.png"), w.address(".."), std::string("local://images/a.png"),
                                   w.address("remote_banner.png").replace(0, 4, "file")}) {
        SCOPED_TRACE(url);
        EXPECT_EQ(game::getFileWithURL(url), "");
    }
    EXPECT_FALSE(w.host->files().exists(eng::BaseDir::Temporary, "missing.png")) << "a 404 leaves no picture";
    EXPECT_FALSE(w.host->files().exists(eng::BaseDir::Temporary, "remote_banner.png"));
    EXPECT_EQ(w.server->requests().size(), 1u) << "only the http address was asked for";
}

} // namespace
