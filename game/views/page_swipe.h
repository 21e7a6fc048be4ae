// PageSwipe: pages side by side in a horizontal scroll view, one screen wide each, turned by a
// drag of more than kSwipe units or by turnTo; a drag that turns no page springs back onto it.
// It keeps the view, the page groups and the current page. Not here: what the pages hold, the
// arrows' pictures, the page number, or how the screen holds its taps off during a turn.
#pragma once
#include "engine/display/group.h"
#include "engine/widget/scroll_view.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {

// The paged scroll view of a screen that turns pages (the stage list, the collection).
class PageSwipe {
public:
    static constexpr double kSwipe = 10;      // a drag further than this turns the page
    static constexpr double kArrowSway = 8;

    // Where the view stands: the height of its centre, its height, the room beyond its last page.
    struct Layout {
        double y = 0, height = 0, rightPadding = 0;
    };

    // onTurn: a turn has begun; onShown(n): page n has come into place.
    PageSwipe(std::function<void()> onTurn, std::function<void(int)> onShown);
    PageSwipe(const PageSwipe&) = delete;
    PageSwipe& operator=(const PageSwipe&) = delete;

    // Builds the view in parent with count pages ("page1", ...), current taken as the current
    // page without scrolling to it.
    eng::Ref<eng::ScrollView> create(eng::Ref<eng::Group> parent, int count, int current, const Layout& layout);
    // Lets go of the view and its pages; the screen removes them.
    void reset();

    int pageCount() const { return pageCount_; }
    int currentPage() const { return currentPage_; }
    eng::Ref<eng::ScrollView> view() const { return scroll_; }
    const std::vector<eng::Ref<eng::Group>>& pages() const { return pages_; }

    // Turns to page n: nothing outside 1..pageCount or without a view.
    void turnTo(int n, bool atOnce = false);
    // Shows an arrow only where it has a page to turn to.
    void fitArrows(eng::Ref<eng::DisplayObject> next, eng::Ref<eng::DisplayObject> back) const;
    // Sways each arrow kArrowSway units outwards and back, once a second for ever, under tag.
    static void swayArrows(eng::Ref<eng::DisplayObject> next, eng::Ref<eng::DisplayObject> back,
                           const std::string& tag);

private:
    void onSwipe(const eng::ScrollEvent& e);
    void springBack();

    std::function<void()> onTurn_;
    std::function<void(int)> onShown_;
    eng::Ref<eng::ScrollView> scroll_;
    std::vector<eng::Ref<eng::Group>> pages_;
    int pageCount_ = 0, currentPage_ = 1;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // a scroll may end after us
};

} // namespace game
