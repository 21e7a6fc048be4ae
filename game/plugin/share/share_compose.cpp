/*
 * Builds the outgoing share from the caller's values, letting the record's fields override or
 * extend them in a fixed order. Fields of an unexpected type are ignored, so the caller's value
 * stands.
 */
#include "game/plugin/share/share_compose.h"

#include "game/modu/string_functions.h"

namespace game {

namespace {

// Only a missing key, null and false count as unset; 0 and an empty text count as set.
bool isSet(const eng::Json& record, const char* key) {
    return record.contains(key) && !record[key].is_null() && record[key] != false;
}

// The pointer leads into the record itself, so it holds only while the record lives unchanged.
const std::string* textOf(const eng::Json& record, const char* key) {
    if (!record.contains(key) || !record[key].is_string()) return nullptr;
    return record[key].get_ptr<const std::string*>();
}

void applyComment(const eng::Json& record, std::string& message, std::mt19937& rng) {
    if (!record.contains("comment")) return;
    const auto& comment = record["comment"];
    if (comment.is_string()) {
        message = comment.get<std::string>();
    } else if (comment.is_array() && !comment.empty() && isSet(record, "random")) {
        // Both bounds are inclusive, so three comments give 0 to 2. The check for an empty array
        // above keeps size() - 1 from wrapping around.
        std::uniform_int_distribution<std::size_t> pick(0, comment.size() - 1);
        const auto& entry = comment[pick(rng)];
        if (entry.is_string()) message = entry.get<std::string>();
    }
}

} // namespace

std::string movieFileName(const std::string& movieUrl) { return basename(movieUrl); }

ComposedShare composeShare(const ShareOptions& options, const eng::Json& record, std::mt19937& rng) {
    ComposedShare out{options.message, options.url, options.image};
    if (!record.is_object()) return out;
    applyComment(record, out.message, rng);
    if (auto* url = textOf(record, "url")) out.url = *url;
    if (auto* video = textOf(record, "video")) {
        // The texts add up: message "Hi", video "V" and videos "W" give "Hi", "V" and "W" with a
        // blank line between each.
        out.message += "\n\n" + *video;
        out.image.reset();
    }
    if (auto* videos = textOf(record, "videos")) out.message += "\n\n" + *videos;
    // Coming last, a movie supplies an attachment even when a video has just removed the picture.
    if (auto* movie = textOf(record, "movie")) out.image = eng::ShareImage{movieFileName(*movie), eng::BaseDir::Temporary};
    return out;
}

} // namespace game
