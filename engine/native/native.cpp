/*
 * Decides by its scheme whether an address may leave the app, then records and prints it. Both
 * setCanOpenScheme and canOpenURL go through urlScheme, so stored keys and lookups agree on lower
 * case, and a scheme that was never set cannot be opened.
 */
#include "engine/native/native.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace eng {

Native::Native(ErrorRoute& errors, Printer print)
    : alerts_(errors), web_(errors), share_(errors), print_(std::move(print)),
      schemes_{{"http", true}, {"https", true}} {
    if (!print_) print_ = [](const std::string& line) { std::printf("%s\n", line.c_str()); };
}

std::string urlScheme(const std::string& url) {
    auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return "";
    std::string scheme = url.substr(0, colon);
    bool valid = std::isalpha(static_cast<unsigned char>(scheme[0])) &&
                 std::all_of(scheme.begin(), scheme.end(), [](unsigned char c) {
                     return std::isalnum(c) || c == '+' || c == '-' || c == '.';
                 });
    if (!valid) return "";
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return scheme;
}

bool Native::canOpenURL(const std::string& url) const {
    auto it = schemes_.find(urlScheme(url));
    return it != schemes_.end() && it->second;
}

void Native::setCanOpenScheme(const std::string& scheme, bool can) {
    // The added colon lets urlScheme check and lower-case a bare name: "Twitter" is stored as
    // "twitter".
    std::string key = urlScheme(scheme + ":");
    if (!key.empty()) schemes_[key] = can;
}

bool Native::openURL(const std::string& url) {
    if (!canOpenURL(url)) {
        print_("openURL (cannot open): " + url);
        return false;
    }
    opened_.push_back(url);
    print_("openURL: " + url);
    return true;
}

} // namespace eng
