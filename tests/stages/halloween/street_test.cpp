// What the street's taps and drops decide: each walker's tap by the heroine's flags (one tap
// per walker), the resident's sweets or refusal, the candle and the match in either order, the
// items the mummy refuses, the pumpkin and the garlic inside it, the left door's rest.
#include "street_world.h"

#include "engine/core/engine.h"
#include "game/app.h"

#include <gtest/gtest.h>

namespace {

using street_test::kFrame;
using street_test::kZoomOut;
using street_test::World;
namespace hw = game::halloween;

// True while the scene's tap filter holds taps back, which is how these tests tell a playing scene
// from a free street.
bool blocked(World& w) { return w.street()->tapFilter()->isBlocking(); }

// A walker's tap, by the flags set before it: what the heroine holds and knows afterwards.
struct TapCase {
    const char* name;
    const char* walker;
    hw::Flags before;
    double sceneLength;  // 0: no scene blocks the street
    const char* item;    // "" none
    // The flag that must be true at the end; null skips that check, as in the rows where nothing
    // new is learnt.
    bool hw::Flags::*becomes;
};

class StreetWalkerTap : public ::testing::TestWithParam<TapCase> {};

// The length is pinned from both sides: for the witch's 6700 ms the street is still blocked at
// about 6667 ms and free at about 6717 ms.
TEST_P(StreetWalkerTap, PlaysItsSceneByTheFlags) {
    const auto& c = GetParam();
    World w;
    w.playStreet();
    // This replaces the whole set of flags, not just those a row names. It must come before the
    // tap, since the walker's answer is chosen from them.
    w.flags() = c.before;
    ASSERT_TRUE(w.tapNext(c.walker));
    EXPECT_EQ(blocked(w), c.sceneLength > 0);
    if (c.sceneLength > 0) {
        w.advance(c.sceneLength - 2 * kFrame);
        EXPECT_TRUE(blocked(w)) << "ends early";
        w.advance(3 * kFrame);
        EXPECT_FALSE(blocked(w));
        EXPECT_TRUE(w.layer().group(hw::key::walkerLayer)->isVisible);
    }
    // The popup is closed before the slot is looked up. In rows with length 0, such as the cross,
    // the popup is expected straight after the tap, with no time advanced.
    if (*c.item) {
        EXPECT_TRUE(w.closeItemPopup());
        EXPECT_GE(w.slotOf(c.item), 0);
    } else {
        EXPECT_FALSE(w.closeItemPopup());
    }
    if (c.becomes) {
        EXPECT_TRUE(w.flags().*c.becomes);
    }
}

// Takes a pointer to member so that a row can name its one flag inline; a row needing two flags
// spells out the struct instead.
hw::Flags with(bool hw::Flags::*flag) {
    hw::Flags f;
    f.*flag = true;
    return f;
}

// Several walkers appear in more than one row because a flag changes their answer. The match girl
// gives "macci" to empty hands but "fireRousoku" to a holder of the candle, and hasMacci is set
// either way. The row names become test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Street, StreetWalkerTap,
    ::testing::Values(TapCase{"WitchCasts", hw::key::majo, {}, 6700, "", &hw::Flags::isWitch},
                      TapCase{"WitchAfterTheSpell", hw::key::majo, with(&hw::Flags::isWitch), 0, "", nullptr},
                      TapCase{"JasonGivesTheAxe", hw::key::jason, {}, 1500, "ax", &hw::Flags::hasAx},
                      TapCase{"JasonWithoutHisAxe", hw::key::jason, with(&hw::Flags::hasAx), 0, "", nullptr},
                      TapCase{"MonsterGivesTheKey", hw::key::monster, {}, 1500, "key", &hw::Flags::hasKey},
                      TapCase{"MonsterWithoutHisKey", hw::key::monster, with(&hw::Flags::hasKey), 0, "", nullptr},
                      TapCase{"MatchGirlGivesAMatch", hw::key::matchGirl, {}, 2000, "macci", &hw::Flags::hasMacci},
                      TapCase{"MatchGirlLightsTheCandle", hw::key::matchGirl, with(&hw::Flags::hasRousoku), 2000,
                              "fireRousoku", &hw::Flags::hasMacci},
                      TapCase{"MatchGirlOutOfMatches", hw::key::matchGirl, with(&hw::Flags::hasMacci), 0, "", nullptr},
                      TapCase{"ManGreets", hw::key::ossan, {}, 3000, "", nullptr},
                      TapCase{"WolfManGivesTheCross", hw::key::ossan, with(&hw::Flags::metWolfMan), 0, "juujika",
                              &hw::Flags::hasJujika},
                      TapCase{"ManWithoutHisCross", hw::key::ossan, hw::Flags{.metWolfMan = true, .hasJujika = true}, 0,
                              "", nullptr},
                      TapCase{"Dracula", hw::key::dracula, {}, 0, "", nullptr},
                      TapCase{"Mummy", hw::key::kareshi, {}, 0, "", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// The same walker object is kept for both taps, so the second one shows that the answer is used up
// for this walker, not for its kind.
TEST(StreetWalkerTap, EachWalkerAnswersOneTapAndTheNextOfItsKindAnswersAgain) {
    World w;
    w.playStreet();
    auto man = w.waitFor(hw::key::ossan);
    ASSERT_TRUE(w.tapWalker(man));
    w.advance(3000 + kZoomOut);
    EXPECT_FALSE(blocked(w));
    // True here says only that the walker is still alive and the tap was sent; the unblocked
    // street below shows that it got no answer.
    ASSERT_TRUE(w.tapWalker(man));
    EXPECT_FALSE(blocked(w));  // used up
    // The condition also holds when find returns null, between the old walker's leaving and the
    // next one's coming. tapNext then does the waiting for the new one.
    ASSERT_TRUE(w.advanceUntil([&] { return w.parade().find(hw::key::ossan) != man; }, 16000));
    EXPECT_TRUE(w.tapNext(hw::key::ossan));
    EXPECT_TRUE(blocked(w));
}

// The mummy flinches and walks on in its candle pictures.
TEST(StreetWalkerTap, TheMummyFlinchesAndWalksOn) {
    World w;
    w.playStreet();
    auto mummy = w.waitFor(hw::key::kareshi);
    ASSERT_TRUE(w.tapWalker(mummy));
    EXPECT_TRUE(mummy->images["mammy_ni_rousoku_clear1"]->isVisible);
    EXPECT_DOUBLE_EQ(mummy->images["mammy_ni_rousoku_clear1"]->x, 0);
    w.advance(400 + kFrame);
    EXPECT_TRUE(mummy->images["mammy_ni_rousoku_clear2"]->isVisible);
    EXPECT_TRUE(mummy->group->isVisible);
    // The flinch alone must not start ending 1.
    EXPECT_FALSE(w.ended(1));
}

// Two rounds show that a refusal uses nothing up. Each must end with "okan_normal_1" back in view,
// since that is the picture tapResident aims at in the next round.
TEST(StreetResident, WithoutTheCostumeSheRefusesEachTime) {
    World w;
    w.playStreet();
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(w.tapResident()) << i;
        EXPECT_TRUE(blocked(w));
        EXPECT_TRUE(w.layer().picture(hw::key::juunin, "no_candy_1")->isVisible);
        w.advance(4000 + kFrame);
        EXPECT_FALSE(blocked(w));
        EXPECT_TRUE(w.layer().picture(hw::key::juunin, "okan_normal_1")->isVisible);
    }
    EXPECT_FALSE(w.closeItemPopup());
}

TEST(StreetResident, InCostumeSheGivesCandyOnceAndGoesIn) {
    World w;
    w.playStreet();
    // Set by hand to spare the witch's 6700 ms scene; the resident's answer depends on the flag
    // alone.
    w.flags().isWitch = true;
    ASSERT_TRUE(w.tapResident());
    w.advance(5000 - 2 * kFrame);
    EXPECT_TRUE(blocked(w));
    w.advance(3 * kFrame);
    EXPECT_FALSE(blocked(w));
    EXPECT_FALSE(w.layer().picture(hw::key::juunin, "candy_ageru_3")->isVisible);
    EXPECT_TRUE(w.layer().picture(hw::key::doorRight, "door_right_nomal")->isVisible);
    ASSERT_TRUE(w.closeItemPopup());
    EXPECT_GE(w.slotOf("ame"), 0);
    auto juunin = w.layer().group(hw::key::juunin).group();  // brought back, she answers no more
    // She has gone in by now, so her group is moved back to its origin and her normal picture
    // shown again. Without this the tap would have nothing to land on and would prove nothing
    // about her silence.
    juunin->x = juunin->y = 0;
    w.layer().showPicture(hw::key::juunin, "okan_normal_1");
    ASSERT_TRUE(w.tapResident());
    EXPECT_FALSE(blocked(w));
}

// Whichever half comes second lights the candle: one lit candle and neither half left.
class StreetCandle : public ::testing::TestWithParam<bool> {};

// Both orders share the middle part, the cross from the man and then Dracula's candle. The match
// girl is visited before it or after it, and the same three slots are checked at the end.
TEST_P(StreetCandle, TheSecondHalfLightsTheCandle) {
    const bool matchFirst = GetParam();
    World w;
    w.playStreet();
    // With this flag the man hands over his cross at the tap, so the candy is not needed and no
    // time is advanced before closing the popup.
    w.flags().metWolfMan = true;
    if (matchFirst) {
        ASSERT_TRUE(w.tapNext(hw::key::matchGirl));
        w.advance(2000 + kFrame);
        ASSERT_TRUE(w.closeItemPopup());
        EXPECT_GE(w.slotOf("macci"), 0);
    }
    ASSERT_TRUE(w.tapNext(hw::key::ossan));
    ASSERT_TRUE(w.closeItemPopup());
    ASSERT_TRUE(w.giveTo("juujika", w.waitFor(hw::key::dracula)));
    EXPECT_EQ(w.slotOf("juujika"), -1);
    w.advance(6000 + kFrame);
    // Holds in both orders, even when the match is already in hand and the candle goes straight to
    // its lit form.
    EXPECT_TRUE(w.flags().hasRousoku);
    ASSERT_TRUE(w.closeItemPopup());
    // With the match first, the candle's own popup already brought the lit one, so there is no
    // second visit and no unlit candle to look for.
    if (!matchFirst) {
        EXPECT_GE(w.slotOf("rousoku"), 0);
        ASSERT_TRUE(w.tapNext(hw::key::matchGirl));
        w.advance(2000 + kFrame);
        ASSERT_TRUE(w.closeItemPopup());
    }
    EXPECT_GE(w.slotOf("fireRousoku"), 0);
    EXPECT_EQ(w.slotOf("rousoku"), -1);
    EXPECT_EQ(w.slotOf("macci"), -1);
}

INSTANTIATE_TEST_SUITE_P(Street, StreetCandle, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "MatchFirst" : "CandleFirst"); });

TEST(StreetCandle, TheMummyRefusesTheMatchAlone) {
    World w;
    w.playStreet();
    ASSERT_TRUE(w.tapNext(hw::key::matchGirl));
    w.advance(2000 + kFrame);
    ASSERT_TRUE(w.closeItemPopup());
    // The slot is remembered because a refused item must return to the very place it was dragged
    // from, not just to any slot.
    const int slot = w.slotOf("macci");
    ASSERT_TRUE(w.giveTo("macci", w.waitFor(hw::key::kareshi)));
    w.advance(500);
    EXPECT_FALSE(w.street()->ending());
    EXPECT_EQ(w.slotOf("macci"), slot);
}

TEST(StreetPumpkin, TheAxeSmashesItOpenOnTheGarlic) {
    World w;
    w.playStreet();
    EXPECT_TRUE(w.tapPicture(hw::key::kabocya, "kabocya"));  // it shudders only
    EXPECT_FALSE(blocked(w));
    // The tap helper returns false for a picture that is not showing, so this fails if the garlic
    // can be reached before the pumpkin breaks.
    EXPECT_FALSE(w.tapCentre(w.layer().picture(hw::key::ninniku, "ninniku")));  // hidden inside
    ASSERT_TRUE(w.takeAxe());
    // The point lies in the pumpkin's fixed drop area; takeGarlic drags the axe to the same place.
    ASSERT_TRUE(w.give("ax", {22, 788}));
    EXPECT_EQ(w.slotOf("ax"), -1);
    EXPECT_TRUE(blocked(w));
    w.advance(3000 + 2 * kFrame);
    EXPECT_TRUE(w.flags().isBroken && w.flags().canGet);
    EXPECT_TRUE(w.layer().picture(hw::key::kabocya, "kabocya_wareta")->isVisible);
    EXPECT_FALSE(blocked(w));
    ASSERT_TRUE(w.tapPicture(hw::key::ninniku, "ninniku"));
    ASSERT_TRUE(w.closeItemPopup());
    EXPECT_GE(w.slotOf("garlic"), 0);
    EXPECT_FALSE(w.layer().picture(hw::key::ninniku, "ninniku")->isVisible);
}

// The key fits the door from the first moment of play; the door rests a second after a tap.
TEST(StreetDoor, ATapRattlesItAndTheKeyOpensItAnyTime) {
    World w;
    w.playStreet();
    // The door shows one of two pictures. The second is tried only when the first could not be
    // tapped, so a single tap reaches the door.
    EXPECT_TRUE(w.tapPicture(hw::key::doorLeft, "door_right_a") || w.tapPicture(hw::key::doorLeft, "door_right_b"));
    EXPECT_TRUE(w.street()->visit()->timer(hw::timer::doorRearm).has_value());
    EXPECT_FALSE(blocked(w));
    // A small probe asks the drop table directly, without a key in hand and while the door still
    // rests. At x = 26 - 70 = -44 the key is accepted; at 26 + 71 = 97 it is not.
    auto probe = w.host->engine().display().newRect({}, 26 - 70, 520 + 175, 4, 4);
    EXPECT_EQ(w.layer().drops().actFor("key", *probe), hw::kKeyOnDoor);
    probe->x = 26 + 71;
    EXPECT_EQ(w.layer().drops().actFor("key", *probe), 0);
}

// The door's thud sounds at a tap and again only once the door has rested a whole second:
// a tap 900 ms after it is heard nothing of, one at 1100 ms thuds again.
TEST(StreetDoor, RestsASecondAfterATapBeforeItThudsAgain) {
    World w;
    w.playStreet();
    // Returns how many sound channels the tap added: 1 for a thud, 0 for silence. It uses EXPECT
    // because ASSERT cannot stand in a function that returns a value.
    auto tapDoor = [&] {
        const auto before = w.app().sound.trackedChannels().size();
        EXPECT_TRUE(w.tapPicture(hw::key::doorLeft, "door_right_a") || w.tapPicture(hw::key::doorLeft, "door_right_b"));
        return w.app().sound.trackedChannels().size() - before;
    };
    EXPECT_EQ(tapDoor(), 1u);
    w.advance(900 - kFrame);
    EXPECT_EQ(tapDoor(), 0u) << "still resting";
    // This passes the second counted from the first tap, but not from the silent one about 200 ms
    // ago, so it also shows that a tap during the rest does not prolong it.
    w.advance(200);
    EXPECT_EQ(tapDoor(), 1u) << "rested";
}

} // namespace
