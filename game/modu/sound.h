// The game's sound functions over the engine's audio channels: one-shots with a handle cache
// (`playOnce`, `prepare`, `fadeOutActivePlayOnce`), music that cross-fades on the five channels
// kept for it (`playBgm`, `stopBgm`), pausing everything but the music (`pauseExceptBGM`,
// `resumeExceptBGM`) and the game's own loader (`loadSound`, also for "http://" sounds).
// The engine's own audio calls stay reachable through app().platform().audio().
// Not here: volume settings, the sound controller of another game.
#pragma once
#include "engine/audio/audio.h"
#include "engine/core/base_dir.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Platform;
}

namespace game {

// The platform's play options as the game passes them; onComplete hears no arguments.
struct SoundOptions {
    int loops = 0;      // further repeats; -1 endless
    int duration = 0;   // ms; > 0 cuts the sound off
    int fadein = 0;     // ms
    int channel = 0;    // 0: a free channel outside the music's
    std::function<void()> onComplete = nullptr;
};

class Sound {
public:
    static constexpr int FADE_TIME = 1000;        // ms, this module's default fade
    static constexpr int RESERVED_CHANNELS = 5;   // channels 1..5 are the music's
    static constexpr int kMinBgmFade = 100;       // ms
    static constexpr int kHttpAttempts = 3;       // downloads of one "http://" sound
    using Listener = std::function<void()>;

    // Reserves the music channels.
    explicit Sound(eng::Platform& platform);
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // The channel the sound plays on (0 when it could not start).
    int playOnce(const std::string& fileName, eng::BaseDir dir = eng::BaseDir::Resource, SoundOptions options = {});
    // Loads into the cache now, so the first play does not load.
    void prepare(const std::string& fileName, eng::BaseDir dir = eng::BaseDir::Resource);
    void fadeOutActivePlayOnce(int fadeTime = FADE_TIME);

    // The music's channel; none when fileName already is the current music.
    std::optional<int> playBgm(const std::string& fileName, int fadeTime = FADE_TIME);
    void stopBgm(int fadeTime = FADE_TIME);
    void pauseExceptBGM();
    void resumeExceptBGM();

    // A handle, or none (also while an "http://" sound is still downloading); the listener runs
    // 1 ms after the sound is loaded. subDir only counts for "http://" sounds.
    std::optional<eng::SoundHandle> loadSound(const std::string& path, eng::BaseDir dir = eng::BaseDir::Resource,
                                              std::string subDir = "", Listener listener = nullptr);

    // Channels of one-shots that have not completed yet (a channel may repeat).
    const std::vector<int>& trackedChannels() const { return tracked_; }
    const std::string& bgmFile() const { return bgmFile_; }
    int bgmChannel() const { return bgmChannel_; }
    const std::vector<int>& pausedChannels() const { return paused_; }

private:
    std::optional<eng::SoundHandle> cached(const std::string& fileName, eng::BaseDir dir);
    int musicChannel() const;
    void after(int ms, std::function<void()> fn);
    void untrack(int channel);
    void loadFromWeb(const std::string& url, eng::BaseDir dir, const std::string& subDir, Listener listener,
                     int attempt);

    eng::Platform& platform_;
    eng::Audio& audio_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // for callbacks that outlive us
    std::map<std::string, eng::SoundHandle> cache_;
    std::vector<int> tracked_;
    std::vector<int> paused_;
    eng::SoundHandle bgm_;
    int bgmChannel_ = 0;
    std::string bgmFile_;
};

// The bare names the game calls, on the current app's module.
int playOnce(const std::string& fileName, eng::BaseDir dir = eng::BaseDir::Resource, SoundOptions options = {});
void prepare(const std::string& fileName, eng::BaseDir dir = eng::BaseDir::Resource);
void fadeOutActivePlayOnce(int fadeTime = Sound::FADE_TIME);
std::optional<int> playBgm(const std::string& fileName, int fadeTime = Sound::FADE_TIME);
void stopBgm(int fadeTime = Sound::FADE_TIME);
void pauseExceptBGM();
void resumeExceptBGM();

} // namespace game
