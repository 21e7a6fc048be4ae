#include "game/modu/simple_fps.h"

#include "library_display_fixture.h"

namespace {

using namespace game;

class SimpleFpsTest : public library_test::LibraryDisplayTest {};

TEST_F(SimpleFpsTest, TheLineJoinsTheFiguresCutNotRounded) {
    EXPECT_EQ(fpsLine(60, 59.96, 1.239, 0, 3), "FPS:60  AVE:59.9  MEM:1.23MB  TEX:0MB  CPU:3%");
}

TEST_F(SimpleFpsTest, ASteadySixtyFramesASecondAndTheProcessorFigureAfterSixtyFrames) {
    double cpu = 0;
    SimpleFps meter({[] { return 2.5 * 1024 * 1024; }, [] { return 1024.0 * 1024; }, [&] { return cpu += 0.125; }});
    // The bar across the top, the white text above its shadow.
    EXPECT_EQ(meter.displayObject->children().size(), 3u);
    EXPECT_EQ(meter.displayObject->children().back(), meter.text.get());
    EXPECT_DOUBLE_EQ(meter.shadow->x, 321);
    EXPECT_EQ(meter.text->fillColor(), eng::Color::clamped(1, 1, 1));

    host.advance(59 * 1000.0 / 60);
    EXPECT_EQ(meter.processorFigure(), 0);
    host.advance(1000.0 / 60 + 1);
    EXPECT_EQ(meter.processorFigure(), 12);  // 0.125 s of processor time over the sample
    EXPECT_TRUE(meter.text->text().ends_with("  MEM:2.5MB  TEX:1MB  CPU:0%")) << meter.text->text();
    EXPECT_EQ(meter.shadow->text(), meter.text->text());
    // The second's timer comes before that frame is counted, so the first second shows one
    // frame fewer; from then on every second shows 60 and the average climbs towards it.
    for (const char* average : {"59.5", "59.6", "59.7"}) {
        host.advance(1000);
        EXPECT_TRUE(meter.text->text().starts_with(std::string("FPS:60  AVE:") + average + "  ")) << meter.text->text();
    }
    EXPECT_TRUE(meter.text->text().ends_with("CPU:12%"));
}

} // namespace
