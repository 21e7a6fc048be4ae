// The ground of the stage kit's tests: an app on the virtual clock with the kit's art, a few
// positioned pictures of a stage of its own ("images/kit"), a layer to build into and a visit
// that the test can end.
#pragma once
#include "engine/core/engine.h"
#include "game/app.h"
#include "game/modu/ex_image.h"
#include "game/scenes/stage_visit.h"
#include "support/test_host.h"

#include <gtest/gtest.h>

#include <memory>

namespace kit_test {

class KitTest : public ::testing::Test {
protected:
    KitTest();

    eng::Engine& engine() { return host.engine(); }
    // The heroine "girl" (normal 100 x 200 at (200, 500), angry), the can "can.png" (80 x 80 at
    // (450, 600)), the group "dog" (sit, run) and an empty group "front".
    static const std::vector<game::ImageSetEntry>& art();

    test::TestHost host;
    eng::Ref<eng::Group> layer;
    std::unique_ptr<game::StageVisit> visit;
};

} // namespace kit_test
