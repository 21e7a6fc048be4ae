// The film overlay: pictures over every screen that give the look of an old film, with dust
// and noise that flicker at random (each a one-in-three chance a second, shown for 100 ms a
// frame). It takes no touches. Not here: the image groups of stages.
#pragma once
#include "engine/anim/timers.h"
#include "engine/display/group.h"
#include "engine/display/image.h"

#include <functional>
#include <vector>

namespace game {

class App;
class ShellPictures;

class FilmFilter {
public:
    static constexpr double kFlickerInterval = 1000;  // ms
    static constexpr double kFrameTime = 100;         // ms

    // Made at the top level; starts its flicker timer.
    FilmFilter(App& app, ShellPictures& pictures);

    void show() { group_->isVisible = true; }
    void hide() { group_->isVisible = false; }
    eng::Ref<eng::Group> group() const { return group_; }

    // Decides each one-in-three chance (tests pin it).
    void setChance(std::function<bool()> chance) { chance_ = std::move(chance); }

    // One group of pictures, one visible at a time (none at first).
    struct Frames {
        eng::Ref<eng::Group> group;
        std::vector<eng::Ref<eng::Image>> pictures;
        std::vector<eng::TimerHandle> timers;
    };
    const Frames& dust() const { return dust_; }
    const Frames& noise() const { return noise_; }

private:
    Frames makeFrames(ShellPictures& pictures, const char* a, const char* b);
    void flicker();
    void play(Frames& f);
    static void showFrame(Frames& f, int index);  // -1: none

    App& app_;
    eng::Ref<eng::Group> group_;
    Frames dust_, noise_;
    std::function<bool()> chance_;
};

} // namespace game
