// The beach's pictures: the 35 groups of its image-set list built into the
// stage layer in their draw order, the single pictures shown, the members moved
// into the containers that carry them across the beach, and every group at its
// starting offset.
#pragma once
#include "engine/display/group.h"
#include "game/stages/kit/image_groups.h"

#include <string>
#include <vector>

namespace game::sea2 {

// The containers and what each carries, in filling order.
struct Container {
    const char* key;
    std::vector<std::string> members;
};
const std::vector<Container>& containers();

// The artwork of the stage layer, built into layer.
kit::ImageGroups buildBeachArt(eng::Ref<eng::Group> layer);

} // namespace game::sea2
