// The driver runs frames until a scene or overlay is the current one, and fails with what it
// found when the time given runs out.
#include "support/game_run.h"

#include <gtest/gtest.h>

TEST(WaitSceneScript, RunsFramesUntilTheSceneComes) {
    test::GameRunFolder dir("wait_scene_script");
    auto run = dir.runText("wait-scene scenes.start 5000\n"
                           "expect scene scenes.start\n"
                           "wait-overlay none 100\n"
                           "goto scenes.sea2\n"
                           "wait-scene scenes.sea2 3000\n"
                           "expect scene scenes.sea2\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST(WaitSceneScript, FailsWithTheSceneFoundWhenTimeRunsOut) {
    test::GameRunFolder dir("wait_scene_script");
    auto run = dir.runText("wait-scene scenes.start 5000\nwait-scene scenes.stage_list 2000\n");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("scene scenes.stage_list within 2000 ms"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("found: scenes.start"), std::string::npos) << run.output;
}
