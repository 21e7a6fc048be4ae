/*
 * Builds an avatar picture from the caller's options: it settles the path and base directory,
 * loads the sheet, then applies scale, position and group. A missing path or a failed load is
 * raised as an error, while a path that reads as zero quietly gives nothing.
 */
#include "game/modu/avatar.h"

#include "engine/core/error_route.h"
#include "game/app.h"
#include "game/modu/library_display.h"
#include "game/modu/positions.h"

#include <cstdlib>

namespace game {

namespace {

// Whether the text reads as a number that is 0 ("0", " 0.0 ", "0x0"), as the library's number
// conversion would read it.
bool readsAsZero(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    // No digits were read, as for "abc" or an empty text. A name like "0.png" gets past this but
    // fails below, since text remains after the number.
    if (end == begin) return false;
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    return *end == '\0' && value == 0;
}

} // namespace

eng::Ref<eng::ImageSheet> newAvatar(const AvatarOptions& options) {
    if (!options.filePath) throw eng::ScriptError("Error: options['filePath'] not found!");
    std::string path = *options.filePath;
    eng::BaseDir base = eng::BaseDir::Documents;
    if (options.directory) {
        base = *options.directory;
    } else {
        if (readsAsZero(path)) return {};
        path = "avatar/" + path;
    }
    const eng::SheetFrame whole{0, 0, options.contentWidth, options.contentHeight};
    auto avatar = app().engine().display().newImageSheet({}, path, base, {whole});
    if (!avatar) throwImageLoadError(path);
    if (options.scale) avatar->xScale = avatar->yScale = *options.scale;
    if (options.x) {
        // The anchor moves to the left edge only when x is given; otherwise the sheet keeps its
        // own anchor and place.
        avatar->anchorX = 0;
        avatar->x = *options.x;
    }
    if (options.y) {
        avatar->anchorY = 0;
        avatar->y = *options.y;
    }
    if (checkObj(options.group)) options.group->insert(avatar);
    return avatar;
}

} // namespace game
