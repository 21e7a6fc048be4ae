// The shell's positioned pictures: the default positions file of "images" read once, and
// pictures made at the centre it gives, with the load check "IMG_ERROR: ". It serves the
// app-wide views and the start screen until the common positions module takes their calls.
// Not here: stage position sets, item pictures.
#pragma once
#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/io/json.h"

#include <string>
#include <vector>

namespace game {

class App;

class ShellPictures {
public:
    explicit ShellPictures(App& app) : app_(app) {}

    // Reads "images/positions.json"; IMG_ERROR when it cannot be read or decoded.
    void initPosition();
    // The picture ImgDir + path at its positioned centre, in group (top level when empty).
    eng::Ref<eng::Image> place(const std::string& path, eng::Ref<eng::Group> group = {});
    // Positioned paths that start with prefix, in byte order.
    std::vector<std::string> pathsUnder(const std::string& prefix) const;
    bool has(const std::string& path) const { return positions_.contains(path); }

private:
    App& app_;
    eng::Json positions_ = eng::Json::object();
};

} // namespace game
