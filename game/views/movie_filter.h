// MovieFilter: a film-like cover that a stage can lay over its scene. As it stands it draws
// nothing: show() adds an empty layer, hide() stops the tweens tagged "movieFilter".
// Not the app-wide film overlay (game/views/film_filter.h).
#pragma once
#include "engine/display/group.h"

namespace game {

class MovieFilter {
public:
    static constexpr const char* kTag = "movieFilter";

    // `new`: the filter's group, inserted into group.
    explicit MovieFilter(eng::Ref<eng::Group> group);

    void show();
    void hide();
    eng::Ref<eng::Group> group() const { return group_; }

private:
    eng::Ref<eng::Group> group_;
};

} // namespace game
