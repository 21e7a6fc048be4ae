/*
 * Plays the ending as a table of twelve timed steps, which playThunderEnding hands to the stage
 * frame. Each delay counts from the step before, so moving one step moves all that follow. The
 * steps share the stage layer's image groups through pointers and captured copies, so the layer
 * has to outlive the run. Idle timers that would fight over the heroine or a can are cancelled
 * before their pictures are used, and the last step gives control back to the frame.
 */
#include "game/stages/gomibako1/thunder_ending.h"

#include "engine/anim/easing.h"
#include "engine/core/engine.h"
#include "game/app.h"
#include "game/modu/positions.h"
#include "game/scenes/stage_frame.h"
#include "game/stages/gomibako1/stage_layer.h"

#include <memory>

namespace game::gomibako1 {

namespace {

using Names = std::vector<std::string>;

// A dust cloud of the sweeping, blown to the left (`createKemuri`).
void createKemuri(StageLayer* l, eng::Ref<eng::DisplayObject> broom) {
    // The broom comes from a picture lookup that may be empty, so a null broom makes no cloud.
    if (!broom) return;
    Motions* m = &l->motions();
    auto cloud = newImage(l->group("土埃レイヤー").group(), app().settings.ImgDir + "common/kemuri_5_b.png", broom->x,
                          broom->y + 50);
    if (!cloud) return;
    cloud->xScale = cloud->yScale = 0.3;
    // Move and growth take 500 ms, and the fade starts at 300 and lasts 200, so the cloud is gone
    // just as it reaches its place and full size.
    m->to(cloud, {.x = cloud->x - 100, .time = 500});
    m->to(cloud, {.xScale = 1, .yScale = 1, .time = 500});
    m->to(cloud, {.alpha = 0, .time = 200, .delay = 300});
}

// Step 8: the lid spins up off screen, waits, and falls on the heroine's head at 8.35 s.
void blowLid(StageLayer* l) {
    Motions* m = &l->motions();
    auto lid = l->picture("蓋大", "futa_big");
    if (!lid) return;
    // Five full turns back (-1800 degrees) on the way up. The fall ends at -2520, two more turns,
    // so the lid lands as upright as it started.
    m->to(lid, {.y = -100, .rotation = -1800, .time = 1000, .transition = eng::easing::outCubic,
                .onComplete = [l, m](eng::Ref<eng::DisplayObject> p) {
                    m->to(l->group("蓋効果").group(), {.alpha = 0, .time = 500});
                    if (!p) return;
                    // The lid is out of sight here, so it can be moved over the heroine's head and
                    // brought to the front without a visible jump.
                    p->x = 312;
                    p->y = -100;
                    p->toFront();
                    // 1000 ms up, 1000 ms of waiting and 500 ms down make 2500, the delay of the
                    // next step, which hides the lid and shows the hit. Change one and the other
                    // has to follow.
                    m->to(p, {.y = 450, .rotation = -2520, .time = 500, .delay = 1000,
                              .transition = eng::easing::inQuad});
                }});
}

std::vector<Step> steps(StageLayer* l) {
    Motions* m = &l->motions();
    ExImage* heroine = &l->group("彼女");
    ExImage* bigCan = &l->group("ゴミ箱大");
    ExImage* bigLid = &l->group("蓋大");
    ExImage* oldMan = &l->group("親父");
    // Shared because the closures hold copies: one step writes the channel when the sound starts
    // and the last step must read that same value.
    auto dizzy = std::make_shared<int>(0);  // the dizzy sound's channel
    return {
        {"ゴミ箱開ける", 0, [=] {
             m->to(l->layer(), {.x = 0, .xScale = 1.2, .yScale = 1.2, .time = 700, .transition = eng::easing::outBack});
             // The roaming and the walk frames must end before the heroine's picture is set, or
             // their next tick would move her or swap the picture.
             l->cancelTimers({StageLayer::kWalkFrames, StageLayer::kRoam});
             l->group("ホワンホワン").hide();
             l->group("ダミーの手").hide();
             heroine->show("gomi_akeru_big");
             m->shake((*bigCan)["normal"]);
             m->shake(bigLid->group());
         }},
        {"ゴミ箱倒れる", 500, [=] {
             m->se("se/63fall.mp3");
             bigLid->hide();
             heroine->show("odoroku_big");
             // onePass gives the count for showing the falling pictures once; a count of 0, as for
             // the flies below, runs until cancelled.
             m->cycle(*bigCan, "", 200, bigCan->onePass(std::string("taoreru")), std::string("taoreru"));
         }},
        {"蓋が落ちる", 350, [=] {
             bigLid->show("futa_big");
             m->shake((*bigCan)["normal"]);
             m->shake(bigLid->group());
         }},
        {"臭い", 100, [=] {
             m->se("se/14fly.mp3");
             // This cycle gets a name because the old man's entrance has to cancel it.
             m->cycle(*heroine, "くさ〜い", 500, 0, std::string("kusai"));
             m->cycle(l->group("ハエ"), "ハエぶんぶん", 200, 0, std::string("bunbun"));
         }},
        {"親父登場", 2000, [=] {
             m->bgm("bgm/16sippai.mp3", 500);
             m->se("se/32hunmer2.mp3");
             // Without this the endless cycle would put the smelling pictures back over the
             // startled one at its next 500 ms tick.
             m->visit().cancelTimer("くさ〜い");
             oldMan->show("detekuru");
             m->shake(oldMan->group());
             m->se("se/106kiduku.mp3");
             heroine->show("oyajini_odoroku");
             if (auto p = (*heroine)["oyajini_odoroku"]) {
                 // The anchor goes to the bottom edge first, so the heroine tips over around her
                 // feet and not around her middle.
                 setAnchorY(p, 1);
                 m->to(p, {.rotation = 50, .time = 800, .transition = eng::easing::outCubic});
             }
             m->later(300, [m, heroine] { m->shake(heroine->group()); });
         }},
        {"親父怒る", 1000, [=] { m->cycle(*oldMan, "親父怒る", 500, 0, std::string("okoru")); }},
        {"彼女掃除", 1000, [=] {
             heroine->show("haku");
             // Each repeat of the sweep drops a dust cloud at the place the broom has at that
             // moment.
             if (auto broom = (*heroine)["haku"])
                 m->loop(broom, {.x = broom->x - 50, .time = 300, .iterations = 7,
                                 .onRepeat = [l](eng::Ref<eng::DisplayObject> b) { createKemuri(l, b); }});
         }},
        {"蓋吹き飛ぶ", 900, [=] {
             m->se("se/42nigeru.mp3");
             l->group("蓋効果").show("futa_kouka");
             blowLid(l);
         }},
        {"蓋ぶつかる", 2500, [=] {
             bigLid->hide();
             heroine->show("futa_butukaru");
             m->se("se/8hunmer.mp3");
             m->shake(heroine->group());
         }},
        {"パーマン爆発", 100, [=] {
             ExImage* stars = &l->group("パーマン演出");
             m->cycle(*stars, "", 150, stars->onePass(std::string("parman")), std::string("parman"));
             // The time the explosion needs, one 150 ms slot for each picture: six pictures would
             // give 900 ms. Only then do the stars go and the whole layer shakes.
             const double last = 150.0 * static_cast<double>(stars->imageNames().size());
             m->later(last, [l, m, stars] {
                 stars->hide();
                 m->shake(l->layer());
             });
         }},
        {"彼女クラクラ", 3000, [=] {
             *dizzy = m->se("se/55piyopiyo.mp3", {.loops = -1});
             heroine->show("kurakura");
             if (auto p = (*heroine)["kurakura"]) m->loop(p, {.rotation = 5, .time = 1000, .iterations = 2});
         }},
        {"失敗", 1900, [=] {
             // The dizzy sound loops without end, so it has to be stopped by its channel before
             // the result opens.
             Motions::stopChannel(*dizzy);
             l->scene().endEnding();
         }},
    };
}

} // namespace

void playThunderEnding(StageLayer& layer) {
    // The beauty and the rattling can stop before the first step. The heroine's own timers are
    // left to that step.
    layer.cancelTimers({StageLayer::kBeauty, StageLayer::kRattle});
    layer.scene().startEnding(3, steps(&layer));
}

} // namespace game::gomibako1
