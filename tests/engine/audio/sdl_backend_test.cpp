/*
 * Compares Audio's channel model with what SDL_mixer itself reports; Audio counts channels from 1
 * and SDL_mixer from 0, hence ch - 1 throughout. SDL_AUDIODRIVER selects SDL's dummy driver, so no
 * sound hardware is needed, or a driver that does not exist, to force the fallback to the silent
 * backend. The variable has to be set before the backend is opened.
 */
#include "engine/audio/audio.h"
#include "engine/audio/sdl_mixer_backend.h"
#include "engine/audio/sound_length.h"
#include "sound_fixture.h"

#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Sets an environment variable for one scope.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name) {
        // Copied before setenv(), which may invalidate the pointer that getenv() returned.
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~EnvVar() {
        if (old_.empty()) unsetenv(name_);
        else setenv(name_, old_.c_str(), 1);
    }

private:
    const char* name_;
    std::string old_;
};

TEST(SdlMixerBackend, DecodesMp3AndMirrorsTheChannelModel) {
    EnvVar driver("SDL_AUDIODRIVER", "dummy");
    audio_test::SoundFixture files;
    // Long enough that no loop boundary falls between the mirror checks below.
    std::string song = files.mp3("song.mp3", 3000);
    std::vector<std::string> log;
    eng::ErrorRoute errors;
    eng::Audio audio(eng::openAudioBackend(true, [&](const std::string& s) { log.push_back(s); }), errors);
    ASSERT_STREQ(audio.backendName(), "sdl_mixer") << (log.empty() ? "" : log[0]);

    auto handle = audio.loadSound(song);
    ASSERT_TRUE(handle);
    auto decoded = eng::soundFileLength(song);
    ASSERT_TRUE(decoded);
    EXPECT_NEAR(*audio.getDuration(*handle), static_cast<double>(*decoded / 1000), 30.0);

    bool stopped = false;
    int ch = audio.play(*handle, {.loops = -1, .onComplete = [&](const eng::AudioCompletion& d) {
                                      stopped = !d.completed;
                                  }});
    ASSERT_GT(ch, 0);
    EXPECT_TRUE(Mix_Playing(ch - 1));
    audio.setVolume(0.5, ch);
    // A volume of -1 only asks SDL_mixer for the current value and changes nothing.
    EXPECT_EQ(Mix_Volume(ch - 1, -1), MIX_MAX_VOLUME / 2);
    audio.pause(ch);
    EXPECT_TRUE(Mix_Paused(ch - 1));
    audio.resume(ch);
    EXPECT_FALSE(Mix_Paused(ch - 1));
    audio.fadeOut(ch, 200);
    // Only Audio's time jumps here, hardly any real time passes, so the stop comes from Audio's
    // own fade.
    audio.update(200 * eng::kMicrosPerMilli);
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(Mix_Playing(ch - 1));
    EXPECT_EQ(Mix_Volume(ch - 1, -1), 0);
    EXPECT_TRUE(audio.dispose(*handle));
}

TEST(SdlMixerBackend, NoDeviceFallsBackToSilentWithALogLine) {
    EnvVar driver("SDL_AUDIODRIVER", "no_such_driver");
    std::vector<std::string> log;
    auto backend = eng::openAudioBackend(true, [&](const std::string& s) { log.push_back(s); });
    EXPECT_STREQ(backend->name(), "silent");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].rfind("audio: no sound device", 0), 0u) << log[0];

    log.clear();
    // Passing false asks for no sound device, so silence is the expected result and nothing is
    // logged.
    EXPECT_STREQ(eng::openAudioBackend(false, [&](const std::string& s) { log.push_back(s); })->name(), "silent");
    EXPECT_TRUE(log.empty());
}

} // namespace
