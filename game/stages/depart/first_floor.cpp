/*
 * Builds the first floor in a sideways scroll view and turns its taps into short scenes and
 * endings. The constructor makes the view, then the pictures, then the taps, which look those
 * pictures up, and last the two skeletons of the fan's ending. The cord flags, the visit's heat
 * flags and the count of looks behind the curtain decide whether a tap plays a short scene or asks
 * the scene for an ending. A short scene that pauses the heroine or closes the taps has to undo it
 * at its end; its timed steps run on the visit's timers.
 */
#include "game/stages/depart/first_floor.h"

#include "engine/core/engine.h"
#include "game/app.h"
#include "game/stages/depart/depart_scene.h"
#include "game/stages/depart/store_items.h"
#include "game/stages/kit/screen_scroll.h"
#include "game/stages/kit/stage_skeleton.h"
#include "game/stages/kit/tap_once.h"
#include "game/views/tap_area.h"

namespace game::depart {

namespace {

// Back to front, in the scroll view's content.
const std::vector<ImageSetEntry>& firstFloorSetting() {
    // The names are the keys by which the floor and its endings find the groups, so a changed name
    // has to change there too. Sets with no pictures are empty layers, filled during the endings
    // with the aunt, her flames or the flung clothes.
    static const std::vector<ImageSetEntry> list = {
        std::string("1f/bg.png"),
        ImageSet{.images = {"1f/cord"}, .name = "コード"},
        ImageSet{.images = {"1f/mannequin_real.png"}, .name = "マネキン"},
        ImageSet{.images = {"1f/fitting_room_base.png"}, .name = "フィッティングルーム"},
        ImageSet{.images = {"1f/ticket.png"}, .name = "チケット"},
        ImageSet{.images = {"1f/mama_honoo"}, .name = "おばちゃんの炎", .hide = true},
        ImageSet{.images = {"1f/mama"}, .name = "おばちゃん", .hide = true},
        ImageSet{.images = {"1f/fitting_room_nuno.png"}, .name = "はみ出た服"},
        ImageSet{.images = {}, .name = "おばちゃん発見時のレイヤー"},
        ImageSet{.images = {"1f/curtain_left"}, .name = "カーテン左"},
        ImageSet{.images = {"1f/curtain_right"}, .name = "カーテン右"},
        ImageSet{.images = {}, .name = "おばちゃんのエンドのレイヤー"},
        ImageSet{.images = {"1f/sale_tana.png"}, .name = "商品の台"},
        ImageSet{.images = {"1f/fuku_right"}, .name = "右側の服"},
        ImageSet{.images = {"1f/senpuki"}, .name = "扇風機"},
        ImageSet{.images = {"1f/stove"}, .name = "ストーブ"},
        ImageSet{.images = {"1f/dai.png"}, .name = "台"},
        ImageSet{.images = {"1f/kanojo"}, .name = "彼女"},
        ImageSet{.images = {"common/kouka_ase.png", "common/kouka_ase_b.png"}, .name = "彼女の汗", .hide = true},
        ImageSet{.images = {}, .name = "飛び散る服のレイヤー"},
        ImageSet{.images = {"1f/kareshi"}, .name = "彼氏"},
        ImageSet{.images = {"1f/fuku_uwagi.png"}, .name = "彼氏の上着", .hide = true},
        ImageSet{.images = {"1f/fuku_scarf.png"}, .name = "彼氏のマフラー", .hide = true},
        ImageSet{.images = {"1f/kareshi_ase"}, .name = "彼氏の汗", .hide = true},
        ImageSet{.images = {"1f/kareshi_yuge"}, .name = "彼氏の湯気", .hide = true},
        ImageSet{.images = {"1f/macho"}, .name = "マッチョ", .hide = true},
        ImageSet{.images = {"1f/yuge_macho.png"}, .name = "マッチョの湯気", .hide = true},
        ImageSet{.images = {"1f/odebu"}, .name = "おデブ", .hide = true},
        ImageSet{.images = {"1f/yuge_odebu.png"}, .name = "おデブと湯気", .hide = true},
        ImageSet{.images = {"1f/yuge_odebu_macho.png"}, .name = "おデブとマッチョの湯気", .hide = true},
        ImageSet{.images = {"1f/sen"}, .name = "集中線", .hide = true},
        ImageSet{.images = {"1f/filter_hot_max.png"}, .name = "マックスで熱い状態", .hide = true},
        ImageSet{.images = {"1f/kanojo_manekin_tap_howahowa.png", "1f/kanojo_curtain_right_tap_howahowa.png"},
                 .name = "ほわほわ", .hide = true},
        std::string("1f/bg_temae.png"),
    };
    return list;
}

// loadSkeletons takes these by index: 0 is the crash through the window, 1 what follows it.
const kit::StageSkeleton kSkeletons[] = {
    {"madoWareruAnim", "mado_wareru", "animation", kit::CENTER_X, kit::CENTER_Y, false},
    {"baibaikinAnim", "baibaikin", "animation", kit::CENTER_X, kit::CENTER_Y, false},
};

constexpr double kCordDelay = 500, kCordScroll = 1000;

} // namespace

// The skeletons go into layer_ after the scroll view, not into its content, so they lie over the
// floor and do not scroll with it. The layer starts hidden.
FirstFloor::FirstFloor(DepartScene& scene, StageVisit& visit) : scene_(scene), visit_(visit) {
    layer_ = scene.addLayer("firstFloor");
    layer_->isVisible = false;
    auto o = kit::screenScrollOptions();
    o.verticalScrollDisabled = true;
    view_ = eng::ScrollView::create(app().engine(), layer_, o);
    scene.views()["scrollView"] = view_;
    build();
    addTaps();
    loadSkeletons();
    view_->scrollToPosition({.x = kStartX, .time = 0});
}

void FirstFloor::build() {
    groups_ = kit::ImageGroups(DepartScene::kStageId, firstFloorSetting(), view_->content());
    groups_.show("コード", "none");
    groups_.show("カーテン左", "close");
    groups_.show("カーテン右", "close");
    groups_.show("右側の服", "normal");
    groups_.show("扇風機", "senpuki_1");
    groups_.show("ストーブ", "no_code");
    groups_.show("彼女", "normal_a");
    groups_.show("彼氏", "normal_a");
    kareshi_ = DropArea::create(404, 338, 200, 300, view_->content());
}

void FirstFloor::loadSkeletons() {
    madoWareru_ = kit::loadStageSkeleton(scene_, "skelo_data/depart", kSkeletons[0], layer_);
    baibaikin_ = kit::loadStageSkeleton(scene_, "skelo_data/depart", kSkeletons[1], layer_);
}

void FirstFloor::addTaps() {
    auto content = view_->content();
    auto ticket = groups_.group("チケット");
    auto at = groups_.picture("チケット", "ticket");
    ticketArea_ = TapArea::create(ticket.group(), at->x, at->y, 120, 120);
    ticketArea_->isHitTestable = false;
    // Not visible and deaf to taps at first. tapLeftCurtain later sets isHitTestable alone, which
    // lets an object take taps while it stays unseen.
    ticketArea_->isVisible = false;
    auto clothes = groups_.picture("右側の服", "normal");
    // Made now but without a listener: the right cord can be tapped only after tapRightClothes has
    // moved the clothes.
    rightCord_ = TapArea::create(content, clothes->x, clothes->y, 50, 50);
    leftCord_ = TapArea::create(content, 550, 360, 200, 200);

    kit::tapOnce(groups_.object("カーテン左"), visit_, [this] { tapLeftCurtain(); });
    kit::tapOnce(groups_.object("右側の服"), visit_, [this] { tapRightClothes(); });
    // Taken, so the same touch cannot go on to the fan below and start its ending.
    kit::tapOnce(leftCord_, visit_, [this] { plugLeftCord(); });
    kit::onTap(groups_.object("扇風機"), visit_, [this] { tapFan(); });
    kit::onTapAnswer(groups_.object("ストーブ"), visit_, [this] {
        // False leaves the tap untaken, so it can go on to what lies below. This flag falls once
        // the plugged stove is lit, and nothing here raises it again.
        if (!stoveTakesTaps_) return false;
        tapStove();
        return true;
    });
    kit::onTapAnswer(groups_.object("彼氏"), visit_, [this] {
        if (!mannequinTakesTaps_) return false;
        tapMannequin();
        return true;
    });
    kit::onTapAnswer(groups_.object("カーテン右"), visit_, [this] {
        if (!curtainTakesTaps_) return false;
        tapCurtainRight();
        return true;
    });
}

void FirstFloor::scrollTo(double x, double time) { view_->scrollToPosition({.x = x, .time = time}); }

// A short scene that puts its own pictures on the heroine pauses kUrouro first and resumes it when
// done, so that this timer does not run in between.
void FirstFloor::pauseKanojo() { scene_.motions().pauseTimer(kUrouro); }
void FirstFloor::resumeKanojo() { scene_.motions().resumeTimer(kUrouro); }

void FirstFloor::showPuff(const std::string& name) {
    groups_.show("ほわほわ", name);
    scene_.motions().loop(groups_.picture("ほわほわ", name), {.rotation = 5, .time = 300, .iterations = 3});
}

void FirstFloor::hidePuffs() { groups_.group("ほわほわ").hide(); }

void FirstFloor::tapLeftCurtain() {
    scene_.motions().se("se/19katen.mp3");
    groups_.show("カーテン左", "open");
    ticketArea_->isHitTestable = true;
    kit::tapOnce(ticketArea_, visit_, [this] { tapTicket(); });
}

void FirstFloor::tapTicket() {
    groups_.group("チケット").hide();
    ticketArea_->isHitTestable = false;
    scene_.items()->give("ticket1");
}

void FirstFloor::tapRightClothes() {
    scene_.motions().se("se/19katen.mp3");
    groups_.show("右側の服", "tapped");
    kit::tapOnce(rightCord_, visit_, [this] { plugRightCord(); });
}

void FirstFloor::plugRightCord() {
    rightCordOn_ = true;
    // The cords can be plugged in either order: with the left one already in, the picture is
    // "both".
    groups_.show("コード", leftCordOn_ ? "both" : "right_only");
    scene_.disableTap();
    auto& m = scene_.motions();
    m.se("se/20openhuta.mp3");
    // Taps stay closed for these 500 ms and open as the scroll to the left starts, not when it
    // ends 1000 ms later.
    visit_.after(kCordShows, kCordDelay, [this](const eng::TimerEvent&) {
        view_->scrollTo("left", kCordScroll);
        groups_.show("ストーブ", "code_ok");
        scene_.enableTap();
    });
}

// Takes the left cord as plugged and reads only the right one's flag, so the fan's ending can call
// it without touching leftCordOn_.
void FirstFloor::plugLeftCordPicture() { groups_.show("コード", rightCordOn_ ? "both" : "left_only"); }

void FirstFloor::plugLeftCord() {
    leftCordOn_ = true;
    plugLeftCordPicture();
    groups_.show("扇風機", "senpuki_off");
    scene_.motions().se("se/20openhuta.mp3");
    view_->scrollTo("left", kCordScroll);
}

void FirstFloor::tapFan() {
    if (leftCordOn_) {
        scene_.finishEnding(3);
        return;
    }
    // Without the cord the switch does nothing: she presses it, shows "senpuki_nothing" after 1000
    // ms, and at 2000 ms her timer and the taps come back. No flag changes, so the fan can be
    // tried again.
    auto& m = scene_.motions();
    auto kanojo = group("彼女");
    timer::performSequentially({
        {"扇風機スイッチON", 0, visit_.guard([this, &m, kanojo]() mutable {
             pauseKanojo();
             m.se("se/3swich.mp3");
             scene_.disableTap();
             kanojo.show("swich_on");
             m.later(1000, [kanojo]() mutable { kanojo.show("senpuki_nothing"); });
         })},
        {"タップフィルター解除", 2000, visit_.guard([this] {
             resumeKanojo();
             scene_.enableTap();
         })},
    }, visit_.timers());
}

void FirstFloor::tapStove() {
    pauseKanojo();
    scene_.disableTap();
    auto& m = scene_.motions();
    auto kanojo = group("彼女");
    if (!rightCordOn_) {
        timer::performSequentially({
            {"ストーブスイッチON", 0, visit_.guard([&m, kanojo]() mutable {
                 m.se("se/3swich.mp3");
                 kanojo.show("stove_on");
                 m.later(1000, [kanojo]() mutable { kanojo.show("stove_nothing"); });
             })},
            {"タップフィルター解除", 2000, visit_.guard([this] {
                 resumeKanojo();
                 scene_.enableTap();
             })},
        }, visit_.timers());
        return;
    }
    stoveTakesTaps_ = false;
    // The flag is set at once, but the stove is seen burning after 1000 ms and he reacts 2000 ms
    // later, at 3000 ms in all.
    scene_.successConditions().isStoveOn = true;
    kanojo.show("stove_on");
    m.later(1000, [this, &m, kanojo]() mutable {
        kanojo.show("stove_tuita");
        m.se("se/4fan.mp3");
        m.cycle(group("ストーブ"), kStoveOn, 500, 0, std::string("on"));
        visit_.after(kReload, 2000, [this](const eng::TimerEvent&) {
            scene_.enableTap();
            // The stove may have been the last heat needed, so he is checked as if he had been
            // tapped. If more is needed, sneeze() runs, and its end is what resumes the heroine
            // paused at the top of tapStove.
            tapMannequin();
        });
    });
}

void FirstFloor::tapMannequin() {
    if (scene_.successConditions().all()) {
        // Lowered before the hand-over, so a further tap on him cannot ask for the ending twice.
        mannequinTakesTaps_ = false;
        scene_.finishEnding(1);
        return;
    }
    sneeze();
}

// Taken like every other tap here (the same touch reaches nothing below the mannequin).
void FirstFloor::sneeze() {
    scene_.disableTap();
    auto& m = scene_.motions();
    m.se("se/120kusyami.mp3");
    pauseKanojo();
    showPuff("kanojo_manekin_tap_howahowa");
    group("彼女").show("manekin_1");
    // Runs when the shake ends: after kSneezeHold more the puff goes, and the heroine's timer and
    // the taps come back.
    auto shaken = visit_.guard([this] {
        scene_.motions().later(kSneezeHold, [this] {
            hidePuffs();
            resumeKanojo();
            scene_.enableTap();
        });
    });
    auto h = app().animation.vibeObj(group("彼氏").group(), shaken, 5, 5, {"up", "down", "left", "right"},
                                     &visit_.timers());
    // Kept in the visit's table under a key of its own, so the shake is cancelled with the other
    // timers and takes the place of none of them.
    visit_.timers().store(TimerTable::uniqueKey(), h);
}

// Locks the curtain and returns the number of this look. Unlocking is left to the last step of
// lookBehindCurtain; the third look goes to the ending instead, so the curtain stays locked.
int FirstFloor::openCurtainRight() {
    curtainTakesTaps_ = false;
    view_->scrollTo("right");
    pauseKanojo();
    return ++curtainOpenNum_;
}

void FirstFloor::tapCurtainRight() {
    if (openCurtainRight() >= 3) {
        scene_.finishEnding(2);
        return;
    }
    lookBehindCurtain(curtainOpenNum_);
}

void FirstFloor::lookBehindCurtain(int look) {
    const bool first = look == 1;
    const std::string n = first ? "(1回目)" : "(2回目)";
    const std::string t = first ? "1st" : "2nd";
    // The pace and the delays below belong together: the curtain's three pictures fill the wait
    // before the next step, 3 x 800 = 2400 ms at the first look and 3 x 600 = 1800 ms at the
    // second. A whole look takes 4200 or 3400 ms.
    const double pace = first ? 800 : 600;
    auto& m = scene_.motions();
    auto kanojo = group("彼女");
    auto curtain = group("カーテン右");
    timer::performSequentially({
        {"カーテンの中を伺う" + n, 0, visit_.guard([this, kanojo]() mutable {
             scene_.disableTap();
             kanojo.show("1st_1_utagau");
             showPuff("kanojo_curtain_right_tap_howahowa");
         })},
        {"カーテンを空ける" + n, 1000, visit_.guard([this, &m, kanojo, curtain, t, pace, first]() mutable {
             hidePuffs();
             m.later(800, [&m] { m.se("se/19katen.mp3"); });
             m.cycle(kanojo, "", pace, 2, std::vector<std::string>{"1st_2_akeruzo", first ? "1st_3_akeru" : "2nd_3_akeru"});
             m.cycle(curtain, "", pace, 3, std::vector<std::string>{"close", "kanojo_" + t + "_tap_mama_tegaderu",
                                                                   "kanojo_" + t + "_tap_mama_tukamu"});
         })},
        {"彼女がカーテンがしまったことを怪しむ" + n, first ? 2400.0 : 1800.0, visit_.guard([&m, kanojo, curtain, t]() mutable {
             m.se("se/19katen.mp3");
             kanojo.show("1st_4_shimerareta");
             curtain.show("kanojo_" + t + "_tap_mama_kakusu");
         })},
        {"元にもどる" + n, first ? 800.0 : 600.0, visit_.guard([this, curtain]() mutable {
             scene_.enableTap();
             curtain.show("close");
             // Without this the curtain would take no further look. curtainOpenNum_ keeps its
             // count, so the next tap goes on from there.
             curtainTakesTaps_ = true;
             resumeKanojo();
         })},
    }, visit_.timers());
}

} // namespace game::depart
