/*
 * Builds a loading popup as one display group and keeps it moving. showModal2 inserts the
 * background, panel, two pictures, label and spinner into that group and lets it grow in; when the
 * growth completes, takeTurns swaps the pictures for as long as its references hold. The group is
 * also stored in loadingModalGroup, and a further call returns at once while that reference is
 * set.
 */
#include "game/modu/game_config.h"

#include "engine/anim/easing.h"
#include "game/app.h"
#include "game/modu/debug_print.h"
#include "game/modu/positions.h"
#include "game/modu/wrapped_calls.h"

namespace game {

namespace {

constexpr double kPanelWidth = 350, kPanelHeight = 280, kPanelRadius = 10;
// The panel is drawn this many times as large and scaled down, for smooth corners.
constexpr double kPanelMagnify = 1000;

bool returnTrue() { return true; }

// A tween that changes nothing is the clock of the turns, so they end with the group.
void takeTurns(eng::Ref<eng::Group> group, eng::Ref<eng::DisplayObject> first, eng::Ref<eng::DisplayObject> second) {
    // takeTurns calls itself again from its own onComplete, so this test is what ends the chain
    // once a reference is empty.
    if (!group || !first || !second) return;
    wrapped::to(group, {.time = GameConfig::kTurnMs, .onComplete = [group, first, second](auto) {
                            if (!group || !first || !second) return;
                            // Both flags are flipped, not set, so exactly one picture shows only
                            // because showModal2 hides the second beforehand.
                            first->isVisible = !first->isVisible;
                            second->isVisible = !second->isVisible;
                            takeTurns(group, first, second);
                        }});
}

} // namespace

void GameConfig::showModal2() {
    if (loadingModalGroup) return;
    auto& display = app().engine().display();
    const auto& s = app().settings;
    auto group = display.newGroup();
    loadingModalGroup = group;

    auto background = display.newRect(group, Settings::CENTER_X, Settings::CENTER_Y, Settings::W, Settings::H);
    background->isVisible = false;
    background->isHitTestable = false;  // so touches pass it by
    background->addTapListener([](const eng::TapEvent&) { return returnTrue(); });
    background->addTouchListener([](const eng::TouchEvent&) { return returnTrue(); });

    auto panel = display.newRoundedRect(group, Settings::CENTER_X, Settings::CENTER_Y, kPanelWidth * kPanelMagnify,
                                        kPanelHeight * kPanelMagnify, kPanelRadius * kPanelMagnify);
    // Undoes the magnification: 350 * 1000 units of width come back to 350, and the corner radius
    // of 10000 to 10.
    panel->xScale = panel->yScale = 1 / kPanelMagnify;
    panel->setFillColor(0, 0, 0);

    // playerIsFemale is read only here, so changing it later leaves an open popup as it is.
    const std::string stem = s.ImgDir + (playerIsFemale ? "loading/f_" : "loading/m_");
    const double pictureX = Settings::W / 2 - 10, pictureY = Settings::H / 2 - 30;
    auto first = newImage(group, stem + "1.png", pictureX, pictureY);
    auto second = newImage(group, stem + "2.png", pictureX, pictureY);
    second->isVisible = false;

    auto label = newText(group, {.text = "読み込み中", .x = Settings::W / 2 - 20, .y = Settings::CENTER_Y + 95,
                                 .font = s.NormalFont, .fontSize = 30});
    // Placed from the label's measured width, so the label must exist first: a label at x 300 that
    // is 150 wide puts the spinner at 300 + 75 + 20 = 395.
    spinner = eng::Spinner::create(app().engine(), group,
                                   {.x = label->x + label->width() / 2 + 20, .y = label->y, .width = 30, .height = 30});
    // A spinner that fails is only logged; the popup still opens.
    if (!spinner || !spinner->start()) print({"showModal2: the spinner did not start"});

    // The turns start from onComplete, so the first swap comes about 300 + 500 = 800 ms after
    // opening.
    wrapped::from(group, {.xScale = 0.2, .yScale = 0.2, .time = kGrowMs, .transition = eng::easing::outBack,
                          .onComplete = [group, first, second](auto) { takeTurns(group, first, second); }});
}

} // namespace game
