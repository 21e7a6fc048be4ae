#include "game/overlays/result_hooks.h"
#include "game/plugin/ads/ads.h"
#include "game/plugin/ads/screen_ads.h"
#include "game/views/stage_kit.h"
#include "support/test_host.h"

#include <gtest/gtest.h>

namespace {

// Every screen's hooks hand the ad layer's events on the same way: the event's name under
// "name", its data beside it.
TEST(ScreenAds, EveryScreensHooksHandAnEventOnWithItsName) {
    test::TestHost host;
    struct Route {
        const char* what;
        game::kit::FrameHooks hooks;
    };
    const Route routes[] = {{"stage and collection", game::kit::shellHooks()}, {"result overlay", game::resultHooks().frame}};
    for (const auto& r : routes) {
        std::vector<eng::Json> got;
        const auto id = r.hooks.addAdListener([&](const eng::Json& e) { got.push_back(e); });
        host.app().ads().dispatchEvent(eng::Event("reward", {{"type", "rewardedVideo"}}));
        host.app().ads().dispatchEvent(eng::Event("reward-failed", {{"name", "reward"}}));  // a stale name in the data
        r.hooks.removeAdListener(id);
        host.app().ads().dispatchEvent(eng::Event("reward"));
        ASSERT_EQ(got.size(), 2u) << r.what;
        EXPECT_EQ(got[0], (eng::Json{{"type", "rewardedVideo"}, {"name", "reward"}})) << r.what;
        EXPECT_EQ(got[1]["name"], "reward-failed") << r.what;
    }
}

} // namespace
