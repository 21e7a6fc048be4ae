/*
 * Drives picture groups, in which one named picture at a time is normally shown, through creation,
 * switching by name, timed play and tweened motions. The fixture writes PNG files and a positions
 * table, loads that table, and opens a layer that the groups are drawn in. Tests then advance the
 * host's clock by known amounts and compare the visible names and the coordinates with what should
 * hold at that moment. Some motions change a child's own x and y while others change the y of the
 * whole group, so both are looked at.
 */
#include "game/modu/ex_image.h"

#include "engine/core/error_route.h"
#include "engine/scene/scene_manager.h"
#include "game/app.h"
#include "game/modu/positions.h"
#include "game/modu/timer_table.h"
#include "media_fixture.h"
#include "support/script_error.h"
#include "support/test_host.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using test::scriptErrorOf;
using game::ExImage;
using game::ExNames;
using game::ImageSet;

// The visible children's names, "" for an unnamed one.
std::vector<std::string> visible(const ExImage& g) {
    // Names come in child order, and comparing the whole list also catches a second picture that
    // was left on by mistake.
    std::vector<std::string> names;
    for (eng::DisplayObject* c : g->children())
        if (c->isVisible) names.push_back(c->name);
    return names;
}

class ExImageTest : public ::testing::Test {
protected:
    ExImageTest() {
        media_test::writeImageFolder(host, "images",
                                     {{"ui/num/1.png", {100, 100}},
                                      {"ui/num/2.png", {200, 100}},
                                      {"ui/num/3.png", {300, 100}},
                                      {"ui/girl/kanojo_b.png", {100, 500}},
                                      {"ui/girl/kanojo_a.png", {110, 500}},
                                      {"ui/girl/sub/kanojo_c.png", {120, 500}},
                                      {"ui/girl/kareshi.png", {130, 500}},
                                      {"ui/bg.png", {320, 568}}});
        host.writeResource("audio/se/jump.wav", media_test::wavBytes(1000));
        // The positions have to be loaded after the files exist and before the first create(),
        // which takes each picture's place from them. Tests that write a different table call this
        // again.
        game::initPosition("images");
        layer = host.engine().display().newGroup();
    }
    ExImage numbers() { return ExImage::create({"ui/num/1.png", "ui/num/2.png", "ui/num/3.png"}, layer); }
    // The order given here is neither by name nor by path: kanojo_b comes before kanojo_a, and the
    // sub folder's picture comes last. That lets a test see whether a result was sorted or just
    // kept the order of creation.
    ExImage girls() {
        return ExImage::create({"ui/girl/kanojo_b.png", "ui/girl/kanojo_a.png", "ui/girl/kareshi.png",
                                "ui/girl/sub/kanojo_c.png"},
                               layer);
    }

    // Members are destroyed in reverse order, so the layer handle is released while the host that
    // owns the engine is still alive.
    test::TestHost host;
    eng::Ref<eng::Group> layer;
};

TEST_F(ExImageTest, NewGroupShowsItsFirstPictureAtItsPlace) {
    ExImage g = numbers();
    EXPECT_EQ(g.imageNames(), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(visible(g), std::vector<std::string>{"1"});
    EXPECT_EQ(g["2"]->x, 200);
    EXPECT_EQ(g->parent(), layer.get());
    // The picture is moved off its place first, so that the return from 5 to 200 has to come from
    // resetObjectPosition().
    g["2"]->x = 5;
    g.resetObjectPosition("2");
    EXPECT_EQ(g["2"]->x, 200);
}

// Each row: times, names, and what is shown at 0, 1, 2, 3 ... steps of 100 ms.
TEST_F(ExImageTest, PlayShowsNamesOnATimerForTheRightNumberOfSteps) {
    struct Case {
        const char* what;
        // No value means the argument was left out, which differs from 0: the first ends after one
        // round, the second goes on without end.
        std::optional<int> times;
        ExNames names;
        std::vector<std::string> shown;
    };
    // The picture at step 0 counts as a frame, so times 3 shows 1, 2, 3 with two timer steps and
    // then stays on 3. Times 1 still makes one change, from 1 to 2. With no times, three names
    // take three steps, the third returning to 1, where the group stays.
    const std::vector<Case> cases = {
        {"times 1 shows two frames", 1, {}, {"1", "2", "2", "2"}},
        {"times 2 the same", 2, {}, {"1", "2", "2", "2"}},
        {"times 3 three frames", 3, {}, {"1", "2", "3", "3"}},
        {"no times: a step per name, back to the first", std::nullopt, {}, {"1", "2", "3", "1", "1"}},
        {"a list in its order, repeats allowed", std::nullopt, std::vector<std::string>{"1", "2", "1", "2", "3"},
         {"1", "2", "1", "2", "3", "1", "1"}},
        {"endless wraps round", 0, std::vector<std::string>{"3", "1"}, {"3", "1", "3", "1", "3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExImage g = numbers();
        g.play(100, c.times, c.names);
        // The picture is checked before the clock moves, so step 0 also proves that play() shows
        // its first name at once and not after the first 100 ms.
        for (std::size_t step = 0; step < c.shown.size(); ++step) {
            EXPECT_EQ(visible(g), std::vector<std::string>{c.shown[step]}) << "step " << step;
            host.advance(100);
        }
        // Each row builds a new group on the same layer, so the used one is taken off before the
        // next.
        g->removeSelf();
    }
}

TEST_F(ExImageTest, PlayWithATextCyclesTheMatchingNamesSortedAndEndlessly) {
    ExImage g = girls();
    // A string picks names by matching, where a vector is taken as the exact list. kareshi does
    // not contain kanojo and is left out, and the other three are sorted, although kanojo_b was
    // created first. A count of -1 runs without end here, as 0 does in the table of cases above.
    g.play(300, -1, std::string("kanojo"));
    std::vector<std::string> seen;
    // Seven samples, from 0 to 1800 ms, cover two full rounds of three names and the start of a
    // third.
    for (int i = 0; i < 7; ++i) {
        seen.push_back(visible(g).at(0));
        host.advance(300);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"kanojo_a", "kanojo_b", "kanojo_c", "kanojo_a", "kanojo_b",
                                              "kanojo_c", "kanojo_a"}));
}

TEST_F(ExImageTest, PlayWithATextNoNameContainsShowsOnlyUnnamedObjects) {
    ExImage g = girls();
    host.engine().display().newRect(g.group(), 0, 0, 10, 10);  // inserted by a caller, no name
    eng::TimerHandle t = g.play(100, std::nullopt, std::string("nobody"));
    // 450 ms lets four steps of 100 ms pass without a match; after them the named pictures must be
    // hidden and the unnamed rectangle still shown.
    host.advance(450);
    EXPECT_EQ(visible(g), std::vector<std::string>{""});
    EXPECT_TRUE(host.engine().timers().isPending(t));  // endless, to no effect
}

TEST_F(ExImageTest, ShowByNameAndWithoutAndOnARemovedGroup) {
    ExImage g = girls();
    host.engine().display().newRect(g.group(), 0, 0, 10, 10);
    // A named child that is not a picture is hidden by show() just like the pictures, because what
    // counts is whether a child has a name.
    auto skeleton = host.engine().display().newGroup(g.group());
    skeleton->name = "kemuri_anim.json";
    g.show();
    EXPECT_EQ(visible(g), std::vector<std::string>{""});
    g.show("kareshi");
    EXPECT_EQ(visible(g), std::vector<std::string>{"kareshi"});
    // An empty name is not the same as no argument. The rectangle reads as "" in visible(), yet
    // show("") does not match it and hides it with the rest.
    g.show("");  // no child is called ""
    EXPECT_TRUE(visible(g).empty());
    g.hide();
    EXPECT_TRUE(visible(g).empty());

    // Zero times keeps the timer running, so its 50 ms steps fall due four times after the group
    // is gone. Those steps, and the direct show() and hide() calls below, must all cope with a
    // removed group.
    eng::TimerHandle t = g.play(50, 0);
    g->removeSelf();
    host.advance(200);  // the timer outlives its group harmlessly
    g.show("kareshi");
    g.hide();
    EXPECT_TRUE(host.engine().timers().isPending(t));
}

TEST_F(ExImageTest, PatternsFindTheWayStagesWriteThem) {
    struct Case {
        const char* pattern;
        const char* name;
        bool finds;
    };
    // The patterns follow Lua's rules: a dot is any one character, ^ and $ tie the match to the
    // start or end, and % makes the next character literal. In the third row the dot takes the
    // second underscore, after which the pattern wants another underscore but meets the b of
    // bikkuri, so nothing is found.
    const Case cases[] = {
        {"kanojo", "ui_kanojo1", true},
        {"ossan_ame_ageru_._bikkuri", "ossan_ame_ageru_2_bikkuri", true},
        {"ossan_ame_ageru_._bikkuri", "ossan_ame_ageru__bikkuri", false},
        {"^walk", "walk_1", true},
        {"^walk", "re_walk", false},
        {"walk_.$", "walk_1", true},
        {"walk_.$", "walk_12", false},
        {"a%.b", "a.b", true},
        {"a%.b", "axb", false},
        {"", "anything", true},
    };
    for (const Case& c : cases) EXPECT_EQ(ExImage::patternFinds(c.pattern, c.name), c.finds) << c.pattern << " / " << c.name;
}

TEST_F(ExImageTest, CreateGroupsBuildsPicturesAndGroupsInOrderAndTheLaterKeyWins) {
    game::ExImageTable t = ExImage::createGroups(
        {"ui/bg.png",
         ImageSet{.images = {"ui/girl"}, .name = "girl", .hide = false, .params = "FAST"},
         ImageSet{.images = {"ui/num/2.png", "ui/num/3.png"}, .hide = true},
         ImageSet{.images = {}, .name = "layer"},
         ImageSet{.images = {"ui/num/1.png"}, .name = "girl"}},
        layer);
    // Five entries give four keys because girl occurs twice. A plain path is keyed by its file
    // name without folder or extension, and the set of two pictures without a name is filed under
    // 2, the name of its first picture.
    EXPECT_EQ(t.size(), 4u);
    EXPECT_EQ(t.at("bg").picture->x, 320);
    EXPECT_TRUE(visible(t.at("2").image()).empty());
    EXPECT_EQ(t.at("layer").image()->numChildren(), 0u);
    // The key girl now leads to the last entry, which holds just picture 1, and not to the folder
    // group built earlier.
    EXPECT_EQ(t.at("girl").image().imageNames(), std::vector<std::string>{"1"});
    // Both "girl" groups are drawn, in list order.
    ASSERT_EQ(layer->numChildren(), 5u);
    // Index 0 is the bg picture, so index 1 is the folder group, which the table no longer
    // reaches. The cast relies on that entry having made a group.
    auto* firstGirl = static_cast<eng::Group*>(layer->child(1));
    std::vector<std::string> folder;
    for (eng::DisplayObject* c : firstGirl->children()) folder.push_back(c->name);
    // ui/girl/sub/kanojo_c.png comes after ui/girl/kareshi.png since s follows k; sorting by bare
    // name would put it before.
    EXPECT_EQ(folder, (std::vector<std::string>{"kanojo_a", "kanojo_b", "kareshi", "kanojo_c"}));  // by path

    // A set made from a folder must bring its own name; without one, createGroups() raises a
    // script error whose text begins by asking for it.
    EXPECT_THAT(scriptErrorOf([&] { ExImage::createGroups({ImageSet{.images = {"ui/girl"}}}, layer); }),
                ::testing::StartsWith("nameを指定してください"));
}

TEST_F(ExImageTest, ANameTakenByTheGroupIsWarnedAboutInDebugBuilds) {
    // Both files are called x once folder and extension are dropped, so they compete for one
    // field. Their centres, 1 and 2, show which of them g["x"] returns.
    media_test::writeImageFolder(host, "images", {{"ui/x.png", {1, 1}}, {"ui/a/x.png", {2, 2}}});
    game::initPosition("images");
    // The flag has to be set before create(), since the warning is printed while the group is
    // being built.
    host.app().buildFlags.isDebug = true;
    ::testing::internal::CaptureStdout();
    ExImage g = ExImage::create({"ui/x.png", "ui/a/x.png"}, layer);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_THAT(out, ::testing::HasSubstr("WARNING:\txは ExclusiveImage の関数名です。ファイル名を変更してください"));
    // Losing the field does not remove a picture: both stay children, though the name leads to the
    // second.
    EXPECT_EQ(g->numChildren(), 2u);
    EXPECT_EQ(g["x"]->x, 2);  // the later owns the field
}

TEST_F(ExImageTest, SurpriseSquashJumpsAndEndsWhereItBegan) {
    ExImage g = girls();
    const double y0 = g["kareshi"]->y;
    int done = 0;
    g.surprise("kareshi", {.onComplete = [&] { ++done; }});
    EXPECT_EQ(visible(g), std::vector<std::string>{"kareshi"});
    // Each pair is a wait and the y expected after it. With y0 at 500, the picture should be at
    // 550 after 100 ms, 350 after 300, 550 after 500 and back at 500 after 600, by which time
    // onComplete has run once.
    const std::vector<std::pair<double, double>> path = {{100, y0 + 50}, {200, y0 - 150}, {200, y0 + 50}, {100, y0}};
    for (auto [ms, y] : path) {
        host.advance(ms);
        EXPECT_NEAR(g["kareshi"]->y, y, 0.5) << "after " << ms;
    }
    EXPECT_EQ(done, 1);
    EXPECT_EQ(g["kareshi"]->xScale, 1);
    EXPECT_EQ(g["kareshi"]->yScale, 1);
}

TEST_F(ExImageTest, MotionsWithoutATagCarryTheCurrentScenesName) {
    struct Stage : eng::Scene {};
    host.app().composer().registerScene("scenes.mario", [] { return std::make_unique<Stage>(); });
    // The scene is made current before a motion starts, so that its name is there for the tweens
    // to take as their tag.
    host.app().composer().gotoScene("scenes.mario");
    ExImage g = girls();
    g.surprise("kareshi");
    g.find({.se = "audio/se/jump.wav"});
    // At 50 ms surprise() has not yet reached its first low point, which comes at 100 ms, so the
    // cancel count covers tweens still running. The zero that follows shows that none was left
    // under another tag.
    host.advance(50);
    EXPECT_EQ(host.engine().tweens().cancelTag("scenes.mario"), 3);  // two of surprise, one of find
    EXPECT_EQ(host.engine().tweens().count(), 0u);
}

TEST_F(ExImageTest, SurpriseOnAMissingNameHidesEverythingAndStartsNoTween) {
    ExImage g = girls();
    host.engine().display().newRect(g.group(), 0, 0, 10, 10);
    const std::size_t tweens = host.engine().tweens().count();
    g.surprise("nobody");
    // Unlike play() with a text that matches nothing, surprise() with a missing name hides the
    // unnamed rectangle too.
    EXPECT_TRUE(visible(g).empty());
    EXPECT_EQ(host.engine().tweens().count(), tweens);
}

TEST_F(ExImageTest, FindWithANegativeHeightDipsTwiceWithTheJumpSoundEachTime) {
    ExImage g = girls();
    int done = 0;
    // A height of -20 takes the group to y = 20, the opposite sign. One dip takes the 200 ms
    // given, 100 down and 100 back, and it runs twice, so the motion is over after 400 ms with a
    // single call of onComplete.
    g.find({.height = -20, .time = 200, .onComplete = [&] { ++done; }, .se = "audio/se/jump.wav"});
    const std::vector<double> ys = {20, 0, 20, 0};
    for (double y : ys) {
        host.advance(100);
        EXPECT_NEAR(g->y, y, 0.5);
    }
    EXPECT_EQ(done, 1);
    EXPECT_EQ(host.app().sound.trackedChannels().size(), 2u);  // at the start and at the repeat
}

TEST_F(ExImageTest, SimpleRunBobsUntilThePictureArrivesUnderATagOfItsOwn) {
    ExImage g = girls();
    // The run starts after the 200 ms delay and lasts 1000 ms, so the picture arrives at 1200 ms.
    // Its x goes from 130 to 630 on the child, while the bobbing acts on the group, which leaves
    // the picture's own y at 500.
    g.simpleRun("kareshi", {.height = 20, .runTime = 1000, .zyougeTime = 300, .lastPositionX = 630, .delay = 200});
    host.advance(200);
    host.engine().tweens().cancelTag("");  // a scene cancelling its own tweens does not stop it
    host.advance(150);
    EXPECT_EQ(visible(g), std::vector<std::string>{"kareshi"});
    EXPECT_LT(g->y, -10);  // half a bob up
    // This brings the clock to 1450 ms, past the arrival at 1200.
    host.advance(1100);
    EXPECT_NEAR(g["kareshi"]->x, 630, 0.5);
    EXPECT_NEAR(g["kareshi"]->y, 500, 0.5);
    const double stopped = g->y;
    host.advance(300);
    EXPECT_EQ(g->y, stopped);  // the bob stopped where it was
}

TEST_F(ExImageTest, SimpleRunGivesItsDelayTimerToTheCallersTable) {
    ExImage g = girls();
    game::TimerTable timers;
    // Another picture is shown first, so that kareshi appearing would reveal a run that had
    // started after all.
    g.show("kanojo_a");
    g.simpleRun("kareshi", {.lastPositionX = 630, .delay = 300, .timers = &timers});
    host.advance(100);
    // At 100 ms the delay of 300 is still pending, and cancelling it through the table stops the
    // run before it shows or moves its picture: kareshi keeps its x of 130 long after the start
    // was due.
    timers.cancelAll();  // a skip or a hide
    host.advance(1500);
    EXPECT_EQ(visible(g), std::vector<std::string>{"kanojo_a"});
    EXPECT_NEAR(g["kareshi"]->x, 130, 0.5);
}

TEST_F(ExImageTest, WalkCyclesThePicturesUntilTheyArrive) {
    media_test::writeImageFolder(host, "images", {{"ui/w/walk_1.png", {100, 700}}, {"ui/w/walk_2.png", {100, 700}}});
    game::initPosition("images");
    ExImage g = ExImage::create({"ui/w/walk_1.png", "ui/w/walk_2.png"}, layer);
    // The target x has no default, so leaving it out is reported as a script error.
    EXPECT_EQ(scriptErrorOf([&] { g._walk({}); }), "xは必須です");
    int arrived = 0;
    g._walk({.x = 400, .time = 1000, .fromX = 0, .onComplete = [&] { ++arrived; }});
    host.advance(520);
    EXPECT_EQ(visible(g), std::vector<std::string>{"walk_2"});
    // The clock is now at 1120 ms, past the walk's 1000. One call of _walk() reports twice here,
    // with two pictures in the group, so a caller's onComplete has to allow for more than one run.
    host.advance(600);
    EXPECT_EQ(arrived, 2);
    // walk_1 has travelled too, although walk_2 was the one on view at 520 ms.
    EXPECT_NEAR(g["walk_1"]->x, 400, 0.5);
    const auto shown = visible(g);
    host.advance(1000);
    EXPECT_EQ(visible(g), shown);  // the cycling stopped
}

} // namespace
