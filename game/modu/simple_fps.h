// The frame-rate meter (`Modu.simplefps`): a development bar at the top of the screen that shows,
// once a second, the frames of that second, the average since loading, the script and texture
// memory and a processor figure. It starts at construction and has no operations; the game
// itself never loads it.
#pragma once
#include "engine/anim/timers.h"
#include "engine/core/callback_list.h"
#include "engine/core/engine.h"
#include "engine/display/group.h"
#include "engine/display/text.h"

#include <functional>
#include <string>

namespace game {

class SimpleFps {
public:
    // Where the figures come from; the defaults read this process (memory from /proc, the
    // processor seconds from the C library; no texture figure without a renderer that keeps one).
    struct Sources {
        std::function<double()> scriptMemoryBytes;
        std::function<double()> textureMemoryBytes;
        std::function<double()> processorSeconds;
    };

    explicit SimpleFps(Sources sources = {});
    ~SimpleFps();
    SimpleFps(const SimpleFps&) = delete;
    SimpleFps& operator=(const SimpleFps&) = delete;

    eng::Ref<eng::Group> displayObject;
    eng::Ref<eng::Text> shadow;
    eng::Ref<eng::Text> text;

    int processorFigure() const { return processorFigure_; }

private:
    void onFrame();
    void onSecond();

    Sources sources_;
    long long framesThisSecond_ = 0;
    long long framesInAll_ = 0;
    long long seconds_ = 0;
    long long sampleFrames_ = 0;
    double sampleStart_ = 0;
    int processorFigure_ = 0;
    eng::CallbackList<eng::FrameListener>::Id frameListener_{};
    eng::TimerHandle timer_{};
};

// The meter's line: "FPS:60  AVE:59.5  MEM:1.25MB  TEX:0MB  CPU:3%".
std::string fpsLine(long long frames, double average, double memoryMb, double textureMb, int cpu);

} // namespace game
