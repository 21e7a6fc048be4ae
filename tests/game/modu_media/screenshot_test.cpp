// A positioned image group drawn by the SDL software renderer lands where its positions file
// says, showing only its visible picture.
#include "engine/render/sdl_fonts.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/sdl_software_target.h"
#include "game/modu/ex_image.h"
#include "game/modu/positions.h"
#include "media_fixture.h"
#include "support/test_host.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(ImageGroupScreenshot, TheVisiblePictureIsDrawnAtItsPositionedPlace) {
    test::TestHost host;
    // Two 40 x 40 frames of one group: red at (200, 300), blue at (450, 800).
    nlohmann::ordered_json positions = {{"ui/door/door_red.png", {{"x", 200}, {"y", 300}}},
                                        {"ui/door/door_blue.png", {{"x", 450}, {"y", 800}}}};
    host.writeResource("images/positions.json", positions.dump());
    host.writeResource("images/ui/door/door_red.png", media_test::pngBytes(40, 40, 255, 0, 0));
    host.writeResource("images/ui/door/door_blue.png", media_test::pngBytes(40, 40, 0, 0, 255));
    game::initPosition("images");
    game::ExImageTable views =
        game::ExImage::createGroups({game::ImageSet{.images = {"ui/door"}, .name = "door"}}, {});
    views.at("door").image().show("door_red");

    eng::SdlSoftwareTarget target(640, 1136);
    eng::SdlFonts fonts;
    eng::SdlRenderer renderer(target.renderer(), fonts);
    renderer.setPresent(false);
    renderer.render(*host.engine().root().get());
    const std::filesystem::path shot = host.folder() / "door.png";
    ASSERT_TRUE(target.savePng(shot));
    EXPECT_GT(std::filesystem::file_size(shot), 0u);

    EXPECT_EQ(target.pixel(200, 300), (eng::Pixel{255, 0, 0, 255}));
    EXPECT_EQ(target.pixel(181, 281), (eng::Pixel{255, 0, 0, 255}));  // inside its top-left corner
    EXPECT_EQ(target.pixel(178, 300), (eng::Pixel{0, 0, 0, 255}));    // just left of it
    EXPECT_EQ(target.pixel(450, 800), (eng::Pixel{0, 0, 0, 255}));    // the hidden frame is not drawn

    views.at("door").image().show("door_blue");
    renderer.render(*host.engine().root().get());
    EXPECT_EQ(target.pixel(450, 800), (eng::Pixel{0, 0, 255, 255}));
    EXPECT_EQ(target.pixel(200, 300), (eng::Pixel{0, 0, 0, 255}));
}

} // namespace
