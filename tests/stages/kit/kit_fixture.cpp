/*
 * Builds the small stage that the kit's tests run on. One table of pictures supplies both the
 * image files and the positions written beside them, so the two can't drift apart, and the art
 * list sorts those same paths under the keys that tests look up.
 */
#include "kit_fixture.h"

#include "game/modu/positions.h"
#include "support/game_data.h"
#include "support/test_stage.h"

namespace kit_test {

namespace {

struct Picture {
    const char* path;
    double x, y;
    int w, h;
};

constexpr Picture kPictures[] = {
    {"girl/normal.png", 200, 500, 100, 200}, {"girl/angry.png", 200, 500, 100, 200},
    {"can.png", 450, 600, 80, 80},           {"dog/sit.png", 500, 300, 60, 60},
    {"dog/run.png", 520, 300, 60, 60},
};

} // namespace

KitTest::KitTest() {
    test::loadCatalogue(host);
    test::writeKitArt(host);
    eng::Json pos = eng::Json::object();
    for (const Picture& p : kPictures) {
        test::writePicture(host, std::string("images/kit/") + p.path, p.w, p.h);
        pos[p.path] = {{"x", p.x}, {"y", p.y}};
    }
    // The positions have to be written before initPosition is pointed at their folder, and loaded
    // before a test builds pictures from art().
    host.writeResource("images/kit/positions.json", pos.dump());
    game::initPosition("images/kit");
    layer = engine().display().newGroup();
    visit = std::make_unique<game::StageVisit>(engine(), 1, "scenes.kit");
}

const std::vector<game::ImageSetEntry>& KitTest::art() {
    static const std::vector<game::ImageSetEntry> list = {
        game::ImageSet{.images = {"girl"}, .name = "彼女"},
        std::string("can.png"),
        game::ImageSet{.images = {"dog/sit.png", "dog/run.png"}, .name = "犬"},
        game::ImageSet{.images = {}, .name = "front"},
    };
    return list;
}

} // namespace kit_test
