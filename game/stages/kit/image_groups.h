// ImageGroups: a stage layer's artwork built from its image-set list, looked up by key and
// picture name. A key or picture name the list did not make is a mistake in the stage's code, so
// every lookup names it (UnknownArt, with the stage, the key and the picture) instead of handing
// back an empty picture that shows nothing.
// Not here: the image groups themselves (game/modu/ex_image.h); the build's name check.
#pragma once
#include "engine/display/group.h"
#include "engine/display/image.h"
#include "game/modu/ex_image.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace game::kit {

// A key or picture name that the stage's artwork does not have.
class UnknownArt : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class ImageGroups {
public:
    ImageGroups() = default;
    // Builds list into layer (bottom to top); stage names the stage in errors.
    ImageGroups(std::string stage, const std::vector<ImageSetEntry>& list, eng::Ref<eng::Group> layer);

    bool has(const std::string& key) const { return table_.count(key) != 0; }
    bool has(const std::string& key, const std::string& name) const;
    // The image group under key (UnknownArt when none, or when key is a single picture).
    ExImage& group(const std::string& key) const;
    // The picture name of the group under key, alive or not (UnknownArt when the group never had it).
    eng::Ref<eng::Image> picture(const std::string& key, const std::string& name) const;
    // What key holds: a single picture or a group's display group.
    eng::Ref<eng::DisplayObject> object(const std::string& key) const;
    // Only the picture name of the group under key visible; a name it lacks is UnknownArt.
    void show(const std::string& key, const std::string& name) const;

    const std::string& stage() const { return stage_; }
    const ExImageTable& table() const { return table_; }

private:
    const ExObject& entry(const std::string& key) const;

    std::string stage_;
    ExImageTable table_;
};

} // namespace game::kit
