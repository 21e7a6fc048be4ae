/*
 * Turns drags and direct calls into scrolls to whole pages. The pages run rightwards from x = 0 in
 * the view's content, so turning moves the content left. A drag's end goes from onSwipe to turnTo,
 * or to springBack if the page stayed the same. currentPage_ changes when a turn starts, while
 * onShown_ waits for the scroll to finish.
 */
#include "game/views/page_swipe.h"

#include "engine/anim/easing.h"
#include "game/app.h"
#include "game/modu/wrapped_calls.h"

namespace game {

PageSwipe::PageSwipe(std::function<void()> onTurn, std::function<void(int)> onShown)
    : onTurn_(std::move(onTurn)), onShown_(std::move(onShown)) {}

eng::Ref<eng::ScrollView> PageSwipe::create(eng::Ref<eng::Group> parent, int count, int current, const Layout& layout) {
    auto& a = app();
    const auto& s = a.settings;
    pageCount_ = count;
    currentPage_ = current;
    eng::ScrollViewOptions o;
    o.x = s.CENTER_X;
    o.y = layout.y;
    o.width = s.W;
    o.height = layout.height;
    o.scrollWidth = s.W * pageCount_;
    o.verticalScrollDisabled = true;
    o.hideBackground = true;
    o.isBounceEnabled = false;
    o.rightPadding = layout.rightPadding;
    // The listener captures this, so it first checks a token that expires with the object; a late
    // event then does nothing.
    std::weak_ptr<bool> alive = alive_;
    o.listener = [this, alive](const eng::ScrollEvent& e) {
        if (!alive.expired()) onSwipe(e);
    };
    scroll_ = eng::ScrollView::create(a.engine(), parent, o);
    pages_.clear();
    for (int n = 1; n <= pageCount_; ++n) {
        auto page = a.engine().display().newGroup({});
        scroll_->insert(page);
        page->x = s.W * (n - 1);
        page->name = "page" + std::to_string(n);
        pages_.push_back(page);
    }
    return scroll_;
}

void PageSwipe::reset() {
    pages_.clear();
    scroll_.reset();
}

void PageSwipe::turnTo(int n, bool atOnce) {
    // A refused turn leaves currentPage_ as it was, which is how onSwipe knows that it must spring
    // back.
    if (n < 1 || n > pageCount_ || !scroll_) return;
    if (onTurn_) onTurn_();
    currentPage_ = n;
    eng::ScrollToOptions o;
    // With a W of 640, page 1 rests at 0 and page 3 at -1280.
    o.x = -(n - 1) * app().settings.W;
    if (atOnce) o.time = 0;
    std::weak_ptr<bool> alive = alive_;
    o.onComplete = [this, alive, n] {
        if (!alive.expired() && onShown_) onShown_(n);
    };
    scroll_->scrollToPosition(std::move(o));
}

void PageSwipe::fitArrows(eng::Ref<eng::DisplayObject> next, eng::Ref<eng::DisplayObject> back) const {
    if (next) next->isVisible = currentPage_ < pageCount_;
    if (back) back->isVisible = currentPage_ > 1;
}

void PageSwipe::swayArrows(eng::Ref<eng::DisplayObject> next, eng::Ref<eng::DisplayObject> back,
                           const std::string& tag) {
    for (auto [arrow, dx] : {std::pair{next, kArrowSway}, std::pair{back, -kArrowSway}}) {
        if (!arrow) continue;
        eng::TweenParams p;
        p.x = arrow->x + dx;
        p.time = 1000;
        p.transition = eng::easing::continuousLoop;
        // Zero repeats the tween without end; the tag is the caller's handle for cancelling it.
        p.iterations = 0;
        p.tag = tag;
        wrapped::to(arrow, std::move(p));
    }
}

void PageSwipe::onSwipe(const eng::ScrollEvent& e) {
    if (e.phase != eng::TouchPhase::Ended) return;
    // Positive for a leftward drag: from 400 to 380 gives 20, above kSwipe, so the next page
    // comes. A travel of exactly 10 either way turns nothing.
    const double travel = e.xStart - e.x;
    const int before = currentPage_;
    if (travel > kSwipe) turnTo(currentPage_ + 1);
    else if (travel < -kSwipe) turnTo(currentPage_ - 1);
    // No page turned (a short drag, or past the first or last page).
    if (currentPage_ == before) springBack();
}

void PageSwipe::springBack() {
    // A scroll already under way is left to finish. Neither callback runs for a spring back, since
    // no page was turned.
    if (!scroll_ || scroll_->isScrolling()) return;
    const double home = -(currentPage_ - 1) * app().settings.W;
    if (scroll_->content()->x == home) return;
    eng::ScrollToOptions o;
    o.x = home;
    o.time = eng::ScrollView::kBounceTime;
    scroll_->scrollToPosition(std::move(o));
}

} // namespace game
