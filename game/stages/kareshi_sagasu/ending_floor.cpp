// Ending 2: the heroine hammers the floor through and falls into the neighbour's room below.
#include "game/stages/kareshi_sagasu/house_endings.h"

#include "game/app.h"
#include "game/modu/sound.h"
#include "game/stages/kareshi_sagasu/house_steps.h"
#include "game/stages/kareshi_sagasu/house_timings.h"
#include "game/stages/kareshi_sagasu/kareshi_sagasu_scene.h"
#include "game/stages/kareshi_sagasu/neighbour_room.h"
#include "game/stages/kareshi_sagasu/stage_layer.h"
#include "game/stages/kit/skeleton_listeners.h"

namespace game::kareshi_sagasu {

namespace {

// Ties sounds, shaking and the change of room to the skeleton's events, so their timing follows
// the animation and no clock has to be kept here.
void setHandlers(StageLayer& l, const SkeloAnimationPtr& end) {
    const StageVisit& v = l.visit();
    auto on = [&](const char* event, std::function<void()> fn) { kit::onSkeletonEvent(end, v, event, std::move(fn)); };
    on("tataku", [&l] {
        l.shake(10, 10);
        l.motions().se("se/72house3.mp3");
        l.motions().bgm("bgm/16sippai.mp3", 500);
    });
    on("zitabata", [&l] { l.motions().se("se/107zitabata.mp3"); });
    on("hummer_ataru", [&l] { l.motions().se("se/95poka.mp3"); });
    on("sound_ochiru", [&l] { l.motions().se("se/12rakka.mp3"); });
    std::weak_ptr<SkeloAnimation> weak = end;
    on("kanojo_ochiru", [&l, weak] {
        // Zooming out, stopping the skeleton and showing the room all wait for the black filter's
        // callback. It runs later and uses the layer, so it is passed through the visit's guard.
        app().animation.showFadeBlackFilter({}, std::nullopt, l.visit().guard([&l, weak] {
            fadeOutActivePlayOnce(1000);
            l.zoomOut(kZoomTime);
            if (auto s = weak.lock()) s->stopAnimation();
            l.scene().neighbourRoom().show();
        }));
    });
}

} // namespace

void playFloorEnding(StageLayer& l) {
    l.scene().beginEnding(2);
    l.motions().pauseTimer(step::lookAbout);
    l.group(key::hammer).hide();
    l.group(key::kanojo).hide();
    auto end = l.skelo(skel::yukaEnd);
    end->show();
    // A time of 0 puts the view on the floor at once, so the zoom that follows starts from there.
    l.scrollTo(kFloorOffset, 0);
    std::weak_ptr<SkeloAnimation> weak = end;
    // The animation waits for the zoom's callback, which is why the handlers can be attached after
    // this call; they have to be in place before the zoom ends.
    l.zoomIn(370, 739, [weak] {
        if (auto s = weak.lock()) s->startAnimation();
    });
    setHandlers(l, end);
}

} // namespace game::kareshi_sagasu
