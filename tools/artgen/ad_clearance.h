// The build's check that the buttons of each screen lie clear of the adverts shown with them.
// An advert is a web view above every picture, so a button partly under it loses its taps there.
// The screens are data (resources/layout/ad_clearance.json): the advert rectangles as the game
// shows them (top-left corner, content units), and per screen the adverts it shows and what takes
// taps there: pictures of the manifests (by path from the resource root, "<folder>/*" for every
// positioned picture under a folder) and areas the code places itself.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/artgen/plan.h"

namespace artgen {

struct Area {
    double left = 0, top = 0, width = 0, height = 0;
    bool overlaps(const Area& other) const;  // sharing an edge is no overlap
};

// A tap target that lies (partly) under an advert of its screen.
struct Clash {
    std::string screen, target, advert;
    Area targetArea, advertArea;
};

// Every clash of the screens over the plan's pictures. A screen naming an advert, a picture or a
// folder that does not exist, or a picture without a place, is a ManifestError.
std::vector<Clash> findClashes(const nlohmann::json& screens, const Plan& plan, const std::string& source);

// Reads the manifests under source/art and the screens file; throws ManifestError naming every
// clash (screen, target, advert and both rectangles).
void requireTapsClearOfAdverts(const std::filesystem::path& source, const std::filesystem::path& screensFile);

} // namespace artgen
