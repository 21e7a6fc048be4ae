#include "game/shell/shell_pictures.h"

#include "engine/core/error_route.h"
#include "game/app.h"

#include <algorithm>

namespace game {

void ShellPictures::initPosition() {
    const std::string file = app_.settings.ImgDir + "positions.json";
    auto text = app_.files().read(eng::BaseDir::Resource, file);
    if (!text) throw eng::ScriptError("IMG_ERROR: " + file + " を開けません");
    auto decoded = eng::json::tryDecode(text.value);
    if (!decoded || !decoded->is_object()) throw eng::ScriptError("IMG_ERROR: " + file + " を開けません");
    positions_ = std::move(*decoded);
}

eng::Ref<eng::Image> ShellPictures::place(const std::string& path, eng::Ref<eng::Group> group) {
    auto it = positions_.find(path);
    if (it == positions_.end()) throw eng::ScriptError(path + " is not in the positions file");
    const std::string file = app_.settings.ImgDir + path;
    auto img = app_.engine().display().newImage(group, file);
    if (!img) throw eng::ScriptError("IMG_ERROR: " + file + " がロードできません");
    img->x = it->value("x", 0.0);
    img->y = it->value("y", 0.0);
    return img;
}

std::vector<std::string> ShellPictures::pathsUnder(const std::string& prefix) const {
    std::vector<std::string> out;
    for (auto& [key, value] : positions_.items())
        if (key.rfind(prefix, 0) == 0) out.push_back(key);
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace game
