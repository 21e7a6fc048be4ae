// The cliff's taps: the eggs, the insect and the magic hand taken into the item bar, the reach
// for egg 3 in vain, and the ladder.
#include "game/stages/rock_climbing/rock_climbing_scene.h"
#include "game/stages/rock_climbing/stage_layer.h"

namespace game::rock_climbing {

namespace {

using Names = std::vector<std::string>;

constexpr double kOjisanPauseMs = 1000, kReachMs = 3000, kReachFrameMs = 600;

} // namespace

// Holds the climb while the popup is open, so callers need not pause or resume it themselves.
// onClose, if given, runs before she is released.
void StageLayer::takeItem(const std::string& key, std::function<void()> onClose) {
    climb_->pause(false);
    auto* bar = scene_.itemList();
    if (!bar) return;
    bar->setItem(item(key), false, m_.guard([this, onClose = std::move(onClose)] {
        if (onClose) onClose();
        climb_->resume();
    }));
}

// Any n other than 1 means egg 2. Removing the tap area first keeps the same egg from being taken
// twice.
bool StageLayer::tapEgg(int n) {
    if (startedAnim) return false;
    const std::string key = n == 1 ? "tamago1" : "tamago2";
    tapAreas_[key]->removeSelf();
    if (n == 1) {
        groups_.object("卵1")->isVisible = false;
    } else {
        group("卵2").hide();
        hasEgg2 = true;
        // The man stops for 1000 ms on his own timer, independent of the popup that holds the
        // heroine.
        ojisan_->pause();
        group("おじさん").show("tamago_tottaato");
        m_.se("se/11musubu.mp3");
        m_.every("おじさんクライミング再開", kOjisanPauseMs, [this](int) { ojisan_->resume(); }, 1);
    }
    takeItem(key);
    return true;
}

bool StageLayer::tapInsect() {
    // Until appear is set, a tap on the insect's area is refused and changes nothing.
    if (startedAnim || !appear) return false;
    tapAreas_["mushi"]->removeSelf();
    // The timer goes before the group, since it works on the pictures about to be removed.
    m_.visit().cancelTimer("虫が動く");
    group("虫")->removeSelf();
    takeItem("mushi");
    return true;
}

bool StageLayer::tapMagicHand() {
    if (startedAnim) return false;
    tapAreas_["magicHand"]->removeSelf();
    groups_.show("彼女のカバン", "4_no_magic_hand");
    takeItem("magicHand");
    return true;
}

// Unlike the other eggs, this one keeps its tap area, so she can reach in vain again. The reach
// lasts 3000 ms, room for five frames of 600 ms.
bool StageLayer::tapEgg3() {
    if (startedAnim) return false;
    m_.runInTurn({
        {"卵の前に移動", 0, [this] {
             disableTap();
             climb_->pause(false);
             m_.pauseTimer("小鳥が鳴く");
             m_.visit().cancelTimer("小鳥が餌を求める");
             m_.se("se/106kiduku.mp3");
             m_.cycle(group("彼女"), "卵に向かって手を伸ばす", kReachFrameMs, 0, std::string("tamago_todokanai"));
         }},
        {"卵一旦諦める", kReachMs, [this] {
             enableTap();
             climb_->resume();
             m_.resumeTimer("小鳥が鳴く");
             // The reaching cycle was started with count 0 and runs until cancelled, so it is
             // stopped before her figure is hidden.
             m_.visit().cancelTimer("卵に向かって手を伸ばす");
             hideHeroine();
         }},
    });
    return true;
}

// The tap alone decides the miss: no item or waiting step comes between it and ending 3.
bool StageLayer::tapLadder() {
    if (startedAnim) return false;
    tapAreas_["hashigo"]->removeSelf();
    startEnding(3);
    return true;
}

} // namespace game::rock_climbing
