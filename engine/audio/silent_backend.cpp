/*
 * Records what a device would be told instead of playing it: load stores each decoded length by
 * id, and start and halt rewrite the channel's mirror.
 */
#include "engine/audio/silent_backend.h"

#include "engine/audio/sound_length.h"

namespace eng {

std::optional<Micros> SilentBackend::load(int id, const std::string& path, std::string& error) {
    auto length = soundFileLength(path, &error);
    if (length) loaded_[id] = *length;
    return length;
}

void SilentBackend::start(int channel, int id, int loops) {
    // Channels count from 1; 0 or 33 throws std::out_of_range.
    Mirror& m = at(channel);
    m.sound = id;
    m.loops = loops;
    m.paused = false;
    ++m.starts;
}

void SilentBackend::halt(int channel) {
    Mirror& m = at(channel);
    m.sound = 0;
    m.paused = false;
}

} // namespace eng
