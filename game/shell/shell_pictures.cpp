/*
 * Hands reading and placing to the app's positions module and filters its file names by prefix.
 */
#include "game/shell/shell_pictures.h"

#include "game/app.h"

#include <algorithm>

namespace game {

void ShellPictures::initPosition() { app_.positions.initPosition(kDefaultSet); }

eng::Ref<eng::Image> ShellPictures::place(const std::string& path, eng::Ref<eng::Group> group) {
    return app_.positions.loadPositioned(path, group);
}

std::vector<std::string> ShellPictures::pathsUnder(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& p : app_.positions.getPositionedFileNames())
        if (p.rfind(prefix, 0) == 0) out.push_back(p);
    std::sort(out.begin(), out.end());
    // unique drops only neighbouring duplicates, so the sort must come first; a path named twice
    // is then listed once.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

} // namespace game
