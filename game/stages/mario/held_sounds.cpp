/*
 * Keeps sound channels under string keys; stop leaves the entry in place, so holds still answers
 * true afterwards, while forget and stopAll also drop what they stop.
 */
#include "game/stages/mario/held_sounds.h"

#include "game/stages/kit/motions.h"

namespace game::mario {

void HeldSounds::stop(const std::string& key) {
    auto it = channels_.find(key);
    if (it != channels_.end()) kit::Motions::stopChannel(it->second);
}

void HeldSounds::forget(const std::string& key) {
    stop(key);
    channels_.erase(key);
}

void HeldSounds::stopAll() {
    for (const auto& [key, channel] : channels_) kit::Motions::stopChannel(channel);
    channels_.clear();
}

} // namespace game::mario
