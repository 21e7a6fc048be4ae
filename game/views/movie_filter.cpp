/*
 * Keeps one named group for the filter; each show() adds another empty layer to it, and hide()
 * leaves those layers in place.
 */
#include "game/views/movie_filter.h"

#include "engine/core/engine.h"
#include "game/app.h"

namespace game {

MovieFilter::MovieFilter(eng::Ref<eng::Group> group) {
    group_ = app().engine().display().newGroup(group);
    group_->name = "MovieFilter";
}

void MovieFilter::show() {
    if (group_) app().engine().display().newGroup(group_);
}

void MovieFilter::hide() { app().engine().tweens().cancelTag(kTag); }

} // namespace game
