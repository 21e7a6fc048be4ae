// The driver opens a registered scene by its name, as no screen does for the beach, and refuses
// a name no scene is registered under.
#include "support/game_run.h"

#include <gtest/gtest.h>

TEST(GotoScript, OpensARegisteredSceneByItsName) {
    test::GameRunFolder dir("goto_script");
    auto run = dir.runText("wait 400\n"
                           "expect scene scenes.start\n"
                           "goto scenes.sea2\n"
                           "wait 1000\n"
                           "expect scene scenes.sea2\n"
                           "expect image stages/hamabe/kani/kani.png\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST(GotoScript, FailsOnASceneNoOneRegistered) {
    test::GameRunFolder dir("goto_script");
    auto run = dir.runText("wait 400\ngoto scenes.nowhere\n");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("a registered scene scenes.nowhere"), std::string::npos) << run.output;
}
