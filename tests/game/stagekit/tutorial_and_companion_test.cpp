/*
 * Checks two popups laid over an entered stage, with a counting rectangle at 100, 300 beneath them
 * to tell whether taps get through. The tutorial is a view on the front layer, closed by a tap,
 * and it marks its type as cleared in the model. The companion notice is a modal overlay of the
 * composer and closes by its own clock.
 */
#include "support/test_stage.h"

#include "engine/host/display_query.h"
#include "game/models/stage.h"
#include "game/models/tutorial.h"
#include "game/overlays/depart_nakama_popup.h"
#include "game/views/tutorial_popup.h"

#include <gtest/gtest.h>

namespace {

using test::StageWorld;

class KitPopupTest : public ::testing::Test {
protected:
    StageWorld w;
    int beneathTaps = 0;
    void SetUp() override {
        w.enter({{"retry", true}});
        auto r = w.host.engine().display().newRect(w.stage()->stageLayer(), 100, 300, 100, 100);
        r->addTapListener([this](const eng::TapEvent&) { return ++beneathTaps, true; });
    }
    bool shown(std::string_view suffix) {
        auto all = eng::visibleObjects(*w.host.engine().root());
        return eng::topmostPicture(all, suffix) != nullptr;
    }
};

TEST_F(KitPopupTest, TutorialBlocksFromTheStartAndItsCloseSetsOnlyItsFlag) {
    auto& tutorial = w.model().tutorial;
    int opens = 0, closes = 0;
    // The open callback has run by the time create returns, before any fade-in, so opens is
    // checked without a clock step.
    game::TutorialPopup::create(w.stage()->frontLayer(), tutorial, "item", [&] { ++opens; }, [&] { ++closes; });
    EXPECT_EQ(opens, 1);
    w.host.tap(100, 300);  // during the fade-in
    EXPECT_EQ(beneathTaps, 0);
    w.advance(300);
    w.host.tap(320, 850);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(tutorial.isCleared("item"));
    EXPECT_FALSE(tutorial.isCleared("survey"));
    EXPECT_FALSE(shown("ui/tutorial/popup2.png"));
    w.host.tap(100, 300);
    EXPECT_EQ(beneathTaps, 1);
}

TEST_F(KitPopupTest, TutorialOfAnUnknownTypeIsRefused) {
    // The intro popup marks "chara" as cleared in the tutorial model, yet this popup does not take
    // it as a type and throws.
    EXPECT_THROW(game::TutorialPopup::create(w.stage()->frontLayer(), w.model().tutorial, "chara"),
                 std::invalid_argument);
}

TEST_F(KitPopupTest, CompanionNoticeShowsAfterItsShowForThreeSecondsThenHidesItself) {
    w.composer->registerScene(game::DepartNakamaPopup::kName, [] { return std::make_unique<game::DepartNakamaPopup>(); });
    eng::SceneOptions o;
    o.isModal = true;
    o.params = {{"image", "ui/stage/macho_popup.png"}};
    w.composer->showOverlay(game::DepartNakamaPopup::kName, o);
    EXPECT_FALSE(shown("ui/stage/macho_popup.png"));  // not before its show "did"
    w.advance(20);
    EXPECT_TRUE(shown("ui/stage/macho_popup.png"));
    w.host.tap(100, 300);
    EXPECT_EQ(beneathTaps, 0);
    // 3120 ms after showOverlay the notice is still the overlay; 200 ms later both the picture and
    // the overlay are gone.
    w.advance(3100);
    EXPECT_EQ(w.composer->overlaySceneName(), game::DepartNakamaPopup::kName);
    w.advance(200);
    EXPECT_FALSE(shown("ui/stage/macho_popup.png"));
    EXPECT_EQ(w.composer->overlaySceneName(), "");
}

} // namespace
