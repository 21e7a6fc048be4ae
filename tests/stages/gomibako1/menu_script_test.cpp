// The game's executable opens gomibako1's menu under the driver, against the local server whose
// ad configuration shows the "menu" advert: retry and stage select answer their presses.
#include "support/script_run.h"

#include <gtest/gtest.h>

namespace {

TEST(Gomibako1MenuScript, RetryRestartsTheStageAndStageSelectLeadsToTheStageList) {
    const test::ServerScriptRun run("tests/stages/gomibako1/scripts/menu.txt", "gomibako1_menu");
    EXPECT_EQ(run.result.exitCode, 0) << run.result.output;
}

} // namespace
