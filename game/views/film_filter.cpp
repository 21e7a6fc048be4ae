/*
 * Plays a short two-picture burst on two layers, dust and noise, laid over one still film picture.
 * A repeating timer calls flicker, which draws a separate chance for each layer, so both, one or
 * neither may play on a tick.
 */
#include "game/views/film_filter.h"

#include "game/app.h"
#include "game/modu/wrapped_calls.h"
#include "game/shell/shell_pictures.h"

namespace game {

FilmFilter::FilmFilter(App& app, ShellPictures& pictures) : app_(app) {
    group_ = app.engine().display().newGroup();
    pictures.place("filter/filter.png", group_);
    dust_ = makeFrames(pictures, "filter/gomi_1.png", "filter/gomi_2.png");
    noise_ = makeFrames(pictures, "filter/noise_1.png", "filter/noise_2.png");
    chance_ = [this] { return app_.random.between(1, 3) == 1; };
    wrapped::after(kFlickerInterval, [this](const eng::TimerEvent&) { flicker(); }, 0);
}

FilmFilter::Frames FilmFilter::makeFrames(ShellPictures& pictures, const char* a, const char* b) {
    Frames f;
    f.group = app_.engine().display().newGroup(group_);
    f.pictures = {pictures.place(a, f.group), pictures.place(b, f.group)};
    showFrame(f, -1);
    return f;
}

void FilmFilter::flicker() {
    if (chance_()) play(dust_);
    if (chance_()) play(noise_);
}

// Frames 1, 2 and none, kFrameTime apart, the first at once.
void FilmFilter::play(Frames& f) {
    // Timers left from an earlier run would switch or blank the picture in the middle of this one.
    for (auto& t : f.timers) app_.engine().timers().cancel(t);
    f.timers.clear();
    showFrame(f, 0);
    f.timers.push_back(wrapped::after(kFrameTime, [&f](const eng::TimerEvent&) { showFrame(f, 1); }));
    f.timers.push_back(wrapped::after(2 * kFrameTime, [&f](const eng::TimerEvent&) { showFrame(f, -1); }));
}

// index counts from 0, so -1 matches no picture and hides both.
void FilmFilter::showFrame(Frames& f, int index) {
    for (std::size_t i = 0; i < f.pictures.size(); ++i)
        if (f.pictures[i]) f.pictures[i]->isVisible = static_cast<int>(i) == index;
}

} // namespace game
