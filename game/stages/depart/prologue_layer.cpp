/*
 * Plays the opening scene as one chain of timed steps over four picture groups, then hands the
 * screen to the floors. show() hides the floor buttons and the item list, starts the chain and
 * sets up the skip; the chain's last step and the skip both end in handOver(), where handingOver_
 * lets one of them through. Frame loops run under one timer key per figure while tweens move the
 * groups, so a step that changes what a figure does may have to stop both.
 */
#include "game/stages/depart/prologue_layer.h"

#include "engine/core/engine.h"
#include "game/app.h"
#include "game/stages/depart/depart_scene.h"
#include "game/stages/depart/floor_buttons.h"

namespace game::depart {

namespace {

// Back to front.
const std::vector<ImageSetEntry>& prologueSettings() {
    static const std::vector<ImageSetEntry> list = {
        std::string("prologue/bg.png"),
        ImageSet{.images = {"prologue/bijo"}, .name = "美女", .hide = true},
        ImageSet{.images = {"prologue/kareshi"}, .name = "彼氏", .hide = true},
        ImageSet{.images = {"prologue/kanojo"}, .name = "彼女", .hide = true},
        ImageSet{.images = {"prologue/kouka_kirakira_b.png", "prologue/kouka_kirakira.png"}, .name = "キラキラ", .hide = true},
    };
    return list;
}

using Names = std::vector<std::string>;

} // namespace

PrologueLayer::PrologueLayer(DepartScene& scene, StageVisit& visit) : scene_(scene), visit_(visit) {
    layer_ = scene.addLayer("prologueLayer");
    layer_->isVisible = false;
    groups_ = kit::ImageGroups(DepartScene::kStageId, prologueSettings(), layer_);
}

// The floor buttons come back in handOver(); the item list is shown again by the first floor's
// show().
void PrologueLayer::show() {
    layer_->isVisible = true;
    if (auto* b = scene_.floorButtons()) b->layer()->isVisible = false;
    if (auto* bar = scene_.itemList()) bar->group()->isVisible = false;
    steps();
    scene_.showPrologueSkip([this] {
        // The pending steps have to go first, or they would go on playing sounds and moving
        // figures during the fade.
        visit_.cancelTimers();
        handOver();
    });
}

// handOver() tests layer_, so after this a late end or skip does nothing.
void PrologueLayer::remove() {
    if (layer_) layer_->removeSelf();
    layer_ = {};
}

// A group's run: to x, y in time, then nothing (the step after moves it on).
void PrologueLayer::runAt(eng::Ref<eng::DisplayObject> group, double x, double y, double time, bool outQuad) {
    scene_.motions().to(group, {.x = x, .y = y, .time = time,
                                .transition = outQuad ? eng::easing::outQuad : eng::easing::inQuart});
}

void PrologueLayer::steps() {
    auto& m = scene_.motions();
    auto bijo = groups_.group("美女");
    auto kareshi = groups_.group("彼氏");
    auto kanojo = groups_.group("彼女");
    auto kira = groups_.group("キラキラ");
    auto& tweens = app().engine().tweens();
    // Each number is the wait after the step before, not a time from the start: 4000 + 2000 + 500
    // + 1000 + 1000 + 1600 + 500 + 500 + 1000 + 3000 + 3000 = 18100, which is kLength. Change a
    // wait and that constant has to follow.
    m.runInTurn({
        {"アニメ開始", 0, [&m, bijo, kareshi, kanojo, kira]() mutable {
             m.bgm("bgm/1normal.mp3");
             m.se("se/105horeru.mp3");
             m.cycle(bijo, kBijoLoop, 700, 0, Names{"1_huku_nayamu_a", "1_huku_nayamu_b"});
             m.cycle(kareshi, kKareshiLoop, 800, 0, Names{"1_walk_a", "1_walk_b"});
             m.cycle(kanojo, kKanojoLoop, 800, 0, Names{"1_aruku_a", "1_aruku_b"});
             m.cycle(kira, kKirakira, 600, 0, Names{"kouka_kirakira_b", "kouka_kirakira"});
             // The couple starts 300 to the right and walks for 4000 ms, exactly the wait before
             // the next step, so the walk is over when he stops.
             for (auto g : {kanojo.group(), kareshi.group()}) {
                 g->x = 300;
                 m.walk(g, 0, 4000);
             }
         }},
        {"美女を発見する", 4000, [&m, kareshi]() mutable {
             m.visit().cancelTimer(kKareshiLoop);
             kareshi.show("2_bijo_hakken");
             kareshi.find({.height = 50});
         }},
        {"美女に向かって走り構える", 2000, [this, kareshi]() mutable {
             kareshi.show("run_kamae");
             runAt(kareshi.group(), 20, 20, 150, false);
         }},
        {"美女に向かって走る", 500, [this, &m, kareshi]() mutable {
             m.se("se/140run.mp3");
             m.cycle(kareshi, kKareshiLoop, 150, 0, Names{"run_a", "run_b"});
             runAt(kareshi.group(), -100, -200, 1200, true);
         }},
        {"美女にナンパする", 1000, [&m, &tweens, bijo, kareshi, kira]() mutable {
             // The run takes 1200 ms but this step comes after 1000, so its tween is still going
             // and would pull against the hop below. The frame loop has to stop too, or its next
             // frame would replace the still picture.
             tweens.cancelTarget(kareshi.group());
             m.visit().cancelTimer(kKareshiLoop);
             kareshi.show("2_bijo_hakken");
             m.se("se/128horeru2.mp3");
             m.loop(kareshi.group(), {.y = -250, .time = 300, .iterations = 2,
                                      .onRepeat = [](eng::Ref<eng::DisplayObject>) {
                                          app().sound.playOnce(app().settings.AudioDir + "se/128horeru2.mp3");
                                      }});
             m.visit().cancelTimer(kBijoLoop);
             m.visit().cancelTimer(kKirakira);
             kira.hide();
             bijo.show("2_tomadou");
             m.loop(bijo["2_tomadou"], {.rotation = 5, .time = 500, .iterations = 3});
         }},
        {"彼女が気づく", 1000, [&m, kanojo]() mutable {
             m.se("se/106kiduku.mp3");
             m.later(800, [&m] { m.se("se/127okoru.mp3"); });
             m.visit().cancelTimer(kKanojoLoop);
             kanojo.show("2_kareshi_hakken");
             m.later(800, [kanojo]() mutable { kanojo.show("3_okoru"); });
         }},
        {"彼女が彼氏に向かって走り構える", 1600, [this, &m, kareshi, kanojo]() mutable {
             // Back to 0, 0 from where the run and the hop left him; his flight two steps later
             // moves x alone and relies on this y.
             kareshi->x = 0;
             kareshi->y = 0;
             m.se("se/106kiduku.mp3");
             kareshi.surprise("4_yabai");
             kanojo.show("run_kamae");
             runAt(kanojo.group(), 20, 20, 150, false);
         }},
        {"彼女が彼氏に向かって走る", 500, [&m, kanojo]() mutable {
             m.se("se/140run.mp3");
             m.cycle(kanojo, kKanojoLoop, 150, 0, Names{"run_a", "run_b"});
             m.to(kanojo.group(), {.x = -100, .y = -200, .time = 1500, .transition = eng::easing::outQuad,
                                   .onComplete = [](eng::Ref<eng::DisplayObject> g) {
                                       if (g) g->x = g->y = 0;
                                   }});
         }},
        {"彼氏が逃げる", 500, [&m, kareshi]() mutable {
             m.se("se/42nigeru.mp3");
             m.cycle(kareshi, kKareshiLoop, 150, 0, Names{"5_nigeru_a", "5_nigeru_b"});
             m.to(kareshi.group(), {.x = -kit::W, .time = 3000, .transition = eng::easing::outQuart});
         }},
        {"彼女が美女に謝る", 1000, [&m, &tweens, bijo, kanojo]() mutable {
             // Her run of 1500 ms began 500 + 1000 ms ago, so it is ending just now. Cancelling it
             // and setting the place by hand gives 0, 0 whether or not its onComplete has run.
             tweens.cancelTarget(kanojo.group());
             m.visit().cancelTimer(kKanojoLoop);
             kanojo->x = kanojo->y = 0;
             m.se("se/69noboru.mp3", {.loops = 3});
             m.cycle(kanojo, kKanojoLoop, 450, 0, Names{"4_ayamaru_a", "4_ayamaru_b"});
             bijo.show("3_kinisunna");
         }},
        {"彼女が彼氏を追いかける", 3000, [&m, bijo, kanojo]() mutable {
             m.visit().cancelTimer(kKanojoLoop);
             // She sets off from -100, -200, the point her earlier run led to, and the 3000 ms of
             // this one fill the wait before the last step.
             kanojo->x = -100;
             kanojo->y = -200;
             m.cycle(kanojo, kKanojoLoop, 150, 0, Names{"run_a", "run_b"});
             m.to(kanojo.group(), {.x = -kit::W, .time = 3000, .transition = eng::easing::outQuart});
             bijo.show("4_huhuhu");
             m.se("se/42nigeru.mp3");
         }},
        {"プロローグ終了", 3000, [this] { handOver(); }},
    });
}

// Once only: the skip button goes as the fade starts, so a skip during the fade changes nothing.
void PrologueLayer::handOver() {
    if (handingOver_ || !layer_) return;
    handingOver_ = true;
    if (auto* skip = scene_.skipBtn()) {
        skip->skipListener() = nullptr;
        skip->hide();
    }
    // The layers change in the fade's callback, not at once. layer_ is tested again there, since
    // remove() can empty it while the fade runs.
    app().animation.showFadeBlackFilter(layer_, kFade, visit_.guard([this] {
        if (auto* b = scene_.floorButtons()) b->layer()->isVisible = true;
        if (layer_) layer_->isVisible = false;
        scene_.startFloors();
    }), kFade);
}

} // namespace game::depart
