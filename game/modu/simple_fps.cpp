/*
 * Counts frames and writes the figures into a bar once a second. A frame listener raises the
 * counters and samples processor time over blocks of 60 frames; a repeating timer turns the
 * counters into one line of text and starts the next second. The memory and processor readings
 * come through replaceable functions, filled with defaults at construction.
 */
#include "game/modu/simple_fps.h"

#include "game/app.h"
#include "game/modu/debug_print.h"
#include "game/modu/positions.h"
#include "game/modu/timer_additions.h"

#include <cmath>
#include <ctime>
#include <fstream>
#include <unistd.h>

namespace game {

namespace {

constexpr int kContentFps = 60;
constexpr double kMegabyte = 1024.0 * 1024.0;

double cut(double value, int decimals) {
    // Cuts instead of rounding: 59.56 with one decimal becomes 595.6, then 595, then 59.5.
    const double scale = std::pow(10.0, decimals);
    return std::floor(value * scale) / scale;
}

std::string number(double value) { return printText(eng::Json(value)); }

double residentBytes() {
    std::ifstream statm("/proc/self/statm");
    // The first number is the total size in pages, read only to reach the second, the resident
    // pages. With pages of 4096 bytes, 320 of them are 1310720 bytes, shown as 1.25MB. Where the
    // file cannot be read the result is 0.
    double pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE));
}

SimpleFps::Sources withDefaults(SimpleFps::Sources s) {
    // Only empty functions are replaced, so onFrame and onSecond can call all three without a
    // check.
    if (!s.scriptMemoryBytes) s.scriptMemoryBytes = residentBytes;
    if (!s.textureMemoryBytes) s.textureMemoryBytes = [] { return 0.0; };
    if (!s.processorSeconds) s.processorSeconds = [] { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; };
    return s;
}

eng::Ref<eng::Text> line(eng::Ref<eng::Group> parent, double x, double y) {
    eng::TextOptions o;
    o.x = x;
    o.y = y;
    o.font = app().settings.NormalFont;
    o.fontSize = 20;
    return newText(parent, o);
}

} // namespace

std::string fpsLine(long long frames, double average, double memoryMb, double textureMb, int cpu) {
    return "FPS:" + std::to_string(frames) + "  AVE:" + number(cut(average, 1)) + "  MEM:" + number(cut(memoryMb, 2)) +
           "MB" + "  TEX:" + number(cut(textureMb, 2)) + "MB  " + "CPU:" + std::to_string(cpu) + "%";
}

SimpleFps::SimpleFps(Sources sources) : sources_(withDefaults(std::move(sources))) {
    auto& display = app().engine().display();
    displayObject = display.newGroup();
    display.newRect(displayObject, 320, 20, 640, 40)->setFillColor(0, 0, 0);
    shadow = line(displayObject, 321, 21);
    shadow->setFillColor(0, 0, 0);
    text = line(displayObject, 320, 20);
    text->setFillColor(1, 1, 1);
    // This listener and the timer both hold a bare this, so the destructor has to take both off.
    frameListener_ = app().engine().addFrameListener([this](const eng::FrameEvent&) { onFrame(); });
    timer_ = timer::performWithDelay(1000, [this](const eng::TimerEvent&) { onSecond(); }, 0);
}

SimpleFps::~SimpleFps() {
    // The meter may outlive the app, and then there is no engine left to ask.
    if (!hasApp()) return;
    app().engine().removeFrameListener(frameListener_);
    app().engine().timers().cancel(timer_);
    if (displayObject) displayObject->removeSelf();
}

void SimpleFps::onFrame() {
    ++framesThisSecond_;
    ++sampleFrames_;
    // A block runs from its 1st to its 60th frame, about a second at 60 frames a second, so
    // processor seconds times 100 read as a percentage: 0.034 s gives 3. Until the first block
    // ends the figure stays 0.
    if (sampleFrames_ % kContentFps == 1) sampleStart_ = sources_.processorSeconds();
    if (sampleFrames_ % kContentFps == 0)
        processorFigure_ = static_cast<int>(std::floor((sources_.processorSeconds() - sampleStart_) * 100));
}

void SimpleFps::onSecond() {
    // Raised before the division below, so the divisor is at least 1. Seconds of 60 and 50 frames
    // give an average of 110 / 2 = 55.
    ++seconds_;
    framesInAll_ += framesThisSecond_;
    const std::string figures = fpsLine(framesThisSecond_, static_cast<double>(framesInAll_) / seconds_,
                                        sources_.scriptMemoryBytes() / kMegabyte,
                                        sources_.textureMemoryBytes() / kMegabyte, processorFigure_);
    if (shadow) shadow->setText(figures);
    if (text) text->setText(figures);
    framesThisSecond_ = 0;
}

} // namespace game
