/*
 * Leads from a chosen stage to its play scene. The "will" phase of show looks the stage up by the
 * id in the event's params and builds the cut-in; the "did" phase swaps the music for the jingle.
 * The cut-in's end callback then makes the scene change. Hiding takes the advert down first and
 * removes the display objects once the scene has gone.
 */
#include "game/scenes/stage_title.h"

#include "game/app.h"
#include "game/models/progress.h"
#include "game/modu/positions.h"
#include "game/views/stage_cutin.h"

#include <iostream>

namespace game {

void StageTitleScene::show(const eng::SceneEvent& e) {
    if (e.phase == "will") return showWill(e);
    if (e.phase != "did") return;
    auto& a = app();
    a.sound.stopBgm(100);
    a.sound.playOnce(a.settings.AudioDir + kJingle);
}

void StageTitleScene::showWill(const eng::SceneEvent& e) {
    auto& a = app();
    const auto& s = a.settings;
    std::string id = e.params.is_object() ? e.params.value("stage", std::string()) : std::string();
    Stage* stage = a.progress().stages().findById(id);
    if (!stage) {
        // Nothing to play: back to the list rather than a title that never ends.
        std::cerr << "scenes.stage_title: no stage \"" << id << "\"\n";
        return road_->gotoScene("scenes.stage_list");
    }
    // The callback takes copies of the road and the next scene's name, so it needs neither this
    // scene nor the stage pointer when it fires.
    RoadPtr road = road_;
    std::string next = "scenes." + stage->stageId;
    cutin_ = StageCutin::create(view(), *stage, [road, next] { road->gotoScene(next); });
    road_->showAd("footer", StageSelectRoad::footerOption());
    banner_ = newImage(view(), s.ImgDir + "ui/banner.jpg", s.CENTER_X, s.H - 50);
    cover_ = loadPositioned("ui/filter.png", view());
}

void StageTitleScene::hide(const eng::SceneEvent& e) {
    if (e.phase == "will") return road_->removeAd("footer");
    if (e.phase != "did") return;
    // When the stage was not found, no cut-in or picture was made, so each is tested before use.
    if (cutin_) cutin_->remove();
    cutin_.reset();
    for (auto* r : {&banner_, &cover_}) {
        if (auto o = r->get()) o->removeSelf();
        r->reset();
    }
}

void StageTitleScene::pauseAnimation() {
    if (cutin_) cutin_->pause();
}

void StageTitleScene::resumeAnimation() {
    if (cutin_) cutin_->resume();
}

} // namespace game
