/*
 * Compares the rectangles that take taps on a screen with those of the adverts it shows, and
 * throws with the full list when some overlap. The entry point builds one plan from the art
 * manifests and the endings data, parses the screens file and hands both to the search. The search
 * indexes the plan's pictures by path, turns a screen's taps and areas into named rectangles, then
 * tests them against the adverts listed for that screen. Rectangles are brought to a top-left
 * corner and a size first, since pictures and code-placed areas come in by their centre.
 */
#include "tools/artgen/ad_clearance.h"

#include <fstream>
#include <map>
#include <sstream>

#include "tools/artgen/catalogue.h"

namespace artgen {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Marked noreturn because callers go on to use the value they have just checked, with no return of
// their own after the call.
[[noreturn]] void fail(const std::string& source, const std::string& message) {
    throw ManifestError(source + ": " + message);
}

// A value that is no object has no keys, so it ends in the same message as a missing key.
double number(const json& j, const char* key, const std::string& source, const std::string& where) {
    if (!j.contains(key) || !j[key].is_number()) fail(source, where + ": \"" + key + "\" must be a number");
    return j[key].get<double>();
}

// x, y the top-left corner, as the ad layer takes an advert's place.
Area cornerArea(const json& j, const std::string& source, const std::string& where) {
    return {number(j, "x", source, where), number(j, "y", source, where), number(j, "width", source, where),
            number(j, "height", source, where)};
}

// A picture's place: its centre from the manifest, its size.
Area pictureArea(const Picture& p) { return {*p.x - p.w / 2.0, *p.y - p.h / 2.0, double(p.w), double(p.h)}; }

// The name is what the report prints: the full path for a picture, even one found through a folder
// pattern, or the area's own name.
struct Target {
    std::string name;
    Area area;
};

// Holds pointers into the plan, so the plan must outlive this index and stay unchanged while it is
// used.
class Pictures {
public:
    explicit Pictures(const Plan& plan) {
        for (const auto& [folder, f] : plan.folders)
            for (const Picture& p : f.pictures) byPath_[folder.empty() ? p.path : folder + "/" + p.path] = &p;
    }

    // "images/ui/menu/close.png", or "images/stages/x/2/*" for every positioned picture below.
    std::vector<Target> find(const std::string& name, const std::string& source, const std::string& where) const {
        std::vector<Target> found;
        if (name.size() > 1 && name.ends_with("/*")) {
            const std::string prefix = name.substr(0, name.size() - 1);
            // The map is sorted, so paths sharing the prefix stand together and the walk can stop
            // at the first that lacks it. Subfolders are included.
            for (auto it = byPath_.lower_bound(prefix); it != byPath_.end() && it->first.starts_with(prefix); ++it)
                if (it->second->x) found.push_back({it->first, pictureArea(*it->second)});
            if (found.empty()) fail(source, where + ": no positioned picture under \"" + prefix + "\"");
            return found;
        }
        auto it = byPath_.find(name);
        if (it == byPath_.end()) fail(source, where + ": no manifest makes \"" + name + "\"");
        // A picture named outright must have a place, while the folder form above passes over
        // those without one.
        if (!it->second->x) fail(source, where + ": \"" + name + "\" has no place in its manifest");
        found.push_back({name, pictureArea(*it->second)});
        return found;
    }

private:
    std::map<std::string, const Picture*> byPath_;
};

std::vector<Target> targetsOf(const json& screen, const Pictures& pictures, const std::string& source,
                              const std::string& where) {
    std::vector<Target> targets;
    for (const json& name : screen.value("taps", json::array())) {
        if (!name.is_string()) fail(source, where + ": \"taps\" lists picture paths");
        for (Target& t : pictures.find(name, source, where)) targets.push_back(std::move(t));
    }
    for (const json& a : screen.value("areas", json::array())) {
        if (!a.is_object() || !a.contains("name") || !a["name"].is_string())
            fail(source, where + ": an area needs a \"name\"");
        const std::string name = a["name"];
        // Areas are placed by the code as it places its rectangles: centre and size.
        const double x = number(a, "x", source, where + " " + name), y = number(a, "y", source, where + " " + name);
        const double w = number(a, "width", source, where + " " + name), h = number(a, "height", source, where + " " + name);
        // Centre to corner: x 320 with width 100 gives left 270, so the area spans 270..370.
        targets.push_back({name, {x - w / 2, y - h / 2, w, h}});
    }
    return targets;
}

std::string describe(const Area& a) {
    std::ostringstream s;
    s << "x " << a.left << ".." << a.left + a.width << ", y " << a.top << ".." << a.top + a.height;
    return s.str();
}

} // namespace

bool Area::overlaps(const Area& o) const {
    // All four comparisons are strict: a button starting at y 100 below an advert spanning 0..100
    // fails 100 < 100 and is clear.
    return left < o.left + o.width && o.left < left + width && top < o.top + o.height && o.top < top + height;
}

std::vector<Clash> findClashes(const json& screens, const Plan& plan, const std::string& source) {
    if (!screens.is_object() || !screens.contains("adverts") || !screens["adverts"].is_object() ||
        !screens.contains("screens") || !screens["screens"].is_array())
        fail(source, "needs \"adverts\" (by slot) and \"screens\" (a list)");
    std::map<std::string, Area> adverts;
    for (const auto& [slot, a] : screens["adverts"].items()) adverts[slot] = cornerArea(a, source, "advert " + slot);

    const Pictures pictures(plan);
    std::vector<Clash> clashes;
    for (const json& screen : screens["screens"]) {
        const std::string name = screen.value("screen", std::string());
        if (name.empty()) fail(source, "every screen needs a \"screen\" name");
        const std::string where = "screen \"" + name + "\"";
        // Resolved before the adverts are looked at, so a wrong picture path fails even on a
        // screen that lists no advert.
        const auto targets = targetsOf(screen, pictures, source, where);
        for (const json& slot : screen.value("adverts", json::array())) {
            // The type is tested first because a slot that is no string would throw the JSON
            // library's own error when converted to the map's key.
            auto ad = slot.is_string() ? adverts.find(slot) : adverts.end();
            if (ad == adverts.end()) fail(source, where + ": no advert " + slot.dump() + " among \"adverts\"");
            // One clash per pair: a button under two adverts is reported twice.
            for (const Target& t : targets)
                if (t.area.overlaps(ad->second)) clashes.push_back({name, t.name, ad->first, t.area, ad->second});
        }
    }
    return clashes;
}

void requireTapsClearOfAdverts(const fs::path& source, const fs::path& screensFile) {
    std::vector<Manifest> manifests = loadManifests(source / "art");
    // Without these the plan lacks the ending thumbnails, and a tap target naming one would be
    // refused as made by no manifest.
    for (Manifest& m : endingManifests(readCatalogue(source / "JSON"))) manifests.push_back(std::move(m));
    const Plan plan = makePlan(manifests);

    std::ifstream in(screensFile);
    if (!in) throw ManifestError("cannot read " + screensFile.string());
    // With exceptions off, bad JSON comes back as a discarded value, which lets the error name the
    // file.
    const json screens = json::parse(in, nullptr, false);
    const std::string name = screensFile.filename().string();
    if (screens.is_discarded()) fail(name, "is not JSON");

    const auto clashes = findClashes(screens, plan, name);
    if (clashes.empty()) return;
    std::string message = std::to_string(clashes.size()) + " tap target(s) under an advert of their screen:";
    for (const Clash& c : clashes)
        message += "\n  " + c.screen + ": \"" + c.target + "\" (" + describe(c.targetArea) + ") under the advert \"" +
                   c.advert + "\" (" + describe(c.advertArea) + ")";
    throw ManifestError(message);
}

} // namespace artgen
