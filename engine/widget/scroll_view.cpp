/*
 * Moves a content group inside a fixed window, by touch or by tween. Touches come in two ways: the
 * background's listener gets those the content leaves, and a watcher sees the others and hands
 * long drags to the background. From there both run through beginDrag, dragTo and endDrag, which
 * place the content relative to where the drag began. Program scrolls and the spring back are
 * separate tweens, so that a drag can stop the second but yields to the first.
 */
#include "engine/widget/scroll_view.h"

#include "engine/core/engine.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace eng {

Ref<ScrollView> ScrollView::create(Engine& engine, Ref<Group> parent, ScrollViewOptions options) {
    Group* p = parent.empty() ? &engine.registry().root() : parent.get();
    if (!p) return {};
    auto* v = engine.registry().create<ScrollView>(engine, std::move(options));
    p->insert(Ref<DisplayObject>(v));
    v->build();
    return Ref<ScrollView>(v);
}

// The base is initialised before opt_, so it reads the size before the options are moved from.
ScrollView::ScrollView(Engine& engine, ScrollViewOptions options)
    : Container(options.width, options.height), engine_(engine), opt_(std::move(options)) {
    x = opt_.left ? *opt_.left + opt_.width / 2 : opt_.x;
    y = opt_.top ? *opt_.top + opt_.height / 2 : opt_.y;
    scrollWidth_ = opt_.scrollWidth;
    scrollHeight_ = opt_.scrollHeight;
}

void ScrollView::build() {
    Display& d = engine_.display();
    Ref<ScrollView> self(this);
    double w = width(), h = height();
    frame_ = d.newGroup(self);
    // The view's own origin is its centre; for a 640 by 1136 window the frame sits at -320, -568,
    // making the top-left corner 0, 0.
    frame_->x = -w / 2;
    frame_->y = -h / 2;
    // Made before the content, so it lies beneath it and gets only what the content leaves.
    background_ = d.newRect(frame_, w / 2, h / 2, w, h);
    const Color& c = opt_.backgroundColor;
    background_->setFillColor(c.r, c.g, c.b, c.a);
    background_->isVisible = !opt_.hideBackground;
    background_->isHitTestable = true;  // drags on empty parts scroll too
    background_->addTouchListener([self](const TouchEvent& e) {
        ScrollView* v = self.get();
        return v ? v->onTouch(e) : false;
    });
    content_ = d.newGroup(frame_);
    // The watch ends itself once the view is gone.
    auto id = std::make_shared<std::uint32_t>(0);
    // The watcher needs its own id to remove itself, but the id is known only once it has been
    // added; the shared integer is filled in afterwards.
    Input& in = engine_.input();
    *id = in.addTouchWatcher([self, id, &in](const TouchEvent& e) {
        if (ScrollView* v = self.get()) v->watch(e);
        else in.removeTouchWatcher(*id);
    });
    watcher_ = *id;
}

Point ScrollView::getContentPosition() const { return {content_->x, content_->y}; }

// A set width wins even if it is smaller than the window. Otherwise only the content's right end
// counts, not what lies left of 0.
double ScrollView::scrollWidth() const {
    if (scrollWidth_) return *scrollWidth_;
    Bounds b = content_->localBounds();
    return b.empty() ? width() : std::max(width(), b.xMax);
}

double ScrollView::scrollHeight() const {
    if (scrollHeight_) return *scrollHeight_;
    Bounds b = content_->localBounds();
    return b.empty() ? height() : std::max(height(), b.yMax);
}

// Window 640, content 1000 and padding 20 give -380. Content that just fills the window can still
// move by the padding, to -20.
double ScrollView::minX() const { return std::min(0.0, width() - scrollWidth() - opt_.rightPadding); }
double ScrollView::minY() const { return std::min(0.0, height() - scrollHeight()); }

bool ScrollView::mayScroll(bool horizontal) const {
    return horizontal ? !opt_.horizontalScrollDisabled && !lockedX_ : !opt_.verticalScrollDisabled && !lockedY_;
}

// Any direction other than the two names affects both axes; isLocked then answers true only if
// both are locked.
void ScrollView::setIsLocked(bool locked, const std::string& direction) {
    if (direction != "vertical") lockedX_ = locked;
    if (direction != "horizontal") lockedY_ = locked;
}

bool ScrollView::isLocked(const std::string& direction) const {
    return direction == "vertical" ? lockedY_ : direction == "horizontal" ? lockedX_ : lockedX_ && lockedY_;
}

// ---- program scrolls ----

bool ScrollView::isScrolling() const { return engine_.tweens().isActive(scroll_); }

// Both tweens move the same content, so a new scroll must stop the spring back as well.
void ScrollView::cancelProgramScroll() {
    engine_.tweens().cancel(scroll_);
    engine_.tweens().cancel(bounce_);
}

void ScrollView::scrollToPosition(ScrollToOptions o) {
    cancelProgramScroll();
    Group* c = content_.get();
    // A missing coordinate is filled with the present one, so the tween holds that axis still.
    double tx = o.x.value_or(c->x), ty = o.y.value_or(c->y);
    double t = o.time.value_or(kDefaultScrollTime);
    if (t <= 0) {
        c->x = tx;
        c->y = ty;
        // The callback is dropped if the view is gone when the timer fires.
        if (o.onComplete)  // never inside the call, as with a timed scroll
            engine_.timers().after(0, [self = Ref<ScrollView>(this), cb = std::move(o.onComplete)](const TimerEvent&) {
                if (self) cb();
            });
        return;
    }
    TweenParams p;
    p.x = tx;
    p.y = ty;
    p.time = t;
    p.transition = easing::outQuad;
    if (o.onComplete) p.onComplete = [cb = std::move(o.onComplete)](Ref<DisplayObject>) { cb(); };
    // isScrolling asks about this handle only, so a spring back does not count as a program
    // scroll.
    scroll_ = engine_.tweens().to(content_, std::move(p));
}

// Sets one axis and leaves the other. The far edges are worked out now, so content added during
// the scroll does not shift the goal.
void ScrollView::scrollTo(const std::string& edge, std::optional<double> time, std::function<void()> onComplete) {
    ScrollToOptions o{.time = time, .onComplete = std::move(onComplete)};
    if (edge == "top") o.y = 0;
    else if (edge == "bottom") o.y = minY();
    else if (edge == "left") o.x = 0;
    else if (edge == "right") o.x = minX();
    else throw std::invalid_argument("scrollTo: unknown edge \"" + edge + "\"");
    scrollToPosition(std::move(o));
}

// ---- touches ----

bool ScrollView::ownsReceiver(const Ref<DisplayObject>& r) const {
    // Climbs from the receiver to the root; the view itself counts as its own.
    for (const DisplayObject* o = r.get(); o; o = o->parent())
        if (o == this) return true;
    return false;
}

// Before content sees a move: a drag far enough along a free direction is taken from it.
void ScrollView::watch(const TouchEvent& e) {
    // Ended is checked too, so a quick drag whose distance shows only at release is still taken.
    if (e.phase != TouchPhase::Moved && e.phase != TouchPhase::Ended) return;
    Input& in = engine_.input();
    if (in.focus() == background_) return;  // ours already
    // A blocked direction counts as 0: in a view that scrolls only vertically, a drag of 30 across
    // and 4 down measures 4 and stays with the content.
    double dx = mayScroll(true) ? e.x - e.xStart : 0;
    double dy = mayScroll(false) ? e.y - e.yStart : 0;
    if (std::hypot(dx, dy) <= kTakeDistance) return;
    auto receivers = in.touchReceivers(e.id);
    // The watcher hears touches from elsewhere too; only one with a receiver inside this view may
    // be taken.
    if (std::none_of(receivers.begin(), receivers.end(), [&](const auto& r) { return ownsReceiver(r); })) return;
    in.takeTouch(e.id, background_);
}

bool ScrollView::onTouch(const TouchEvent& e) {
    switch (e.phase) {
    case TouchPhase::Began: beginDrag(e); break;
    case TouchPhase::Moved:
        // A drag taken from the content arrives here without a Began, so its first move starts it.
        if (!dragging_ || dragTouch_ != e.id) beginDrag(e);
        dragTo(e);
        break;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
        if (dragging_ && dragTouch_ == e.id) endDrag(e);
        break;
    }
    return true;
}

void ScrollView::beginDrag(const TouchEvent& e) {
    dragging_ = true;
    dragTouch_ = e.id;
    // Anchored where the finger first touched, not where the drag was taken, so the content
    // catches up on the distance already travelled.
    dragAnchor_ = {e.xStart, e.yStart};
    dragContent_ = getContentPosition();
    // A spring back still running would pull against the finger.
    engine_.tweens().cancel(bounce_);
    TouchEvent began = e;
    began.phase = TouchPhase::Began;  // also when the drag was taken from the content midway
    began.x = e.xStart;
    began.y = e.yStart;
    notify(began);
}

// Halves whatever lies beyond a limit. With lo -380, 40 becomes 20 and -400 becomes -390; without
// bounce they become 0 and -380.
double ScrollView::settle(double v, double lo, bool bounce) const {
    if (v >= lo && v <= 0) return v;
    double edge = v > 0 ? 0 : lo;
    return bounce ? edge + (v - edge) / 2 : edge;
}

void ScrollView::dragTo(const TouchEvent& e) {
    if (isScrolling()) {  // the program's scroll wins; the drag goes on from wherever it ends
        dragAnchor_ = {e.x, e.y};
        dragContent_ = getContentPosition();
    } else {
        Group* c = content_.get();
        // Worked out from the drag's start, not added step by step, so the halving past an edge
        // does not build up and the content returns with the finger.
        if (mayScroll(true)) c->x = settle(dragContent_.x + (e.x - dragAnchor_.x), minX(), opt_.isBounceEnabled);
        if (mayScroll(false)) c->y = settle(dragContent_.y + (e.y - dragAnchor_.y), minY(), opt_.isBounceEnabled);
    }
    notify(e);
}

void ScrollView::endDrag(const TouchEvent& e) {
    dragging_ = false;
    dragTouch_ = -1;
    // The listener may start a program scroll or remove the view, so both are checked after it and
    // before any spring back.
    notify(e);
    Group* c = content_.get();
    if (!c || isScrolling()) return;
    // Back inside the limits after a bounce past an edge (only a free direction can be out).
    double bx = mayScroll(true) ? std::clamp(c->x, minX(), 0.0) : c->x;
    // clamp needs its lower limit not to exceed the upper; minX and minY are capped at 0 for this.
    double by = mayScroll(false) ? std::clamp(c->y, minY(), 0.0) : c->y;
    if (bx == c->x && by == c->y) return;
    TweenParams p;
    p.x = bx;
    p.y = by;
    p.time = kBounceTime;
    p.transition = easing::outQuad;
    bounce_ = engine_.tweens().to(content_, std::move(p));
}

void ScrollView::notify(const TouchEvent& e) {
    if (!opt_.listener) return;
    ScrollEvent s{e.phase, e.x, e.y, e.xStart, e.yStart, Ref<ScrollView>(this)};
    engine_.errors().run("scroll view", [&] { opt_.listener(s); });
}

} // namespace eng
