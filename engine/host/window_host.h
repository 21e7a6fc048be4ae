// The window host: the platform on the real clock in an SDL window. A fixed-step loop runs
// engine frames at 60 a second of real time (catching up a few when late, dropping the rest
// after a stall) and draws once per pass that ran any. The 640 x 1136 content is letterboxed
// into the window, which can be resized. The mouse is touch 0 (down began, motion while down
// moved, up ended) and gives mouse events with its buttons too. Escape and Backspace are the
// "back" key. Minimising (or the system sending the app to the background) suspends the app and
// restoring resumes it: no frames run between, and the game clock stands still. Closing the
// window quits, and so does an exit the app asks for.
// Open native alerts and web views are drawn as panels above the content and take the clicks.
#pragma once
#include "engine/core/clock.h"
#include "engine/host/host_options.h"
#include "engine/host/native_panels.h"
#include "engine/host/platform.h"
#include "engine/host/window_size.h"
#include "engine/render/letterbox.h"
#include "engine/render/sdl_asset_info.h"
#include "engine/render/sdl_fonts.h"

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace eng {

class SdlRenderer;

// A width or height of 0 (the default): the largest size of the content's shape that fits most
// of the display's usable area (window_size.h).
struct WindowOptions {
    int width = 0;
    int height = 0;
    std::string title = "Pell Ridge";
    bool sound = true;  // SDL_mixer on the sound device (silent when none opens)
};

class WindowHost {
public:
    // Throws std::runtime_error when SDL cannot open the window.
    WindowHost(HostOptions options, WindowOptions window = {});
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    Platform& platform() { return *platform_; }
    Engine& engine() { return platform_->engine(); }
    Native& native() { return platform_->native(); }
    NativePanels& panels() { return panels_; }

    // Runs until the window closes or the app asks to exit; returns the exit status (0).
    int run();

    // The parts of run(), for tests. handle() turns one SDL event into input; tick() runs the
    // frames due by now and draws if any ran.
    void handle(const SDL_Event& e);
    void tick();
    bool quitting() const;
    bool suspended() const { return suspended_; }
    // The window's current size in window coordinates.
    WindowSize size() const;
    // Window coordinates to content coordinates, for the window's current size.
    Point toContent(double windowX, double windowY) const;

private:
    // The size the window opens at.
    static WindowSize openingSize(const WindowOptions& w);
    void suspend();
    void resume();
    void mouseDown(Point content);
    // The mouse event (buttons: SDL's button mask) for the content under the point.
    void mouse(int x, int y, std::uint32_t buttons);
    void waitForNextFrame();

    RealClock clock_;
    SdlFonts fonts_;
    SdlAssetInfo assets_;
    std::unique_ptr<Platform> platform_;
    NativePanels panels_;
    bool sdlReady_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    Micros origin_ = 0;      // start of the current run of frames
    std::int64_t ran_ = 0;   // frames run since origin_
    bool quit_ = false;
    bool suspended_ = false;
    bool mouseDown_ = false;
    bool mouseOnPanel_ = false;
    std::uint32_t mouseButtons_ = 0;  // SDL's mask of the buttons down
};

} // namespace eng
