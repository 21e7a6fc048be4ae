/*
 * Runs the engine in an SDL window against real time. run() repeats three steps: handle() turns
 * waiting SDL events into engine input, tick() runs the frames now due and draws, and
 * waitForNextFrame() sleeps until an event or the next frame. The schedule is origin_ plus the
 * start of frame ran_; resuming or stalling resets both together. A left press is offered to the
 * panels first, and mouseOnPanel_ remembers the answer until that button is released.
 */
#include "engine/host/window_host.h"

#include "engine/render/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>

namespace eng {

namespace {

// Limits the frames of one pass, so that events are still handled and a picture drawn while the
// engine is behind.
constexpr int kMaxCatchUpFrames = 4;
constexpr Micros kStall = 250 * kMicrosPerMilli;  // later than this: start the schedule afresh

std::unique_ptr<Platform> makePlatform(Clock& clock, HostOptions& o, AssetInfo* assets, bool sound) {
    PlatformOptions po;
    po.roots = o.roots;
    po.assets = assets;
    po.print = std::move(o.print);
    po.audioDevice = sound;
    return std::make_unique<Platform>(clock, std::move(po));
}

// Asks for an accelerated renderer first, then for whatever SDL picks, then for the software one;
// null when none can be made.
SDL_Renderer* makeRenderer(SDL_Window* w) {
    for (Uint32 flags : {Uint32(SDL_RENDERER_ACCELERATED), Uint32(0), Uint32(SDL_RENDERER_SOFTWARE)})
        if (SDL_Renderer* r = SDL_CreateRenderer(w, -1, flags)) return r;
    return nullptr;
}

}  // namespace

WindowHost::WindowHost(HostOptions options, WindowOptions w)
    : fonts_(options.fontOrDefault()), assets_(fonts_),
      platform_(makePlatform(clock_, options, &assets_, w.sound)), panels_(platform_->native(), &assets_) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
    sdlReady_ = true;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    const WindowSize size = openingSize(w);
    window_ = SDL_CreateWindow(w.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                               SDL_WINDOW_RESIZABLE);
    if (window_) sdlRenderer_ = makeRenderer(window_);
    // The destructor does not run for a constructor that throws, so the window and the SDL
    // subsystems are released by hand. The error text is copied first, since later SDL calls could
    // replace it.
    if (!window_ || !sdlRenderer_) {
        std::string why = SDL_GetError();
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("cannot open the window: " + why);
    }
    renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_, fonts_);
    renderer_->addOverlay(&panels_.root());
    origin_ = clock_.now();
}

WindowHost::~WindowHost() {
    renderer_.reset();  // its textures belong to the SDL renderer
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlReady_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

WindowSize WindowHost::openingSize(const WindowOptions& w) {
    // A size is used only when both sides are given; with just one, the window is fitted to the
    // display.
    if (w.width > 0 && w.height > 0) return {w.width, w.height};
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
        return fitWindow(usable.w, usable.h, kContentWidth, kContentHeight);
    return {213, 379};  // no display to ask: a third of the content area
}

bool WindowHost::quitting() const {
    return quit_ || platform_->engine().input().exitRequested() || platform_->native().exitRequested();
}

WindowSize WindowHost::size() const {
    WindowSize s;
    SDL_GetWindowSize(window_, &s.width, &s.height);
    return s;
}

Point WindowHost::toContent(double x, double y) const {
    const WindowSize s = size();
    return Letterbox::fit(s.width, s.height).toContent({x, y});
}

void WindowHost::suspend() {
    // Minimising and going to the background can both report the same pause; only the first has an
    // effect.
    if (suspended_) return;
    engine().input().pushSystem("applicationSuspend");
    engine().step();  // delivered before the app stops running
    suspended_ = true;
}

void WindowHost::resume() {
    if (!suspended_) return;
    suspended_ = false;
    engine().input().pushSystem("applicationResume");
    // The schedule starts again from now, so the time spent suspended is not owed as frames. The
    // resume event waits in the input for the next step.
    origin_ = clock_.now();
    ran_ = 0;
}

void WindowHost::mouseDown(Point p) {
    mouseDown_ = true;
    mouseOnPanel_ = panels_.press(p);
    if (!mouseOnPanel_) engine().input().pushTouch(TouchPhase::Began, 0, p.x, p.y);
}

// A press that began on a native panel is the panel's alone.
void WindowHost::mouse(int x, int y, std::uint32_t buttons) {
    if (mouseOnPanel_) return;
    Point p = toContent(x, y);
    engine().input().pushMouse(p.x, p.y, (buttons & SDL_BUTTON_LMASK) != 0, (buttons & SDL_BUTTON_RMASK) != 0,
                               (buttons & SDL_BUTTON_MMASK) != 0);
}

static bool isBackKey(const SDL_KeyboardEvent& k) {
    return k.keysym.sym == SDLK_ESCAPE || k.keysym.sym == SDLK_BACKSPACE || k.keysym.sym == SDLK_AC_BACK;
}

void WindowHost::handle(const SDL_Event& e) {
    Input& in = engine().input();
    switch (e.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_APP_WILLENTERBACKGROUND: suspend(); break;
    case SDL_APP_DIDENTERFOREGROUND: resume(); break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) suspend();
        if (e.window.event == SDL_WINDOWEVENT_RESTORED) resume();
        break;
    case SDL_MOUSEBUTTONDOWN:
        // Runs before mouse() below, which needs mouseOnPanel_ already set to keep a press on a
        // panel from the content. A second left press without a release starts no new touch.
        if (e.button.button == SDL_BUTTON_LEFT && !mouseDown_) mouseDown(toContent(e.button.x, e.button.y));
        mouseButtons_ |= SDL_BUTTON(e.button.button);
        mouse(e.button.x, e.button.y, mouseButtons_);
        break;
    case SDL_MOUSEMOTION:
        if (mouseDown_ && !mouseOnPanel_) {
            Point p = toContent(e.motion.x, e.motion.y);
            in.pushTouch(TouchPhase::Moved, 0, p.x, p.y);
        }
        // Motion events carry their own button mask, so mouseButtons_ is not needed here.
        mouse(e.motion.x, e.motion.y, e.motion.state);
        break;
    case SDL_MOUSEBUTTONUP:
        mouseButtons_ &= ~SDL_BUTTON(e.button.button);
        // Sent while mouseOnPanel_ still holds, so the release of a press that a panel took is
        // kept from the content as well. The flags are cleared only after this.
        mouse(e.button.x, e.button.y, mouseButtons_);
        if (e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
            Point p = toContent(e.button.x, e.button.y);
            if (!mouseOnPanel_) in.pushTouch(TouchPhase::Ended, 0, p.x, p.y);
            mouseDown_ = mouseOnPanel_ = false;
        }
        break;
    case SDL_KEYDOWN:
        // Key repeats are dropped, so holding the key gives one "down" until its "up".
        if (isBackKey(e.key) && !e.key.repeat) in.pushKey("back", "down");
        break;
    case SDL_KEYUP:
        if (isBackKey(e.key)) in.pushKey("back", "up");
        break;
    case SDL_RENDER_DEVICE_RESET: renderer_->textures().clear(); break;  // the textures are gone
    default: break;
    }
}

void WindowHost::tick() {
    if (suspended_ || quitting()) return;
    Micros now = clock_.now();
    // Compares now with the time the next frame was due. At 300 ms late the missed frames are
    // dropped and counting restarts from now.
    if (now - (origin_ + frameStart(ran_)) > kStall) {
        origin_ = now;
        ran_ = 0;
    }
    int ran = 0;
    // A pass 100 ms late has about six frames due at 60 a second: four run, and the rest stay due
    // for the next pass because ran_ counts only frames that ran.
    while (ran < kMaxCatchUpFrames && now >= origin_ + frameStart(ran_)) {
        engine().step();
        ++ran_;
        ++ran;
    }
    // With no frame run, the picture already in the window stays.
    if (ran == 0) return;
    panels_.update();
    renderer_->render(engine().registry().root());
}

void WindowHost::waitForNextFrame() {
    // While suspended no frame is due, so the loop just wakes every 100 ms or at an event.
    Micros wait = suspended_ ? 100 * kMicrosPerMilli : origin_ + frameStart(ran_) - clock_.now();
    // The null event leaves whatever arrives in the queue for run() to poll. Part milliseconds are
    // cut off, but at least 1 is waited, so a remaining 0.4 ms does not turn into a busy loop.
    if (wait > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(std::max<Micros>(1, wait / kMicrosPerMilli)));
}

int WindowHost::run() {
    while (!quitting()) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) handle(e);
        tick();
        waitForNextFrame();
    }
    return 0;
}

} // namespace eng
