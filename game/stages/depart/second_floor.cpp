/*
 * Runs the second floor: a dog whose tap yields a scarf, a muscle man who joins and leaves his
 * jacket behind, a ticket to pick up, and figures that pace in the background. show() starts the
 * loops that the heat flags call for and can run at each refresh, because it looks for a loop's
 * timer key before starting it. The longer scenes are chains of timed steps that turn taps off
 * first and on again later. Between them, isTaping_, isTraining_ and jacketTakesTaps_ decide what
 * a tap does.
 */
#include "game/stages/depart/second_floor.h"

#include "engine/core/engine.h"
#include "game/app.h"
#include "game/models/stage.h"
#include "game/modu/positions.h"
#include "game/stages/depart/depart_scene.h"
#include "game/stages/depart/store_items.h"
#include "game/stages/kit/tap_once.h"
#include "game/views/tap_area.h"

namespace game::depart {

namespace {

// Back to front, over the background.
const std::vector<ImageSetEntry>& secondFloorSetting() {
    static const std::vector<ImageSetEntry> list = {
        ImageSet{.images = {"2f/kid"}, .name = "母と子"},
        ImageSet{.images = {"2f/ticket.png"}, .name = "チケット"},
        ImageSet{.images = {"2f/buruzou"}, .name = "ぶるぞう"},
        ImageSet{.images = {"2f/fukidashi.png"}, .name = "吹き出し", .hide = true},
        ImageSet{.images = {"2f/macho"}, .name = "マッチョ"},
        ImageSet{.images = {"2f/macho_uwagi"}, .name = "上着", .hide = true},
        ImageSet{.images = {"2f/kanojo"}, .name = "彼女"},
        ImageSet{.images = {"2f/odebu"}, .name = "おデブ", .hide = true},
        std::string("2f/mob_boy.png"),
        std::string("2f/mobu_girl.png"),
    };
    return list;
}

using Names = std::vector<std::string>;

constexpr double kKidEvery = 2000, kSleepEvery = 800, kUzuuzuEvery = 500, kTrainEvery = 400, kOdebuEvery = 600;
constexpr double kScarfAfter = 800, kDogReaction = 4000, kFrameEvery = 1000, kShiverEvery = 1000;

} // namespace

SecondFloor::SecondFloor(DepartScene& scene, StageVisit& visit) : scene_(scene), visit_(visit) {
    layer_ = upperFloorLayer(scene, "secondFloor", "2f");
    groups_ = kit::ImageGroups(DepartScene::kStageId, secondFloorSetting(), layer_);
    groups_.show("マッチョ", "uzuuzu_a");
    groups_.show("彼女", "normal_a");
    groups_.show("ぶるぞう", "sleep_a");
    groups_.show("母と子", "kid_a");
    kanojo_.emplace(scene.motions(), group("彼女"), kWalk);
    macho_ = DropArea::create(426, 334, 200, 300, layer_);
    addTaps();
}

void SecondFloor::addTaps() {
    auto ticket = groups_.picture("チケット", "ticket");
    // The area is a child of the ticket's group, so hiding the group takes it away with the
    // picture.
    ticketArea_ = TapArea::create(group("チケット").group(), ticket->x, ticket->y, 120, 120);
    kit::tapOnce(ticketArea_, visit_, [this] {
        group("チケット").hide();
        scene_.items()->give("ticket2");
    });
    kit::onTap(groups_.object("マッチョ"), visit_, [this] {
        if (!scene_.successConditions().hasMacho) tapMacho();
    });
    // The handler answers whether it took the tap. During a reaction it returns false, so a second
    // tap cannot start the dog's timers twice.
    kit::onTapAnswer(groups_.object("ぶるぞう"), visit_, [this] {
        if (isTaping_) return false;
        tapDog();
        return true;
    });
    // The joining scene's last step sets jacketTakesTaps_ and the tap that takes the jacket clears
    // it, so repeated taps give no second one.
    kit::onTapAnswer(groups_.object("上着"), visit_, [this] {
        if (!jacketTakesTaps_) return false;
        jacketTakesTaps_ = false;
        group("上着").hide();
        scene_.items()->give("uwagi");
        return true;
    });
}

void SecondFloor::show() {
    auto& m = scene_.motions();
    const auto& flags = scene_.successConditions();
    auto& timers = visit_.timers();
    // hasMacho chooses between two loops, restless before he joins and training after, each with
    // its own key. The balloon therefore appears only when his training starts. This branch does
    // not stop the restless loop; showMachoKintore() cancels it beforehand.
    if (flags.hasMacho && !timers.has(kMacho)) {
        showCompanionBalloon(m, layer_, groups_.picture("マッチョ", "normal_a"), -80, scene_._stage->baseDir);
        m.cycle(group("マッチョ"), kMacho, kTrainEvery, 0, std::string("normal"));
    } else if (!flags.hasMacho && !timers.has(kUzuuzu)) {
        m.cycle(group("マッチョ"), kUzuuzu, kUzuuzuEvery, 0, std::string("uzuuzu"));
    }
    if (flags.hasOdebu && !timers.has(kOdebu)) {
        showCompanionBalloon(m, layer_, groups_.picture("おデブ", "normal_a"), 0, scene_._stage->baseDir);
        m.cycle(group("おデブ"), kOdebu, kOdebuEvery, 0, std::string("normal"));
    }
    // What follows does not depend on the flags and runs at the first refresh alone; a second
    // start would put the woken dog back to sleep.
    if (alwaysAnim_) return;
    alwaysAnim_ = true;
    kanojo_->walk();
    m.cycle(group("母と子"), kKid, kKidEvery, 0, std::string("kid_"));
    auto boyPic = eng::refCast<eng::Image>(groups_.object("mob_boy"));
    auto girlPic = eng::refCast<eng::Image>(groups_.object("mobu_girl"));
    boyPic->x = 600;
    girlPic->x = 320;
    timers.store(kBoy, app().animation.urouro(boyPic, {.x = -300, .time = 5000}));
    timers.store(kGirl, app().animation.urouro(girlPic, {.x = -240, .time = 6400}));
    m.cycle(group("ぶるぞう"), kBuruzou, kSleepEvery, 0, std::string("sleep"));
}

// Takes 1000 + 3000 ms with taps off and wins no flag: it stops his restless loop and ends by
// starting it again.
void SecondFloor::tapMacho() {
    auto& m = scene_.motions();
    auto macho = group("マッチョ");
    auto kanojo = group("彼女");
    timer::performSequentially({
        {"腕に力を貯める", 0, visit_.guard([this, &m, macho, kanojo]() mutable {
             scene_.disableTap();
             visit_.cancelTimer(kUzuuzu);
             kanojo_->stay();
             m.se("se/106kiduku.mp3");
             kanojo.show("normal_tachidomaru");
             m.cycle(macho, kUdemage, 1000, 0, std::string("tap"));
         })},
        {"筋トレ開始", 1000, visit_.guard([this, &m, macho]() mutable {
             visit_.cancelTimer(kUdemage);
             m.se("se/106kiduku.mp3");
             m.every(kMonotarinai, 1000, [&m](int) { m.se("se/106kiduku.mp3"); }, 2);
             m.cycle(macho, kUdemage, 500, 6, std::string("tap_.$"));
         })},
        {"物足りなくてうずうず", 3000, visit_.guard([this, &m, macho]() mutable {
             scene_.enableTap();
             visit_.cancelTimer(kUdemage);
             kanojo_->walk();
             m.cycle(macho, kUzuuzu, 500, 6, std::string("uzuuzu_.$"));
         })},
    }, visit_.timers());
}

// isTraining_ splits two cases: the first tap wakes the dog and leads to the scarf, later ones
// only replay the reaction. isTaping_ stays set until the reaction ends in both, though in the
// first case the scene's taps come back after 800 ms.
void SecondFloor::tapDog() {
    isTaping_ = true;
    scene_.disableTap();
    auto& m = scene_.motions();
    auto dog = group("ぶるぞう");
    if (isTraining_) {
        visit_.after(kBuruzouSound, 2000, [&m](const eng::TimerEvent&) { m.se("se/45hotping.mp3"); });
        m.cycle(dog, "", kFrameEvery, dog.onePass(std::string("scarf")), std::string("scarf"));
        visit_.after(kBuruzou, kDogReaction, [this, dog](const eng::TimerEvent&) mutable {
            isTaping_ = false;
            dog.show("no_scarf_a");
            scene_.enableTap();
        });
        return;
    }
    // The sleeping loop runs under this key; left alone, it would draw sleep frames over the
    // reaction. The key is used again for the timer that ends the reaction.
    visit_.cancelTimer(kBuruzou);
    kanojo_->stay();
    group("彼女").show("buruzou");
    m.se("se/69noboru.mp3");
    m.later(kScarfAfter, [this] {
        scene_.enableTap();
        // The reaction waits for give() to call back; until then isTaping_ is still set and the
        // dog takes no tap.
        scene_.items()->give("scarf", [this] { dogAfterScarf(); });
    });
}

void SecondFloor::dogAfterScarf() {
    auto& m = scene_.motions();
    auto dog = group("ぶるぞう");
    m.cycle(dog, "", kFrameEvery, dog.onePass(std::string("scarf")), std::string("scarf"));
    kanojo_->walk();
    // Both flags change together when the 4000 ms are over. If isTaping_ were cleared earlier, a
    // tap would find isTraining_ still false and give a second scarf.
    visit_.after(kBuruzou, kDogReaction, [this, dog](const eng::TimerEvent&) mutable {
        isTraining_ = true;
        isTaping_ = false;
        dog.show("no_scarf_a");
        scene_.motions().every(kBuruburu, kShiverEvery, [this, dog](int) {
            // On average every other second passes without a shiver; in the rest he hops by 10,
            // with one or two iterations, so the rhythm is uneven.
            if (kit::Motions::random(1, 2) != 1) return;
            scene_.motions().loop(dog.group(), {.y = -10, .time = 300, .iterations = kit::Motions::random(1, 2)});
        });
    });
}

// Takes 1000 + 1300 + 2000 + 2500 + 3000 + 2000 = 11800 ms, with taps off until the last step.
// hasMacho is not set here; show() starts his training loop only when it finds that flag set.
void SecondFloor::showMachoKintore() {
    auto& m = scene_.motions();
    auto macho = group("マッチョ");
    auto kanojo = group("彼女");
    auto balloon = groups_.picture("吹き出し", "fukidashi");
    timer::performSequentially({
        {"ダンベルをプレゼント", 0, visit_.guard([this, &m, kanojo]() mutable {
             // The whole floor is shifted and enlarged, so the last step has to bring x, y and
             // both scales back.
             m.to(layer_, {.x = -150, .xScale = 1.3, .yScale = 1.3, .time = 700, .transition = eng::easing::outBack});
             scene_.disableTap();
             visit_.cancelTimer(kUzuuzu);
             kanojo_->stay();
             kanojo.show("1_douzo");
         })},
        {"マッチョが喜ぶ", 1000, visit_.guard([&m, macho, kanojo]() mutable {
             m.se("se/108happy.mp3");
             kanojo.show("2_miteru");
             m.cycle(macho, "", 300, 4, std::string("1_kanki"));
         })},
        {"今からマッチョが服を脱ぎます", 1300, visit_.guard([&m, macho, kanojo]() mutable {
             kanojo.show("3_agete_yokatta");
             macho.show("2_tameru");
             m.shake(macho.group(), 60, 2);
         })},
        {"マッチョが服を脱いだ！", 2000, visit_.guard([this, &m, macho]() mutable {
             m.se("se/43kasa.mp3");
             m.later(200, [&m] { m.se("se/121yabureru.mp3"); });
             m.cycle(macho, "", 200, 5, std::string("3_yorokobi"));
             groups_.show("上着", "uwagi_ochiru");
             auto jacket = groups_.picture("上着", "uwagi_ochiru");
             // The picture's own place is kept as the landing point before it is moved to the
             // start of its fall: it goes from 450, 260 to there in 200 ms, then shakes.
             const double x = jacket->x, y = jacket->y;
             jacket->x = 450;
             jacket->y = 260;
             m.to(jacket, {.x = x, .y = y, .time = 200, .onComplete = [this](eng::Ref<eng::DisplayObject> j) {
                       scene_.motions().shake(j, 5, 2);
                   }});
         })},
        {"マッチョに説明", 2500, visit_.guard([this, &m, macho, kanojo, balloon]() mutable {
             m.se("se/47tobu.mp3");
             m.later(1500, [&m] { m.se("se/69noboru.mp3"); });
             groups_.show("吹き出し", "fukidashi");
             m.loop(balloon, {.xScale = 1.2, .yScale = 1.2, .time = 800, .iterations = 0});
             macho.show("5_houhou");
             m.cycle(kanojo, "", 1000, kanojo.onePass(std::string("4_setumei")), std::string("4_setumei"));
             m.later(1000, [macho]() mutable { macho.find({.height = -20, .time = 200}); });
         })},
        {"マッチョは言いました、仲間になると", 3000, visit_.guard([this, &m, macho, kanojo, balloon]() mutable {
             // The balloon's pulse is cancelled by hand, as the loop was started without a limit
             // on its iterations.
             app().engine().tweens().cancelTarget(balloon);
             group("吹き出し").hide();
             macho.show("6_ok");
             kanojo.show("5_yatta");
             m.se("se/11musubu.mp3");
         })},
        {"マッチョ獲得", 2000, visit_.guard([this, &m]() {
             m.to(layer_, {.x = 0, .y = 0, .xScale = 1, .yScale = 1, .time = 700, .transition = eng::easing::inBack});
             scene_.enableTap();
             scene_.showCompanionPopup("ui/stage/macho_popup.png");
             scene_.showFlorAnimation();
             kanojo_->walk();
             jacketTakesTaps_ = true;
         })},
    }, visit_.timers());
}

} // namespace game::depart
