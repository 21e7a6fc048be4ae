// The first floor's refresh and what it shows of the heat: the companions and their steam, the
// boyfriend's wobble, sweat and steam by the sweat phase, the full-heat filter; the two
// fittings; what a replay sets up.
#include "game/stages/depart/first_floor.h"

#include "engine/core/engine.h"
#include "game/app.h"
#include "game/stages/depart/depart_scene.h"

namespace game::depart {

namespace {

constexpr double kKanojoEvery = 500, kUrouroX = -200, kUrouroTime = 3000;
constexpr double kSweatEvery = 400, kMachoEvery = 300, kOdebuEvery = 150;
constexpr double kPuffRise = 30, kPuffTime = 300, kHeatSwing = 1000;

} // namespace

// Can run again at each refresh: the wobble and sweat loops are cancelled and restarted for the
// current phase (1100 ms at phase 0, 100 ms at phase 5), while the companions and the heroine's
// pacing start once. The flags are read here, so whoever wins one has to set it before calling.
void FirstFloor::show() {
    auto& m = scene_.motions();
    if (auto* bar = scene_.itemList()) bar->group()->isVisible = true;
    m.bgm("bgm/1normal.mp3");
    companions();
    const int phase = scene_.successConditions().asePhase();
    visit_.cancelTimer(kGuragura);
    m.cycle(group("彼氏"), kGuragura, wobbleEvery(phase), 0, std::vector<std::string>{"normal_a", "normal_b"});
    // Both frames pace by the same distance and time, so the one that comes up stands where the
    // other was. A second start would put another pacing on pictures that have already moved.
    if (!isUrouro_) {
        isUrouro_ = true;
        m.cycle(group("彼女"), kUrouro, kKanojoEvery, 0, std::vector<std::string>{"normal_a", "normal_b"});
        visit_.timers().store(kUrouroA, app().animation.urouro(groups_.picture("彼女", "normal_a"), {.x = kUrouroX, .time = kUrouroTime}));
        visit_.timers().store(kUrouroB, app().animation.urouro(groups_.picture("彼女", "normal_b"), {.x = kUrouroX, .time = kUrouroTime}));
    }
    sweat(phase);
}

// A companion comes once: his training on this floor and his steam; both steams together once
// the second one has come.
void FirstFloor::companions() {
    auto& m = scene_.motions();
    const auto& flags = scene_.successConditions();
    // yugeCount_ goes up before the test below, so whoever comes second also brings the joint
    // steam. If both come in one refresh it goes from 0 to 2, and the joint steam still starts
    // once.
    auto come = [&](const char* loop, const char* who, const char* steamKey, const char* steam, double every) {
        ++yugeCount_;
        groups_.show(steamKey, steam);
        startPuffing(groups_.picture(steamKey, steam));
        m.cycle(group(who), loop, every, 0, std::string("normal"));
        if (yugeCount_ == 2) {
            groups_.show("おデブとマッチョの湯気", "yuge_odebu_macho");
            startPuffing(groups_.picture("おデブとマッチョの湯気", "yuge_odebu_macho"));
        }
    };
    // The training loop's timer key doubles as the mark that a companion has come; if it were
    // cancelled, the next refresh would count him again and start his steam twice.
    if (flags.hasMacho && !visit_.timers().has(kMacho)) come(kMacho, "マッチョ", "マッチョの湯気", "yuge_macho", kMachoEvery);
    if (flags.hasOdebu && !visit_.timers().has(kOdebu)) come(kOdebu, "おデブ", "おデブと湯気", "yuge_odebu", kOdebuEvery);
}

// Phases 3, 4 and 5 share the frames "3_kareshi_ase". The body steam loops at phase 4 alone: the
// cancel at the top ends it at phase 5, where the filter comes on, with heatFilterOn_ keeping
// later refreshes from stacking its swing.
void FirstFloor::sweat(int phase) {
    auto& m = scene_.motions();
    visit_.cancelTimer(kAsedaku);
    visit_.cancelTimer(kYuge);
    const std::string frames = std::to_string(phase < 3 ? phase : 3) + "_kareshi_ase";
    m.cycle(group("彼氏の汗"), kAsedaku, kSweatEvery, 0, frames);
    if (phase == 4) m.cycle(group("彼氏の湯気"), kYuge, kSweatEvery, 0, std::string("yuge"));
    if (phase == 5 && !heatFilterOn_) {
        heatFilterOn_ = true;
        groups_.show("マックスで熱い状態", "filter_hot_max");
        m.loop(groups_.picture("マックスで熱い状態", "filter_hot_max"), {.alpha = 0.5, .time = kHeatSwing, .iterations = 0});
    }
}

// Every 300 ms the steam shows with chance 1 in 3 and rises as it fades, then drops back to
// where it started.
void FirstFloor::startPuffing(eng::Ref<eng::Image> steam) {
    if (!steam) return;
    auto& m = scene_.motions();
    steam->alpha = 0;
    // The resting height is read once, before a puff moves the picture: from 200 each puff rises
    // to 170 and returns to 200, so the steam does not climb over time.
    const double y0 = steam->y;
    const std::string key = TimerTable::uniqueKey("湯気");
    steamTimers_.push_back(key);
    m.every(key, kPuffEvery, [this, steam, y0](int) {
        if (!steam || kit::Motions::random(1, 3) != 1) return;
        steam->alpha = 1;
        scene_.motions().to(steam, {.y = y0 - kPuffRise, .alpha = 0, .time = kPuffTime,
                                    .onComplete = [y0](eng::Ref<eng::DisplayObject> s) {
                                        if (s) s->y = y0;
                                    }});
    });
    if (visit_.timers().has(kYugeSound)) return;
    m.every(kYugeSound, kYugeSoundEvery, [this](int) {
        if (layer_->isVisible) scene_.motions().se("se/78tako.mp3");
    });
}

void FirstFloor::stopYuge() {
    for (const auto& key : steamTimers_) visit_.cancelTimer(key);
    steamTimers_.clear();
    for (auto key : {"マッチョの湯気", "おデブと湯気", "おデブとマッチョの湯気"}) group(key).hide();
}

void FirstFloor::wearUwagi() { fitting(true); }
void FirstFloor::wearScarf() { fitting(false); }

// Both fittings run the same steps, one second apart, with taps off until the last; the suffix
// keeps their step names distinct. No flag is set here, and the closing show() and tapMannequin()
// go by the flags as they stand, so the garment's flag has to be set by then.
void FirstFloor::fitting(bool uwagi) {
    const std::string n = uwagi ? "" : "2";
    auto& m = scene_.motions();
    auto kanojo = group("彼女");
    timer::performSequentially({
        {"マネキン彼氏を疑う" + n, 0, visit_.guard([this, kanojo]() mutable {
             scene_.disableTap();
             pauseKanojo();
             kanojo.show("manekin_1");
             showPuff("kanojo_manekin_tap_howahowa");
         })},
        {"マネキンに服を着せる" + n, 1000, visit_.guard([this, &m, kanojo]() mutable {
             m.se("se/11musubu.mp3");
             hidePuffs();
             kanojo.show("manekin_2");
             m.later(500, [kanojo]() mutable { kanojo.show("manekin_3"); });
         })},
        {"元の状態へ戻る" + n, 1000, visit_.guard([this, uwagi] {
             scene_.enableTap();
             if (uwagi) groups_.show("彼氏の上着", "fuku_uwagi");
             else groups_.show("彼氏のマフラー", "fuku_scarf");
             show();
             tapMannequin();
         })},
    }, visit_.timers());
}

void FirstFloor::prepareReplay(bool allFlags) {
    scrollTo(0, 0);
    // The flags come before show(), which reads them. With two looks already counted, the next one
    // behind the right curtain is the third.
    if (allFlags) scene_.successConditions() = {true, true, true, true, true};
    curtainOpenNum_ = 2;
    leftCordOn_ = true;
    show();
    layer_->isVisible = true;
}

} // namespace game::depart
