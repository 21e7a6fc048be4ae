/*
 * Cuts the host out of an address as plain text and checks hosts and schemes against what the game
 * accepts.
 */
#include "game/modu/link_checks.h"

#include "engine/native/native.h"

namespace game {

std::string hostOf(const std::string& url) {
    auto at = url.find("://");
    if (at == std::string::npos) return "";
    auto start = at + 3;
    // A port stays in the result, so addresses that differ only in port count as different hosts.
    auto end = url.find_first_of("/?#", start);
    return url.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

bool sameHost(const std::string& url, const std::string& serverAddress) {
    std::string host = hostOf(url);
    // Without the empty check, two addresses lacking "://" would compare equal.
    return !host.empty() && host == hostOf(serverAddress);
}

bool openableOutsideLink(const std::string& url) {
    auto s = eng::urlScheme(url);
    return s == "http" || s == "https" || s == "market" || s == "itms-apps" || s == "itms";
}

} // namespace game
