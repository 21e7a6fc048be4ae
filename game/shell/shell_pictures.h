// The shell's side of the positioned pictures: the default set "images" read at start-up and
// pictures placed from it through the app's positions module (with its "IMG_ERROR: " check),
// plus the listing of a folder's positioned pictures that the start screen's groups need.
// Not here: the position sets themselves (game/modu/positions.h).
#pragma once
#include "engine/display/group.h"
#include "engine/display/image.h"

#include <string>
#include <vector>

namespace game {

class App;

class ShellPictures {
public:
    static constexpr const char* kDefaultSet = "images";

    explicit ShellPictures(App& app) : app_(app) {}

    // Reads "images/positions.json" as the default and current set.
    void initPosition();
    // The positioned picture path, in group (top level when empty).
    eng::Ref<eng::Image> place(const std::string& path, eng::Ref<eng::Group> group = {});
    // Positioned paths of the current and default sets that start with prefix, in byte order.
    std::vector<std::string> pathsUnder(const std::string& prefix) const;

private:
    App& app_;
};

} // namespace game
