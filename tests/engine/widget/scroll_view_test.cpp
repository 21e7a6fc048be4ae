#include "engine/display/transform.h"
#include "engine/widget/scroll_view.h"
#include "widget_fixture.h"

using namespace eng;

namespace {

struct ScrollViewTest : WidgetTest {
    // The stage-list shape: a horizontal view over three screens, vertical scrolling off.
    Ref<ScrollView> pages(ScrollViewOptions o = {}) {
        o.x = 320;
        o.y = 568;
        o.scrollWidth = o.scrollWidth.value_or(1920);
        o.verticalScrollDisabled = true;
        o.hideBackground = true;
        o.isBounceEnabled = false;
        return ScrollView::create(engine, {}, o);
    }
    double cx(const Ref<ScrollView>& v) { return v->getContentPosition().x; }
};

} // namespace

TEST_F(ScrollViewTest, LockedViewIgnoresDragsButTheProgramStillScrollsIt) {
    auto v = pages();
    v->setIsLocked(true, "horizontal");
    drag({{500, 500}, {400, 500}, {200, 500}});
    EXPECT_EQ(cx(v), 0);

    int done = 0;
    v->scrollToPosition({.x = -640, .time = 300, .onComplete = [&] { ++done; }});
    engine.advance(150);
    EXPECT_LT(cx(v), 0);
    EXPECT_GT(cx(v), -640);
    EXPECT_TRUE(v->isScrolling());
    engine.advance(170);
    EXPECT_EQ(cx(v), -640);
    EXPECT_EQ(done, 1);

    // 0 ms: there at once, completion on the next frame, not inside the call.
    v->scrollTo("right", 0, [&] { ++done; });
    EXPECT_EQ(cx(v), -1280);
    EXPECT_EQ(done, 1);
    frame();
    EXPECT_EQ(done, 2);

    // No time given: the widget's default.
    v->scrollToPosition({.x = 0});
    engine.advance(ScrollView::kDefaultScrollTime - 40);
    EXPECT_TRUE(v->isScrolling());
    engine.advance(60);
    EXPECT_FALSE(v->isScrolling());
    EXPECT_EQ(cx(v), 0);
    EXPECT_THROW(v->scrollTo("middle"), std::invalid_argument);
}

// A card that takes its touches keeps a short wobble (and its tap) but loses a real drag: it
// hears "cancelled", the view follows the finger from where the touch began, and no tap comes.
TEST_F(ScrollViewTest, DragBeyondTheThresholdIsTakenFromTheContent) {
    std::vector<std::string> drags;
    auto v = pages({.listener = [&](const ScrollEvent& e) {
        drags.push_back(std::string(touchPhaseName(e.phase)) + " " + std::to_string(int(e.xStart)) + ">" +
                        std::to_string(int(e.x)));
    }});
    auto card = d.newRect(v->content(), 320, 568, 200, 300);
    v->insert(card);
    listen(card, "card", true);

    drag({{320, 568}, {324, 568}, {328, 568}});  // 8 units: the card's own
    EXPECT_EQ(take(), (Log{"card:began", "card:moved", "card:moved", "card:ended", "card:tap"}));
    EXPECT_EQ(cx(v), 0);
    EXPECT_TRUE(drags.empty());

    drag({{320, 568}, {315, 568}, {290, 568}, {250, 568}});
    EXPECT_EQ(take(), (Log{"card:began", "card:moved", "card:cancelled"}));
    EXPECT_EQ(cx(v), -70);
    EXPECT_EQ(drags, (std::vector<std::string>{"began 320>320", "moved 320>290", "moved 320>250", "ended 320>250"}));
}

// What the content lets go reaches the view at once: a filter that swallows moves under 5 units
// keeps a 4-unit drag from scrolling, a 5-unit one scrolls.
TEST_F(ScrollViewTest, MovesTheContentLetThroughScrollAtOnce) {
    auto v = pages();
    auto filter = d.newRect(v->content(), 771, 568, 1542, 1136);
    filter->isVisible = false;
    filter->isHitTestable = true;
    filter->addTouchListener([](const TouchEvent& e) {
        return e.phase != TouchPhase::Began && std::abs(e.x - e.xStart) < 5;
    });
    drag({{300, 500}, {296, 500}});
    EXPECT_EQ(cx(v), 0);
    drag({{300, 500}, {295, 500}});
    EXPECT_EQ(cx(v), -5);
}

TEST_F(ScrollViewTest, EdgesClampWithoutBounceAndSpringBackWithIt) {
    auto stiff = pages({.rightPadding = 29});
    drag({{300, 500}, {400, 500}});
    EXPECT_EQ(cx(stiff), 0);
    stiff->scrollTo("right", 0);
    EXPECT_EQ(cx(stiff), -1280 - 29);
    drag({{300, 500}, {100, 500}});
    EXPECT_EQ(cx(stiff), -1309);
    stiff->removeSelf();

    ScrollViewOptions o;
    o.x = 320, o.y = 568, o.scrollWidth = 1280, o.verticalScrollDisabled = true;
    auto springy = ScrollView::create(engine, {}, o);
    touch(TouchPhase::Began, 300, 500);
    touch(TouchPhase::Moved, 400, 500);
    EXPECT_EQ(cx(springy), 50);  // half the overshoot
    touch(TouchPhase::Ended, 400, 500);
    engine.advance(ScrollView::kBounceTime + 20);
    EXPECT_EQ(cx(springy), 0);
}

// The scroll width follows the content unless set, and can change at run time; a lock on one
// direction leaves the other free.
TEST_F(ScrollViewTest, ScrollAreaFollowsContentAndLocksArePerDirection) {
    ScrollViewOptions o;
    o.left = 0, o.top = 0, o.width = 640, o.height = 568, o.isBounceEnabled = false;
    auto v = ScrollView::create(engine, {}, o);
    v->insert(d.newRect(v->content(), 640, 568, 1280, 1136));  // spans (0,0)-(1280,1136)
    EXPECT_EQ(v->minX(), -640);
    EXPECT_EQ(v->minY(), -568);
    v->setScrollWidth(1920);
    EXPECT_EQ(v->minX(), -1280);

    v->setIsLocked(true, "vertical");
    drag({{300, 300}, {250, 250}, {200, 200}});
    EXPECT_EQ(v->getContentPosition().x, -100);
    EXPECT_EQ(v->getContentPosition().y, 0);
    v->setIsLocked(false, "vertical");
    drag({{300, 300}, {300, 250}});
    EXPECT_EQ(v->getContentPosition().y, -50);

    // Content coordinates start at the window's top-left corner.
    Point p = localToContent(*v->content(), {10, 20});
    EXPECT_DOUBLE_EQ(p.x, 10 - 100);
    EXPECT_DOUBLE_EQ(p.y, 20 - 50);
}

// A removed view lets go of its watch: touches afterwards reach what lies beneath, unharmed.
TEST_F(ScrollViewTest, RemovedViewNoLongerWatchesTouches) {
    auto v = pages();
    auto card = d.newRect(v->content(), 320, 568, 200, 300);
    listen(card, "card", true);
    touch(TouchPhase::Began, 320, 568);
    v->removeSelf();
    frame();
    auto beneath = d.newRect({}, 320, 568, 640, 1136);
    listen(beneath, "beneath", true);
    touch(TouchPhase::Moved, 200, 568);
    touch(TouchPhase::Ended, 200, 568);
    drag({{320, 568}, {300, 568}, {250, 568}});
    EXPECT_EQ(take(), (Log{"card:began", "beneath:moved", "beneath:ended",  // the touch the view saw begin
                           "beneath:began", "beneath:moved", "beneath:moved", "beneath:ended"}));
}
