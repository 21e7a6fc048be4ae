// Start-up in the desktop simulator: the debug grid (drawn whatever the build, the platform's
// simulator query deciding) with its mouse watcher that prints where a right click falls, and
// the simulator's master volume. On Linux neither applies.
#include "shell_fixture.h"

#include "engine/display/shapes.h"
#include "engine/display/group.h"

#include <gtest/gtest.h>

namespace {

// The constructor sets the simulator answer and the print hook before any test calls s.start(),
// because start-up takes its steps from them. A test that changes them after start() would find
// the grid and the volume already decided.
struct Simulated {
    Simulated(bool simulator, bool debug) : s(options(debug)) {
        s.host.platform().info().isSimulator = simulator;
        s.app().modu.printLine = [this](const std::string& line) { printed.push_back(line); };
    }
    static test::TestHostOptions options(bool debug) {
        test::TestHostOptions o;
        o.buildFlags.isDebug = debug;
        return o;
    }
    // Grid lines are told from other children of the root by their kind and by an alpha of exactly
    // 0.2, so a change to the grid's alpha makes this count 0. The comparison adds 1 or 0 for each
    // child.
    int gridLines() {
        int n = 0;
        for (const auto* child : s.host.engine().root()->children())
            n += child->kind() == eng::DisplayKind::Line && child->alpha == 0.2;
        return n;
    }
    std::vector<std::string> tapped() const {
        std::vector<std::string> out;
        for (const auto& line : printed)
            if (line.find("Tapped") != std::string::npos) out.push_back(line);
        return out;
    }
    // The 20 ms advance spans at least one 60 Hz frame, so the pushed event has been delivered
    // when this returns.
    void mouse(double x, double y, bool primary, bool secondary) {
        s.host.engine().input().pushMouse(x, y, primary, secondary, false);
        s.host.advance(20);
    }
    shelltest::Started s;
    std::vector<std::string> printed;
};

} // namespace

TEST(StartUpSimulator, TheGridFollowsThePlatformsSimulatorQuery) {
    for (bool simulator : {false, true}) {
        SCOPED_TRACE(simulator);
        Simulated sim(simulator, false);  // a release build
        auto& shell = sim.s.start();
        EXPECT_EQ(sim.s.app().buildFlags.displayGrid, simulator);
        // Every 50 units from the centre both ways, the centre lines twice: 2 x 12 across, 2 x 7 down.
        EXPECT_EQ(sim.gridLines(), simulator ? 38 : 0);
        EXPECT_EQ(static_cast<bool>(shell.gridMouse), simulator);
    }
}

TEST(StartUpSimulator, ARightClickPrintsWhereItFellAndTheMouseGoesOnBelow) {
    Simulated sim(true, true);
    auto& shell = sim.s.start();
    ASSERT_TRUE(shell.gridMouse);
    EXPECT_FALSE(shell.gridMouse->isVisible);
    EXPECT_DOUBLE_EQ(shell.gridMouse->width(), 640);
    EXPECT_DOUBLE_EQ(shell.gridMouse->height(), 1136);
    // This rectangle covers the whole content area inside the composer's group, so both clicks
    // land on it if the watcher above lets them through. Two heard events, one for each button,
    // show that the watcher consumes neither.
    auto below = sim.s.host.engine().display().newRect(sim.s.composer().group(), 320, 568, 640, 1136);
    int heardBelow = 0;
    below->addMouseListener([&](const eng::MouseEvent&) { return ++heardBelow, true; });

    sim.mouse(100, 200, true, false);
    EXPECT_TRUE(sim.tapped().empty());
    sim.mouse(120, 340, false, true);
    ASSERT_EQ(sim.tapped().size(), 1u);
    EXPECT_NE(sim.tapped()[0].find("Tapped\t120\t340"), std::string::npos) << sim.tapped()[0];
    EXPECT_EQ(heardBelow, 2);
}

TEST(StartUpSimulator, TheSimulatorsMasterVolumeIsSetOnlyInTheSimulator) {
    for (bool simulator : {false, true}) {
        SCOPED_TRACE(simulator);
        Simulated sim(simulator, false);
        // Set before start(), because the volume step reads it during start-up. Outside the
        // simulator the setting is ignored and the volume stays at 1.
        sim.s.app().settings.simulatorAudioVolume = 0.25;
        sim.s.start();
        EXPECT_DOUBLE_EQ(sim.s.host.platform().audio().getVolume(), simulator ? 0.25 : 1.0);
    }
}
