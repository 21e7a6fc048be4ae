// Spinner: the platform's busy indicator, a ring of twelve marks of fading alpha inside a
// width x height box, centred on its x, y. While started it turns one mark a step, twelve steps
// a second, on the engine's timers (so it stands still while the game clock is held).
// Not here: picture spinners.
#pragma once
#include "engine/anim/timers.h"
#include "engine/display/group.h"

namespace eng {

class Engine;

struct SpinnerOptions {
    double x = 0, y = 0;
    double width = 40, height = 40;
};

class Spinner : public Group {
public:
    static constexpr int kMarks = 12;
    static constexpr double kStepMs = 1000.0 / kMarks;

    static Ref<Spinner> create(Engine& engine, Ref<Group> parent, SpinnerOptions options);

    Spinner(Engine& engine, SpinnerOptions options);

    // False when the spinner has been removed; starting a turning one changes nothing.
    bool start();
    void stop();
    bool isSpinning() const;
    double boxWidth() const { return opt_.width; }
    double boxHeight() const { return opt_.height; }

private:
    void build();

    Engine& engine_;
    SpinnerOptions opt_;
    TimerHandle timer_{};
};

} // namespace eng
