/*
 * Plays the prologue as a table of timed steps over named picture groups. The constructor builds
 * everything hidden; show() reveals it, turns the table's start times into gaps and runs the steps
 * in turn. The steps share timer names: a later step cancels a figure's picture cycle by its name
 * before giving it another picture. There are two ways out, closingFade() after the last step and
 * skip() from the button, and both bring the item bar back and call the scene's prologueEnded(),
 * which removes this layer.
 */
#include "game/stages/park/prologue_layer.h"

#include "engine/anim/easing.h"
#include "engine/core/engine.h"
#include "game/app.h"
#include "game/models/stage.h"
#include "game/modu/positions.h"
#include "game/stages/park/park_art.h"
#include "game/stages/park/park_scene.h"
#include "game/stages/park/park_timings.h"
#include "game/views/animation.h"
#include "game/views/stage_kit.h"

namespace game::park {

namespace {
using Names = std::vector<std::string>;
namespace ease = eng::easing;
}

PrologueLayer::PrologueLayer(ParkScene& scene, StageVisit& visit) : scene_(scene), m_(visit) {
    layer_ = scene.addLayer("prologueLayer", LayerIn::Scroll);
    layer_->isVisible = false;
    const auto base = scene._stage->baseDir;
    newImage(layer_, app().settings.ImgDir + kParkBackground, base, kit::CENTER_X, 468);
    clouds_ = app().engine().display().newGroup(layer_);
    loadPositioned("2/bg_2_kumo.png", clouds_);
    // The copy lies 2 * W to the right, the same distance walkIn() slides the group left in one
    // lap. When the lap ends the copy stands where the first picture began, so the restart shows
    // no jump.
    if (auto second = loadPositioned("2/bg_2_kumo.png", clouds_)) second->x += 2 * kit::W;
    newImage(layer_, app().settings.ImgDir + kPrologueBackground, base, kit::CENTER_X, kit::CENTER_Y);
    groups_ = kit::ImageGroups(kStageId, prologueSettings(), layer_);
    groups_.show("彼女", "1_aruku_a");
}

void PrologueLayer::remove() {
    // Clearing the handle afterwards makes a second call do nothing.
    if (layer_) layer_->removeSelf();
    layer_ = {};
}

void PrologueLayer::show() {
    layer_->isVisible = true;
    // The item bar stays hidden for the whole prologue; closingFade() and skip() each have to show
    // it again.
    if (auto* bar = scene_.itemList()) bar->group()->isVisible = false;
    scene_.showPrologueSkip([this] { skip(); });
    std::vector<Step> list = steps();
    double last = 0;
    for (auto& s : list) {  // the table gives times from the start
        // The start time is kept before the field is overwritten, since the next row is measured
        // from it: starts of 0, 3000, 4000 and 6500 become gaps of 0, 3000, 1000 and 2500. The
        // rows must stay in ascending order, or a gap turns negative.
        const double at = s.delay;
        s.delay = at - last;
        last = at;
    }
    m_.runInTurn(std::move(list));
}

void PrologueLayer::hop(eng::Ref<eng::DisplayObject> obj, double dy, double time, int n) {
    if (obj) m_.loop(obj, {.y = obj->y + dy, .time = time, .iterations = n, .tag = kTransition});
}

void PrologueLayer::jump(eng::Ref<eng::DisplayObject> obj) {
    // Both heights are absolute, so this suits only a group that rests at y = 0. The fall is
    // delayed by the 300 ms of the rise, so the two tweens never pull at y together.
    m_.to(obj, {.y = -100, .time = 300, .transition = ease::outExpo});
    m_.to(obj, {.y = 0, .time = 300, .delay = 300, .transition = ease::inExpo});
}

// The smoke puff (`createKemuri`): mirrored, it blows to the left, grows and fades.
void PrologueLayer::createKemuri(double x, double y) {
    auto puff = newImage(group("煙レイヤー").group(), app().settings.ImgDir + "common/kemuri_5_b.png", x, y + 50);
    if (!puff) return;
    puff->xScale = -0.3;
    puff->yScale = 0.3;
    m_.to(puff, {.x = puff->x - 100, .time = 500});
    // The fade waits 300 ms and takes 200, so it ends with the 500 ms drift and growth.
    m_.to(puff, {.alpha = 0, .time = 200, .delay = 300});
    m_.to(puff, {.xScale = -1, .yScale = 1, .time = 500});
}

void PrologueLayer::walkIn() {
    auto tagged = [this](eng::Ref<eng::DisplayObject> o, eng::TweenParams p) {
        p.tag = kTransition;
        m_.to(o, std::move(p));
    };
    m_.to(clouds_, {.x = -2 * kit::W, .time = kCloudLap, .iterations = 0, .tag = "雲がモクモクする"});
    m_.se("se/105horeru.mp3");
    m_.cycle(group("彼女"), "彼女があるく", 500, 0, Names{"1_aruku_a", "1_aruku_b"});
    m_.cycle(group("彼氏"), "彼氏があるく", 500, 0, Names{"1_walk_a", "1_walk_b"});
    m_.cycle(group("キラキラ"), "美女のキラキラ", 300, 0, Names{"kouka_kirakira", "kouka_kirakira_b"});
    m_.cycle(group("浮気相手"), "浮気相手があるく", 500, 0, Names{"1_aruku_a", "1_aruku_b"});
    m_.cycle(group("ぶるぞう"), "ぶるぞうがあるく", 500, 0, Names{"normal_1_a", "normal_1_b"});
    struct Walk {
        const char* key;
        double from, to, time;
        int hops;
    };
    // Hops times 500 ms equals the walk time (10 * 500 = 5000, 6 * 500 = 3000), so a figure stops
    // bobbing as it arrives. Change one and the other must follow.
    const Walk walks[] = {{"彼女", -200, 100, 5000, 10}, {"彼氏", -200, 0, 3000, 6}, {"ぶるぞう", -200, 100, 5000, 10},
                          {"浮気相手", 100, 400, 3000, 6}};
    for (const auto& w : walks) {
        auto g = group(w.key).group();
        g->x = w.from;
        tagged(g, {.x = w.to, .time = w.time});
        hop(g, 10, 500, w.hops);
    }
    // The sparkles cover the same 300 units in the same 3000 ms as the beauty (100 to 400), so
    // they stay 40 to her right all the way.
    auto sparkles = group("キラキラ").group();
    sparkles->x = 140;
    sparkles->y = 400;
    tagged(sparkles, {.x = 440, .time = 3000});
}

std::vector<Step> PrologueLayer::steps() {
    // The steps run long after this function returns, so they copy these pointers. They point into
    // groups_, a member of this layer, and are good only while the layer object lives.
    ExImage* heroine = &group("彼女");
    ExImage* boyfriend = &group("彼氏");
    ExImage* beauty = &group("浮気相手");
    ExImage* dog = &group("ぶるぞう");
    auto cancel = [this](std::initializer_list<const char*> keys) {
        for (auto k : keys) m_.visit().cancelTimer(k);
    };
    return {
        {"彼氏と彼女が歩く", 0, [this] { walkIn(); }},
        {"美女を発見する", 3000, [this, boyfriend, cancel] {
             // The walk cycle goes first, else its next tick would replace the startled picture.
             cancel({"彼氏があるく"});
             m_.se("se/111odoroita.mp3");
             groups_.show("彼氏", "2_bijo_hakken");
             jump(boyfriend->group());
         }},
        {"美女の方へ駆け寄る", 4000, [this, boyfriend, beauty, cancel] {
             cancel({"浮気相手があるく"});
             // A tween still running on her group would overwrite the x set next.
             app().engine().tweens().cancelTarget(beauty->group());
             (*beauty)->x = 0;
             groups_.show("浮気相手", "2_kiduku");
             groups_.show("彼氏", "run_kamae");
             m_.se("se/140run.mp3");
             auto g = boyfriend->group();
             // The run is timed to end just before the next step: 100 ms of crouching, 500 of
             // waiting and 1000 of delay start the move at 5600, and its 800 ms end at 6400. At
             // 6500 the flirting step puts him back at 0, 0.
             m_.to(g, {.x = g->x - 20, .y = g->y + 20, .time = 100, .transition = ease::inQuad,
                       .onComplete = [this, boyfriend](eng::Ref<eng::DisplayObject>) {
                           m_.later(500, [this, boyfriend] {
                               m_.cycle(*boyfriend, "彼氏があるく", 100, 0, Names{"run_a", "run_b"});
                               // The single sound waits 1000 ms like the move's delay, so it is
                               // heard as he sets off.
                               m_.every("彼氏追う", 1000, [this](int) { m_.se("se/42nigeru.mp3"); }, 1);
                               auto b = boyfriend->group();
                               m_.to(b, {.x = b->x + 60, .y = b->y - 270, .time = 800, .delay = 1000,
                                         .transition = ease::outQuart});
                           });
                       }});
         }},
        {"美女にナンパする", 6500, [this, boyfriend, beauty, cancel] {
             cancel({"美女のキラキラ", "浮気相手があるく", "彼氏があるく"});
             group("キラキラ").hide();
             groups_.show("彼氏", "4_nanpa");
             (*boyfriend)->x = 0;
             (*boyfriend)->y = 0;
             m_.se("se/128horeru2.mp3");
             // Ten hops of 300 ms are over at 9500, well before jump() at 11000 takes his y over.
             hop(boyfriend->group(), -20, 300, 10);
             m_.cycle(*beauty, "浮気相手があるく", 500, 0, Names{"3_komarimasu_a", "3_komarimasu_b"});
         }},
        {"彼女が怒り出す", 7500, [this, heroine, cancel] {
             cancel({"彼女があるく", "ぶるぞうがあるく"});
             groups_.show("彼女", "3_okoru");
             m_.se("se/106kiduku.mp3");
             groups_.show("ぶるぞう", "bikkuri");
             hop(heroine->group(), -10, 300, 3);
         }},
        {"彼氏のもとにかけよる", 10500, [this, heroine, dog] {
             m_.se("se/106kiduku.mp3");
             groups_.show("彼女", "4_hashiru");
             groups_.show("ぶるぞう", "hashiru");
             for (auto [g, pic] : {std::pair{heroine, "4_hashiru"}, std::pair{dog, "hashiru"}}) {
                 // The rocking turns the picture while the run moves its group, so the two don't
                 // disturb each other. 25 * 100 ms matches the 2500 ms run.
                 m_.loop((*g)[pic], {.rotation = 5, .time = 100, .iterations = 25});
                 auto o = g->group();
                 m_.to(o, {.x = o->x + 120, .y = o->y - 200, .time = 2500, .transition = ease::inQuart});
             }
             m_.se("se/140run.mp3");
         }},
        {"彼氏がびっくりする", 11000, [this, boyfriend] {
             groups_.show("彼氏", "5_kiduku");
             jump(boyfriend->group());
         }},
        {"彼氏が逃げ出す", 12100, [this, boyfriend] {
             if (auto run = groups_.picture("彼氏", "6_nigeru_a")) createKemuri(run->x, run->y);
             m_.se("se/42nigeru.mp3");
             // This reuses the name of his walk cycle. No later step cancels it; closingFade()
             // does so by that name.
             m_.cycle(*boyfriend, "彼氏があるく", 50, 0, Names{"6_nigeru_a"});
             m_.to(boyfriend->group(), {.x = kit::W, .time = 2000, .transition = ease::outQuart});
         }},
        {"彼女が謝る", 13100, [this, heroine, cancel] {
             m_.se("se/69noboru.mp3", {.loops = 3});
             // Her run ended at 13000, 100 ms ago, at about x = 220, y = -200 (100 + 120 and 0 -
             // 200). The apology is played with the group at 0, 0, so the place is saved before it
             // is zeroed and the chase can start from it.
             rememberedX_ = (*heroine)->x;
             rememberedY_ = (*heroine)->y;
             (*heroine)->x = 0;
             (*heroine)->y = 0;
             m_.cycle(*heroine, "彼女があるく", 300, 0, Names{"5_ayamaru_a", "5_ayamaru_b"});
             cancel({"浮気相手があるく"});
             groups_.show("浮気相手", "4_daijoubu_desuyo");
         }},
        {"彼女が追いかけていく", 16100, [this, heroine, dog, cancel] {
             cancel({"彼女があるく"});
             m_.se("se/42nigeru.mp3");
             groups_.show("彼女", "4_hashiru");
             auto g = heroine->group();
             // The saved place must be back before the puff and the bobbing below read the group's
             // position.
             g->x = rememberedX_;
             g->y = rememberedY_;
             createKemuri(g->x, g->y);
             m_.loop(g, {.y = g->y - 10, .time = 50, .iterations = 10});
             m_.to(g, {.x = 3 * kit::W / 2, .time = 2000, .transition = ease::outQuart});
             groups_.show("浮気相手", "5_itterassyai");
             m_.loop(groups_.picture("ぶるぞう", "hashiru"), {.rotation = 5, .time = 50, .iterations = 20});
             m_.to(dog->group(), {.x = 3 * kit::W / 2, .time = 2000, .transition = ease::outQuart});
         }},
        {"終わり", kPrologueEnd, [this] { closingFade(); }},
    };
}

// Black over the park (below the kit) in 500 ms; play starts under it, and it fades away.
void PrologueLayer::closingFade() {
    // The cover lies in the scene's sky layer because it has to outlive this one: it is still
    // black when the hand-over removes the prologue.
    auto black = app().engine().display().newRect(scene_.skyLayer(), kit::CENTER_X, kit::CENTER_Y, kit::W, kit::H);
    black->setFillColor(0, 0, 0, 1);
    black->alpha = 0;
    // The callback takes the scene and the visit instead of this, and builds new Motions for the
    // second fade, because it goes on working after prologueEnded() has removed this layer.
    ParkScene* scene = &scene_;
    StageVisit* visit = &m_.visit();
    m_.to(black, {.alpha = 1, .time = kPrologueFade, .tag = kTransition,
                  .onComplete = [scene, visit](eng::Ref<eng::DisplayObject> b) {
                      visit->cancelTimer("彼氏があるく");
                      if (auto* bar = scene->itemList()) bar->group()->isVisible = true;
                      scene->prologueEnded();  // this layer goes here
                      if (b) Motions(*visit).to(b, {.alpha = 0, .time = kPrologueFade, .delay = 100, .tag = kTransition});
                  }});
}

// The skip: the steps go, a black cover over everything, and play starts under it.
void PrologueLayer::skip() {
    // Without this the remaining steps would still fire under the cover, and the last one would
    // start a second fade.
    m_.visit().cancelTimers();
    auto view = scene_.scrollView();
    // The view stays locked while the cover comes down; the callback frees it again for horizontal
    // scrolling just before play starts.
    if (view) view->setIsLocked(true);
    ParkScene* scene = &scene_;
    app().animation.showFadeBlackFilter(scene_.frontLayer(), kSkipFade, m_.guard([scene] {
        if (auto* bar = scene->itemList()) bar->group()->isVisible = true;
        if (auto v = scene->scrollView()) v->setIsLocked(false, "horizontal");
        scene->prologueEnded();
    }));
}

} // namespace game::park
