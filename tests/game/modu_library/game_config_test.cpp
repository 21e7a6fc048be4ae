/*
 * Holds the game's constant tables to literal values and drives the loading popup on a test host.
 * The table tests compare sizes, ids and texts one by one, so a change to a constant has to be
 * repeated here. The popup tests open it with showModal2, move the host's clock on by hand and
 * read the result from the display objects in loadingModalGroup. Time matters to them: the group
 * first grows in and then its two pictures swap, so each check follows the advance that its stage
 * needs.
 */
#include "game/modu/game_config.h"

#include "game/app.h"
#include "library_display_fixture.h"

#include <numeric>

namespace {

using namespace game;
namespace gc = game_config;

TEST(GameConfigTables, RoomsFloorsAndIndexesHaveTheirShape) {
    ASSERT_EQ(gc::ROOM_INFO.size(), 3u);
    const std::size_t perFloor[] = {4, 4, 3};
    // The counter runs on from floor to floor instead of starting anew: with 4, 4 and 3 rooms the
    // ids are 1 to 4, 5 to 8 and 9 to 11.
    int next = 1;
    for (std::size_t f = 0; f < 3; ++f) {
        ASSERT_EQ(gc::ROOM_INFO[f].size(), perFloor[f]);
        for (const auto& room : gc::ROOM_INFO[f]) EXPECT_EQ(room.id, next++);
    }
    EXPECT_EQ(next, 12);  // ids 1 to 11 across the house
    EXPECT_EQ(gc::FLOOR, (std::array<std::string_view, 3>{"1F", "2F", "3F"}));

    ASSERT_EQ(gc::APP_INDEX.size(), 10u);
    std::map<std::string_view, std::string_view> keys;
    // Half of the ten entries carry a key, and just those are gathered. As both sides are maps,
    // the order of the entries in the table does not matter here.
    for (const auto& a : gc::APP_INDEX)
        if (a.key) keys[a.what] = *a.key;
    const std::map<std::string_view, std::string_view> known{
        {"calendar", "calender"}, {"album", "album"}, {"memo", "memo"}, {"phone", "call"}, {"messages", "sms"}};
    EXPECT_EQ(keys, known);

    const auto& g = gc::GIMMICK_INDEX;
    // The order of this list has to match the expected numbers below. Two positions are shared:
    // APP and hintComment are both 4, getComment and eviListCom are both 5.
    const int gimmick[] = {g.id, g.gimic_id, g.user_id, g.APP, g.hintComment, g.getComment, g.eviListCom,
                           g.heroinImage, g.mission_id, g.reply, g.openGimic, g.unlock, g.date};
    const int expected[] = {1, 2, 3, 4, 4, 5, 5, 6, 7, 8, 9, 10, 11};
    // This form of std::equal takes its length from the first array alone, so a field added to one
    // list must be added to the other too, or the comparison would read past the end of the
    // shorter one.
    EXPECT_TRUE(std::equal(std::begin(gimmick), std::end(gimmick), std::begin(expected)));
    const auto& h = gc::HINT_INDEX;
    EXPECT_EQ((std::array<int, 4>{h.id, h.gimic_id, h.hints_label, h.hints_com}), (std::array<int, 4>{1, 2, 3, 4}));
}

TEST(GameConfigTables, NumbersAndTexts) {
    const std::array<int, 8> levels{500, 1500, 3000, 3000, 3000, 3000, 3000, 3000};
    // One expected array serves both tables, so the two level curves have to stay the same, step
    // by step.
    EXPECT_EQ(gc::female_level, levels);
    EXPECT_EQ(gc::male_level, levels);
    EXPECT_EQ(gc::fever_diff, 30);
    EXPECT_EQ(gc::reward_video_name, "フィーバーチケット");
    EXPECT_EQ(gc::reward_diff, 300);
    EXPECT_EQ(gc::hint_reward_diff, 5);
    EXPECT_EQ(gc::recovery_time, 5);
    EXPECT_EQ(gc::charge_icon_num, 20);
    EXPECT_EQ(gc::charge_icon_point, 1);
    EXPECT_EQ(gc::charge_icon_name, "アイコン");
    EXPECT_EQ(gc::charge_potion_name, "返信チケット");
    EXPECT_EQ(gc::charge_helper_interval, 180);
}

class LoadingPopupTest : public library_test::LibraryDisplayTest {
protected:
    // Collects the group's images in child order, so index 0 is the picture that comes first among
    // the children. It reads loadingModalGroup directly and needs an open popup.
    std::vector<eng::Image*> pictures() {
        std::vector<eng::Image*> out;
        for (auto* o : config.loadingModalGroup->children())
            if (auto* i = dynamic_cast<eng::Image*>(o)) out.push_back(i);
        return out;
    }
    // Gives the first text among the group's children, or null when there is none; the caller
    // asserts on it before use.
    eng::Text* label() {
        for (auto* o : config.loadingModalGroup->children())
            if (auto* t = dynamic_cast<eng::Text*>(o)) return t;
        return nullptr;
    }
    // Held by value, so each test begins with a config that has not opened a popup yet.
    GameConfig config;
};

TEST_F(LoadingPopupTest, PanelPicturesTextAndSpinnerWhereTheyBelong) {
    EXPECT_FALSE(config.loadingModalGroup);
    config.showModal2();
    auto group = config.loadingModalGroup;
    ASSERT_TRUE(group);
    EXPECT_EQ(group->parent(), &host.engine().registry().root());
    // The bounds below are taken in content coordinates and so include the group's scale. Measured
    // during the growth, the panel would come out smaller or larger than 350 by 280.
    host.advance(400);  // grown in

    auto* panel = dynamic_cast<eng::RoundedRect*>(group->child(1));
    ASSERT_TRUE(panel);
    const auto pb = eng::contentBounds(*panel);
    EXPECT_NEAR(pb.width(), 350, 1e-6);
    EXPECT_NEAR(pb.height(), 280, 1e-6);
    EXPECT_NEAR(centreOf(*panel).x, 320, 1e-6);
    EXPECT_NEAR(centreOf(*panel).y, 568, 1e-6);
    EXPECT_EQ(panel->fillColor(), (eng::Color{0, 0, 0, 1}));

    const auto pics = pictures();
    ASSERT_EQ(pics.size(), 2u);
    EXPECT_EQ(pics[0]->path(), "images/loading/m_1.png");
    EXPECT_EQ(pics[1]->path(), "images/loading/m_2.png");
    for (auto* p : pics) {
        EXPECT_DOUBLE_EQ(p->x, 310);
        EXPECT_DOUBLE_EQ(p->y, 538);
    }
    // Both pictures lie on the same spot, so exactly one may be visible at a time.
    EXPECT_TRUE(pics[0]->isVisible);
    EXPECT_FALSE(pics[1]->isVisible);

    auto* text = label();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "読み込み中");
    EXPECT_EQ(text->font(), host.app().settings.NormalFont);
    EXPECT_DOUBLE_EQ(text->fontSize(), 30);
    EXPECT_DOUBLE_EQ(text->x, 300);
    // 568 is the middle of the 1136 high content, and the label stands 95 below it.
    EXPECT_DOUBLE_EQ(text->y, 568 + 95);

    ASSERT_TRUE(config.spinner);
    EXPECT_EQ(config.spinner->parent(), group.get());
    // The spinner follows the measured width of the label: a text 150 wide would put it at 300 +
    // 75 + 20 = 395.
    EXPECT_DOUBLE_EQ(config.spinner->x, 300 + text->width() / 2 + 20);
    EXPECT_DOUBLE_EQ(config.spinner->y, text->y);
    EXPECT_DOUBLE_EQ(config.spinner->boxWidth(), 30);
    EXPECT_TRUE(config.spinner->isSpinning());
}

TEST_F(LoadingPopupTest, GrowsInWithAnOvershootThenThePicturesTakeTurns) {
    config.showModal2();
    auto group = config.loadingModalGroup;
    host.advance(17);
    EXPECT_LT(group->xScale, 0.5);  // starts from a fifth
    // Eighteen steps of 17 ms cover 306 ms of the growth. The largest scale seen on the way shows
    // the overshoot, which a check at the end alone would miss.
    double largest = 0;
    for (int ms = 0; ms < 300; ms += 17) {
        host.advance(17);
        largest = std::max(largest, group->xScale);
    }
    EXPECT_GT(largest, 1);  // past full size on the way
    host.advance(20);
    // After 17 + 306 + 20 = 343 ms the scale must be exactly 1, with nothing left of the
    // overshoot.
    EXPECT_DOUBLE_EQ(group->xScale, 1);
    const auto pics = pictures();
    std::vector<bool> firstShown;
    // The samples lie 500 ms apart, and each must find the other picture showing than the one
    // before. The inequality also rules out a moment with both pictures or neither.
    for (int turn = 0; turn < 4; ++turn) {
        firstShown.push_back(pics[0]->isVisible);
        EXPECT_NE(pics[0]->isVisible, pics[1]->isVisible);
        host.advance(500);
    }
    EXPECT_EQ(firstShown, (std::vector<bool>{true, false, true, false}));
}

TEST_F(LoadingPopupTest, ASecondCallChangesNothingAndTouchesGoThrough) {
    int below = 0;
    // This rectangle covers the whole 640 by 1136 content and is made before the popup, so it lies
    // beneath it and counts the taps that come through.
    auto target = host.engine().display().newRect({}, 320, 568, 640, 1136);
    target->addTapListener([&](const eng::TapEvent&) { return ++below, true; });
    // Counted after the rectangle was added, so the popup's group is the one object that may still
    // join the root: topLevel + 1, even after two calls.
    const auto topLevel = host.engine().registry().root().numChildren();
    config.showModal2();
    host.advance(400);
    auto group = config.loadingModalGroup;
    const auto children = group->numChildren();
    config.showModal2();
    EXPECT_EQ(config.loadingModalGroup.get(), group.get());
    EXPECT_EQ(group->numChildren(), children);
    EXPECT_EQ(host.engine().registry().root().numChildren(), topLevel + 1);
    host.tap(320, 568);  // on the panel
    host.tap(20, 20);    // on the invisible background
    EXPECT_EQ(below, 2);
}

TEST_F(LoadingPopupTest, AFemalePlayerGetsHerPicturesAndARemovedPopupCanComeBack) {
    config.playerIsFemale = true;
    config.showModal2();
    EXPECT_EQ(pictures()[0]->path(), "images/loading/f_1.png");
    EXPECT_EQ(pictures()[1]->path(), "images/loading/f_2.png");
    auto first = config.loadingModalGroup;
    // The group is taken away from outside, not through the config. The next call has to notice
    // that and build a new group instead of treating the popup as still open.
    first->removeSelf();
    host.advance(1000);  // the turns end with the group
    config.showModal2();
    EXPECT_TRUE(config.loadingModalGroup);
    EXPECT_NE(config.loadingModalGroup.get(), first.get());
}

} // namespace
