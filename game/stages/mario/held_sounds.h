// The channels an ending holds so that a later event of its skeleton can stop them, by key.
// Stopping a key stops that channel only; a key with nothing held stops nothing.
#pragma once
#include <map>
#include <string>

namespace game::mario {

class HeldSounds {
public:
    void hold(const std::string& key, int channel) { channels_[key] = channel; }
    void stop(const std::string& key);
    // Stopped and forgotten.
    void forget(const std::string& key);
    // Every held channel stopped; the table starts empty.
    void stopAll();
    bool holds(const std::string& key) const { return channels_.count(key) != 0; }

private:
    std::map<std::string, int> channels_;
};

} // namespace game::mario
