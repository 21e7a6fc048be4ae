// One reward request on each network ends in one outcome: a video longer than the layer's
// 3000 ms answer wait is not failed while it plays, and a video the player closes half way
// gives the sound back, takes the please-wait overlay down and leaves nothing to follow.
#include "ads_world.h"
#include "game/app.h"
#include "support/loopback_server.h"

#include <gtest/gtest.h>

namespace {

using adtest::AdsWorld;

struct Network {
    const char* service;
    const char* entry;  // its configuration entry for "rewardedVideo"
};

// Every network of the layer, each with Unity Ads (or AppLovin) as the fallback it must not reach.
const Network kNetworks[] = {
    {"admob", R"({"type":"rewardedVideo","service":"admob","appID":"a","adUnitId":"u-video","adType":"rewardedVideo"})"},
    {"chartboost", R"({"type":"rewardedVideo","service":"chartboost","appID":"c","appSignature":"s"})"},
    {"vungle", R"({"type":"rewardedVideo","service":"vungle","appID":"v"})"},
    {"applovin", R"({"type":"rewardedVideo","service":"applovin","appID":"k"})"},
    {"unityads", R"({"type":"rewardedVideo","service":"unityads","appID":"g"})"},
    {"adfully", R"({"type":"rewardedVideo","service":"adfully","appID":"f"})"},
};

std::string answerFor(const Network& n) {
    std::string fallback = std::string(n.service) == "unityads"
                               ? R"({"type":"rewardedVideo2","service":"applovin","appID":"k"})"
                               : R"({"type":"rewardedVideo2","service":"unityads","appID":"g"})";
    return std::string(R"({"ads":[)") + n.entry + "," + fallback + "]}";
}

struct World {
    AdsWorld w;
    explicit World(const Network& n, eng::AdOutcome outcome, const std::string& platform = "linux") {
        w.host->platform().info().platform = platform;
        w.host->app().settings.sdk.outsideCheckUrl = test::LoopbackServer::closedUrl("/check");
        for (auto* net : w.sdks().adNetworks()) net->setBehaviour({outcome, true, 0, 0, 5000});
        w.sdks().admob.behaviour() = {outcome, true, 0, 0, 5000};
        w.ads().applyConfiguration(answerFor(n));
        w.host->advance(600);  // every network has started and loaded its video
    }
    int fallbackShows(const Network& n) {
        auto& other = std::string(n.service) == "unityads" ? static_cast<eng::SimulatedAdNetwork&>(w.sdks().applovin)
                                                            : static_cast<eng::SimulatedAdNetwork&>(w.sdks().unityads);
        return other.callCount("show");
    }
    int outcomes() const { return w.count("reward") + w.count("reward-failed"); }
};

} // namespace

TEST(RewardNetworks, AVideoLongerThanTheAnswerWaitEndsInOneReward) {
    for (const auto& n : kNetworks) {
        SCOPED_TRACE(n.service);
        World world(n, eng::AdOutcome::Reward);
        auto& w = world.w;
        w.host->app().loadingModal.show();
        w.ads().show("rewardedVideo");
        ASSERT_TRUE(w.host->advanceUntil([&] { return w.count("reward") > 0; }, 10000));
        w.host->advance(15000);  // the answer wait, the outside check and any late report
        EXPECT_EQ(w.count("reward"), 1);
        EXPECT_EQ(w.count("reward-failed"), 0);
        EXPECT_EQ(w.last("reward")["adnetwork"], n.service);
        EXPECT_EQ(world.fallbackShows(n), 0) << "no fallback video is asked for over the playing one";
        EXPECT_TRUE(w.alerts().open().empty());
        EXPECT_EQ(w.ads().rewardCounter(), 1);
    }
}

// The player buys one hint after another: every network has its next video ready (loaded again by
// its adapter, or cached again by the network itself), so each request is rewarded by it.
TEST(RewardNetworks, TheNextVideoAfterAWatchedOneIsRewardedByTheSameNetwork) {
    for (const auto& n : kNetworks) {
        SCOPED_TRACE(n.service);
        World world(n, eng::AdOutcome::Reward);
        auto& w = world.w;
        for (int request = 1; request <= 3; ++request) {
            SCOPED_TRACE(request);
            w.ads().show("rewardedVideo");
            ASSERT_TRUE(w.host->advanceUntil([&] { return world.outcomes() == request; }, 15000));
            w.host->advance(4000);
            EXPECT_EQ(w.count("reward"), request);
            EXPECT_EQ(w.last("reward")["adnetwork"], n.service);
        }
        EXPECT_EQ(w.count("reward-failed"), 0);
        EXPECT_EQ(world.fallbackShows(n), 0);
        EXPECT_TRUE(w.alerts().open().empty());
    }
}

TEST(RewardNetworks, AVideoClosedHalfWayGivesTheSoundBackAndEndsTheRequest) {
    for (const auto& n : kNetworks) {
        SCOPED_TRACE(n.service);
        World world(n, eng::AdOutcome::Close, "ios");
        auto& w = world.w;
        auto& audio = w.host->platform().audio();
        w.host->app().loadingModal.show();
        w.ads().show("rewardedVideo");
        w.host->advance(1500);  // the video is on screen
        w.host->advance(2000);  // closed at 2500 ms
        EXPECT_DOUBLE_EQ(audio.getVolume(), 1) << "the sound is back after the close";
        w.host->advance(400);
        EXPECT_FALSE(w.host->app().loadingModal.group()) << "the please-wait overlay goes with the video";
        w.host->advance(15000);
        EXPECT_EQ(world.outcomes(), 0) << "a closed video is no reward and no failure";
        EXPECT_EQ(world.fallbackShows(n), 0);
        EXPECT_TRUE(w.alerts().open().empty()) << "no connection alert follows the end";
    }
}
