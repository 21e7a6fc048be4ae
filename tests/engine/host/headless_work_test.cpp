// The headless host lets no frame pass while an extraction is under way: its result comes at the
// first frame's poll step however long the worker takes in real time, so a run lands the
// archive on the same virtual frame on a busy machine as on an idle one.
#include "engine/host/host_fixture.h"
#include "engine/io/zip_writer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Thousands of small files: far more real time to unpack than a frame's wait for network work.
void writeManyFiles(const std::filesystem::path& archive, int count) {
    eng::ZipWriter zip(archive);
    for (int i = 0; i < count; ++i) ASSERT_TRUE(zip.addFile("a1/f" + std::to_string(i) + ".txt", "x").ok);
    ASSERT_TRUE(zip.close().ok);
}

TEST(HeadlessWork, AnExtractionLongerThanAFrameStillArrivesAtTheNextFrame) {
    host_test::Headless h;
    const auto tmp = h.host->platform().files().root(eng::BaseDir::Temporary);
    std::filesystem::create_directories(tmp);
    writeManyFiles(tmp / "big.zip", 6000);
    std::optional<eng::UnzipEvent> got;
    h.host->platform().unzipper().extract(eng::BaseDir::Temporary, "big.zip", eng::BaseDir::Temporary, "out",
                                          {"a1/"}, [&](const eng::UnzipEvent& e) { got = e; });
    const auto before = h.engine().frame();
    h.host->frame();
    EXPECT_EQ(h.engine().frame(), before + 1);
    ASSERT_TRUE(got.has_value());
    EXPECT_FALSE(got->isError) << got->message;
    EXPECT_EQ(got->files, 6000u);
    EXPECT_TRUE(std::filesystem::exists(tmp / "out" / "a1" / "f5999.txt"));
}

} // namespace
