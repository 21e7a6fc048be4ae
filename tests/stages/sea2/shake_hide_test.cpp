// A hide while the shark comes up: the delay after its shake is the visit's own, so nothing of
// the gone stage runs after it.
#include "sea2_world.h"

#include "engine/core/error_route.h"

#include <gtest/gtest.h>

namespace {

using sea2_test::World;
TEST(Sea2Scene, AHideDuringTheSharksShakeLeavesNothingToRunAfter) {
    World w;
    w.play();
    w.advanceTo(1000);
    w.layer().showAnim.at("サメが登場")({});
    w.host->advance(150); // the shake runs 200 ms, its start 100 ms after
    w.app().shell().sceneChange.gotoScene("scenes.stage_list");
    w.host->advance(1000);
    ASSERT_EQ(w.composer().currentSceneName(), "scenes.stage_list");
    EXPECT_EQ(w.scene()->stage(), nullptr);
    EXPECT_EQ(w.host->engine().errors().unhandledCount(), 0u);
}

} // namespace
