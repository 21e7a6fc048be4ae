// The game's executable plays the beach's clear under the driver from a fresh data folder
// against the local server (the beach opened by its name), and the screenshot shows the
// dolphin's ending over the beach.
#include "support/screenshot_samples.h"
#include "support/script_run.h"

#include <gtest/gtest.h>

TEST(Sea2Script, ReachesTheClearAndTheScreenshotShowsTheDolphinsEnding) {
    const test::ServerScriptRun run("tests/stages/sea2/scripts/clear.txt", "sea2_script");
    ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
    const test::Screenshot img(run.folder.path() / "clear.png");
    ASSERT_TRUE(img.loaded()) << img.error();
    ASSERT_EQ(img.width(), 640);
    test::expectColours(img, {{"skeleton: hamabe dolphin_end", 120, 780, 0xcdb4db}});
}
