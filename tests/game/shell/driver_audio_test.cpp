// The driver's dump lists every busy sound channel beside the display: its file below the sound
// folder, playing or paused, its volume and loops; an empty list when every channel is free.
#include "game/app.h"
#include "game/shell/driver_commands.h"
#include "support/driver_app.h"
#include "support/wav_bytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(DriverAudioDump, ListsEveryBusyChannelWithItsFileStateVolumeAndLoops) {
    // The process id in the name keeps runs at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("driver_audio_" + std::to_string(::getpid()));
    fs::create_directories(dir / "res" / "audio" / "se");
    for (const char* name : {"1jump.wav", "128horeru2.wav"})
        std::ofstream(dir / "res" / "audio" / "se" / name, std::ios::binary) << test::wavBytes(1000);
    {
        // The app lives in an inner block, so it is gone before its folder is removed below.
        test::DriverApp d(dir);
        auto& [host, app, log, driver] = d;
        game::addDriverCommands(driver, app);
        EXPECT_EQ(driver.dump()["audio"], eng::Json::array());

        const int jump = app.sound.playOnce("audio/se/1jump.wav");
        // Endless looping and the pause keep this channel busy after the one-shot has ended.
        const int heart = app.sound.playOnce("audio/se/128horeru2.wav", eng::BaseDir::Resource, {.loops = -1});
        host.platform().audio().pause(heart);
        // Only the first channel's volume changes; the other still reads 1.0, which shows the
        // value is taken per channel.
        host.platform().audio().setVolume(0.5, jump);
        const eng::Json audio = driver.dump()["audio"];
        ASSERT_EQ(audio.size(), 2u) << audio.dump();
        // The file is given without the leading "audio/" of the path it was played by.
        EXPECT_EQ(audio[0], (eng::Json{{"channel", jump}, {"file", "se/1jump.wav"}, {"state", "playing"}, {"volume", 0.5}, {"loops", 0}}));
        EXPECT_EQ(audio[1], (eng::Json{{"channel", heart}, {"file", "se/128horeru2.wav"}, {"state", "paused"}, {"volume", 1.0}, {"loops", -1}}));

        // 1100 ms outlasts the one-shot, while the paused channel stays listed until it is
        // stopped.
        host.advance(1100);
        EXPECT_EQ(driver.dump()["audio"].size(), 1u) << "the one-shot played out";
        host.platform().audio().stop(heart);
        EXPECT_EQ(driver.dump()["audio"], eng::Json::array());
    }
    fs::remove_all(dir);
}

} // namespace
