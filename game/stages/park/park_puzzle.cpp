/*
 * Turns drops and taps into the puzzle's progress. A dropped item goes through the drop rows to
 * dropped(), a tap through the area table to its act, and both are refused once an ending runs.
 * The acts feed each other: money buys the ice, the ice earns balloon 3, the juggler's ball earns
 * balloon 2, and balloon 1 is simply picked up. The third tied balloon leads to ending 1, while a
 * wrong tie, the rope or a tap on the boy lead to the others. Scenes that block taps must enable
 * them again in their last step.
 */
#include "game/stages/park/park_puzzle.h"

#include "engine/anim/easing.h"
#include "engine/core/engine.h"
#include "game/app.h"
#include "game/stages/kit/tap_once.h"
#include "game/stages/park/park_art.h"
#include "game/stages/park/park_scene.h"
#include "game/stages/park/park_timings.h"
#include "game/stages/park/stage_layer.h"
#include "game/views/drop_area.h"
#include "game/views/stage_kit.h"

namespace game::park {

namespace {

using Names = std::vector<std::string>;
namespace ease = eng::easing;

// Counting starts at 1, so 0 stands for no act, and dropped() refuses it like an unknown value.
enum Act { Tie = 1, Fail, Ice, Money, Rope, Hana };

// Each row is an item, a target and the act they make together. The same item can mean different
// things on different targets, and the rope shares the balloons' target but leads to its own act.
const kit::DropRow kDropRows[] = {
    {"baloon1", "successBaloon", Tie}, {"baloon1", "failureBaloon", Fail},
    {"baloon2", "successBaloon", Tie}, {"baloon2", "failureBaloon", Fail},
    {"baloon3", "successBaloon", Tie}, {"baloon3", "failureBaloon", Fail},
    {"ice", "successIce", Ice},        {"money", "successMoney", Money},
    {"nawa", "successBaloon", Rope},   {"hana", "successPiero", Hana},
};

// Two jumps of 30 of the object's y: up at 100, down at 200, up at 300, down at 400.
void jumpTwice(Motions& m, eng::Ref<eng::DisplayObject> obj) {
    // The four tweens are set at once and spaced by their delays, each starting as the one before
    // ends. Their y values are absolute, so the object must rest at y 0; one standing elsewhere
    // would be left at 0.
    for (double at : {0.0, 200.0}) {
        m.to(obj, {.y = -30, .time = 100, .delay = at, .transition = ease::outExpo});
        m.to(obj, {.y = 0, .time = 100, .delay = at + 100, .transition = ease::inExpo});
    }
}

} // namespace

// The drop handler and the tap areas capture this, so the puzzle must stay at the same address for
// as long as they can be called.
Puzzle::Puzzle(StageLayer& layer)
    : l_(layer), drops_(layer.visit(), kDropRows, [this](int act, eng::Ref<eng::Image> item) { return dropped(act, item); }) {
    addDropAreas();
    addTapAreas();
}

void Puzzle::addDropAreas() {
    auto view = l_.scrollView();
    auto add = [&](const std::string& key, const Box& b) {
        auto area = DropArea::create(b.x, b.y, b.width, b.height, l_.layer());
        // The rectangle is also entered in the scene's views under the target's key.
        l_.scene().views()[key] = area.rect;
        // The area lies in the scrolled layer, so a drop point has to be corrected by the view's
        // scroll before the two are compared.
        drops_.addTarget(key, kit::DropTarget(area, kit::PointSpace::lessScroll(view)));
    };
    add("successBaloon", kSuccessBaloon);
    add("failureBaloon", kFailureBaloon);
    add("successIce", kSuccessIce);
    add("successMoney", kSuccessMoney);
    // Taken from the artwork, so the drop area and the tap area of this clown agree.
    auto piero = l_.picture("ピエロ（右）", "normal_hana_hoshii_a");
    add("successPiero", {piero->x, piero->y, kPieroWidth, kPieroHeight});
}

// Bottom to top; the stall, the male mascot, the loose balloon and the rope stop a tap, the
// others let it on to an area below.
void Puzzle::addTapAreas() {
    auto rope = l_.picture("作業員", "nawa_ari_a");
    auto piero = l_.picture("ピエロ（右）", "normal_hana_hoshii_a");
    auto kigurumi2 = l_.picture("着ぐるみ女", "kigurumi2_normal_1");
    // This tap is a losing move, open only until the boy gets his ice: useIce() stops the area.
    addArea("boy", 850, 370, 130, 300, false, [this] { l_.scene().finishEnding(2); });
    addArea("baloon1", 410, 170, 100, 200, true, [this] { tapBaloon(); });
    addArea("kigurumi", kSuccessBaloon.x, kSuccessBaloon.y, 250, 350, true, [this] { tapKigurumi(); });
    addArea("yatai", kSuccessMoney.x, kSuccessMoney.y, 200, 300, true, [this] { tapYatai(); });
    addArea("nawa", rope->x + 50, rope->y + 50, 150, 150, true, [this] { tapRope(); });
    addArea("red", 0, 0, 100, 100, false, [this] { tapBall(); });
    addArea("rightPiero", piero->x, piero->y, kPieroWidth, kPieroHeight, false, [this] { tapRightPiero(); });
    addArea("kigurumi2", kigurumi2->x, kigurumi2->y, 200, 280, false, [this] { tapKigurumi2(); });
}

// Adds a tap rectangle and its table entry. The handler captures only the key and looks the entry
// up at each tap, so stopListening() takes effect at once.
void Puzzle::addArea(const std::string& key, double x, double y, double w, double h, bool stops,
                     std::function<void()> act) {
    auto rect = app().engine().display().newRect(l_.layer(), x, y, w, h);
    // The areas are tinted in the simulator and fully transparent elsewhere; being hit-testable
    // keeps them tappable all the same.
    rect->setFillColor(0, 0, 1, kit::isSimulator() ? 0.3 : 0);
    rect->isHitTestable = true;
    areas_[key] = {rect, true, stops, std::move(act)};
    kit::onTapAnswer(rect, l_.visit(), [this, key] {
        // The skip button's tap goes on to the stage beneath it: once an ending runs, no area acts.
        if (l_.scene().ending()) return false;
        auto it = areas_.find(key);
        if (it == areas_.end() || !it->second.listening) return false;
        // Copied before the act for the same reason as the act itself: the entry may have changed
        // by the time the answer is returned.
        const bool stops = it->second.stops;
        auto act = it->second.act;  // the act may change the table
        if (act) act();
        return stops;
    });
}

// Uses find, not the index operator, which would add an empty entry for an unknown key. The caller
// gets a null reference instead.
eng::Ref<eng::Rect> Puzzle::area(const std::string& key) const {
    auto it = areas_.find(key);
    return it == areas_.end() ? eng::Ref<eng::Rect>() : it->second.rect;
}

bool Puzzle::listens(const std::string& key) const {
    auto it = areas_.find(key);
    return it != areas_.end() && it->second.listening;
}

// Only the flag changes; the rectangle stays. A silenced area also lets taps through to what lies
// beneath, even if it was set to stop them.
void Puzzle::stopListening(const std::string& key) {
    if (auto it = areas_.find(key); it != areas_.end()) it->second.listening = false;
}

void Puzzle::watch(const std::string& key, const eng::Ref<eng::Image>& item) { drops_.watch(key, item); }

// Returns true when the drop was acted on. The answer does not depend on an ending being reached:
// a first or second balloon is a valid drop too.
bool Puzzle::dropped(int act, const eng::Ref<eng::Image>& item) {
    auto& scene = l_.scene();
    if (scene.ending()) return false;  // an ending under way takes nothing more
    switch (act) {
    case Tie:
        // tieBalloon() does the tying in every case and returns true only from the third balloon
        // on, which is what starts ending 1.
        if (tieBalloon(item)) scene.finishEnding(1);
        return true;
    case Fail:
    case Rope:
        item->isVisible = false;
        // Two acts share this branch: a balloon on the wrong target gives ending 3, the rope
        // ending 4.
        scene.finishEnding(act == Fail ? 3 : 4);
        return true;
    case Ice: useIce(); return true;
    case Money: useMoney(); return true;
    case Hana: useHana(); return true;
    default: return false;
    }
}

// The stall: she orders, has no money, and the zoom goes back.
void Puzzle::tapYatai() {
    auto& m = l_.motions();
    // Taps stay blocked until the last step, so a second order cannot start over the first.
    l_.blockTaps();
    l_.zoom(1.2, -200, std::nullopt, kZoomTime, ease::outBack);
    l_.runAt({
        {"注文する", 0, [this, &m] {
             l_.pauseLookAround();
             m.cycle(l_.group("彼女"), "", 1000, 2, Names{"1_cyuumon", "2_kanban_miru"});
             m.cycle(l_.group("屋台"), "", 1000, 3, Names{"1_oya", "2_dame_dayo", "ice_yatai"});
         }},
        {"お金がない事に気づく", 1000, [this, &m] {
             m.se("se/106kiduku.mp3");
             l_.show("お金がない時の強調線", "kyoucyou");
         }},
        {"アイス購入のアニメ終了", kStallScene, [this] {
             l_.zoomBack(kZoomTime, ease::inBack);
             l_.enableTaps();
             l_.group("お金がない時の強調線").hide();
             l_.kyorokyoroKanojo();
         }},
    });
}

void Puzzle::useMoney() {
    auto& m = l_.motions();
    // Once she has paid, the stall no longer plays the scene of having no money.
    stopListening("yatai");
    l_.blockTaps();
    l_.item("money")->isVisible = false;
    l_.pauseLookAround();
    l_.scrollView()->scrollToPosition({.x = -kit::W});
    l_.zoom(1.2, -200, std::nullopt, kZoomTime, ease::outBack);
    l_.takeBack("money");
    l_.show("彼女", "ice_buy_1");
    // These delays all count from the drop, not from each other: she is shown with the next
    // picture at 1000, 2000, 3000 and 3300, and kMoneyScene closes the scene.
    m.later(1000, [this, &m] {
        m.se("se/64ushi.mp3");
        l_.show("彼女", "ice_buy_2");
        l_.show("屋台", "ice_yatai_ice_buy_1");
    });
    m.later(2000, [this] {
        l_.show("彼女", "ice_buy_3a");
        l_.show("屋台", "ice_yatai_ice_buy_2");
    });
    m.later(3000, [this] { l_.show("彼女", "ice_buy_3b"); });
    m.later(3300, [this] { l_.show("彼女", "ice_buy_4"); });
    m.later(kMoneyScene, [this] {
        l_.enableTaps();
        l_.show("彼女", "kanojo_normal_1");
        l_.show("屋台", "ice_yatai_ice_soldout");
        l_.kyorokyoroKanojo();
        // The ice is handed over only at the end, when taps are enabled again.
        l_.give("ice");
        l_.zoomBack(kZoomTime, ease::inBack);
    });
}

void Puzzle::useIce() {
    auto& m = l_.motions();
    l_.blockTaps();
    // With this the boy's tap, and so ending 2, is out of reach for the rest of the visit.
    stopListening("boy");
    l_.item("ice")->isVisible = false;
    l_.pauseLookAround();
    // The boy's later cycle runs under another timer name and would not replace this one, so the
    // old timer is cancelled here.
    l_.visit().cancelTimer(timer_key::boy);
    l_.scrollView()->scrollToPosition({.x = -550});
    // She and the boy are both drawn in the joint picture shown below, so the single figures are
    // hidden until the scene ends.
    l_.group("彼女").hide();
    l_.group("少年").hide();
    l_.zoom(1.2, -100, std::nullopt, kZoomTime, ease::outBack);
    l_.takeBack("ice");
    l_.show("少年と彼女", "boy_ice_ageru_1");
    m.later(1000, [this, &m] {
        m.se("se/133present.mp3");
        l_.show("少年と彼女", "boy_ice_ageru_2");
    });
    m.later(kIceScene, [this, &m] {
        l_.enableTaps();
        l_.group("少年と彼女").hide();
        m.cycle(l_.group("少年"), "アイスの少年", 400, 0, std::string("boy_ice_ageta_ato"));
        l_.show("彼女", "kanojo_normal_1");
        l_.kyorokyoroKanojo();
        l_.give("baloon3");
        l_.zoomBack(kZoomTime, ease::inBack);
    });
}

// The male mascot waves; the heroine jumps, puzzled.
void Puzzle::tapKigurumi() {
    auto& m = l_.motions();
    l_.blockTaps();
    l_.show("着ぐるみ", "kigurumi_tap_1");
    // Silent until the wave is over, so that a second tap cannot start another wave; the fifth
    // tick opens the area again.
    stopListening("kigurumi");
    l_.visit().cancelTimer(timer_key::watya);
    l_.pauseLookAround();
    m.se("se/106kiduku.mp3");
    l_.show("彼女", "utagau");
    jumpTwice(m, l_.group("彼女").group());
    // Ticks 1 to 4 alternate the two waving pictures at 500, 1000, 1500 and 2000; tick 5, at 2500,
    // puts the normal one back.
    m.every(timer_key::wave, 500, [this](int tick) {
        if (tick < 5) return l_.show("着ぐるみ", tick % 2 == 1 ? "kigurumi_tap_2" : "kigurumi_tap_1");
        l_.show("着ぐるみ", "kigurumi_normal_1");
        if (l_.balloonCount > 0) return;  // tied meanwhile: he answers taps no more
        if (auto it = areas_.find("kigurumi"); it != areas_.end()) it->second.listening = true;
        l_.kigurumiWatya();
    }, 5);
    // Has a timer of its own because tieBalloon() cancels the wave. If the taps were enabled from
    // the wave's last tick, that would leave them blocked.
    m.every("元のアニメに戻る", kWave, [this](int) {
        l_.kyorokyoroKanojo();
        l_.enableTaps();
    }, 1);
}

void Puzzle::tapBaloon() {
    stopListening("baloon1");
    l_.group("風船1").hide();  // its hop goes on unseen
    l_.give("baloon1");
}

void Puzzle::tapBall() {
    auto& m = l_.motions();
    // The ball can be taken only once, so there is only one nose to give.
    stopListening("red");
    m.se("se/69noboru.mp3");
    l_.give("hana");
    // The juggling timers must go before the balls are hidden and the clown gets new pictures, or
    // they would keep driving them.
    for (auto key : {timer_key::juggle, timer_key::juggleRed, timer_key::juggleOther, timer_key::follow})
        l_.visit().cancelTimer(key);
    l_.group("お手玉（赤）").hide();
    l_.group("お手玉（その他）").hide();
    m.cycle(l_.group("ピエロ（左）"), "", 1000, 2, Names{"1_odoroki", "2_tehehe"});
    // The surprise lasts two passes of 1000, so the endless balancing cycle starts just as it
    // ends.
    m.every("ピエロが別の遊びをする", 2000, [this, &m](int) {
        m.cycle(l_.group("ピエロ（左）"), "ピエロ（左）", 1000, 0, std::string("3_guragura"));
    }, 1);
}

void Puzzle::tapRightPiero() {
    // Nothing to ask for once he has the nose, and no second plea while one is playing.
    if (l_.hasHana || l_.isKomaru) return;
    auto& m = l_.motions();
    m.se("se/69noboru.mp3");
    // Paused, not cancelled: the idle cycles of the clown and his bubble would overwrite the
    // plea's frames, but have to go on once it is over.
    m.pauseTimer(timer_key::rightPiero);
    m.pauseTimer(timer_key::bubble);
    l_.isKomaru = true;
    m.cycle(l_.group("ピエロ（右）"), "", 500, 5, Names{"hana_hoshii_a", "hana_hoshii_b"});
    l_.hop(l_.group("ピエロ（右）").group(), -30, 300, 2);
    m.cycle(l_.group("ピエロの吹き出し"), "", 500, 5, Names{"tap_hukidashi_a", "tap_hukidashi_b"});
    // The cycle alternates between these two pictures, so both must pulse for the effect to be
    // seen whichever is up.
    for (auto name : {"tap_hukidashi_a", "tap_hukidashi_b"})
        l_.pulseScale(l_.picture("ピエロの吹き出し", name), 1.2, 1.2, 300, 2);
    m.every("ピエロが元に戻るまで", kPieroGuard, [this, &m](int) {
        m.resumeTimer(timer_key::rightPiero);
        m.resumeTimer(timer_key::bubble);
        l_.isKomaru = false;
    }, 1);
}

// The nose for the right clown; he searches his pockets and hands over balloon 2.
void Puzzle::useHana() {
    auto& m = l_.motions();
    ExImage* piero = &l_.group("ピエロ（右）");
    ExImage* bubble = &l_.group("ピエロの吹き出し");
    // Hides or shows the worker and the other woman around the close-up. The first step hides them
    // and the last must bring them back. The steps copy this lambda, since the local one is gone
    // when they run.
    auto figures = [this](bool visible) {
        l_.group("作業員")->isVisible = visible;
        l_.group("浮気相手")->isVisible = visible;
    };
    l_.runChained({
        {"ピエロに鼻を渡す", 0, [this, &m, piero, bubble, figures] {
             l_.zoom(1.4, -480, -400, kZoomTime, ease::outBack);
             figures(false);
             l_.blockTaps();
             l_.item("hana")->isVisible = false;
             // Cancelled for good here, unlike the pause in tapRightPiero(): the last step starts
             // the happy frames under the clown's timer key.
             l_.visit().cancelTimer(timer_key::rightPiero);
             l_.visit().cancelTimer(timer_key::bubble);
             m.cycle(*piero, "", 1000, 2, Names{"1_ureshii_hana_kureruno", "2_genki_deta"});
             bubble->hide();
             l_.pauseLookAround();
             m.cycle(l_.group("彼女"), "", 1000, 2, Names{"1_hana_watasu", "2_yokatta"});
             l_.takeBack("hana");
             m.se("se/132happy.mp3");
         }},
        {"ピエロが喜ぶ", 2000, [&m, piero, bubble] {
             (*bubble)->isVisible = false;
             m.se("se/108happy.mp3");
             // jumpTwice() reaches its tops 100 and 300 ms after the step begins, and the two
             // sounds are timed to them.
             m.every("ピエロジャンプ1", 100, [&m](int) { m.se("se/1jump.mp3"); }, 1);
             m.every("ピエロジャンプ2", 300, [&m](int) { m.se("se/1jump.mp3"); }, 1);
             jumpTwice(m, piero->group());
         }},
        {"風船を探す", 4000, [this, &m] {
             m.se("se/137gosogoso.mp3");
             l_.show("ピエロ（右）", "3_gosogoso");
             // Three swings of 600 take 1800 ms, filling the time from 4000 to the handover at
             // 5800.
             l_.pulseRotation(l_.picture("ピエロ（右）", "3_gosogoso"), 5, 600, 3);
         }},
        {"風船を手渡す", 5800, [this, &m, piero] {
             m.se("se/133present.mp3");
             l_.show("ピエロ（右）", "4_thank_you");
             l_.hop(piero->group(), -30, 300, 2);
         }},
        {"彼女が喜ぶ", 6800, [this, &m] {
             m.se("se/132happy.mp3");
             l_.hop(l_.group("彼女").group(), -30, 300, 2);
         }},
        {"風船を手に入れた", kHanaScene, [this, &m, piero, figures] {
             figures(true);
             l_.kyorokyoroKanojo();
             m.cycle(*piero, timer_key::rightPiero, 550, 0, Names{"happy_a", "happy_b"});
             // From now on tapRightPiero() returns at once, so a tap cannot disturb the happy
             // cycle.
             l_.hasHana = true;
             l_.give("baloon2");
             l_.enableTaps();
             l_.zoomBack(kZoomTime, ease::inBack);
         }},
    });
}

void Puzzle::tapKigurumi2() {
    // One dance at a time. The flag stays set until the guard time is over and the idle timer has
    // been resumed.
    if (l_.isTaped) return;
    auto& m = l_.motions();
    m.pauseTimer(timer_key::kigurumi2Watya);
    m.se("se/69noboru.mp3");
    l_.isTaped = true;
    // Six passes of 500 make a dance of 3000 ms.
    m.cycle(l_.group("着ぐるみ女"), timer_key::kigurumi2Dance, 500, 6, Names{"ugoku_a", "ugoku_b"});
    m.later(kKigurumi2Guard, [this, &m] {
        m.resumeTimer(timer_key::kigurumi2Watya);
        l_.isTaped = false;
    });
}

void Puzzle::tapRope() {
    auto& m = l_.motions();
    l_.give("nawa");
    l_.visit().cancelTimer(timer_key::worker);
    // Runs under the worker's own timer key but with the frames that lack the rope, so he goes on
    // moving without it.
    m.cycle(l_.group("作業員"), timer_key::worker, 800, 0, Names{"nawa_nashi_a", "nawa_nashi_b"});
    stopListening("nawa");
}

// Ties one balloon and returns whether the three are complete. A null balloon is accepted: it
// still counts, there is just no picture to hide.
bool Puzzle::tieBalloon(const eng::Ref<eng::Image>& balloon) {
    auto& m = l_.motions();
    auto view = l_.scrollView();
    if (balloon) balloon->isVisible = false;  // it stays in its slot
    l_.pauseLookAround();
    l_.visit().cancelTimer(timer_key::watya);
    // A wave still running would put his normal picture back over the tied balloon at its last
    // tick.
    l_.visit().cancelTimer(timer_key::wave);
    stopListening("kigurumi");
    view->scrollToPosition({.x = 0});
    l_.zoom(1.3, 0, std::nullopt, kZoomTime, ease::outBack);
    const int count = ++l_.balloonCount;
    // Locked after the scroll to 0, so the player cannot move the view off the mascot while he is
    // zoomed in on.
    view->setIsLocked(true);
    m.se("se/11musubu.mp3");
    // The third balloon gets no pictures here, because playClearEnding() takes over with its own.
    if (count <= 2) {
        m.cycle(l_.group("彼女"), "", 1000, 2, Names{"1_kigurumi_kukurituke", "2_kigurumi_ayashimu"});
        l_.show("着ぐるみ", count == 1 ? "kigurumi_balloon_1" : "kigurumi_balloon_2");
    }
    if (count == 2) {
        m.se("se/15rope.mp3");
        auto mascot = l_.group("着ぐるみ").group();
        // Zero iterations makes the sway endless; playClearEnding() cancels it before he takes
        // off.
        m.loop(mascot, {.x = mascot->x + 10, .time = 200, .iterations = 0, .tag = kTransition});
    }
    // Every tie arms its own timer: a second tie within the 3 s keeps the first one's too.
    m.every(timer_key::afterTie, kAfterTie, [this](int) {
        // Reads the count when the timer fires, not the one at the tie. If the third balloon is
        // tied 1 s after the second, the second's timer finds 3 and leaves the view locked and
        // zoomed for the ending.
        if (l_.balloonCount < 3) {
            if (auto v = l_.scrollView()) v->setIsLocked(false);
            l_.zoomBack(kZoomTime, ease::outBack);
            l_.kyorokyoroKanojo();
        }
        l_.enableTaps();
    }, 1);
    return count >= 3;
}

} // namespace game::park
