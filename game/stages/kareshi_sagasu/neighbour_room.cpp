#include "game/stages/kareshi_sagasu/neighbour_room.h"

#include "engine/core/engine.h"
#include "game/app.h"
#include "game/stages/kareshi_sagasu/house_art.h"
#include "game/stages/kareshi_sagasu/house_sounds.h"
#include "game/stages/kareshi_sagasu/house_timings.h"
#include "game/stages/kareshi_sagasu/kareshi_sagasu_scene.h"
#include "game/stages/kit/motions.h"
#include "game/stages/kit/skeleton_listeners.h"

#include <memory>

namespace game::kareshi_sagasu {

NeighbourRoom::NeighbourRoom(KareshiSagasuScene& scene, StageVisit& visit, eng::Ref<eng::Group> layer)
    : scene_(scene), visit_(visit), layer_(layer) {
    black_ = app().engine().display().newRect(layer_, CENTER_X, CENTER_Y, W, H);
    black_->setFillColor(0, 0, 0);
    black_->isVisible = false;
    scene_.loadSkeleton(roomSkeleton(), layer_);
}

void NeighbourRoom::show() {
    black_->isVisible = true;
    auto fall = scene_.skelo(skel::ochiruAnim);
    if (!fall) return;
    fall->startAnimation();
    setHandlers(fall);
}

void NeighbourRoom::setHandlers(const SkeloAnimationPtr& fall) {
    auto m = std::make_shared<kit::Motions>(visit_);
    auto falling = std::make_shared<int>(0);
    std::weak_ptr<SkeloAnimation> weak = fall;
    kit::onSkeletonEvent(fall, visit_, "kanojo_ochiru", [this, m, falling] {
        *falling = m->se("se/12rakka.mp3");
        app().animation.zoomIn({.group = layer_, .x = CENTER_X + 70, .y = 400, .zoomScale = kRoomZoomScale,
                                .time = kZoomTime, .onComplete = visit_.guard([this, m] {
                                    m->to(layer_, {.y = kRoomRise, .time = kRoomRiseTime});
                                })});
    });
    kit::onSkeletonEvent(fall, visit_, "kanojo_ochita", [m, falling, weak] {
        fadeChannel(*falling, 0);
        m->se("se/8hunmer.mp3");
        if (auto s = weak.lock()) m->shake(s->group(), 20, 15);
    });
    kit::onSkeletonEvent(fall, visit_, "piyopiyo", [m] { m->se("se/55piyopiyo.mp3"); });
    kit::onSkeletonComplete(fall, visit_, [this, weak](const std::string&) {
        if (auto s = weak.lock()) s->stopAnimation();
        scene_.endEnding();
    });
}

} // namespace game::kareshi_sagasu
