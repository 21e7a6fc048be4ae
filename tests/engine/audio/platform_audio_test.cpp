#include "engine/host/platform.h"
#include "sound_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

// Through the real frame: a sound started from a timer ends at the timer's time plus its length,
// although the frame polls audio after the timers.
TEST(PlatformAudio, CompletionComesAtTheRightVirtualTimeThroughTheFrame) {
    audio_test::SoundFixture files;
    auto res = files.dir() / "res";
    std::filesystem::create_directories(res / "audio" / "se");
    std::filesystem::copy_file(files.wav("beep.wav", 200), res / "audio" / "se" / "beep.wav");
    eng::VirtualClock clock;
    eng::Platform platform(clock, eng::PlatformOptions{eng::FileRoots::under(files.dir() / "data", res)});
    eng::Audio& audio = platform.audio();
    EXPECT_STREQ(audio.backendName(), "silent");

    auto beep = audio.loadSound(platform.files(), eng::BaseDir::Resource, "audio/se/beep.wav");
    ASSERT_TRUE(beep);
    std::vector<eng::Micros> ends;
    platform.engine().timers().after(100, [&](const eng::TimerEvent&) {
        eng::PlayOptions o;
        o.onComplete = [&](const eng::AudioCompletion& d) {
            EXPECT_TRUE(d.completed);
            ends.push_back(audio.now());
        };
        audio.play(*beep, o);
    });
    platform.engine().advance(1000);
    ASSERT_EQ(ends.size(), 1u);
    // The timer fires in the first frame at or after 100 ms.
    eng::Micros timerFrame = eng::frameStart(6);
    EXPECT_EQ(ends[0], timerFrame + 200 * eng::kMicrosPerMilli);
}

// Away in the middle of a sound: it ends as long after the return as it had left to play.
TEST(PlatformAudio, ASoundHoldsAcrossASuspension) {
    audio_test::SoundFixture files;
    auto res = files.dir() / "res";
    std::filesystem::create_directories(res);
    std::filesystem::copy_file(files.wav("tone.wav", 1000), res / "tone.wav");
    eng::VirtualClock clock;
    eng::Platform platform(clock, eng::PlatformOptions{eng::FileRoots::under(files.dir() / "data", res)});
    eng::Audio& audio = platform.audio();
    eng::Engine& engine = platform.engine();
    auto tone = audio.loadSound(platform.files(), eng::BaseDir::Resource, "tone.wav");
    ASSERT_TRUE(tone);
    std::vector<eng::Micros> endedAt;  // wall time
    eng::PlayOptions o;
    o.onComplete = [&](const eng::AudioCompletion&) { endedAt.push_back(clock.now()); };
    const int channel = audio.play(*tone, o);
    ASSERT_GT(channel, 0);
    engine.advance(400);
    engine.input().pushSystem("applicationSuspend");
    engine.advance(20);
    EXPECT_TRUE(audio.outputHeld());
    EXPECT_TRUE(audio.isPlaying(channel)) << "the channel itself is not paused";
    clock.advanceBy(3000 * eng::kMicrosPerMilli);
    engine.input().pushSystem("applicationResume");
    engine.advance(20);
    EXPECT_FALSE(audio.outputHeld());
    EXPECT_TRUE(endedAt.empty());
    engine.advance(1000);
    ASSERT_EQ(endedAt.size(), 1u);
    const double wallMs = static_cast<double>(endedAt[0]) / eng::kMicrosPerMilli;
    EXPECT_NEAR(wallMs, 1000 + 3000, 40);
}

} // namespace
