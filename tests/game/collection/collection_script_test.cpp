// The game's executable, under the driver, opens the collection from the stage list, shows a
// missing ending's popup, turns a page and goes back.
#include "support/script_run.h"

#include <gtest/gtest.h>

TEST(CollectionScript, InFromTheStageListAndBack) {
    const test::ServerScriptRun run("tests/game/collection/scripts/collection.txt", "collection_script");
    EXPECT_EQ(run.result.exitCode, 0) << run.result.output;
}
