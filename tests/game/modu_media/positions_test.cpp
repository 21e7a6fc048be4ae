/*
 * Checks how a picture name becomes a placed image: it is looked up in the current position set,
 * then in the default set, and refused with a script error when neither lists it. The fixture
 * writes one set to the resources and one to the caches, and a test moves between them with
 * initPosition, so each expectation depends on the latest such call. The last two tests cover
 * translated text, anchors and swinging, which need only the host.
 */
#include "game/modu/positions.h"

#include "engine/core/error_route.h"
#include "media_fixture.h"
#include "support/script_error.h"
#include "support/test_host.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

namespace {

using test::scriptErrorOf;
using eng::BaseDir;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// The default set and a stage set in the caches, sharing one path.
class PositionsTest : public ::testing::Test {
protected:
    // ui/both.png is in both sets with different coordinates, so the numbers of a result tell
    // which set answered. The files must exist before initPosition, which raises an error when it
    // cannot open the positions file.
    PositionsTest() {
        media_test::writeImageFolder(host, "images", {{"ui/both.png", {10, 20}}, {"ui/only_default.png", {30, 40}}});
        media_test::writeImageFolder(host, "images/stages/mario",
                                     {{"ui/both.png", {110, 120}}, {"item/kinoko.png", {200, 300}}},
                                     host.files().root(BaseDir::Caches));
        game::initPosition("images");
    }
    test::TestHost host;
};

TEST_F(PositionsTest, CurrentSetFirstThenTheDefaultSetAndNoOther) {
    game::initPosition("images/stages/mario", BaseDir::Caches);
    EXPECT_EQ(host.app().positions.currentPositionDir(), "mario");

    auto both = game::loadPositioned("ui/both.png");
    EXPECT_EQ(both->path(), "images/stages/mario/ui/both.png");
    EXPECT_EQ(both->baseDir(), BaseDir::Caches);
    EXPECT_EQ(both->x, 110);
    EXPECT_EQ(both->y, 120);

    auto parent = host.engine().display().newGroup();
    auto fallback = game::loadPositioned("ui/only_default.png", parent);
    EXPECT_EQ(fallback->path(), "images/ui/only_default.png");
    EXPECT_EQ(fallback->baseDir(), BaseDir::Resource);
    EXPECT_EQ(fallback->parent(), parent.get());
    EXPECT_EQ(fallback->x, 30);

    // No other set is consulted: back on the default set, the stage's own path is unknown.
    game::initPosition("images");
    // The message names the path as the caller gave it, without the folder of the set.
    EXPECT_EQ(scriptErrorOf([] { game::loadPositioned("item/kinoko.png"); }), "item/kinoko.pngはposition.jsonに存在しません");
    EXPECT_EQ(scriptErrorOf([] { game::loadPositioned(""); }), "filepathを指定してください");
}

TEST_F(PositionsTest, InitPositionAgainReadsTheFileAgain) {
    game::initPosition("images/stages/mario", BaseDir::Caches);
    EXPECT_THAT(scriptErrorOf([] { game::loadPositioned("item/new.png"); }), HasSubstr("はposition.jsonに存在しません"));
    media_test::writeImageFolder(host, "images/stages/mario", {{"item/new.png", {1, 2}}}, host.files().root(BaseDir::Caches));
    game::initPosition("images/stages/mario", BaseDir::Caches);
    EXPECT_EQ(game::loadPositioned("item/new.png")->x, 1);
    // Two settings remain, the default and the stage: initialising the same folder again replaced
    // its entry instead of adding a third.
    EXPECT_EQ(host.app().positions.positionSettings().size(), 2u);
}

TEST_F(PositionsTest, UnreadablePositionsFilesAndPicturesRaiseImgErrors) {
    const std::string cachesFile = (host.files().root(BaseDir::Caches) / "images/stages/none/positions.json").string();
    // A missing resource is reported as "unknown", while a missing file in the caches is reported
    // by its full path, so only the second message needs cachesFile.
    EXPECT_EQ(scriptErrorOf([] { game::initPosition("images/stages/none"); }), "IMG_ERROR: unknown を開けません");
    EXPECT_EQ(scriptErrorOf([] { game::initPosition("images/stages/none", BaseDir::Caches); }),
              "IMG_ERROR: " + cachesFile + " を開けません");
    EXPECT_EQ(scriptErrorOf([] { game::newImage({}, "ui/missing.png"); }), "IMG_ERROR: ui/missing.png がロードできません");
    auto parent = host.engine().display().newGroup();
    EXPECT_EQ(scriptErrorOf([&] { game::newImage(parent, ""); }), "IMG_ERROR: unknown がロードできません");
    // Listed but not there.
    std::filesystem::remove(host.resourceDir() / "images/ui/only_default.png");
    EXPECT_EQ(scriptErrorOf([] { game::loadPositioned("ui/only_default.png"); }),
              "IMG_ERROR: images/ui/only_default.png がロードできません");
}

TEST_F(PositionsTest, APositionsFileThatIsNotJsonFailsItsFirstLookupAsADecodeError) {
    // The text stops after a comma, so parsing must fail. initPosition still accepts it, because
    // the content is only decoded at the first lookup.
    host.writeResource("images/stages/broken/positions.json", "{\"a.png\": {\"x\": 1,");
    game::initPosition("images/stages/broken");
    // The default set does list ui/both.png, but the decode error of the current set comes first
    // and is not hidden by the fallback.
    EXPECT_THAT(scriptErrorOf([] { game::loadPositioned("ui/both.png"); }), StartsWith("json.decode"));
}

TEST_F(PositionsTest, ItemImagesTakeTheFileNameUnderItemAndKeepTheirPlace) {
    game::initPosition("images/stages/mario", BaseDir::Caches);
    auto front = host.engine().display().newGroup();
    // A full path and a short one both reduce to item/kinoko.png before the lookup, so they give
    // the same image.
    for (const char* given : {"images/stages/mario/item/kinoko.png", "item/kinoko.png"}) {
        auto item = game::newItemImage(front, given);
        EXPECT_EQ(item->path(), "images/stages/mario/item/kinoko.png") << given;
        EXPECT_EQ(item->x, 0);
        EXPECT_EQ(item->y, 0);
        // The listed place (200, 300) is kept as data while the image itself stays at (0, 0). The
        // default of -1 makes a missing key fail the check.
        EXPECT_EQ(item->data().valueOr("positionedX", -1.0), 200);
        EXPECT_EQ(item->data().valueOr("positionedY", -1.0), 300);
    }
    // A bare name stays as it is (and here is in no set).
    EXPECT_THAT(scriptErrorOf([&] { game::newItemImage(front, "kinoko.png"); }), StartsWith("kinoko.pngは"));
}

TEST_F(PositionsTest, PositionedFileNamesListTheCurrentSetThenTheDefaultSet) {
    EXPECT_EQ(game::getPositionedFileNames(), (std::vector<std::string>{"ui/both.png", "ui/only_default.png"}));
    game::initPosition("images/stages/mario", BaseDir::Caches);
    // The two lists are joined without dropping duplicates, so ui/both.png appears once for each
    // set. Within the stage set the order is by name, not the order in which the fixture wrote the
    // pictures.
    EXPECT_EQ(game::getPositionedFileNames(),
              (std::vector<std::string>{"item/kinoko.png", "ui/both.png", "ui/both.png", "ui/only_default.png"}));
}

TEST_F(PositionsTest, TheTextConstructorTranslates) {
    // The table is keyed by the Japanese text itself and then by language, so a text without an
    // entry can be shown unchanged.
    host.writeResource("JSON/translation.json", R"({"はい": {"en": "Yes"}})");
    host.app().translation.setLanguage("en");
    EXPECT_EQ(game::newText({}, {.text = "はい"})->text(), "Yes");
    EXPECT_EQ(game::newText({}, {.text = "いいえ"})->text(), "いいえ");  // no entry: as written
}

TEST_F(PositionsTest, SetAnchorYKeepsTheObjectInPlaceAndSwingCountsItsReturns) {
    auto box = host.engine().display().newRect({}, 100, 100, 20, 40);
    game::setAnchorY(box, 1);
    // The box is 40 high around y = 100, so its bottom edge is at 100 + 20 = 120. Anchor 1 refers
    // to that edge, and y must move there for the box to stay where it was.
    EXPECT_EQ(box->y, 120);
    EXPECT_EQ(box->anchorY, 1);

    int done = 0;
    // A count of 2 means two returns to zero: -15, 0, 15, 0. Each leg takes one default tween
    // time, and the callback may come only after the fourth.
    game::swing(box, 15, 2, [&] { ++done; });
    const double angles[] = {-15, 0, 15, 0};
    for (double a : angles) {
        EXPECT_EQ(done, 0);
        host.advance(eng::kDefaultTweenTime);
        EXPECT_NEAR(box->rotation, a, 1e-6);
    }
    EXPECT_EQ(done, 1);
    // More time must not start another swing.
    host.advance(1000);
    EXPECT_EQ(box->rotation, 0);
}

} // namespace
