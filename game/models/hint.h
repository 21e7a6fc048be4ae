// Hint: the four hint levels of one ending ("hint1", "hint2", "hint3", "answer"), each with its
// text and its flag ("hint1Unlocked"...), opened strictly in order. It works on the ending's
// own record, so what it opens is saved with the endings.
#pragma once
#include "engine/io/json.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

inline constexpr std::array<std::string_view, 4> HINT_LEVEL = {"hint1", "hint2", "hint3", "answer"};

// One level as the hint popup shows it.
struct HintEntry {
    std::string text;
    std::string level;
    bool unlocked = false;
};

class Hint {
public:
    explicit Hint(eng::Json& hintData) : hintData_(hintData) {}

    // One entry per level that has a text, in level order.
    std::vector<HintEntry> split() const;
    // Opens the first level whose flag is present and false; its name, or nothing when none is left.
    std::optional<std::string> unlockHint();

    eng::Json& getHintData() { return hintData_; }

private:
    eng::Json& hintData_;
};

} // namespace game
