/*
 * Drives eng::Audio over a SilentBackend with hand-fed times, so the ends of sounds, fades and
 * pauses can be checked to the microsecond without a sound device. Tests play sounds through the
 * fixture's Audio, move time with update(), and compare three views: the completions collected in
 * heard, what Audio itself reports, and the backend's mirror(ch). The sound files are made once
 * for the suite, while Audio, its log and heard are new for every test. One test outside the
 * fixture gives Audio a clock of its own, to check calls made between updates.
 */
#include "engine/audio/audio.h"
#include "engine/audio/silent_backend.h"
#include "engine/audio/sound_length.h"
#include "engine/io/files.h"
#include "sound_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using eng::Audio;
using eng::AudioCompletion;
using eng::Micros;
using eng::PlayOptions;
using eng::SoundHandle;

namespace {

// update() and now() work in microseconds, so test times go through this; the durations and fade
// times handed to Audio stay plain milliseconds.
constexpr Micros ms(Micros v) { return v * eng::kMicrosPerMilli; }

// One completion as heard, with the audio clock at the moment of the call.
struct Heard {
    AudioCompletion done;
    // Read inside the callback, so it is the moment the sound ended, which can be earlier than the
    // time passed to update().
    Micros at;
};

class AudioTest : public ::testing::Test {
protected:
    // Each MP3 costs a run of lame, so the files are made once and the tests only read them.
    static void SetUpTestSuite() {
        files = new audio_test::SoundFixture;
        tone200 = files->wav("tone200.wav", 200);
        tone1000 = files->wav("tone1000.wav", 1000);
        song500 = files->mp3("song500.mp3", 500);
    }
    static void TearDownTestSuite() {
        delete files;
        files = nullptr;
    }

    AudioTest() {
        auto backend = std::make_unique<eng::SilentBackend>();
        // The pointer has to be taken before the move empties backend. Audio owns the backend from
        // then on, so device is good only as long as audio lives.
        device = backend.get();
        audio = std::make_unique<Audio>(std::move(backend), errors, [this](const std::string& s) { log.push_back(s); });
    }

    // Takes a plain path. A failed load marks the test as failed but does not end it: the caller
    // goes on with an empty handle, for which play() returns 0.
    SoundHandle load(const std::string& path) {
        auto h = audio->loadSound(path);
        EXPECT_TRUE(h.has_value()) << path;
        return h.value_or(SoundHandle{});
    }

    // Options whose onComplete records into heard.
    PlayOptions recording(PlayOptions o = {}) {
        // Replaces any onComplete already in o; loops, fadein, channel and the rest pass through
        // unchanged.
        o.onComplete = [this](const AudioCompletion& d) { heard.push_back({d, audio->now()}); };
        return o;
    }

    static audio_test::SoundFixture* files;
    static std::string tone200, tone1000, song500;

    // errors and log are declared before audio, which reports into both, so they are destroyed
    // after it.
    eng::ErrorRoute errors;
    std::vector<std::string> log;
    eng::SilentBackend* device = nullptr;
    std::unique_ptr<Audio> audio;
    std::vector<Heard> heard;
};

audio_test::SoundFixture* AudioTest::files = nullptr;
std::string AudioTest::tone200, AudioTest::tone1000, AudioTest::song500;

TEST_F(AudioTest, OneShotMp3CompletesAtItsDecodedLength) {
    SoundHandle song = load(song500);
    // An MP3 does not decode to exactly the 500 ms asked for, so the end is checked against the
    // decoded length instead.
    auto length = eng::soundFileLength(song500);
    ASSERT_TRUE(length);
    EXPECT_NEAR(static_cast<double>(*length), 500000.0, 30000.0);  // lame's gapless tag keeps it close
    // Durations are whole milliseconds, cut off: a length of 500400 microseconds would give 500.
    EXPECT_EQ(audio->getDuration(song), *length / 1000);

    // Playing at 100 ms rather than at 0 shows that the end is counted from the play, not from the
    // start of the audio clock.
    audio->update(ms(100));
    int ch = audio->play(song, recording());
    ASSERT_GE(ch, 1);
    EXPECT_EQ(device->mirror(ch).sound, song.id);
    // One microsecond before the end, the sound must still hold its channel.
    audio->update(ms(100) + *length - 1);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(audio->isPlaying(ch));

    audio->update(ms(100) + *length + ms(3000));  // a late frame: the callback still runs at the end time
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard[0].done.completed);
    EXPECT_EQ(heard[0].done.channel, ch);
    EXPECT_EQ(heard[0].done.sound, song);
    EXPECT_EQ(heard[0].at, ms(100) + *length);
    EXPECT_FALSE(audio->isActive(ch));
    // A sound id of 0 in the mirror means that the backend has nothing on the channel.
    EXPECT_EQ(device->mirror(ch).sound, 0);
}

TEST_F(AudioTest, PlayFromACallbackStartsWhenTheFirstSoundEnded) {
    SoundHandle tone = load(tone200);
    PlayOptions first;
    // While this runs, now() is 200 ms, the end of the first tone, although update() was asked for
    // 1000. The second tone therefore runs from 200 to 400 ms and ends within the same update.
    // Only this second play records.
    first.onComplete = [&](const AudioCompletion&) { audio->play(tone, recording()); };
    audio->play(tone, first);
    audio->update(ms(1000));  // one long step covers both sounds
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].at, ms(400));
}

// However a sound ends, its channel is free when its completion callback runs, so the callback
// can play again on that very channel (a loop made of one-shots, a sound that follows another).
TEST_F(AudioTest, ACompletionCallbackThatReplaysOnItsOwnChannelGetsIt) {
    SoundHandle tone = load(tone200);
    // Audio time carries over between the cases and cannot go back, so t keeps the running total:
    // 200 ms after the first case, 250 ms after the last.
    Micros t = 0;
    struct Case {
        const char* what;
        std::function<void(int ch)> end;
    } cases[] = {
        {"played out", [&](int) { audio->update(t += ms(200)); }},
        {"stopped", [&](int ch) { audio->stop(ch); }},
        {"stopped with every channel", [&](int) { audio->stop(); }},
        {"faded out", [&](int ch) {
             audio->fadeOut(ch, 50);
             audio->update(t += ms(50));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // play() returns 0 when it fails, so -1 tells a callback that never ran from a replay that
        // was refused.
        int replayed = -1;
        PlayOptions first;
        first.channel = 7;
        // The replay has no callback, so stopping channel 7 at the end of the case does not start
        // yet another sound.
        first.onComplete = [&](const AudioCompletion& done) { replayed = audio->play(tone, {.channel = done.channel}); };
        ASSERT_EQ(audio->play(tone, first), 7);
        c.end(7);
        EXPECT_EQ(replayed, 7);
        EXPECT_TRUE(audio->isPlaying(7));
        EXPECT_EQ(device->mirror(7).sound, tone.id);
        audio->stop(7);
        // A fade-out leaves its channel at volume 0; setting it back keeps the cases independent
        // of their order.
        audio->setVolume(1.0, 7);
    }
}

// loops counts the repeats after the first play, so 2 gives three times 200 ms, 600 ms in all, and
// -1 goes on until stopped. A positive duration caps the whole: 3 loops capped at 100 end at 100
// ms, while 0 loops capped at 5000 still end at 200 ms. A duration of 0 or -5 sets no cap.
// Reaching the cap counts as completed, just like playing out.
TEST_F(AudioTest, LoopsAndDurationDecideTheEnd) {
    struct Case {
        int loops, duration;
        Micros end;  // 0: never ends on its own
    } cases[] = {
        {0, 0, ms(200)},    {2, 0, ms(600)},   {-1, 0, 0},         {-1, 700, ms(700)},
        {3, 100, ms(100)},  {0, 5000, ms(200)}, {0, -5, ms(200)},
    };
    SoundHandle tone = load(tone200);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "loops " << c.loops << " duration " << c.duration);
        heard.clear();
        // The clock is not reset between cases, so each end is measured from here.
        Micros start = audio->now();
        PlayOptions o;
        o.loops = c.loops;
        o.duration = c.duration;
        int ch = audio->play(tone, recording(o));
        ASSERT_GT(ch, 0);
        EXPECT_EQ(device->mirror(ch).loops, c.loops);
        if (c.end == 0) {
            // A minute is 300 rounds of the 200 ms tone, and none of them may report a completion.
            audio->update(start + ms(60000));
            EXPECT_TRUE(heard.empty());
            EXPECT_TRUE(audio->isPlaying(ch));
            audio->stop(ch);
            ASSERT_EQ(heard.size(), 1u);
            EXPECT_FALSE(heard[0].done.completed);
            continue;
        }
        audio->update(start + c.end - 1);
        EXPECT_TRUE(heard.empty());
        // The update comes 50 ms late on purpose: the callback must still see the exact end time.
        audio->update(start + c.end + ms(50));
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].at, start + c.end);
        EXPECT_TRUE(heard[0].done.completed);
    }
}

TEST_F(AudioTest, FadeOutRampsToZeroStopsAndLeavesTheVolumeAtZero) {
    SoundHandle tone = load(tone200);
    // Looping keeps the 200 ms tone going, so only the fade can end it.
    int ch = audio->play(tone, recording({.loops = -1}));
    audio->setVolume(0.8, ch);
    audio->update(ms(1000));
    EXPECT_EQ(audio->fadeOut(ch, 500), 1);

    // Halfway through the fade from 1000 to 1500 ms, the volume of 0.8 is down to 0.4. The fade
    // moves the channel's own volume, so getVolume() and the backend's level agree.
    audio->update(ms(1250));
    EXPECT_NEAR(audio->getVolume(ch), 0.4, 1e-9);
    EXPECT_NEAR(device->mirror(ch).level, 0.4, 1e-9);
    EXPECT_TRUE(audio->isActive(ch));
    EXPECT_TRUE(heard.empty());

    // 100 ms past the end of the fade: the stop is still reported at 1500 ms, and as not
    // completed.
    audio->update(ms(1600));
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_FALSE(heard[0].done.completed);
    EXPECT_EQ(heard[0].at, ms(1500));
    EXPECT_FALSE(audio->isActive(ch));
    EXPECT_EQ(audio->getVolume(ch), 0.0);
    EXPECT_EQ(device->mirror(ch).sound, 0);

    // The next sound on that channel is silent until someone sets the volume again.
    int again = audio->play(tone, {.channel = ch});
    EXPECT_EQ(again, ch);
    EXPECT_EQ(device->mirror(ch).level, 0.0);
}

TEST_F(AudioTest, FadeOutVariants) {
    SoundHandle tone = load(tone200);
    SoundHandle longTone = load(tone1000);

    // A volume set during the fade (the game's reset after its fade time) survives the fade's stop.
    int a = audio->play(tone, recording({.loops = -1}));
    audio->fadeOut(a, 300);
    audio->update(ms(100));
    audio->setVolume(1.0, a);
    // Setting the volume does not call off the stop: the channel is still held at 299 ms and let
    // go at 300 ms.
    audio->update(ms(299));
    EXPECT_TRUE(audio->isActive(a));
    audio->update(ms(300));
    EXPECT_FALSE(audio->isActive(a));
    EXPECT_EQ(audio->getVolume(a), 1.0);

    // A sound that plays out before its fade ends completes, and the fade still leaves 0.
    heard.clear();
    // Played at 300 ms, the tone runs out at 500 ms, long before its fade would end at 1300 ms.
    int b = audio->play(tone, recording());
    audio->fadeOut(b, 1000);
    audio->update(ms(1000));
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard[0].done.completed);
    EXPECT_EQ(heard[0].at, ms(500));
    EXPECT_EQ(audio->getVolume(b), 0.0);

    // Time 0 stops at once; channel 0 fades every active channel.
    heard.clear();
    int c = audio->play(longTone, recording());
    int d = audio->play(longTone, recording());
    // With a time of 0 the callback has already run when fadeOut() returns, with no update() in
    // between.
    EXPECT_EQ(audio->fadeOut(c, 0), 1);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(audio->getVolume(c), 0.0);
    EXPECT_EQ(audio->fadeOut(0, 100), 1);
    EXPECT_EQ(audio->fadeOut(0, 100), 1);  // a second fade restarts from where the first got to
    // Both fades began at 1000 ms, so the restarted one still ends at 1100 ms, well before the
    // tone would play out at 2000 ms.
    audio->update(ms(1100));
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].done.channel, d);
    EXPECT_EQ(heard[1].at, ms(1100));
    EXPECT_EQ(audio->fadeOut(0, 100), 0);  // nothing active: nothing to fade
}

// A paused channel's fade would never move: the fade stops it at once instead, so it cannot
// keep its channel for good. The other channels of an all-channel fade fade as usual.
TEST_F(AudioTest, AFadeOutOfAPausedChannelStopsItAtOnce) {
    SoundHandle tone = load(tone200);
    int paused = audio->play(tone, recording({.loops = -1}));
    int playing = audio->play(tone, recording({.loops = -1}));
    audio->update(ms(100));
    audio->pause(paused);
    EXPECT_EQ(audio->fadeOut(paused, 1000), 1);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].done.channel, paused);
    EXPECT_FALSE(heard[0].done.completed);
    EXPECT_FALSE(audio->isActive(paused));
    EXPECT_EQ(audio->getVolume(paused), 0.0);

    int again = audio->play(tone, recording({.loops = -1}));
    EXPECT_EQ(again, paused);
    audio->pause(again);
    // The count takes in both channels: the paused one is stopped within the call, the other fades
    // from 100 ms and is free at 600 ms.
    EXPECT_EQ(audio->fadeOut(0, 500), 2);
    EXPECT_FALSE(audio->isActive(again));
    EXPECT_TRUE(audio->isPlaying(playing));
    audio->update(ms(600));
    EXPECT_FALSE(audio->isActive(playing));
}

// What a dump lists of each busy channel: the sound's path as it was loaded, paused or playing,
// its volume and its loops as played.
TEST_F(AudioTest, ChannelStateTellsWhatABusyChannelHolds) {
    auto res = files->dir() / "state";
    std::filesystem::create_directories(res / "audio" / "se");
    std::filesystem::copy_file(tone200, res / "audio" / "se" / "1jump.wav", std::filesystem::copy_options::overwrite_existing);
    eng::Files dirs(eng::FileRoots::under(files->dir() / "data", res));
    auto jump = audio->loadSound(dirs, eng::BaseDir::Resource, "audio/se/1jump.wav");
    ASSERT_TRUE(jump);
    // Endless loops are reported as -1, even when asked for as -5.
    int a = audio->play(*jump, {.loops = -5});
    int b = audio->play(load(tone1000), {.loops = 2});
    audio->setVolume(0.25, b);
    audio->pause(b);
    auto sa = audio->channelState(a);
    ASSERT_TRUE(sa);
    EXPECT_EQ(sa->channel, a);
    // A sound loaded through a base directory keeps its relative path as source, one loaded by
    // plain path keeps the full path.
    EXPECT_EQ(sa->source, "audio/se/1jump.wav");
    EXPECT_FALSE(sa->paused);
    EXPECT_EQ(sa->volume, 1.0);
    EXPECT_EQ(sa->loops, -1);
    auto sb = audio->channelState(b);
    ASSERT_TRUE(sb);
    EXPECT_EQ(sb->source, tone1000);
    EXPECT_TRUE(sb->paused);
    EXPECT_EQ(sb->volume, 0.25);
    EXPECT_EQ(sb->loops, 2);
    audio->stop(a);
    EXPECT_FALSE(audio->channelState(a));
    // Channels run from 1 to 32, so neither 0 nor 33 has a state, and neither does a channel that
    // was stopped.
    EXPECT_FALSE(audio->channelState(0));
    EXPECT_FALSE(audio->channelState(33));
}

TEST_F(AudioTest, ReservedChannelsAreNeverPickedButCanBeNamed) {
    SoundHandle tone = load(tone1000);
    EXPECT_EQ(audio->reserveChannels(5), 5);
    std::vector<int> used;
    // With 5 of the 32 channels reserved, 27 are left, and play() takes the lowest free one each
    // time: 6, 7 and so on up to 32.
    for (int i = 0; i < 27; ++i) used.push_back(audio->play(tone));
    for (int i = 0; i < 27; ++i) EXPECT_EQ(used[static_cast<std::size_t>(i)], 6 + i);
    EXPECT_EQ(audio->play(tone), 0);  // only reserved ones left
    EXPECT_EQ(audio->findFreeChannel(), 0);
    for (int ch = 1; ch <= 5; ++ch) EXPECT_FALSE(audio->isActive(ch));

    EXPECT_EQ(audio->play(tone, {.channel = 3}), 3);
    EXPECT_EQ(audio->play(tone, {.channel = 3}), 0);  // taken: the playing sound is left alone
    EXPECT_TRUE(audio->isPlaying(3));
    for (int bad : {-1, 33, 100}) EXPECT_EQ(audio->play(tone, {.channel = bad}), 0);

    // Channel 10 is now the only free one that is not reserved, so it must be both the one found
    // and the one played on.
    audio->stop(10);
    EXPECT_EQ(audio->findFreeChannel(), 10);
    EXPECT_EQ(audio->play(tone), 10);
}

TEST_F(AudioTest, PauseKeepsThePositionAndResumeContinues) {
    SoundHandle tone = load(tone1000);
    // Played from 0 to 400 ms, then held until 5000 ms, the tone has 600 ms left and ends at 5600
    // ms. The fade-in of 800 ms stands at 0.5 all through the pause.
    int ch = audio->play(tone, recording({.fadein = 800}));
    audio->update(ms(400));
    EXPECT_EQ(audio->pause(ch), 1);
    EXPECT_EQ(audio->pause(ch), 0);
    EXPECT_TRUE(audio->isActive(ch));
    EXPECT_TRUE(audio->isPaused(ch));
    EXPECT_FALSE(audio->isPlaying(ch));
    EXPECT_TRUE(device->mirror(ch).paused);

    audio->update(ms(5000));
    EXPECT_TRUE(heard.empty());
    EXPECT_NEAR(device->mirror(ch).level, 0.5, 1e-9);  // the fade-in waits too

    // Channel 0 resumes every paused channel and returns how many there were; resuming the same
    // channel again finds nothing to do.
    EXPECT_EQ(audio->resume(0), 1);
    EXPECT_EQ(audio->resume(ch), 0);
    EXPECT_FALSE(device->mirror(ch).paused);
    audio->update(ms(5599));
    EXPECT_TRUE(heard.empty());
    audio->update(ms(5600));
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard[0].done.completed);
}

TEST_F(AudioTest, MasterChannelAndFadeInMultiply) {
    SoundHandle tone = load(tone1000);
    audio->setVolume(0.5);
    EXPECT_EQ(audio->getVolume(), 0.5);
    int ch = audio->play(tone, {.fadein = 1000});
    audio->setVolume(0.5, ch);
    audio->update(ms(500));
    // Master 0.5 times channel 0.5 times a fade-in that is half done gives 0.125.
    EXPECT_NEAR(device->mirror(ch).level, 0.5 * 0.5 * 0.5, 1e-9);
    audio->update(ms(900));
    audio->setVolume(2.0);  // clamped
    EXPECT_EQ(audio->getVolume(), 1.0);
    // The new master volume reaches the backend without another update(): 1.0 times 0.5 times 0.9
    // is 0.45.
    EXPECT_NEAR(device->mirror(ch).level, 0.5 * 0.9, 1e-9);
    audio->setVolume(-3.0, ch);
    EXPECT_EQ(audio->getVolume(ch), 0.0);
    EXPECT_FALSE(audio->setVolume(1.0, 40));
    EXPECT_EQ(audio->getVolume(7), 1.0);  // untouched channels start at 1
}

TEST_F(AudioTest, StopAndDisposeReportTheStopBeforeReturning) {
    SoundHandle tone = load(tone1000);
    SoundHandle other = load(tone200);
    audio->play(tone, recording());
    audio->play(other, recording({.loops = -1}));
    int restarted = 0;
    // A callback that plays during stop(all) keeps its new sound.
    PlayOptions replay;
    replay.onComplete = [&](const AudioCompletion&) { restarted = audio->play(other); };
    audio->play(tone, replay);
    // The three sounds playing at the call are counted, not the one started by the callback. heard
    // gets two entries, as the third sound's callback replays instead of recording.
    EXPECT_EQ(audio->stop(), 3);
    EXPECT_EQ(heard.size(), 2u);
    ASSERT_GT(restarted, 0);
    EXPECT_TRUE(audio->isPlaying(restarted));
    EXPECT_EQ(audio->stop(20), 0);  // nothing there

    heard.clear();
    int d = audio->play(tone, recording());
    // dispose() stops the sound on its channel, with the callback run before it returns, and then
    // unloads it. From then on the handle is dead: play() gives 0, and a second dispose() gives
    // false.
    EXPECT_TRUE(audio->dispose(tone));
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].done.channel, d);
    EXPECT_FALSE(heard[0].done.completed);
    EXPECT_FALSE(device->isLoaded(tone.id));
    EXPECT_EQ(audio->play(tone), 0);
    EXPECT_FALSE(audio->dispose(tone));
    EXPECT_FALSE(audio->getDuration(tone));
}

TEST_F(AudioTest, ThrowingCallbackIsReportedAndTheRestGoOn) {
    std::vector<std::string> reported;
    errors.setListener([&](const eng::UnhandledError& e) { reported.push_back(e.message); return true; });
    SoundHandle tone = load(tone200);
    PlayOptions bad;
    bad.onComplete = [](const AudioCompletion&) { throw eng::ScriptError("boom"); };
    int a = audio->play(tone, bad);
    audio->play(tone, recording());
    // Both tones end at 200 ms inside this one update(), so the exception from one must not keep
    // the other from completing, nor hold on to its own channel.
    audio->update(ms(300));
    EXPECT_EQ(reported, std::vector<std::string>{"boom"});
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_FALSE(audio->isActive(a));
}

TEST_F(AudioTest, UnloadableFilesGiveNoHandleAndALogLine) {
    // A file that does not exist, two whose content does not match their extension, and an .ogg
    // holding only four bytes.
    std::string cases[] = {
        (files->dir() / "missing.mp3").string(),
        files->text("words.mp3", "not a sound at all"),
        files->text("words.wav", "RIFF but not really"),
        files->text("tone.ogg", "OggS"),
    };
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        // Cleared for each path, so the size check below proves exactly one line per failed load.
        log.clear();
        EXPECT_FALSE(audio->loadSound(path));
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find("audio: "), std::string::npos);
    }
    EXPECT_EQ(audio->play(SoundHandle{}), 0);
}

TEST_F(AudioTest, LoadsFromABaseDirectoryThroughItsPathChecks) {
    auto res = files->dir() / "res";
    std::filesystem::create_directories(res / "audio" / "se");
    std::filesystem::copy_file(tone200, res / "audio" / "se" / "1jump.wav");
    eng::Files dirs(eng::FileRoots::under(files->dir() / "data", res));
    auto jump = audio->loadSound(dirs, eng::BaseDir::Resource, "audio/se/1jump.wav");
    ASSERT_TRUE(jump);
    EXPECT_EQ(audio->getDuration(*jump), 200);
    // The second path names a file that does exist, tone200.wav in the folder above res, so it is
    // turned down for leaving the base directory. All three failures log the same message.
    for (const char* bad : {"audio/se/none.wav", "../tone200.wav", "/etc/passwd"}) {
        log.clear();
        EXPECT_FALSE(audio->loadSound(dirs, eng::BaseDir::Resource, bad)) << bad;
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0], std::string("audio: no such sound: resource/") + bad);
    }
}

// The frame polls audio after timers: a play from a timer must start at the timer's time,
// not at the previous poll.
TEST(AudioClock, CallsBetweenUpdatesTakeTheClocksTime) {
    audio_test::SoundFixture files;
    eng::VirtualClock clock;
    eng::ErrorRoute errors;
    Audio audio(std::make_unique<eng::SilentBackend>(), errors, {}, &clock);
    SoundHandle tone = *audio.loadSound(files.wav("t.wav", 200));
    std::vector<Micros> ends;
    PlayOptions o;
    o.onComplete = [&](const AudioCompletion&) { ends.push_back(audio.now()); };

    audio.update(0);
    clock.set(ms(16));
    // The last update() was at 0, but with a clock the play counts from 16 ms.
    int a = audio.play(tone, o);
    clock.set(ms(116));
    audio.pause(a);  // 100 ms played
    clock.set(ms(500));
    audio.update(ms(500));
    audio.resume(a);
    int b = audio.play(tone, {.loops = -1});
    clock.set(ms(550));
    audio.fadeOut(b, 100);
    clock.set(ms(1000));
    audio.update(ms(1000));
    // 100 ms were played from 16 to 116 ms, so after the resume at 500 ms the other 100 ms end at
    // 600 ms. Had the calls used the time of the last update(), play and pause would both fall at
    // 0 and the end at 700 ms.
    EXPECT_EQ(ends, std::vector<Micros>{ms(600)});
    // Its fade ran from 550 to 650 ms, counted from the clock and not from the update at 500 ms.
    EXPECT_FALSE(audio.isActive(b));
    EXPECT_EQ(audio.now(), ms(1000));
}

TEST_F(AudioTest, TimeNeverRunsBackwards) {
    SoundHandle tone = load(tone200);
    audio->update(ms(1000));
    int ch = audio->play(tone, recording());
    // The tone began at 1000 ms. Going back to 10 ms would upset its end, which has to stay at
    // 1200 ms.
    audio->update(ms(10));  // a stale time is taken as now
    audio->update(ms(1200));
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].at, ms(1200));
    EXPECT_FALSE(audio->isActive(ch));
}

} // namespace
