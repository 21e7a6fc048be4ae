/*
 * Turns keys and names into pictures by way of one table, built once from the stage's list. The
 * lookups go through entry, which throws on an unknown key, and the group lookups then check the
 * name as well. The two has tests answer false instead, so code that is unsure of a name can ask
 * first.
 */
#include "game/stages/kit/image_groups.h"

#include <algorithm>

namespace game::kit {

namespace {

// Reads the names the group was listed with, not its live children, so a picture removed from the
// display still counts as known.
bool hasName(const ExImage& g, const std::string& name) {
    const auto& names = g.imageNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

// A child the stage inserted itself (a skeleton's group, say) also answers to show by name.
bool hasChild(const ExImage& g, const std::string& name) {
    // With the display group gone there are no children to search, and the name counts as missing.
    const eng::Group* group = g.group().get();
    if (!group) return false;
    return std::any_of(group->children().begin(), group->children().end(),
                       [&](const eng::DisplayObject* c) { return c->name == name; });
}

} // namespace

ImageGroups::ImageGroups(std::string stage, const std::vector<ImageSetEntry>& list, eng::Ref<eng::Group> layer)
    : stage_(std::move(stage)), table_(ExImage::createGroups(list, layer)) {}

const ExObject& ImageGroups::entry(const std::string& key) const {
    auto it = table_.find(key);
    // find rather than operator[], which would add an empty entry for a mistyped key and is not
    // available in a const method.
    if (it == table_.end()) throw UnknownArt(stage_ + ": no image group " + key);
    return it->second;
}

bool ImageGroups::has(const std::string& key, const std::string& name) const {
    auto it = table_.find(key);
    return it != table_.end() && it->second.group && hasName(*it->second.group, name);
}

ExImage& ImageGroups::group(const std::string& key) const {
    const ExObject& e = entry(key);
    // An entry without a group is a single picture, which has no names to choose from; object
    // accepts both kinds.
    if (!e.group) throw UnknownArt(stage_ + ": " + key + " is a picture, not an image group");
    return *e.group;
}

eng::Ref<eng::Image> ImageGroups::picture(const std::string& key, const std::string& name) const {
    ExImage& g = group(key);
    if (!hasName(g, name)) throw UnknownArt(stage_ + ": no picture " + name + " in image group " + key);
    auto pic = g[name];
    // A name can be listed and still have no picture reference of its own; this is told apart from
    // an unknown name so that the caller knows to use show.
    if (pic.empty()) throw UnknownArt(stage_ + ": the picture " + name + " of " + key + " is reachable by show only");
    return pic;
}

eng::Ref<eng::DisplayObject> ImageGroups::object(const std::string& key) const { return entry(key).object(); }

void ImageGroups::show(const std::string& key, const std::string& name) const {
    ExImage& g = group(key);
    // Listed names are tried first, then live children, so an inserted child passes only while it
    // is in the group.
    if (!hasName(g, name) && !hasChild(g, name))
        throw UnknownArt(stage_ + ": no picture " + name + " in image group " + key);
    g.show(name);
}

} // namespace game::kit
