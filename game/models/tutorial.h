// Tutorial: the three game-wide flags that say which introductions the player has seen
// ("chara", "item", "survey"), kept in "tutorial.json". Every stage carries the same Tutorial.
// The stored copy is first written by the first change.
#pragma once
#include "engine/io/json.h"
#include "engine/io/status.h"
#include "game/models/model_services.h"

#include <string>

namespace game {

class Tutorial {
public:
    explicit Tutorial(const ModelServices& services) : services_(services) {}

    // Reads the stored flags, or the resource copy "JSON/tutorial.json" (same for every language).
    void load();

    bool isCleared(const std::string& type) const;  // a missing flag reads as not seen
    void clear(const std::string& type);
    void unclearItem();
    eng::Status save();

    const eng::Json& flags() const { return flags_; }

private:
    const ModelServices& services_;
    eng::Json flags_ = eng::Json::object();
};

} // namespace game
