// The native social-share popup, recorded: the app asks whether a service's popup can be shown
// and shows one with a message, links and pictures; the host answers it ("sent", "cancelled")
// and the app's listener hears the answer. No service is reached.
#pragma once
#include "engine/core/base_dir.h"
#include "engine/core/dispatcher.h"
#include "engine/core/error_route.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// A picture attached to a share.
struct ShareImage {
    std::string filename;
    BaseDir dir = BaseDir::Resource;
};

// One share as the app asked for it.
struct ShareRequest {
    std::string service;  // "twitter", "share"...
    std::string message;
    std::vector<std::string> urls;
    std::vector<ShareImage> images;
    // Hears Event "popup" with type "social" and the action the host answered.
    std::function<void(const Event&)> listener = nullptr;
};

class SocialShare {
public:
    explicit SocialShare(ErrorRoute& errors) : errors_(errors) {}

    // Host side: whether a service's popup can be shown (every service can by default).
    void setCanShow(const std::string& service, bool can) { canShow_[service] = can; }
    bool canShowPopup(const std::string& service) const;

    // False (nothing opens) when the service cannot be shown or a popup is already open.
    bool showPopup(ShareRequest request);
    const ShareRequest* open() const { return open_ ? &*open_ : nullptr; }
    // Host side: closes the open popup with an action; false when none is open.
    bool answer(const std::string& action);
    int shownCount() const { return shown_; }

private:
    ErrorRoute& errors_;
    std::map<std::string, bool> canShow_;
    std::optional<ShareRequest> open_;
    int shown_ = 0;
};

} // namespace eng
