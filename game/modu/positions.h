// Positioned pictures: the loaded "positions.json" files (position sets) keyed by the last
// component of their folder, the current set, and pictures made at the centre their set gives
// (`initPosition`, `loadPositioned`, `newItemImage`, `getPositionedFileNames`). Also the game's
// picture constructor, which raises "IMG_ERROR: " when a picture cannot be loaded, and its text
// constructor, which translates.
// A path is looked up in the current set, then in the default set "images"; no other set counts.
// Not here: the engine's own constructors (app().engine().display()), image groups.
#pragma once
#include "engine/core/base_dir.h"
#include "engine/display/display.h"
#include "engine/io/json.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace eng {
class Platform;
}

namespace game {

// One loaded positions file.
struct PositionSet {
    std::string imageDir;  // as initPosition received it
    eng::BaseDir baseDir = eng::BaseDir::Resource;
    eng::Json positions = eng::Json::object();  // path -> {x, y}
    std::string decodeError;                    // not empty: the file was not JSON
};

class Positions {
public:
    static constexpr const char* kDefaultSet = "images";

    explicit Positions(eng::Platform& platform) : platform_(platform) {}

    // Reads imageDir + "/positions.json" from baseDir and makes it the current set. A file that
    // cannot be read raises "IMG_ERROR: <full path> を開けません".
    void initPosition(const std::string& imageDir, eng::BaseDir baseDir = eng::BaseDir::Resource);
    // The picture at its centre, inserted into group when given. Assertions for an empty path
    // and a path in neither set; IMG_ERROR when the file does not load.
    eng::Ref<eng::Image> loadPositioned(const std::string& filepath, eng::Ref<eng::Group> group = {});
    // "item/" + the file name of filename, at (0, 0), its place kept in positionedX/positionedY.
    eng::Ref<eng::Image> newItemImage(eng::Ref<eng::Group> parent, const std::string& filename);
    // Paths of the current set (unless it is the default set), then of the default set.
    std::vector<std::string> getPositionedFileNames() const;

    const std::map<std::string, PositionSet>& positionSettings() const { return sets_; }
    const std::string& currentPositionDir() const { return current_; }

private:
    struct Found {
        const PositionSet* set;
        double x, y;
    };
    Found lookup(const std::string& filepath) const;

    eng::Platform& platform_;
    std::map<std::string, PositionSet> sets_;
    std::string current_;
};

void initPosition(const std::string& imageDir, eng::BaseDir baseDir = eng::BaseDir::Resource);
eng::Ref<eng::Image> loadPositioned(const std::string& filepath, eng::Ref<eng::Group> group = {});
eng::Ref<eng::Image> newItemImage(eng::Ref<eng::Group> parent, const std::string& filename);
std::vector<std::string> getPositionedFileNames();

// The game's text constructor: the new text's text passes through the translation table.
eng::Ref<eng::Text> newText(eng::Ref<eng::Group> parent, const eng::TextOptions& options);

// Moves the vertical anchor without moving the object on screen.
void setAnchorY(eng::Ref<eng::DisplayObject> object, double anchorY);
// Rotation swings of the tweens' default time: to -angle, back, to +angle, back...; after
// count returns to 0, onComplete. count must be at least 1.
void swing(eng::Ref<eng::DisplayObject> object, double angle, int count, std::function<void()> onComplete = nullptr);

// The ScriptError of a picture that cannot be loaded: "IMG_ERROR: <path> がロードできません"
// ("unknown" for no path).
[[noreturn]] void throwImageLoadError(const std::string& path);

// The game's picture constructor: like the engine's, but a picture that cannot be loaded
// raises throwImageLoadError's error.
eng::Ref<eng::Image> newImage(eng::Ref<eng::Group> parent, const std::string& path,
                              eng::BaseDir base = eng::BaseDir::Resource);
eng::Ref<eng::Image> newImage(eng::Ref<eng::Group> parent, const std::string& path, double x, double y);
eng::Ref<eng::Image> newImage(eng::Ref<eng::Group> parent, const std::string& path, eng::BaseDir base, double x,
                              double y);

} // namespace game
