// Checks on addresses that outside data names: whether the game may post to one (only its own
// API server's host) and whether it may open one outside the app (web pages and the stores).
#pragma once
#include <string>

namespace game {

// The host (and port) of an address, "" when it has none.
std::string hostOf(const std::string& url);
// True for an address on the API server's own host.
bool sameHost(const std::string& url, const std::string& serverAddress);
// Schemes outside data may open outside the app: web pages and the stores.
bool openableOutsideLink(const std::string& url);

} // namespace game
