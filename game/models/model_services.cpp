/*
 * Builds the resource address for a language in one pass from left to right, so an inserted
 * language code is not searched again.
 */
#include "game/models/model_services.h"

namespace game {

std::string ModelSettings::localisedResourcesUrl() const {
    if (language == "ja") return resourcesUrl;
    std::string out;
    std::string_view rest = resourcesUrl;
    for (auto at = rest.find("prod"); at != std::string_view::npos; at = rest.find("prod")) {
        out.append(rest.substr(0, at)).append(language);
        // Steps over the four letters of "prod": with "en", "x/prod/y/" becomes "x/en/y/".
        rest.remove_prefix(at + 4);
    }
    return out.append(rest);
}

} // namespace game
