// Applies the share texts of a page kind (one record of `__share_data`) to a caller's share:
// a comment (a text, or a list picked at random when the record says `random`), a link, a video
// link or text appended after a blank line, a downloaded movie in place of the picture.
// Not here: opening any popup or address.
#pragma once
#include "engine/io/json.h"
#include "game/plugin/share/share_options.h"

#include <random>

namespace game {

// record: the share-text record of the options' page kind, or null when there is none.
ComposedShare composeShare(const ShareOptions& options, const eng::Json& record, std::mt19937& rng);

// The file name a movie address is downloaded under, in the temporary directory.
std::string movieFileName(const std::string& movieUrl);

} // namespace game
