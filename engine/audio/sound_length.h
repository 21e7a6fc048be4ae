// The playing length of a sound file, read by decoding it: MP3 through mpg123 (a frame scan,
// gapless information honoured), WAV through SDL's loader. Used by the silent backend so that a
// sound ends at the same virtual time as it would through a speaker. Does not play anything.
#pragma once
#include "engine/core/clock.h"

#include <optional>
#include <string>

namespace eng {

// The length, or none with a reason in *error (unreadable, not a sound, empty, unknown type).
std::optional<Micros> soundFileLength(const std::string& path, std::string* error = nullptr);

} // namespace eng
