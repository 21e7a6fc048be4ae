/*
 * Derives the server paths from one address, adding a missing final slash; an empty address leaves
 * them all empty. The tested flag changes urlBase, not resourcesUrl.
 */
#include "game/config/settings.h"

namespace game {

Settings Settings::withServer(const std::string& address, bool apiTested) {
    Settings s;
    s.isApiTested = apiTested;
    s.serverAddress = address;
    if (!address.empty() && address.back() != '/') s.serverAddress += '/';
    if (!s.serverAddress.empty()) {
        s.urlBase = s.serverAddress + (apiTested ? "zarto/debug/" : "zarto/") + s.projectName + "/";
        s.resourcesUrl = s.serverAddress + "zarto/pell_ridge/resources/prod/";
    }
    return s;
}

} // namespace game
