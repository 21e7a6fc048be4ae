// ScrollView: a clipped window onto a content group that the player drags and the program
// scrolls. Content coordinates start at the window's top-left corner; the content position is
// the content group's offset, negative once the view shows content further right or down.
//
// Touches: what the content's own listeners do not take reaches the view and moves it at once.
// A drag that travels more than kTakeDistance along a direction the view may scroll is taken
// from the content: the content's listeners get "cancelled", the view follows the finger from
// then on, and the touch makes no tap. A locked or disabled direction never moves by touch, but
// scrolls made by the program (scrollToPosition, scrollTo) move the content whatever the locks.
// While a program scroll runs, drags do not move the content.
// Not here: momentum after release, scroll bars, paging.
#pragma once
#include "engine/anim/tweens.h"
#include "engine/display/color.h"
#include "engine/display/group.h"
#include "engine/display/shapes.h"
#include "engine/input/events.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace eng {

class Engine;
class ScrollView;

// What the view's listener hears of a drag: its phase and where it began and is now.
struct ScrollEvent {
    TouchPhase phase = TouchPhase::Began;
    double x = 0, y = 0;
    double xStart = 0, yStart = 0;
    Ref<ScrollView> target;
};

struct ScrollViewOptions {
    // Centre of the window, unless left and top are given.
    double x = 0, y = 0;
    std::optional<double> left{}, top{};
    double width = 640, height = 1136;
    // The scrollable area; none: as far as the content reaches (at least the window).
    std::optional<double> scrollWidth{}, scrollHeight{};
    bool horizontalScrollDisabled = false;
    bool verticalScrollDisabled = false;
    bool hideBackground = false;
    Color backgroundColor{1, 1, 1, 1};
    bool isBounceEnabled = true;  // drag past the edges at half speed, spring back on release
    double rightPadding = 0;      // room beyond the content's right end
    std::function<void(const ScrollEvent&)> listener{};
};

// Options of a program scroll. A missing coordinate stays where it is.
struct ScrollToOptions {
    std::optional<double> x{}, y{};
    std::optional<double> time{};  // ms; none: kDefaultScrollTime; 0 or less: at once
    std::function<void()> onComplete{};
};

class ScrollView : public Container {
public:
    static constexpr double kDefaultScrollTime = 400;  // ms
    static constexpr double kBounceTime = 200;         // ms
    static constexpr double kTakeDistance = 10;        // the tap slop: a taken drag is never a tap

    // Makes the view in parent (the root when empty).
    static Ref<ScrollView> create(Engine& engine, Ref<Group> parent, ScrollViewOptions options);

    ScrollView(Engine& engine, ScrollViewOptions options);

    // Puts obj into the content (on top).
    bool insert(Ref<DisplayObject> obj) { return content_->insert(obj); }
    Ref<Group> content() const { return content_; }
    Point getContentPosition() const;

    void scrollToPosition(ScrollToOptions options);
    // edge "top", "bottom", "left" or "right"; anything else is an error (std::invalid_argument).
    void scrollTo(const std::string& edge, std::optional<double> time = {}, std::function<void()> onComplete = {});
    bool isScrolling() const;  // a program scroll is running

    // Locks (or unlocks) touch scrolling; direction "horizontal", "vertical" or "" for both.
    void setIsLocked(bool locked, const std::string& direction = "");
    bool isLocked(const std::string& direction) const;
    void setScrollWidth(double w) { scrollWidth_ = w; }
    void setScrollHeight(double h) { scrollHeight_ = h; }
    double scrollWidth() const;
    double scrollHeight() const;
    double viewWidth() const { return width(); }
    double viewHeight() const { return height(); }

    // The limits of the content position (both <= 0).
    double minX() const;
    double minY() const;

protected:
    // Builds the background, the content group and the touch watch (once placed in the registry).
    virtual void build();
    Engine& engine() const { return engine_; }

private:
    bool mayScroll(bool horizontal) const;
    bool onTouch(const TouchEvent& e);
    void watch(const TouchEvent& e);
    void beginDrag(const TouchEvent& e);
    void dragTo(const TouchEvent& e);
    void endDrag(const TouchEvent& e);
    void notify(const TouchEvent& e);
    double settle(double v, double lo, bool bounce) const;
    void cancelProgramScroll();
    bool ownsReceiver(const Ref<DisplayObject>& r) const;

    Engine& engine_;
    ScrollViewOptions opt_;
    Ref<Rect> background_;
    Ref<Group> frame_;    // origin at the window's top-left
    Ref<Group> content_;
    std::optional<double> scrollWidth_, scrollHeight_;
    bool lockedX_ = false, lockedY_ = false;
    bool dragging_ = false;
    int dragTouch_ = -1;
    Point dragAnchor_, dragContent_;
    TweenHandle scroll_, bounce_;
    std::uint32_t watcher_ = 0;
};

} // namespace eng
