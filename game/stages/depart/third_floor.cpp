/*
 * Builds the third floor and plays its scenes. The constructor sets up the pictures, then the
 * panda and the drop areas, then the taps that hang on them. show() starts the idle loops behind
 * checks, so calling it again doesn't stack them. Taps and dropped items start timed sequences:
 * the first step shuts taps off and halts the heroine's walk, the last one turns taps on again.
 * The success flags choose between the hungry loop and the won-over one, and decide whether the
 * chubby man still answers a tap.
 */
#include "game/stages/depart/third_floor.h"

#include "engine/core/engine.h"
#include "engine/display/transform.h"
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
const std::vector<ImageSetEntry>& thirdFloorSetting() {
    // The order is the drawing order, so moving an entry changes what covers what. Entries without
    // images make empty groups; buildPanda() fills the panda's.
    static const std::vector<ImageSetEntry> list = {
        std::string("3f/balloon.png"),
        ImageSet{.images = {"3f/yatai_hito"}, .name = "屋台の人"},
        std::string("3f/yatai.png"),
        ImageSet{.images = {"3f/garagara"}, .name = "ガラガラ"},
        ImageSet{.images = {"3f/no_fukubiki_fukidashi.png"}, .name = "屋台のチケット", .hide = true},
        ImageSet{.images = {"3f/odebu"}, .name = "おデブ"},
        ImageSet{.images = {}, .name = "おデブエンドのレイヤー"},
        ImageSet{.images = {"3f/macho"}, .name = "マッチョ", .hide = true},
        ImageSet{.images = {"3f/buruzou"}, .name = "ぶるぞう"},
        ImageSet{.images = {"3f/kanojo"}, .name = "彼女"},
        ImageSet{.images = {"3f/fukidashi.png"}, .name = "吹き出し", .hide = true},
        ImageSet{.images = {"3f/kanojo_koge.png"}, .name = "彼女の焦げ", .hide = true},
        ImageSet{.images = {"3f/honoo_a.png", "3f/honoo_b.png"}, .name = "おデブの炎", .hide = true},
        std::string("3f/mobu.png"),
        ImageSet{.images = {"3f/kuruma"}, .name = "車"},
        ImageSet{.images = {}, .name = "パンダ_グループ"},
    };
    return list;
}

// The ticket's offsets count from the panda group, not from the floor: with the panda at (450,
// 920) the ticket starts at (280, 885).
constexpr double kPandaX = 450, kPandaY = 920, kTicketDx = -170, kTicketDy = -35;
constexpr double kHarapekoEvery = 500, kTeisatsuEvery = 600, kMachoEvery = 400;
constexpr double kZoomTime = 700;

} // namespace

ThirdFloor::ThirdFloor(DepartScene& scene, StageVisit& visit) : scene_(scene), visit_(visit) {
    layer_ = upperFloorLayer(scene, "thirdFloor", "3f");
    groups_ = kit::ImageGroups(DepartScene::kStageId, thirdFloorSetting(), layer_);
    groups_.show("屋台の人", "normal");
    // The picture name is spelled "noarmal" here and again in showHukubiki(), where the drum comes
    // to rest; the two must stay the same.
    groups_.show("ガラガラ", "noarmal");
    groups_.show("おデブ", "harapeko_a");
    groups_.show("彼女", "normal_a");
    groups_.show("ぶるぞう", "run_a");
    groups_.show("車", "kuruma_a");
    kanojo_.emplace(scene.motions(), group("彼女"), kWalk);
    // The panda and the stall's area have to be there before addTaps(), which uses both.
    buildPanda();
    yatai_ = DropArea::create(200, 286, 320, 300, layer_);
    odebu_ = DropArea::create(470, 328, 150, 240, layer_);
    addTaps();
}

void ThirdFloor::buildPanda() {
    panda_ = eng::refCast<eng::Group>(groups_.object("パンダ_グループ"));
    panda_->x = kPandaX;
    panda_->y = kPandaY;
    const auto base = scene_._stage->baseDir;
    const std::string dir = app().settings.ImgDir + "stages/depart/3f/";
    pandaTicket_ = newImage(panda_, dir + "ticket.png", base, kTicketDx, kTicketDy);
    pandaA_ = newImage(panda_, dir + "panda/panda_a.png", base, 0, 0);
    pandaB_ = newImage(panda_, dir + "panda/panda_b.png", base, 0, 0);
}

void ThirdFloor::addTaps() {
    // The area is a child of the panda group at the ticket's own offsets, so it travels with the
    // ticket as the panda moves.
    ticketArea_ = TapArea::create(panda_, kTicketDx, kTicketDy, 120, 120);
    kit::tapOnce(ticketArea_, visit_, [this] {
        // Picture and tap area are separate objects, so each is switched off by itself.
        pandaTicket_->isVisible = false;
        ticketArea_->isHitTestable = false;
        scene_.items()->give("ticket3");
    });
    // A tap on the stall doesn't draw; it plays the scene of having no ticket. The count rises in
    // draw(), when a ticket is dropped, and after the third draw the stall stops answering taps.
    kit::onTap(yatai_.rect, visit_, [this] {
        if (!isGachaing_ && fukubikiCount_ < 3) tapStall();
    });
    kit::onTap(groups_.object("おデブ"), visit_, [this] {
        if (!scene_.successConditions().hasOdebu) tapOdebu();
    });
}

void ThirdFloor::show() {
    auto& m = scene_.motions();
    const auto& flags = scene_.successConditions();
    auto& timers = visit_.timers();
    // The timer's presence marks the loop as already started. It also guards the balloon, since
    // showCompanionBalloon() adds a new picture at each call. With the flag unset the hungry loop
    // runs instead.
    if (flags.hasOdebu && !timers.has(kTeisatsu)) {
        showCompanionBalloon(m, layer_, groups_.picture("おデブ", "normal_a"), 0, scene_._stage->baseDir);
        m.cycle(group("おデブ"), kTeisatsu, kTeisatsuEvery, 0, std::string("normal"));
    } else if (!flags.hasOdebu && !timers.has(kHarapeko)) {
        m.cycle(group("おデブ"), kHarapeko, kHarapekoEvery, 0, std::string("harapeko"));
    }
    if (flags.hasMacho && !timers.has(kMacho)) {
        showCompanionBalloon(m, layer_, groups_.picture("マッチョ", "normal_a"), -80, scene_._stage->baseDir);
        m.cycle(group("マッチョ"), kMacho, kMachoEvery, 0, std::string("normal"));
    }
    // The car and the panda don't depend on flags, so they are started once for the life of this
    // object.
    if (!alwaysAnim_) {
        m.cycle(group("車"), kCar, 500, 0, std::string("kuruma"));
        // Both frames of the car get the same path and time, so they move together and the swap
        // between them doesn't make the car jump.
        timers.store(std::string(kCar) + "a", app().animation.urouro(groups_.picture("車", "kuruma_a"), {.x = -200, .time = 3000}));
        timers.store(std::string(kCar) + "b", app().animation.urouro(groups_.picture("車", "kuruma_b"), {.x = -200, .time = 3000}));
        m.every(kPanda, 650, [this](int) {
            // The first picture takes the second's old state before the second flips. After one
            // tick the two are opposite whatever they were before, so just one shows; swapping
            // these lines would make them equal.
            pandaA_->isVisible = pandaB_->isVisible;
            pandaB_->isVisible = !pandaB_->isVisible;
        });
        timers.store(kPandaWalk, app().animation.urouro(panda_, {.x = -200, .time = 5600}));
        alwaysAnim_ = true;
    }
    kanojo_->walk();
    dogRun();
}

// The dog runs from the left edge of its beat to the right and about.
void ThirdFloor::dogRun() {
    auto dog = group("ぶるぞう");
    dog.resetPosition();
    scene_.motions().to(dog.group(), {.x = 200});
    // Later calls put the dog back at its start and resume the stored timer; building the loop
    // again would run a second one over it.
    if (dogStarted_) {
        scene_.motions().resumeTimer(kDogRun);
        return;
    }
    dogStarted_ = true;
    auto& m = scene_.motions();
    // The pattern takes names ending in "run_" and one more character, here run_a and run_b, whose
    // pictures are moved in step below.
    m.cycle(dog, kDogRun, 350, 0, std::string("run_.$"));
    visit_.timers().store(std::string(kDogRun) + "a", app().animation.urouro(dog["run_a"], {.x = -200, .time = 2000}));
    visit_.timers().store(std::string(kDogRun) + "b", app().animation.urouro(dog["run_b"], {.x = -200, .time = 2000}));
}

// The floor swells round the stall and the heroine asks for a draw.
void ThirdFloor::askForADraw() {
    scene_.motions().to(layer_, {.xScale = 1.4, .yScale = 1.4, .time = kZoomTime, .transition = eng::easing::outBack});
    kanojo_->stay();
    scene_.disableTap();
    group("彼女").show("1_onegai");
}

void ThirdFloor::tapStall() {
    // Blocks a second tap on the stall until the last step clears it.
    isGachaing_ = true;
    auto& m = scene_.motions();
    auto keeper = group("屋台の人");
    // Each delay counts from the step before: the keeper answers at 800 ms and the floor returns
    // to its size at 1800 ms. Capturing m by reference is sound, as it names the scene's own
    // object and not a local one.
    timer::performSequentially({
        {"ふくびきお願い", 0, visit_.guard([this] { askForADraw(); })},
        {"チケットがないよ", 800, visit_.guard([this, &m, keeper]() mutable {
             keeper.show("no_fukubiki");
             groups_.show("屋台のチケット", "no_fukubiki_fukidashi");
             m.loop(groups_.picture("屋台のチケット", "no_fukubiki_fukidashi"), {.xScale = 1.08, .yScale = 1.08, .time = 500, .iterations = 2});
         })},
        {"もとに戻る", 1000, visit_.guard([this, &m, keeper]() mutable {
             m.to(layer_, {.xScale = 1, .yScale = 1, .time = kZoomTime, .transition = eng::easing::inBack});
             isGachaing_ = false;
             keeper.show("normal");
             group("屋台のチケット").hide();
             scene_.enableTap();
             kanojo_->walk();
         })},
    }, visit_.timers());
}

void ThirdFloor::tapOdebu() {
    auto& m = scene_.motions();
    auto kanojo = group("彼女");
    timer::performSequentially({
        {"彼女怪しむ", 0, visit_.guard([this, &m, kanojo]() mutable {
             scene_.disableTap();
             // kanojo_ is the walking loop and kanojo the picture group. The loop has to stop
             // first, or it would go on swapping pictures over the pose shown next.
             kanojo_->stay();
             kanojo.show("normal_tachidomaru");
             kanojo->x = 600;
             kanojo->y = 340;
             m.se("se/100hungry.mp3");
         })},
        {"もとに戻る", 2000, visit_.guard([this] {
             // walk() also resets the group's position, which undoes the move to (600, 340).
             kanojo_->walk();
             scene_.enableTap();
         })},
    }, visit_.timers());
}

void ThirdFloor::showHukubiki(std::function<void()> setItem) {
    auto& m = scene_.motions();
    auto kanojo = group("彼女");
    auto keeper = group("屋台の人");
    auto drum = group("ガラガラ");
    auto hop = [kanojo]() mutable { app().animation.pyonpyon(kanojo.group()); };
    // The delays add up to kLotteryLength: 800 + 2000 + 2000 + 1000 = 5800 ms. A changed delay
    // needs the constant changed too.
    timer::performSequentially({
        {"ふくびきお願い", 0, visit_.guard([this] { askForADraw(); })},
        {"ガラガラを回す", 800, visit_.guard([&m, kanojo, drum]() mutable {
             m.se("se/13garagara.mp3");
             kanojo.show("2_wakuwaku");
             // Ten turns of 200 ms fill the 2000 ms until the bell step, which sets the drum back
             // to its resting picture.
             m.cycle(drum, "", 200, 10, std::string("kurukuru"));
         })},
        {"当たったよー！", 2000, visit_.guard([&m, kanojo, keeper, drum, hop]() mutable {
             m.se("se/84bell.mp3");
             drum.show("noarmal");
             m.cycle(keeper, "", 400, 4, std::string("atari"));
             kanojo.show("3_yatta");
             hop();
         })},
        {"どうぞ！", 2000, visit_.guard([keeper, hop]() mutable {
             keeper.show("douzo");
             hop();
         })},
        {"もとに戻る", 1000, visit_.guard([this, &m, keeper, setItem]() mutable {
             m.to(layer_, {.xScale = 1, .yScale = 1, .time = kZoomTime, .transition = eng::easing::inBack});
             keeper.show("normal");
             // The prize is handed over at the end, when the floor is already on its way back to
             // normal size. An empty callback is allowed.
             if (setItem) setItem();
             scene_.enableTap();
             kanojo_->walk();
         })},
    }, visit_.timers());
}

void ThirdFloor::showOdebuEatHamu() {
    auto& m = scene_.motions();
    auto kanojo = group("彼女");
    auto odebu = group("おデブ");
    // The steps fall at 0, 1000, 4000, 5500, 8500 and 10000 ms; the last equals kOdebuJoins, so
    // the two must change together.
    timer::performSequentially({
        {"おデブにハムを渡す", 0, visit_.guard([this, &m, kanojo, odebu]() mutable {
             m.to(layer_, {.x = -260, .xScale = 1.4, .yScale = 1.4, .time = kZoomTime, .transition = eng::easing::outBack});
             scene_.disableTap();
             kanojo_->stay();
             // The hungry loop would otherwise keep replacing the ham pictures. With it gone and
             // hasOdebu set by the drop, the next show() starts the won-over loop.
             visit_.cancelTimer(kHarapeko);
             odebu.show("1_hamu_odoroku");
             kanojo.show("1_hamu_ageru");
             m.later(1000, [kanojo]() mutable { kanojo.show("2_hamu_ageta"); });
         })},
        {"おデブが肉を食す", 1000, visit_.guard([&m, odebu]() mutable {
             m.se("se/76eat.mp3");
             // 15 frames of 200 ms last the 3000 ms up to the next step.
             m.cycle(odebu, "", 200, 15, std::string("2_hamu_taberu"));
         })},
        {"おデブ食べ終わり", 3000, visit_.guard([this, &m, kanojo, odebu]() mutable {
             m.se("se/108happy.mp3");
             odebu.show("3_hamu_tabeta");
             kanojo.show("3_yokatta");
             notes();
         })},
        {"おデブ仲間にならない？", 1500, visit_.guard([this, &m, kanojo, odebu]() mutable {
             visit_.after(kNod, 1500, [&m](const eng::TimerEvent&) { m.se("se/69noboru.mp3"); });
             groups_.show("吹き出し", "fukidashi");
             // Zero iterations keep the balloon swelling without end; the next step cancels the
             // tween before hiding the group.
             m.loop(groups_.picture("吹き出し", "fukidashi"), {.xScale = 1.2, .yScale = 1.2, .time = 800, .iterations = 0});
             m.cycle(kanojo, "", 1000, kanojo.onePass(std::string("4_setumei")), std::string("4_setumei"));
             m.cycle(odebu, "", 500, 6, std::string("4_houhou"));
         })},
        {"いいよ！！", 3000, visit_.guard([this, &m, kanojo, odebu]() mutable {
             app().engine().tweens().cancelTarget(groups_.picture("吹き出し", "fukidashi"));
             group("吹き出し").hide();
             odebu.show("5_ok");
             kanojo.show("5_yatta");
             m.se("se/11musubu.mp3");
         })},
        {"おデブ獲得", 1500, visit_.guard([this, &m] {
             // Undoes the sideways shift as well as the zoom, which the lottery scenes don't need
             // because they leave x alone.
             m.to(layer_, {.x = 0, .xScale = 1, .yScale = 1, .time = kZoomTime, .transition = eng::easing::inBack});
             scene_.showCompanionPopup("ui/stage/odebu_popup.png");
             scene_.showFlorAnimation();
             scene_.enableTap();
         })},
    }, visit_.timers());
}

// Three notes rise from the chubby man, half a second apart.
void ThirdFloor::notes() {
    auto eaten = groups_.picture("おデブ", "3_hamu_tabeta");
    if (!eaten) return;
    auto& m = scene_.motions();
    // The floor is zoomed at this moment: the notes start where the player sees him.
    auto at = eng::localToContent(*layer_, {eaten->x, eaten->y});
    // The notes go on the front layer, outside the zoomed floor, which is why the point is
    // converted first.
    const double cx = at.x, cy = at.y;
    const char* files[] = {"common/kouka_onpu2.png", "common/kouka_onpu1.png", "common/kouka_onpu2.png"};
    for (int i = 1; i <= 3; ++i) {
        auto note = newImage(scene_.frontLayer(), app().settings.ImgDir + files[i - 1], cx, cy - 90);
        note->alpha = 0;
        // The height is measured from the man's centre while the note starts 90 above it, so it
        // climbs between 80 and 160.
        const double rise = kit::Motions::random(170, 250);
        // Note 2 sets off at 500 ms, sounds as it starts, and removes itself at 3000 ms when its
        // move ends.
        m.to(note, {.x = cx + 200, .y = cy - rise, .time = 2500, .delay = (i - 1) * 500.0,
                    .transition = eng::easing::outQuad,
                    .onStart = [](eng::Ref<eng::DisplayObject>) {
                        app().sound.playOnce(app().settings.AudioDir + "se/69noboru.mp3");
                    },
                    .onComplete = [](eng::Ref<eng::DisplayObject> n) {
                        if (n) n->removeSelf();
                    }});
        // The fade starts 500 ms after the note's own move does, so a note is already rising when
        // it begins to appear.
        m.loop(note, {.alpha = 1, .time = 1700, .delay = 500.0 * i});
    }
}

} // namespace game::depart
