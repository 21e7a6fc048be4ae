// The woodpecker: three pecks at its hole, each holding the climb with the heroine in sight;
// after the third it finds the insect, turns and flies off, and the insect comes out.
#include "engine/anim/easing.h"
#include "game/stages/rock_climbing/rock_climbing_scene.h"
#include "game/stages/rock_climbing/stage_layer.h"

namespace game::rock_climbing {

namespace {

using Names = std::vector<std::string>;

constexpr int kPecks = 3;
// Each delay counts from the step before: the beak strikes 700 ms after the tap and the hole
// changes 900 ms later, at 1600 ms. Six peck frames take about 600 ms, and the chips, which start
// 100 ms late, are through at about 700 ms, so both have run out before the hole is redrawn.
constexpr double kPeckAt = 700, kBackAt = 900, kPeckFrameMs = 100, kChipsAfter = 100;
constexpr double kFindAfter = 500, kFlyAfter = 2000, kSoundAfter = 500, kTurnAfter = 500;
constexpr double kFlapMs = 300, kFlyMs = 2500, kFlyX = 720, kFlyY = -800, kInsectFrameMs = 500;

} // namespace

void StageLayer::tapWoodpecker() {
    // leave turns true at the end of the third peck, so a tap after that starts nothing.
    if (leave || startedAnim) return;
    m_.runInTurn({
        {"キツツキ構え", 0, [this] {
             climb_->pause(true);
             disableTap();
             m_.pauseTimer("キツツキの動き");
             groups_.show("キツツキ", "kamae");
             ++nockCount;
         }},
        {"キツツキ突く", kPeckAt, [this] {
             m_.se("se/65kitsutsuki.mp3");
             m_.cycle(group("キツツキ"), "", kPeckFrameMs, 6, Names{"kamae", "tutuku"});
             m_.every("キツツキの破片", kChipsAfter, [this](int) {
                 m_.cycle(group("キツツキ破片"), "", kPeckFrameMs, 6, std::string("hahen_"));
             }, 1);
         }},
        {"キツツキがまた元通り", kBackAt, [this] {
             group("キツツキ破片").hide();
             // Pecks 1 and 2 give back what the first step held: the taps, the bird's timer and
             // the climb. Peck 3 returns nothing here; woodpeckerLeaves keeps the hold for another
             // 2500 ms (500 + 2000) and then releases the taps and the climb itself.
             if (nockCount < kPecks) {
                 enableTap();
                 groups_.show("キツツキの穴", nockCount == 1 ? "ana_1" : "ana_2");
                 m_.resumeTimer("キツツキの動き");
                 climb_->resume();
                 return;
             }
             leave = true;
             groups_.show("キツツキの穴", "ana_3");
             woodpeckerLeaves();
         }},
    });
}

void StageLayer::woodpeckerLeaves() {
    // tapWoodpecker paused this timer; after the third peck it is dropped instead of resumed.
    m_.visit().cancelTimer("キツツキの動き");
    m_.runInTurn({
        {"", 0, [] {}},
        {"キツツキ虫を見つける", kFindAfter, [this] {
             m_.every("キツツキが虫ゲットの音", kSoundAfter, [this](int) { m_.se("se/76eat.mp3"); }, 1);
             groups_.show("キツツキ", "ana_kara_mushi");
             m_.every("キツツキ振り向く", kTurnAfter, [this](int) { groups_.show("キツツキ", "ana_kara_mushi_get"); }, 1);
         }},
        {"キツツキ飛んでいく", kFlyAfter, [this] {
             m_.visit().cancelTimer("キツツキ振り向く");
             m_.every("キツツキが飛んでいくの音", kSoundAfter, [this](int) { m_.se("se/104flap.mp3"); }, 1);
             m_.cycle(group("キツツキ"), "キツツキバタバタ", kFlapMs, 10, Names{"tondeku_a", "tondeku_b"});
             // The flight takes 2500 ms but ten flaps of 300 ms would take 3000, so the end of the
             // flight has to cancel the flapping before it hides the group; a late frame could
             // show the bird again.
             m_.to(group("キツツキ").group(), {.x = kFlyX, .y = kFlyY, .time = kFlyMs, .transition = eng::easing::inSine,
                                              .onComplete = [gone = m_.guard([this] {
                                                                 m_.visit().cancelTimer("キツツキバタバタ");
                                                                 group("キツツキ").hide();
                                                             })](eng::Ref<eng::DisplayObject>) { gone(); }});
             enableTap();
             m_.cycle(group("虫"), "虫が動く", kInsectFrameMs, 0, std::string("normal"));
             group("虫")->isVisible = true;
             appear = true;
             climb_->resume();
         }},
    });
}

} // namespace game::rock_climbing
