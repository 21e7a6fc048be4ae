/*
 * Drives the image-based alert dialog from opening to closing on a test host. showAlert gives back
 * a dialog for one or two labels and for an empty list, while three labels or the platform flag
 * give none and open a native alert. Taps go in at fixed offsets from the screen centre, and the
 * recording listener notes the index of each answered button. Opening, answering and closing all
 * take time, so each test advances the host before it looks at the veil, the buttons or the group.
 */
#include "game/modu/image_alert.h"

#include "game/app.h"
#include "library_display_fixture.h"

namespace {

using namespace game;

class ImageAlertTest : public library_test::LibraryDisplayTest {
protected:
    const double cx = Settings::CENTER_X, cy = Settings::CENTER_Y;
    ImageAlert alert;
    std::vector<int> heard;

    // The listener appends the button's index to heard. Indexes count from 1, and a button without
    // one would be noted as 0, so a missing index shows up in the comparisons. It captures the
    // fixture, which must outlive the dialog's use of it.
    ImageAlert::Listener record() {
        return [this](eng::Ref<eng::Image> button) {
            heard.push_back(button->data().valueOr("index", 0));
            EXPECT_EQ(button->data().valueOr<std::string>("action", ""), "clicked");
        };
    }
    // Reads the texts in child order: title, message, then the button labels. The popup must be
    // the first child of the dialog's group, and the dialog must still be open, as neither is
    // checked here.
    std::vector<std::string> texts(const ImageAlertDialog& d) {
        std::vector<std::string> out;
        auto* popup = dynamic_cast<eng::Group*>(d.group()->children().front());
        for (auto* o : popup->children())
            if (auto* t = dynamic_cast<eng::Text*>(o)) out.push_back(t->text());
        return out;
    }
};

TEST_F(ImageAlertTest, TwoButtonsWhereTheyBelongAndTheSecondAnswersWithIndexTwo) {
    std::vector<std::string> labels{"はい", "いいえ"};
    auto dialog = alert.showAlert("タイトル", "本文", labels, record());
    ASSERT_TRUE(dialog);
    // An alert drawn with images must not open a native one as well.
    EXPECT_TRUE(host.platform().native().alerts().open().empty());
    host.advance(200);  // the popup has unfolded and the veil darkened
    EXPECT_DOUBLE_EQ(dialog->veil()->alpha, 0.8);
    ASSERT_EQ(dialog->buttons().size(), 2u);
    EXPECT_TRUE(dialog->buttons()[0]->path().ends_with("native/play_button.png"));
    EXPECT_TRUE(dialog->buttons()[1]->path().ends_with("native/close_button.png"));
    // With two buttons the places are 125 and 245 below the centre; a lone button stands at 205,
    // as the later tests use.
    EXPECT_NEAR(centreOf(*dialog->buttons()[0]).y, cy + 125, 1e-6);
    EXPECT_NEAR(centreOf(*dialog->buttons()[1]).y, cy + 245, 1e-6);
    EXPECT_EQ(texts(*dialog), (std::vector<std::string>{"タイトル", "本文", "はい", "いいえ"}));

    host.tap(cx, cy + 245);
    host.advance(50);
    EXPECT_EQ(heard, std::vector<int>{2});
    host.advance(400);  // the fade-out, then everything is gone
    EXPECT_FALSE(dialog->group());
    EXPECT_FALSE(dialog->veil());
}

// A scene change cancels the tweens tagged with the scene's name; the dialog's own fades (the
// opening, the button's dim, the close) go on, so the dialog answers and goes however the
// scenes change meanwhile.
TEST_F(ImageAlertTest, ASceneChangeDuringItsFadesLeavesTheDialogToAnswerAndGo) {
    const std::string scene = "scenes.stage_list";
    // The scene name is in place before the dialog opens, so a tween that took it as its tag would
    // be hit by the cancels below.
    host.app().modu.sceneName = [scene] { return scene; };
    auto& tweens = host.engine().tweens();
    std::vector<std::string> labels{"OK"};
    auto dialog = alert.showAlert("", "", labels, record());
    host.advance(50);
    // Were the opening tagged with the scene, this cancel would stop it halfway, and the veil
    // would stay short of 0.8 and the popup short of its full height.
    tweens.cancelTag(scene);
    host.advance(200);
    EXPECT_DOUBLE_EQ(dialog->veil()->alpha, 0.8);
    EXPECT_DOUBLE_EQ(dynamic_cast<eng::Group*>(dialog->group()->children().front())->yScale, 1.0);

    host.tap(cx, cy + 205);
    tweens.cancelTag(scene);  // within the button's 10 ms dim
    host.advance(50);
    // The answer still arrives although the scene's tweens were cancelled right after the tap.
    EXPECT_EQ(heard, std::vector<int>{1});
    host.advance(100);
    tweens.cancelTag(scene);  // within the 300 ms close
    host.advance(400);
    EXPECT_FALSE(dialog->group());
    EXPECT_FALSE(dialog->veil());
}

TEST_F(ImageAlertTest, OkMarksBecomeOkInTheCallersListAndOneButtonShows) {
    std::vector<std::string> labels{"【OK】"};
    auto dialog = alert.showAlert("", "done", labels, record());
    // The list is passed by reference and rewritten in place, so the caller sees the changed label
    // after the call.
    EXPECT_EQ(labels, std::vector<std::string>{"OK"});
    ASSERT_EQ(dialog->buttons().size(), 1u);
    EXPECT_DOUBLE_EQ(dialog->buttons()[0]->xScale, 1.3);
    EXPECT_EQ(texts(*dialog).back(), "OK");
    host.advance(200);
    EXPECT_NEAR(centreOf(*dialog->buttons()[0]).y, cy + 205, 1e-6);

    // An empty list still gives the dialog a closing label, and the listener may be left out.
    std::vector<std::string> none;
    auto closeOnly = alert.showAlert("", "", none);
    EXPECT_EQ(texts(*closeOnly).back(), "閉じる");
}

TEST_F(ImageAlertTest, ThreeLabelsOrTheFlagGoToThePlatformWithoutTheListener) {
    std::vector<std::string> three{"a", "b", "c"};
    // No dialog comes back on this path, so a caller has to test the result before using it.
    EXPECT_FALSE(alert.showAlert("T", "M", three, record()));
    std::vector<std::string> one{"a"};
    EXPECT_FALSE(alert.showAlert("T2", "M2", one, record(), true));
    const auto& open = host.platform().native().alerts().open();
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(open[0].title, "T");
    EXPECT_EQ(open[0].message, "M");
    EXPECT_EQ(open[0].buttons, std::vector<std::string>{"OK"});  // the platform's own button
    // One press for each of the two open alerts; neither may reach the listener that was handed
    // in.
    host.platform().native().alerts().press(1);
    host.platform().native().alerts().press(1);
    host.advance(50);
    EXPECT_TRUE(heard.empty());
}

TEST_F(ImageAlertTest, TheVeilSwallowsTouchesAndALongFirstLabelStretchesItsButton) {
    int below = 0;
    auto under = host.engine().display().newRect({}, 60, 60, 100, 100);
    under->addTapListener([&](const eng::TapEvent&) { return ++below, true; });
    // Sent to the back so that the veil lies over it. Its place near the corner is also clear of
    // the dialog's button, so a tap there should count for nobody.
    under->toBack();
    std::vector<std::string> labels{"とても長いボタンのラベルです", "no"};
    auto dialog = alert.showAlert("", "", labels, record());
    host.advance(200);
    host.tap(60, 60);
    host.advance(50);
    EXPECT_EQ(below, 0);
    EXPECT_TRUE(heard.empty());
    // The long label brings the first button to 1.3, the same scale that the lone button has.
    EXPECT_DOUBLE_EQ(dialog->buttons()[0]->xScale, 1.3);
}

TEST_F(ImageAlertTest, DisplayRemoveClosesWithoutTheListenerAndATapAnswersOnce) {
    std::vector<std::string> labels{"OK"};
    auto dialog = alert.showAlert("", "", labels, record());
    host.advance(200);
    int others = 0;
    // This listener sits on the dialog's own dispatcher and so hears both the event sent by the
    // test and the one that the dialog sends itself.
    dialog->events().addEventListener("display-remove", [&](const eng::Event&) { ++others; });
    eng::Event removed("display-remove");
    removed.target = dialog;
    dialog->events().dispatchEvent(removed);
    EXPECT_TRUE(dialog->closing());
    EXPECT_EQ(others, 2);  // the outside dispatch, then the dialog's own as it closes
    // The dialog is already closing here, so a tap on its button must stay unanswered.
    host.tap(cx, cy + 205);
    host.advance(400);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(dialog->group());

    std::vector<std::string> again{"OK"};
    auto second = alert.showAlert("", "", again, record());
    host.advance(200);
    host.tap(cx, cy + 205);
    // Barely a frame lies between the two taps, so the second falls into the answer or the
    // fade-out of the first. A single 1 in heard shows that it was ignored.
    host.advance(17);
    host.tap(cx, cy + 205);
    host.advance(400);
    EXPECT_EQ(heard, std::vector<int>{1});
}

} // namespace
