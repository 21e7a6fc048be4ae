// What the cliff takes from the item bar: the insect on the chick, the magic hand on egg 3, the
// eggs on the nest. None is taken once an ending has begun.
#include "engine/anim/easing.h"
#include "game/stages/rock_climbing/rock_climbing_scene.h"
#include "game/stages/rock_climbing/stage_layer.h"

namespace game::rock_climbing {

namespace {

constexpr double kFeedMs = 2000, kFedMs = 1000, kFeedCameraY = -2800, kFeedCameraMs = 500, kFrameMs = 500;
constexpr double kGrabMs = 1000, kGotMs = 3000, kEggWaitMs = 2000;
constexpr int kEggs = 3;

} // namespace

// The steps' waits add up: the chick eats for 2000 ms, rejoices for 1000 ms, and the climb is
// released after 3000 ms in all. The return value tells whether the drop was taken.
bool StageLayer::dropInsect() {
    if (startedAnim) return false;
    // Read before the first step moves the layer to -2800; read in the last step, it would give
    // the chick's position and the camera would not come back.
    const double cameraY = layer_->y;
    m_.runInTurn({
        {"動きの設定", 0, [this] {
             disableTap();
             if (auto* bar = scene_.itemList()) bar->removeItem(item("mushi"));
             climb_->pause(false);
             group("小鳥吹き出し").hide();
             // Cancelled rather than paused, unlike the cry in tapEgg3: a fed chick has no more
             // reason to call, so nothing here resumes these timers.
             m_.visit().cancelTimer("小鳥が鳴く");
             m_.visit().cancelTimer("小鳥が餌を求める");
             groups_.show("彼女", "kotori_ni_mushi1");
             m_.cycle(group("小鳥"), "小鳥が喜ぶ", kFrameMs, 0, std::string("mushi_morau"));
             m_.to(layer_, {.y = kFeedCameraY, .time = kFeedCameraMs});
             m_.se("se/76eat.mp3");
         }},
        {"もらって喜ぶ", kFeedMs, [this] {
             // Both cycles run under one key, so the eating frames end before the frames after the
             // meal take it over.
             m_.visit().cancelTimer("小鳥が喜ぶ");
             m_.cycle(group("小鳥"), "小鳥が喜ぶ", kFrameMs, 0, std::string("mushi_moratta_ato1"));
             m_.se("se/85bird2.mp3");
         }},
        {"また登り始める", kFedMs, [this, cameraY] {
             enableTap();
             climb_->resume();
             hideHeroine();
             manpuku = true;
             m_.to(layer_, {.y = cameraY, .time = kFeedCameraMs});
         }},
    });
    return true;
}

bool StageLayer::dropMagicHand() {
    if (startedAnim) return false;
    m_.runInTurn({
        {"動きの設定", 0, [this] {
             disableTap();
             if (auto* bar = scene_.itemList()) bar->removeItem(item("magicHand"));
             climb_->pause(false);
             groups_.show("彼女", "1_toru");
             // The final 1 makes this a one-time delay: the grab shows at 1000 ms, and the egg
             // leaves the cliff with the next step at 3000 ms.
             m_.every("卵を取る動作", kGrabMs, [this](int) { groups_.show("彼女", "2_toreta"); }, 1);
             // Its own key: the man's climbing sound keeps his.
             m_.every("マジックハンドの音", kGrabMs, [this](int) { m_.se("se/67stamp.mp3"); }, 1);
         }},
        {"卵ゲット", kGotMs, [this] {
             enableTap();
             hideHeroine();
             groups_.object("卵3")->isVisible = false;
             // The climb is not resumed here because takeItem holds it until the item's popup
             // closes.
             takeItem("tamago3");
         }},
    });
    return true;
}

bool StageLayer::dropEgg(int n) {
    // An egg let go after a deadline began a miss must not start the clear on top of it.
    if (startedAnim) return false;
    // A second egg can land within the 2000 ms after the first. Without this, the first egg's
    // timer would send her climbing in the middle of the second one's thanks.
    m_.visit().cancelTimer("また登り始める");
    m_.pauseTimer("親鳥嘆く");
    ++tamagoCounter;
    if (auto* bar = scene_.itemList()) bar->removeItem(item("tamago" + std::to_string(n)));
    climb_->pause(false);
    groups_.show("彼女", "su2_ni_tamago_clear1");
    const std::string egg = std::to_string(n);
    groups_.show("巣に卵" + egg, "tamago" + egg);
    groups_.show("親鳥", "tamago_thanks");
    static const char* const kBalloons[] = {"親鳥吹き出し1", "親鳥吹き出し2", "親鳥吹き出し3"};
    static const char* const kBalloonTimers[] = {"親鳥が卵を求める1", "親鳥が卵を求める2", "親鳥が卵を求める3"};
    // Balloons go by the number of eggs delivered, not by which egg it is: if egg 3 comes first,
    // the counter is 1 and balloon 1 disappears. The index is valid only while the counter is 1 to
    // 3.
    group(kBalloons[tamagoCounter - 1]).hide();
    m_.visit().cancelTimer(kBalloonTimers[tamagoCounter - 1]);
    m_.se("se/67stamp.mp3");
    if (tamagoCounter == kEggs) {
        // Leaving before the timer below is set keeps the climb held and the parent's lament
        // paused while the ending takes over.
        isClear = true;
        startEnding(1);
        return true;
    }
    m_.every("また登り始める", kEggWaitMs, [this](int) {
        hideHeroine();
        climb_->resume();
        m_.resumeTimer("親鳥嘆く");
    }, 1);
    return true;
}

} // namespace game::rock_climbing
