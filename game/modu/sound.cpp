/*
 * Plays one-shot sounds and one piece of looping background music over the platform's audio
 * channels, and fetches sounds from the web when asked. One-shots go through a handle cache and
 * are tracked by channel until they complete, so they can be faded out together. The music is
 * known by file name and channel; a change fades the old piece out while the new one fades in on
 * another channel. Fades are followed by a timer that puts the channel's volume back. Callbacks
 * that outlive the object check a shared flag before they touch it.
 */
#include "game/modu/sound.h"

#include "engine/host/platform.h"
#include "game/app.h"

#include <algorithm>
#include <cstdio>

namespace game {

namespace {

constexpr const char* kWebPrefix = "http://";
constexpr const char* kLocalPrefix = "local://";
constexpr std::size_t kShortestSound = 100;  // bytes; anything shorter is an error page

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

void logLine(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

// The URL's last path component, or "" when that cannot name a file of ours.
std::string webFileName(const std::string& url) {
    // "se/bell.mp3?v=2" gives "bell.mp3". An address ending in a slash gives "", and so do "." and
    // "..", which name folders; loadSound refuses an empty name.
    std::string name = url.substr(url.find_last_of('/') + 1);
    name = name.substr(0, name.find_first_of("?#"));
    if (name == "." || name == ".." || name.find('\\') != std::string::npos) return "";
    return name;
}

} // namespace

Sound::Sound(eng::Platform& platform) : platform_(platform), audio_(platform.audio()) {
    audio_.reserveChannels(RESERVED_CHANNELS);
}

// Timers, completions and downloads still pending hold a weak pointer to this flag and leave the
// object alone once it is false or gone.
Sound::~Sound() { *alive_ = false; }

// Timers of this module belong to no scene. They are the engine's plain timers, not the
// shortened ones: they wait for audio fades, which are never shortened.
void Sound::after(int ms, std::function<void()> fn) {
    // The check sits here so that callers can pass functions that capture a bare this.
    std::weak_ptr<bool> alive = alive_;
    platform_.engine().timers().after(ms, [alive, fn = std::move(fn)](const eng::TimerEvent&) {
        if (auto a = alive.lock(); a && *a) fn();
    });
}

std::optional<eng::SoundHandle> Sound::cached(const std::string& fileName, eng::BaseDir dir) {
    if (auto it = cache_.find(fileName); it != cache_.end()) return it->second;
    std::optional<eng::SoundHandle> h = loadSound(fileName, dir);
    // Only a successful load is kept. A failed one is tried again at the next call, which is how a
    // web sound still downloading the first time is found on disk later.
    if (h) cache_[fileName] = *h;
    return h;
}

void Sound::untrack(int channel) { std::erase(tracked_, channel); }

int Sound::playOnce(const std::string& fileName, eng::BaseDir dir, SoundOptions options) {
    std::optional<eng::SoundHandle> h = cached(fileName, dir);
    if (!h) return 0;
    std::weak_ptr<bool> alive = alive_;
    eng::PlayOptions play{options.channel, options.loops, options.duration, options.fadein, nullptr};
    // Untracked before the caller hears of it, so a sound it starts on the same channel stays tracked.
    play.onComplete = [this, alive, done = std::move(options.onComplete)](const eng::AudioCompletion& c) {
        if (auto a = alive.lock(); a && *a) untrack(c.channel);
        if (done) done();
        // The flag is tested again because the caller's callback may have destroyed this object.
        if (auto a = alive.lock(); a && *a) audio_.setVolume(1.0, c.channel);
    };
    const int channel = audio_.play(*h, std::move(play));
    // A channel of 0 or below means that nothing plays, so there is nothing to track.
    if (channel > 0) tracked_.push_back(channel);
    return channel;
}

void Sound::prepare(const std::string& fileName, eng::BaseDir dir) { cached(fileName, dir); }

void Sound::fadeOutActivePlayOnce(int fadeTime) {
    // Works on a sorted copy without duplicates, so a channel tracked twice gets one fade and one
    // timer.
    std::vector<int> channels = tracked_;
    std::sort(channels.begin(), channels.end());
    channels.erase(std::unique(channels.begin(), channels.end()), channels.end());
    for (int ch : channels) {
        if (!audio_.isActive(ch)) continue;
        audio_.fadeOut(ch, fadeTime);
        // The volume goes back to full once the fade is over; musicChannel passes over a channel
        // left at any other volume.
        after(fadeTime, [this, ch] { audio_.setVolume(1.0, ch); });
    }
}

// The first music channel that is free and at full volume (a fading one is still active);
// 0 lets the platform choose.
int Sound::musicChannel() const {
    for (int ch = 1; ch <= RESERVED_CHANNELS; ++ch) {
        if (!audio_.isActive(ch) && audio_.getVolume(ch) == 1.0) return ch;
    }
    return 0;
}

std::optional<int> Sound::playBgm(const std::string& fileName, int fadeTime) {
    // Asking for the current music again changes nothing and returns no value, which differs from
    // 0, the result when the file could not be loaded.
    if (!bgmFile_.empty() && fileName == bgmFile_) return std::nullopt;
    fadeTime = std::max(fadeTime, kMinBgmFade);
    // The old music is stopped first, because stopBgm clears the name and channel that are set
    // below. Its channel is still active while it fades, so musicChannel picks another one.
    if (!bgmFile_.empty()) stopBgm(fadeTime);
    bgmFile_ = fileName;
    std::optional<eng::SoundHandle> h = cached(fileName, eng::BaseDir::Resource);
    bgm_ = h.value_or(eng::SoundHandle{});
    bgmChannel_ = h ? audio_.play(*h, {musicChannel(), -1, 0, fadeTime, nullptr}) : 0;
    return bgmChannel_;
}

void Sound::stopBgm(int fadeTime) {
    if (bgmFile_.empty()) {
        // No music: the requests name no channel, so they reach every channel.
        audio_.fadeOut(0, fadeTime);
        after(fadeTime, [this] {
            audio_.stop(0);
            audio_.setVolume(1.0);
        });
        return;
    }
    // Copied before the fields are cleared: the timer below needs the old channel when bgmChannel_
    // may already belong to the next music.
    const int ch = bgmChannel_;
    bgm_ = {};
    bgmChannel_ = 0;
    bgmFile_.clear();
    // Music that never started has no channel; stopping "every channel" for it would cut the
    // one-shots.
    if (ch == 0) return;
    audio_.fadeOut(ch, fadeTime);
    after(fadeTime, [this, ch] {
        audio_.stop(ch);
        audio_.setVolume(1.0, ch);
    });
}

void Sound::pauseExceptBGM() {
    // Only channels playing at this moment are noted, so resumeExceptBGM resumes just those. Music
    // that stopBgm is still fading out no longer counts as the music and is paused as well.
    for (int ch = 1; ch <= eng::Audio::kChannelCount; ++ch) {
        if (!audio_.isPlaying(ch) || (bgmChannel_ != 0 && ch == bgmChannel_)) continue;
        paused_.push_back(ch);
        audio_.pause(ch);
    }
}

void Sound::resumeExceptBGM() {
    for (int ch : paused_) audio_.resume(ch);
    paused_.clear();
}

std::optional<eng::SoundHandle> Sound::loadSound(const std::string& path, eng::BaseDir dir, std::string subDir,
                                                 Listener listener) {
    // On iOS the Documents directory is replaced by Caches for the folder, the lookup and the
    // download alike.
    if (dir == eng::BaseDir::Documents && platform_.info().platform == "ios") dir = eng::BaseDir::Caches;
    if (!subDir.empty()) {
        subDir += "/";
        if (dir != eng::BaseDir::Resource && !platform_.files().folderExists(dir, subDir))
            platform_.files().makeFolders(dir, subDir);
    }
    if (startsWith(path, kWebPrefix)) {
        const std::string name = webFileName(path);
        if (name.empty()) {
            logLine("loadSound: no file name in " + path);
            return std::nullopt;
        }
        if (platform_.files().exists(dir, subDir + name)) {
            std::optional<eng::SoundHandle> h = audio_.loadSound(platform_.files(), dir, subDir + name);
            // The delay of 1 ms makes the listener run after loadSound has returned, so the caller
            // has the handle first.
            if (listener) after(1, listener);
            return h;
        }
        // No handle exists yet, so the caller gets none; the listener reports when the file has
        // arrived.
        loadFromWeb(path, dir, subDir, std::move(listener), 1);
        return std::nullopt;
    }
    const std::string local = startsWith(path, kLocalPrefix) ? path.substr(std::char_traits<char>::length(kLocalPrefix))
                                                             : path;
    std::optional<eng::SoundHandle> h = audio_.loadSound(platform_.files(), dir, local);
    if (listener) after(1, listener);
    return h;
}

// Downloads a web sound into dir; a short answer is an error page, deleted and fetched again
// a bounded number of times.
void Sound::loadFromWeb(const std::string& url, eng::BaseDir dir, const std::string& subDir, Listener listener,
                        int attempt) {
    const std::string file = subDir + webFileName(url);
    std::weak_ptr<bool> alive = alive_;
    auto ended = [this, alive, url, dir, subDir, file, listener, attempt](const eng::NetworkEvent& e) {
        // Other phases and failed transfers end here without another attempt; only a finished
        // answer is judged below.
        if (e.phase != "ended" || e.isError) return;
        auto a = alive.lock();
        if (!a || !*a) return;
        eng::Files& files = platform_.files();
        eng::Result<std::string> body = files.read(dir, file);
        // A body of 99 bytes is rejected and one of 100 accepted. The rejected file is deleted
        // first, because loadSound takes a file that exists as already downloaded.
        if (e.status != 200 || !body || body.value.size() < kShortestSound) {
            files.removeFile(dir, file);
            // attempt starts at 1, so kHttpAttempts is the total number of downloads: with a limit
            // of 3, a third bad answer ends it and the listener is not called.
            if (attempt >= kHttpAttempts) {
                logLine("loadSound: giving up on " + url + " after " + std::to_string(attempt) + " downloads");
                return;
            }
            loadFromWeb(url, dir, subDir, listener, attempt + 1);
            return;
        }
        audio_.loadSound(files, dir, file);
        if (listener) after(1, listener);
    };
    platform_.http().download(url, "GET", dir, file, {}, std::move(ended));
}

// These free functions all forward to the app's one Sound, so their callers share its cache,
// tracked channels and music. They need a running app.
int playOnce(const std::string& fileName, eng::BaseDir dir, SoundOptions options) {
    return app().sound.playOnce(fileName, dir, std::move(options));
}
void prepare(const std::string& fileName, eng::BaseDir dir) { app().sound.prepare(fileName, dir); }
void fadeOutActivePlayOnce(int fadeTime) { app().sound.fadeOutActivePlayOnce(fadeTime); }
std::optional<int> playBgm(const std::string& fileName, int fadeTime) { return app().sound.playBgm(fileName, fadeTime); }
void stopBgm(int fadeTime) { app().sound.stopBgm(fadeTime); }
void pauseExceptBGM() { app().sound.pauseExceptBGM(); }
void resumeExceptBGM() { app().sound.resumeExceptBGM(); }

} // namespace game
