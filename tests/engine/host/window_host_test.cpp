// The window host under SDL's dummy video driver: mouse as touch 0 in content coordinates
// through the letterbox, the back key, minimise and restore as suspend and resume, closing,
// a click on an alert panel's button answering the alert, and the size the window opens at.
#include "engine/host/window_host.h"
#include "engine/render/test_pictures.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

using namespace eng;

namespace {

// A window host with a pad over the whole content. The pad writes down each touch it gets as phase
// and rounded content position, so a test can compare the full list, or see that nothing got
// through.
struct Window {
    render_test::TempFolder dir;
    std::unique_ptr<WindowHost> host;
    std::vector<std::string> heard;

    // The default size is half the 640 by 1136 content, so content coordinates are window
    // coordinates doubled.
    explicit Window(int w = 320, int h = 568) {
        HostOptions o;
        o.roots = FileRoots::under(dir.path() / "data", dir.path() / "res");
        std::filesystem::create_directories(o.roots.resource);
        o.defaultFont = render_test::kFont;
        WindowOptions wo;
        wo.width = w, wo.height = h, wo.sound = false;
        host = std::make_unique<WindowHost>(std::move(o), wo);
        // Centred at 320,568 with the content's full size, so a touch anywhere in the content
        // lands on it.
        auto pad = host->engine().display().newRect({}, 320, 568, 640, 1136);
        pad->addTouchListener([this](const TouchEvent& e) {
            heard.push_back(std::string(touchPhaseName(e.phase)) + " " + std::to_string(std::lround(e.x)) + "," +
                            std::to_string(std::lround(e.y)));
            return true;
        });
    }
    // Gives the host a made-up SDL event directly, without SDL's queue. SDL_Event is a union, so
    // the position must go into the member that fits the type. Presses and releases made here are
    // for the left button.
    void mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT, e.button.x = x, e.button.y = y;
        }
        host->handle(e);
    }
    void key(Uint32 type, SDL_Keycode k) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        host->handle(e);
    }
    void window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        host->handle(e);
    }
    // Runs one engine step. Input is fed first and then stepped, before a test reads what the
    // listeners heard.
    void frame() { host->engine().step(); }
};

}  // namespace

TEST(WindowHost, MouseIsTouchZeroInContentCoordinates) {
    Window w(320, 568);  // half size
    w.mouse(SDL_MOUSEBUTTONDOWN, 160, 284);
    w.mouse(SDL_MOUSEMOTION, 170, 300);
    w.mouse(SDL_MOUSEBUTTONUP, 180, 310);
    w.mouse(SDL_MOUSEMOTION, 10, 10);  // not pressed: no touch
    w.frame();
    EXPECT_EQ(w.heard, (std::vector<std::string>{"began 320,568", "moved 340,600", "ended 360,620"}));
}

// Every press, release and move is a mouse event too, with the buttons down after it.
TEST(WindowHost, TheMouseGivesMouseEventsWithItsButtons) {
    // The window's own pad lies under the new one and still records touches, which lets the test
    // compare the mouse events with the touches from the same presses.
    Window w(320, 568);
    std::vector<std::string> heard;
    auto pad = w.host->engine().display().newRect({}, 320, 568, 640, 1136);
    pad->addMouseListener([&](const MouseEvent& e) {
        heard.push_back(std::string(e.isPrimaryButtonDown ? "L" : "") + (e.isSecondaryButtonDown ? "R" : "") + " " +
                        std::to_string(std::lround(e.x)) + "," + std::to_string(std::lround(e.y)));
        return false;
    });
    // The same event serves for the right button's release: only its type is changed later, so the
    // release is at 50,100 too.
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT, e.button.x = 50, e.button.y = 100;
    w.host->handle(e);
    w.mouse(SDL_MOUSEBUTTONDOWN, 60, 100);
    e.type = SDL_MOUSEBUTTONUP;
    w.host->handle(e);
    w.mouse(SDL_MOUSEBUTTONUP, 60, 100);
    w.frame();
    // The letters show the buttons down after each event: right, then both, then left alone once
    // the right is let go, then none, which leaves just the space in front.
    EXPECT_EQ(heard, (std::vector<std::string>{"R 100,200", "LR 120,200", "L 100,200", " 120,200"}));
    EXPECT_EQ(w.heard, (std::vector<std::string>{"began 120,200", "ended 120,200"})) << "the left button is touch 0";
}

TEST(WindowHost, LetterboxedWindowMapsPastTheBars) {
    Window w(640, 568);  // content at half size with 160-pixel bars left and right
    // The scale is 568 / 1136 = 0.5, so the content is 320 wide and starts at (640 - 320) / 2 =
    // 160. The right edge maps back as (480 - 160) / 0.5 = 640.
    Point p = w.host->toContent(160, 0);
    EXPECT_DOUBLE_EQ(p.x, 0);
    EXPECT_DOUBLE_EQ(p.y, 0);
    p = w.host->toContent(480, 568);
    EXPECT_DOUBLE_EQ(p.x, 640);
    EXPECT_DOUBLE_EQ(p.y, 1136);
}

TEST(WindowHost, BackKeySuspendResumeAndQuit) {
    Window w;
    std::vector<std::string> events;
    w.host->engine().input().addKeyListener([&](const KeyEvent& e) {
        events.push_back(e.keyName + " " + e.phase);
        return true;
    });
    w.host->engine().input().addSystemListener([&](const SystemEvent& e) { events.push_back(e.type); });
    w.key(SDL_KEYDOWN, SDLK_ESCAPE);
    w.key(SDL_KEYUP, SDLK_ESCAPE);
    // Backspace counts as the back key just as Escape does, while the letter after it gives no
    // event.
    w.key(SDL_KEYDOWN, SDLK_BACKSPACE);
    w.key(SDL_KEYDOWN, SDLK_a);
    w.frame();
    w.window(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(w.host->suspended());
    w.window(SDL_WINDOWEVENT_MINIMIZED);  // once is enough
    w.window(SDL_WINDOWEVENT_RESTORED);
    EXPECT_FALSE(w.host->suspended());
    w.frame();
    EXPECT_EQ(events, (std::vector<std::string>{"back down", "back up", "back down", "applicationSuspend",
                                                "applicationResume"}));
    // The listener returned true for the back key, so the run goes on. With no listener, as in the
    // next test, the same key ends it.
    EXPECT_FALSE(w.host->quitting());
    // Closing takes effect at once, with no frame in between.
    w.window(SDL_WINDOWEVENT_CLOSE);
    EXPECT_TRUE(w.host->quitting());
}

TEST(WindowHost, UnansweredBackKeyEndsTheRun) {
    Window w;
    w.key(SDL_KEYDOWN, SDLK_ESCAPE);
    w.frame();
    EXPECT_TRUE(w.host->quitting());
    EXPECT_EQ(w.host->run(), 0);  // returns at once
}

TEST(WindowHost, ClickOnAnAlertButtonAnswersItAndNeverReachesTheContent) {
    Window w(320, 568);
    int pressed = 0;
    w.host->native().alerts().show("", "もう一度？", {"はい", "いいえ"}, [&](const AlertEvent& e) { pressed = e.index; });
    // Lays out the alert's buttons now, so their boxes can be read before a frame has been drawn.
    w.host->panels().update();
    ASSERT_EQ(w.host->panels().buttons().size(), 2u);
    const Bounds& no = w.host->panels().buttons()[1].box;
    // Half the sum of the edges is the centre in content units, and half of that again is the
    // window position, hence the division by 4.
    int x = int((no.xMin + no.xMax) / 4), y = int((no.yMin + no.yMax) / 4);  // content centre at half size
    w.mouse(SDL_MOUSEBUTTONDOWN, 5, 5);  // off the box: swallowed, alert stays
    w.mouse(SDL_MOUSEBUTTONUP, 5, 5);
    EXPECT_EQ(pressed, 0);
    w.mouse(SDL_MOUSEBUTTONDOWN, x, y);
    // The move and the release must be kept from the content as well as the press, even if the
    // press has already closed the alert.
    w.mouse(SDL_MOUSEMOTION, x + 5, y);
    w.mouse(SDL_MOUSEBUTTONUP, x + 5, y);
    w.frame();
    EXPECT_EQ(pressed, 2);
    EXPECT_TRUE(w.heard.empty());
    EXPECT_TRUE(w.host->native().alerts().open().empty());
    w.host->tick();  // draws content and (no) panels without trouble
}

TEST(WindowHost, OpensFittedToTheDisplayUnlessASizeIsGiven) {
    {
        // A size of 0 by 0 asks the host to choose one that fits the display's usable area. The
        // inner block closes this window before the next one opens.
        Window w(0, 0);
        SDL_Rect usable{};
        ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
        EXPECT_EQ(w.host->size(), fitWindow(usable.w, usable.h, kContentWidth, kContentHeight));
    }
    // A given size is taken as it is, even though 300 by 500 does not have the content's
    // proportions.
    EXPECT_EQ(Window(300, 500).host->size(), (WindowSize{300, 500}));
}
