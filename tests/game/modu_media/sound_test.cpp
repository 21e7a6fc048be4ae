/*
 * Plays generated wav files through the game's sound functions and moves the host's clock by hand
 * to check callbacks, fades, channel choice and pausing. Those functions work on the app's Sound
 * object, so a test compares its lists and current music file with the state of the platform's
 * audio channels. Music takes the reserved channels from 1 upwards, and one-shot sounds take
 * channels above them. Every test builds its own host, so channels and cached sounds start afresh.
 * The final test adds a local server for sounds loaded from the web.
 */
#include "game/modu/sound.h"

#include "media_fixture.h"
#include "support/server_process.h"
#include "support/test_host.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using eng::BaseDir;
using media_test::wavBytes;

class SoundTest : public ::testing::Test {
protected:
    // The lengths are in milliseconds. short.wav ends within a test, long.wav outlasts the fades
    // so that an early end must come from the fade, and the music outlasts the time any test
    // advances.
    SoundTest() {
        host.writeResource("audio/se/short.wav", wavBytes(300));
        host.writeResource("audio/se/long.wav", wavBytes(5000));
        for (const char* m : {"a", "b", "c", "d", "e", "f"})
            host.writeResource(std::string("audio/bgm/") + m + ".wav", wavBytes(20000));
    }
    game::Sound& sound() { return host.app().sound; }
    eng::Audio& audio() { return host.platform().audio(); }

    test::TestHost host;
};

TEST_F(SoundTest, OneShotCompletesWithItsCallbackAndLeavesTheTrackedList) {
    int done = 0;
    const int ch = game::playOnce("audio/se/short.wav", BaseDir::Resource, {.onComplete = [&] { ++done; }});
    EXPECT_GT(ch, game::Sound::RESERVED_CHANNELS);  // never a music channel
    EXPECT_EQ(sound().trackedChannels(), std::vector<int>{ch});
    // 250 ms is before the end of the 300 ms sound, and the next 100 ms pass it.
    host.advance(250);
    EXPECT_EQ(done, 0);
    host.advance(100);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(sound().trackedChannels().empty());
}

TEST_F(SoundTest, CacheKeyIsTheFileNameAloneAndAFailedLoadIsNotCached) {
    // Only in documents: the prepared handle is what a later play from the resources uses.
    ASSERT_TRUE(host.files().write(BaseDir::Documents, "only_here.wav", wavBytes(200)));
    game::prepare("only_here.wav", BaseDir::Documents);
    // The resources hold no such file, so this play can succeed only through the handle prepared
    // above.
    EXPECT_GT(game::playOnce("only_here.wav"), 0);

    // A result of 0 means that nothing was played. If the failure were remembered, the second call
    // would give 0 as well.
    EXPECT_EQ(game::playOnce("audio/se/later.wav"), 0);  // not there yet
    host.writeResource("audio/se/later.wav", wavBytes(200));
    EXPECT_GT(game::playOnce("audio/se/later.wav"), 0);  // loads again
}

TEST_F(SoundTest, LocalPrefixLoadsFromTheGivenDirectory) {
    ASSERT_TRUE(host.files().makeFolders(BaseDir::Caches, "se"));
    ASSERT_TRUE(host.files().write(BaseDir::Caches, "se/x.wav", wavBytes(200)));
    EXPECT_GT(game::playOnce("local://se/x.wav", BaseDir::Caches), 0);
    // The rest of the address after the prefix is looked up in the given directory, or in the
    // resources when none is given.
    EXPECT_GT(game::playOnce("local://audio/se/short.wav"), 0);
}

TEST_F(SoundTest, FadeOutOfOneShotsCallsOnCompleteAndRestoresTheVolumeAfterTheFade) {
    int done = 0;
    const int ch = game::playOnce("audio/se/long.wav", BaseDir::Resource, {.onComplete = [&] { ++done; }});
    host.advance(100);
    game::fadeOutActivePlayOnce(400);
    // Half way through the 400 ms fade the channel still plays, but more quietly. The next 250 ms
    // pass its end, at 550 ms of a 5000 ms sound, so the callback comes from the fade.
    host.advance(200);
    EXPECT_TRUE(audio().isActive(ch));
    EXPECT_LT(audio().getVolume(ch), 1.0);
    host.advance(250);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(audio().isActive(ch));
    // The volume belongs to the channel, so it must return to 1 or the next sound played there
    // would start silent.
    EXPECT_EQ(audio().getVolume(ch), 1.0);
    EXPECT_TRUE(sound().trackedChannels().empty());
}

TEST_F(SoundTest, MusicChangeCrossFadesOnTwoReservedChannels) {
    ASSERT_EQ(game::playBgm("audio/bgm/a.wav"), 1);
    host.advance(2000);
    EXPECT_EQ(game::playBgm("audio/bgm/a.wav"), std::nullopt);  // the current music: nothing

    // Channel 1 is still busy fading out a, so b takes channel 2.
    ASSERT_EQ(game::playBgm("audio/bgm/b.wav", 1000), 2);
    EXPECT_EQ(sound().bgmFile(), "audio/bgm/b.wav");
    host.advance(500);
    EXPECT_TRUE(audio().isPlaying(1));
    // The fade is linear: 500 of 1000 ms leave half the volume, with some room for the frame
    // steps.
    EXPECT_NEAR(audio().getVolume(1), 0.5, 0.05);
    host.advance(520);
    EXPECT_FALSE(audio().isActive(1));
    EXPECT_EQ(audio().getVolume(1), 1.0);  // given back once the fade is over
    EXPECT_TRUE(audio().isPlaying(2));

    // Back to a: the first free music channel at full volume again.
    EXPECT_EQ(game::playBgm("audio/bgm/a.wav"), 1);
}

TEST_F(SoundTest, ASixthMusicWhileFiveFadePlaysOnAChannelThePlatformChooses) {
    std::vector<int> channels;
    for (const char* m : {"a", "b", "c", "d", "e", "f"}) {
        // The songs start 100 ms apart and fade for 3000 ms, so all five earlier channels are
        // still in use when the sixth asks for one. The -1 makes a refused song fail the checks
        // below.
        channels.push_back(game::playBgm(std::string("audio/bgm/") + m + ".wav", 3000).value_or(-1));
        host.advance(100);
    }
    // The sixth entry is compared with itself, so this line fixes only the first five; the sixth
    // is checked next.
    EXPECT_EQ(channels, (std::vector<int>{1, 2, 3, 4, 5, channels[5]}));
    EXPECT_GT(channels[5], game::Sound::RESERVED_CHANNELS);
    EXPECT_TRUE(audio().isPlaying(channels[5]));
}

TEST_F(SoundTest, ShortMusicFadesAreRaisedTo100AndStopBgmAllowsTheSameFileAgain) {
    ASSERT_EQ(game::playBgm("audio/bgm/a.wav", 10), 1);
    host.advance(50);
    // With the requested 10 ms the level would already be 1 here. The fade shows in outputLevel.
    EXPECT_NEAR(audio().outputLevel(1), 0.5, 0.1);  // half way up a 100 ms fade-in
    host.advance(70);
    EXPECT_EQ(audio().outputLevel(1), 1.0);
    game::stopBgm(50);
    EXPECT_EQ(sound().bgmFile(), "");
    // The 50 ms given to stopBgm are not raised to 100, since the channel is already free after 70
    // ms.
    host.advance(70);
    EXPECT_FALSE(audio().isActive(1));
    EXPECT_EQ(audio().getVolume(1), 1.0);
    // The music name was cleared at once by stopBgm, so a no longer counts as the current music
    // and may start again.
    EXPECT_EQ(game::playBgm("audio/bgm/a.wav"), 1);
}

TEST_F(SoundTest, StopBgmWithoutMusicStopsEveryChannelAndResetsTheMaster) {
    const int ch = game::playOnce("audio/se/long.wav");
    audio().setVolume(0.3);
    // With no music to fade, the call fades everything through the master volume, which then ends
    // at 1 and not at the 0.3 set before.
    game::stopBgm(200);
    host.advance(250);
    EXPECT_FALSE(audio().isActive(ch));
    EXPECT_EQ(audio().getVolume(), 1.0);
}

TEST_F(SoundTest, PauseExceptBgmLeavesTheMusicPlayingAndResumesOnce) {
    ASSERT_EQ(game::playBgm("audio/bgm/a.wav"), 1);
    const int a = game::playOnce("audio/se/long.wav");
    const int b = game::playOnce("audio/se/long.wav");
    game::pauseExceptBGM();
    // The second call must neither list a channel twice nor forget those already paused.
    game::pauseExceptBGM();
    EXPECT_TRUE(audio().isPlaying(1));
    EXPECT_TRUE(audio().isPaused(a));
    EXPECT_TRUE(audio().isPaused(b));
    EXPECT_EQ(sound().pausedChannels(), (std::vector<int>{a, b}));

    host.advance(6000);  // paused sounds do not run out
    game::resumeExceptBGM();
    EXPECT_TRUE(audio().isPlaying(a));
    EXPECT_TRUE(audio().isPlaying(b));
    game::pauseExceptBGM();
    game::resumeExceptBGM();
    game::resumeExceptBGM();  // nothing left to resume
    EXPECT_TRUE(audio().isPlaying(a));
}

// "http://" sounds go to a file named after the address; an error page is fetched again a few
// times and then given up, leaving no file behind.
TEST(SoundWebTest, WebSoundIsStoredUnderItsNameAndErrorPagesAreRetriedABoundedNumberOfTimes) {
    test::ServerProcess server;
    server.setFixture("sounds/jingle.wav", wavBytes(300));
    server.setMeta("sounds/broken.wav", {{"status", 404}});
    test::TestHost host;
    game::Sound& sound = host.app().sound;

    int loaded = 0;
    // No handle can be given back while the download runs, so the result is empty and the callback
    // tells when the sound is ready.
    EXPECT_EQ(sound.loadSound(server.url() + "sounds/jingle.wav", BaseDir::Caches, "web", [&] { ++loaded; }),
              std::nullopt);
    ASSERT_TRUE(host.advanceUntil([&] { return loaded == 1; }, 5000));
    EXPECT_TRUE(host.files().exists(BaseDir::Caches, "web/jingle.wav"));
    // Once there, the file is loaded at once.
    EXPECT_TRUE(sound.loadSound(server.url() + "sounds/jingle.wav", BaseDir::Caches, "web").has_value());

    EXPECT_EQ(sound.loadSound(server.url() + "sounds/broken.wav", BaseDir::Caches, "web", [&] { ++loaded; }),
              std::nullopt);
    // A failed load does not call the callback, so the test waits for the background work to end
    // instead. loaded stays at 1 from the first sound.
    host.advanceUntil([&] { return !host.platform().backgroundWorkPending(); }, 5000);
    host.advance(100);
    EXPECT_EQ(loaded, 1);
    EXPECT_FALSE(host.files().exists(BaseDir::Caches, "web/broken.wav"));
    int asked = 0;
    for (const auto& r : server.requests()) asked += r["path"] == "/sounds/broken.wav";
    EXPECT_EQ(asked, game::Sound::kHttpAttempts);
}

} // namespace
