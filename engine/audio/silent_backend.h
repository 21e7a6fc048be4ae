// The audio backend for tests and the headless driver: plays nothing, but decodes each file's
// real length (sound_length.h) and keeps a mirror of every channel so tests can see what a
// device would have been told.
#pragma once
#include "engine/audio/audio_backend.h"

#include <array>
#include <map>

namespace eng {

class SilentBackend final : public AudioBackend {
public:
    // What the device would be doing on one channel.
    struct Mirror {
        int sound = 0;  // 0: halted
        int loops = 0;
        bool paused = false;
        double level = 1.0;
        int starts = 0;  // how many times a sound was started here
    };

    const char* name() const override { return "silent"; }
    std::optional<Micros> load(int id, const std::string& path, std::string& error) override;
    void release(int id) override { loaded_.erase(id); }
    void start(int channel, int id, int loops) override;
    void halt(int channel) override;
    void pause(int channel) override { at(channel).paused = true; }
    void resume(int channel) override { at(channel).paused = false; }
    void setLevel(int channel, double level) override { at(channel).level = level; }

    const Mirror& mirror(int channel) const { return mirrors_.at(static_cast<std::size_t>(channel - 1)); }
    bool isLoaded(int id) const { return loaded_.count(id) > 0; }

private:
    Mirror& at(int channel) { return mirrors_.at(static_cast<std::size_t>(channel - 1)); }

    std::map<int, Micros> loaded_;
    std::array<Mirror, 32> mirrors_{};
};

} // namespace eng
