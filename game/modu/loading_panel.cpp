/*
 * Builds the loading panels as display groups, each made of an optional or near-invisible
 * backdrop, pictures and an animation. Every variant starts in newPanelGroup, which clears the
 * shared slot in the app state and stores the new group there, so at most one panel is tracked at
 * a time. The spinner is driven by a single long tween, the dots by a repeating timer that cancels
 * itself once its group is gone.
 */
#include "game/modu/loading_panel.h"

#include "game/app.h"
#include "game/modu/wrapped_calls.h"
#include "game/shell/return_true.h"

#include <array>
#include <iostream>

namespace game {

namespace {

// The background's opacity: barely there, or dimming with filter.
constexpr double kBackdropAlpha = 1 / 255.0, kFilterAlpha = 180 / 255.0;
constexpr double kTextGrey = 55 / 255.0;

// A picture that fails to load is logged and returned as an empty reference; callers must check
// for that, and the rest of the panel is still built.
eng::Ref<eng::Image> picture(eng::Ref<eng::Group> group, const std::string& name, double x, double y) {
    std::string error;
    auto image = app().engine().display().newImage(group, app().settings.ImgDir + name, eng::BaseDir::Resource, &error);
    if (!image) {
        std::cerr << "loading panel: " << error << '\n';
        return {};
    }
    image->x = x;
    image->y = y;
    return image;
}

void backdrop(eng::Ref<eng::Group> group, double x, double y, double width, double height, double alpha, bool swallows) {
    auto rect = app().engine().display().newRect(group, x, y, width, height);
    rect->setFillColor(0, 0, 0, alpha);
    if (swallows) blockTouches(rect);
}

// The white panel with its text and spinner, centred on (x, y).
void panel(eng::Ref<eng::Group> group, double x, double y) {
    auto& display = app().engine().display();
    auto box = display.newRoundedRect(group, x, y, 352, 253, 4);
    box->alpha = 0.93;
    eng::TextOptions text;
    text.text = app().translation.get("Loading");
    text.x = x;
    text.y = y + 70;
    text.fontSize = 31;
    display.newText(group, text)->setFillColor(kTextGrey, kTextGrey, kTextGrey);
    auto spinner = picture(group, "accountEdit/loadingIcon.png", x, y - 32);
    if (!spinner) return;
    spinner->xScale = spinner->yScale = 0.76;
    eng::TweenParams turn;
    // 18000 degrees are 50 full turns, spread over 100 seconds by the time below.
    turn.rotation = kSpinnerDegrees;
    turn.time = kSpinnerMs;
    wrapped::to(spinner, turn);
}

eng::Ref<eng::Group> newPanelGroup(eng::Ref<eng::Group> group) {
    // Must come before the slot is overwritten, since the slot is the reference removeLoadingModal
    // uses to reach the old panel.
    removeLoadingModal();
    auto panelGroup = app().engine().display().newGroup(group);
    app().modu.loadingPanel = panelGroup;
    return panelGroup;
}

void fadeIn(const eng::Ref<eng::Image>& dot) {
    // Empty when the picture did not load, in which case this step of the cycle shows nothing new.
    auto* d = dot.get();
    if (!d) return;
    d->isVisible = true;
    d->alpha = 0;
    eng::TweenParams in;
    in.alpha = 1;
    in.time = 100;
    wrapped::to(dot, in);
}

// One dot more each step, then one again: steps 1, 2, 3 of every cycle of three.
void runDots(eng::Ref<eng::Group> panelGroup, std::array<eng::Ref<eng::Image>, 3> dots) {
    for (auto& dot : dots) {
        if (auto* d = dot.get()) d->isVisible = false;
    }
    // The callback needs the handle to cancel its own timer, but the handle exists only after the
    // timer has been created. The shared pointer is captured first and filled by the assignment.
    auto timer = std::make_shared<eng::TimerHandle>();
    *timer = app().engine().timers().after(kDotStepMs, [panelGroup, dots, timer](const eng::TimerEvent& e) {
        // Removing the panel does not stop the timer directly; the next tick finds the group gone
        // and cancels it.
        if (!panelGroup.get()) {
            app().engine().timers().cancel(*timer);
            return;
        }
        // Counts 1, 2, 3, 4 give steps 0, 1, 2, 0, and step 0 hides all dots before the first one
        // fades in again.
        const int step = (e.count - 1) % 3;
        if (step == 0) {
            for (auto& dot : dots) {
                if (auto* d = dot.get()) d->isVisible = false;
            }
        }
        fadeIn(dots[step]);
    }, 0);
}

} // namespace

eng::Ref<eng::Group> loadingModal(double x, double y, eng::Ref<eng::Group> group, double x1, double y1, double width,
                                  double height, bool filter, int touchFoucs) {
    auto panelGroup = newPanelGroup(group);
    if (!panelGroup) return {};
    panelGroup->x = x - 150;
    panelGroup->y = y - 50;
    // Undoes the group's offset so that the centre lands on (x1, y1): with x = 400 and x1 = 320
    // the group sits at 250, cx is 70, and 250 + 70 = 320.
    const double cx = x1 - x + 150, cy = y1 - y + 50;
    backdrop(panelGroup, cx, cy, width, height, filter ? kFilterAlpha : kBackdropAlpha, touchFoucs != 1);
    panel(panelGroup, cx, cy);
    return panelGroup;
}

void loadingModal1(const LoadingModal1Options& o) {
    auto panelGroup = newPanelGroup(o.group);
    if (!panelGroup) return;
    backdrop(panelGroup, 0, 0, o.width, o.height, o.filter ? kFilterAlpha : kBackdropAlpha, o.touchFoucs != 1);
    panel(panelGroup, o.x.value_or(0), o.y.value_or(0));
}

void loadingModal2(const LoadingModal2Options& o) {
    auto panelGroup = newPanelGroup(o.group);
    if (!panelGroup) return;
    const double x = o.x.value_or(app().settings.W / 2), y = o.y.value_or(app().settings.H / 2);
    // Fully opaque here, so it has to be added before the pictures, or it would cover them.
    if (o.width && o.height) backdrop(panelGroup, x, y, *o.width, *o.height, 1, true);
    picture(panelGroup, "image/loadingBg.png", x, y);
    // The array order is the order of appearance: left, middle, then the differently drawn one on
    // the right.
    runDots(panelGroup, {picture(panelGroup, "image/loadingDot.png", x - 34, y + 5),
                         picture(panelGroup, "image/loadingDot.png", x, y + 5),
                         picture(panelGroup, "image/loadingDot2.png", x + 46, y - 12)});
}

void removeLoadingModal() {
    auto& slot = app().modu.loadingPanel;
    if (auto* panel = slot.get()) panel->removeSelf();
    // Emptied even when the panel was already gone, so a repeated call finds nothing to do.
    slot = {};
}

} // namespace game
