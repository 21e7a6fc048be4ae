// The driver's "ads" line scripts every simulated ad network at once; a bad word is a
// malformed script.
#include "game/app.h"
#include "game/plugin/ads/ads_driver.h"
#include "support/driver_app.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

TEST(AdsDriverCommand, SetsWhatTheNetworksDo) {
    // The process id keeps test processes that run at the same time out of each other's
    // directories.
    fs::path dir = fs::temp_directory_path() / ("ads_driver_" + std::to_string(::getpid()));
    fs::create_directories(dir / "res");
    {
        // The inner block ends the app before its directory is deleted below.
        test::DriverApp d(dir);
        auto& [host, app, log, driver] = d;
        game::addAdsDriverCommand(driver, app);

        EXPECT_EQ(driver.run("ads nofill\n"), 0) << log.str();
        for (auto* n : app.sdks.adNetworks()) EXPECT_EQ(n->behaviour().outcome, eng::AdOutcome::NoFill) << n->name();
        EXPECT_EQ(driver.run("ads fail\nads reward\n"), 0);
        for (auto* n : app.sdks.adNetworks()) EXPECT_EQ(n->behaviour().outcome, eng::AdOutcome::Reward) << n->name();

        // The first line is valid, but the script is checked as a whole before it runs. The
        // outcome stays at Reward from the script before, and 2 is the result for a malformed one.
        EXPECT_EQ(driver.run("ads nofill\nads sometimes\n"), 2);
        EXPECT_EQ(app.sdks.applovin.behaviour().outcome, eng::AdOutcome::Reward) << "a malformed script runs nothing";
        // The word is required.
        EXPECT_EQ(driver.run("ads\n"), 2);
    }
    fs::remove_all(dir);
}

} // namespace
