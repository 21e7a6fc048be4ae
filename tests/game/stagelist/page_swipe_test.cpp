// The paged view the stage list and the collection share, on its own: its set-up, the hooks
// around a turn, and a view that outlives its PageSwipe.
#include "game/views/page_swipe.h"
#include "support/test_host.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// The swipe is optional so that a test can destroy it while the view lives on. The counter turns
// goes up with each turn begun, and shown collects the numbers of the pages arrived at.
struct PageSwipeTest : ::testing::Test {
    test::TestHost host;
    double W = host.app().settings.W;
    double midY = host.app().settings.CENTER_Y;
    int turns = 0;
    std::vector<int> shown;
    std::optional<game::PageSwipe> swipe;

    eng::Ref<eng::ScrollView> build(int count, int current) {
        swipe.emplace([this] { ++turns; }, [this](int n) { shown.push_back(n); });
        return swipe->create({}, count, current, {midY, 600, 0});
    }
};

} // namespace

TEST_F(PageSwipeTest, PagesStandAScreenApartAndTurnsStayWithinThem) {
    auto view = build(3, 2);
    ASSERT_EQ(swipe->pages().size(), 3u);
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(swipe->pages()[n - 1]->name, "page" + std::to_string(n));
        // Page numbers start at 1 and the vector at 0, so page 3 is at index 2 and stands at 2 *
        // W.
        EXPECT_EQ(swipe->pages()[n - 1]->x, W * (n - 1));
    }
    EXPECT_EQ(swipe->currentPage(), 2);
    EXPECT_EQ(view->content()->x, 0) << "the current page is taken, not scrolled to";

    // 0 and 4 lie outside pages 1 to 3: the call is dropped before the turn hook runs.
    swipe->turnTo(0);
    swipe->turnTo(4);
    EXPECT_EQ(turns, 0);
    swipe->turnTo(3, true);
    EXPECT_EQ(turns, 1);
    EXPECT_EQ(swipe->currentPage(), 3);
    host.advance(20);
    EXPECT_EQ(shown, std::vector<int>{3});
    // Page 3 stands at 2 * W, so the content moves by as much to the left. Passing true above
    // brings it there within 20 ms.
    EXPECT_EQ(view->content()->x, -2 * W);

    auto next = host.engine().display().newGroup({});
    auto back = host.engine().display().newGroup({});
    swipe->fitArrows(next, back);
    EXPECT_FALSE(next->isVisible);
    EXPECT_TRUE(back->isVisible);
}

TEST_F(PageSwipeTest, AViewThatOutlivesItsSwipeCallsNothingBack) {
    // This reference keeps the view alive after the swipe is reset.
    auto view = build(3, 1);
    swipe->turnTo(2);
    swipe.reset();  // its screen is gone while the page still moves
    host.advance(600);
    EXPECT_TRUE(shown.empty());
    host.drag(400, midY, 200, midY);  // the view follows the finger, and no swipe turns it
    host.advance(600);
    // The one turn is the turnTo before the reset; the drag adds none, and the interrupted move
    // reports no page.
    EXPECT_EQ(turns, 1);
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(view->alive());
}

TEST_F(PageSwipeTest, ArrowsSwayOutwardsUnderTheScreensTagUntilItIsCancelled) {
    auto next = host.engine().display().newGroup({});
    auto back = host.engine().display().newGroup({});
    next->x = 600;
    back->x = 40;
    game::PageSwipe::swayArrows(next, back, "scenes.collection");
    // One sway takes 1000 ms: furthest out at 500, home at 1000, and on its way out again at 1500.
    host.advance(500);
    EXPECT_NEAR(next->x, 600 + game::PageSwipe::kArrowSway, 1);
    EXPECT_NEAR(back->x, 40 - game::PageSwipe::kArrowSway, 1);
    host.advance(500);
    EXPECT_NEAR(next->x, 600, 1);
    host.advance(500);
    EXPECT_GT(next->x, 603) << "the sway goes on";
    host.engine().tweens().cancelTag("scenes.collection");
    // Read after the cancel: the arrow stays where it was caught and does not return to 600.
    const double stopped = next->x;
    host.advance(300);
    EXPECT_EQ(next->x, stopped);
}
