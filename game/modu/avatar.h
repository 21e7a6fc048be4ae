// Avatars of the common library (`newAvatar`): a picture shown as frame 1 of an image sheet with
// one frame the size of the whole sheet. Avatars are downloaded into the documents directory's
// "avatar/" folder unless the caller names a base directory. The game itself never calls it.
#pragma once
#include "engine/core/base_dir.h"
#include "engine/display/group.h"
#include "engine/display/image.h"

#include <optional>
#include <string>

namespace game {

struct AvatarOptions {
    std::optional<std::string> filePath{};  // required
    std::optional<eng::BaseDir> directory{};
    double contentWidth = 2048, contentHeight = 2048;
    std::optional<double> scale{};
    std::optional<double> x{}, y{};  // the top-left corner's place
    eng::Ref<eng::Group> group{};    // taken only while it is on the display
};

// The avatar, or nothing when, with no directory, filePath reads as the number 0 (no avatar
// set). No filePath is the ScriptError "Error: options['filePath'] not found!"; a picture that
// cannot be loaded is the picture constructor's IMG_ERROR.
eng::Ref<eng::ImageSheet> newAvatar(const AvatarOptions& options);

} // namespace game
