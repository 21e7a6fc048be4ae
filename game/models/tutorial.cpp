/*
 * Holds the introduction flags as one JSON object, which load replaces whole and each change
 * writes straight back.
 */
#include "game/models/tutorial.h"

#include "game/models/progress_file.h"

namespace game {

void Tutorial::load() {
    flags_ = loadProgress(services_, "tutorial.json", "JSON/tutorial.json", JsonShape::Object).value;
    services_.print("tutorial: " + eng::json::encode(flags_));
}

bool Tutorial::isCleared(const std::string& type) const {
    auto it = flags_.find(type);
    // Only a JSON true counts, so a value of another type, such as 1, reads as not seen.
    return it != flags_.end() && it->is_boolean() && it->get<bool>();
}

void Tutorial::clear(const std::string& type) {
    flags_[type] = true;
    save();
}

void Tutorial::unclearItem() {
    flags_["item"] = false;
    save();
}

eng::Status Tutorial::save() { return saveProgress(services_, "tutorial.json", flags_); }

} // namespace game
