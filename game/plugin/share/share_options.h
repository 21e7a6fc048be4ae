// What a caller hands to a share (the result overlay, the end-card popup, the finale), and what
// a share becomes once the share texts of its page kind have been applied to it.
#pragma once
#include "engine/core/dispatcher.h"
#include "engine/native/social_share.h"

#include <functional>
#include <optional>
#include <string>

namespace game {

// The caller's table; shares read it and leave it unchanged.
struct ShareOptions {
    std::string type;     // page kind: "result", "end_card", "end_roll"
    std::string message;
    std::string url;      // "" : no link
    std::optional<eng::ShareImage> image;
    std::optional<std::string> service;  // the social popup's service
    // Hears the popup's result events; nullptr once right after a share in the desktop simulator.
    std::function<void(const eng::Event*)> listener;
};

// The message, link and attachment a share sends.
struct ComposedShare {
    std::string message;
    std::string url;
    std::optional<eng::ShareImage> image;
};

} // namespace game
