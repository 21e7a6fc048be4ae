/*
 * Reads and opens hint levels directly in the JSON record it was given. The two methods choose
 * levels differently: split goes by the text and shows a level without a flag as locked, while
 * unlockHint goes by the flag and ignores the text.
 */
#include "game/models/hint.h"

namespace game {
namespace {

std::string flagName(std::string_view level) { return std::string(level) + "Unlocked"; }

bool isTrue(const eng::Json& record, const std::string& key) {
    auto it = record.find(key);
    return it != record.end() && it->is_boolean() && it->get<bool>();
}

} // namespace

std::vector<HintEntry> Hint::split() const {
    std::vector<HintEntry> out;
    for (auto level : HINT_LEVEL) {
        auto it = hintData_.find(std::string(level));
        if (it == hintData_.end() || !it->is_string()) continue;
        out.push_back({it->get<std::string>(), std::string(level), isTrue(hintData_, flagName(level))});
    }
    return out;
}

std::optional<std::string> Hint::unlockHint() {
    for (auto level : HINT_LEVEL) {
        auto it = hintData_.find(flagName(level));
        // An absent flag is passed over, not created: with hint1Unlocked true and hint2Unlocked
        // missing, a false hint3Unlocked is the next to open.
        if (it == hintData_.end() || !it->is_boolean() || it->get<bool>()) continue;
        *it = true;
        return std::string(level);
    }
    return std::nullopt;
}

} // namespace game
