// The analytics facade: started once a moment after it is made, with the platform's key;
// every parameter value goes as text; the desktop simulator sends nothing.
#include "game/plugin/analytics/analytics.h"
#include "support/test_host.h"

#include <gtest/gtest.h>

namespace {

// Checks the analytics facade against a simulated SDK that records its starts, options and events.
// One test builds a facade by hand to watch its delayed start; the others go through the app's own
// facade and read the app's SDK set. They advance the host before logging, because the start
// happens on its timers and not in the constructor.
TEST(Analytics, StartsWithThePlatformsKeyAMomentAfterItIsMade) {
    struct Case {
        const char* platform;
        bool hasKey;
    };
    for (const Case& c : {Case{"android", true}, Case{"ios", true}, Case{"linux", false}}) {
        test::TestHost host;
        // The platform is set before the facade is made, and a new host per case keeps starts and
        // options from carrying over.
        host.platform().info().platform = c.platform;
        eng::AnalyticsSdk sdk{host.engine().timers()};
        game::Analytics analytics(host.app(), sdk);
        EXPECT_EQ(sdk.starts(), 0);
        host.advance(20);
        ASSERT_EQ(sdk.starts(), 1);
        EXPECT_EQ(sdk.options().contains("apiKey"), c.hasKey) << c.platform;
        if (c.hasKey) {
            // Checks the key's length and not its text.
            EXPECT_EQ(sdk.options()["apiKey"].get<std::string>().size(), 20u);
        }
        EXPECT_EQ(sdk.options()["crashReportingEnabled"], true);
        EXPECT_EQ(sdk.options()["logLevel"], "default");
    }
}

TEST(Analytics, EveryValueGoesAsText) {
    test::TestHost host;
    host.advance(20);
    auto& a = host.app().analytics();
    a.logEvent("unlock-hint", {{"endUniqId", 12}, {"level", 2.5}, {"seen", true}, {"stageId", "denchu"}});
    a.logEvent("result");
    const auto& events = host.app().sdks.analytics.events();
    ASSERT_EQ(events.size(), 2u);
    // Numbers and booleans become their plain spelling, 2.5 as "2.5" without added zeros, and a
    // text stays as it is without quotes.
    std::map<std::string, std::string> expected{{"endUniqId", "12"}, {"level", "2.5"}, {"seen", "true"}, {"stageId", "denchu"}};
    EXPECT_EQ(*events[0].params, expected);
    EXPECT_FALSE(events[1].params.has_value()) << "without parameters the event goes without them";
}

TEST(Analytics, TheSimulatorSendsNothing) {
    test::TestHost host;
    host.platform().info().isSimulator = true;
    host.advance(20);
    // The false result tells the caller that nothing was sent.
    EXPECT_FALSE(host.app().analytics().logEvent("share", {{"type", "line"}}));
    EXPECT_TRUE(host.app().sdks.analytics.events().empty());
}

} // namespace
