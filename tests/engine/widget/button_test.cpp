/*
 * Drives a button with simulated touches, alone and inside a scroll view, and checks the callbacks
 * it fires and the fill it shows. Callbacks write words into the fixture's log, and take() hands
 * over what has come since the last check, so the order of the words is the order of the calls.
 */
#include "engine/widget/button.h"
#include "engine/widget/scroll_view.h"
#include "widget_fixture.h"

using namespace eng;

namespace {

struct ButtonTest : WidgetTest {
    const Color white{1, 1, 1, 1}, grey{0.5, 0.5, 0.5, 0.5}, pink{1, 0.5, 0.5, 1};

    // The centre lies at 300 + 90 / 2 = 345 and 10 + 80 / 2 = 50, the point the tests touch.
    ButtonOptions roundOne() {
        ButtonOptions o;
        o.shape = ButtonOptions::Shape::RoundedRect;
        o.left = 300, o.top = 10, o.width = 90, o.height = 80;
        o.label = "解放する";
        o.fontSize = 20;
        o.fillColor = white, o.fillColorOver = grey;
        o.strokeWidth = 4;
        o.onPress = [this](const ButtonEvent&) { log.push_back("press"); };
        o.onRelease = [this](const ButtonEvent&) { log.push_back("release"); };
        return o;
    }
};

} // namespace

TEST_F(ButtonTest, PressShowsOverColoursAndReleaseComesOnlyWhenTheTouchEndsOnIt) {
    auto b = Button::create(engine, {}, roundOne());
    EXPECT_EQ(b->shape()->kind(), DisplayKind::RoundedRect);
    EXPECT_EQ(b->x, 345);  // placed by its left and top
    EXPECT_EQ(b->y, 50);
    auto under = d.newRect({}, 0, 0, 10, 10);
    under->toBack();

    touch(TouchPhase::Began, 345, 50);
    EXPECT_EQ(take(), (Log{"press"}));
    EXPECT_EQ(b->shape()->fillColor(), grey);
    touch(TouchPhase::Moved, 600, 600);  // off the button: default colours, still its touch
    EXPECT_EQ(b->shape()->fillColor(), white);
    touch(TouchPhase::Ended, 600, 600);
    EXPECT_TRUE(take().empty());

    tap(345, 50);
    EXPECT_EQ(take(), (Log{"press", "release"}));
    EXPECT_EQ(b->shape()->fillColor(), white);

    // While disabled the button fires neither press nor release.
    b->setEnabled(false);
    tap(345, 50);
    EXPECT_TRUE(take().empty());
    b->setEnabled(true);
    b->setLabel("解放済");
    b->setFillColor(pink);
    EXPECT_EQ(b->labelText()->text(), "解放済");
    EXPECT_EQ(b->shape()->fillColor(), pink);
}

// In a list, a drag that starts on a button scrolls the list: the button is cancelled.
TEST_F(ButtonTest, DragStartingOnAButtonInAScrollViewCancelsIt) {
    ScrollViewOptions so;
    so.left = 0, so.top = 0, so.width = 640, so.height = 600, so.scrollHeight = 2000;
    so.horizontalScrollDisabled = true, so.isBounceEnabled = false;
    auto list = ScrollView::create(engine, {}, so);
    ButtonOptions bo = roundOne();
    bo.onEvent = [this](const ButtonEvent& e) { log.push_back(touchPhaseName(e.phase)); };
    auto b = Button::create(engine, list->content(), bo);
    // The first step of 5 units still belongs to the button; at 30 units the view takes the touch
    // over, so "cancelled" comes and no "release".
    drag({{345, 50}, {345, 45}, {345, 20}, {345, 0}});
    EXPECT_EQ(take(), (Log{"press", "began", "moved", "cancelled"}));
    EXPECT_FALSE(b->isPressed());
    EXPECT_EQ(b->shape()->fillColor(), white);
    // The view counts from where the touch began, not from where it took over: 0 - 50 = -50.
    EXPECT_EQ(list->getContentPosition().y, -50);
}
