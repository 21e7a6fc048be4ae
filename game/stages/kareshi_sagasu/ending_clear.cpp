// Ending 1: the match lights the fallen rocket; it flies up to the top screen and bursts, and
// the boyfriend falls down to the bottom floor. The ending skeleton's events drive the camera
// and the sounds.
#include "game/stages/kareshi_sagasu/house_endings.h"

#include "game/stages/kareshi_sagasu/house_sounds.h"
#include "game/stages/kareshi_sagasu/house_steps.h"
#include "game/stages/kareshi_sagasu/house_timings.h"
#include "game/stages/kareshi_sagasu/kareshi_sagasu_scene.h"
#include "game/stages/kareshi_sagasu/stage_layer.h"
#include "game/stages/kit/skeleton_listeners.h"

#include <memory>
#include <utility>
#include <vector>

namespace game::kareshi_sagasu {

namespace {

// The sounds the events play, each the ending's falling sound from then on.
const std::vector<std::pair<const char*, const char*>>& fallingSounds() {
    // Order in the list doesn't matter, but each of these sounds overwrites the remembered falling
    // channel, so fallEnd fades whichever began last.
    static const std::vector<std::pair<const char*, const char*>> list = {
        {"otiru", "se/12rakka.mp3"},
        {"hanabi_bakuhatu", "se/70fireworks2.mp3"},
        {"big_hanabi_bakuhatu", "se/96fireworks2.mp3"},
        {"piyopiyo", "se/55piyopiyo.mp3"},
        {"shita_otiru", "se/1jump.mp3"},
        {"kareshi_taskeru", "se/92ojisan.mp3"},
    };
    return list;
}

// Channel numbers passed from one event to a later one. They live in a shared object because
// setHandlers has long returned when the events arrive.
struct Channels {
    int ignition = 0, falling = 0;
};

void setHandlers(StageLayer& l, const SkeloAnimationPtr& ending) {
    const StageVisit& v = l.visit();
    auto ch = std::make_shared<Channels>();
    // Capturing by reference is fine for this helper, which is used only inside setHandlers. The
    // handlers given to it outlive the call, so they take the channels by value.
    auto on = [&](const char* event, std::function<void()> fn) { kit::onSkeletonEvent(ending, v, event, std::move(fn)); };
    on("scrollStart", [&l] { l.scrollTo(0, kToTopTime); });
    on("tenka", [&l, ch] { ch->ignition = l.motions().se("se/33hanabi.mp3"); });
    on("hanabi_agaru", [&l, ch] {
        fadeChannel(ch->ignition, kIgnitionFade);
        // The fade leaves the channel turned down, so its volume is restored a little later;
        // otherwise the next sound to use that channel could be too quiet.
        volumeBackAfter(l.visit(), step::ignitionVolume, ch->ignition, kVolumeBack);
        l.motions().se("se/70fireworks.mp3");
    });
    on("fallStart", [&l] { l.scrollTo(kFloorOffset, kToFloorFallTime); });
    for (const auto& [event, file] : fallingSounds()) {
        std::string sound = file;
        on(event, [&l, ch, sound] { ch->falling = l.motions().se(sound); });
    }
    on("hibi", [&l] {
        l.motions().se("se/97tataku.mp3");
        l.shake(10, 5);
    });
    on("hibi_kowareru", [&l] {
        l.motions().se("se/72house3.mp3");
        l.shake(10, 5);
    });
    on("fallEnd", [&l, ch] {
        l.shake(15, 15);
        fadeChannel(ch->falling, 0);
        volumeBackAfter(l.visit(), step::fallVolume, ch->falling, kVolumeBack);
        l.motions().se("se/8hunmer.mp3");
    });
    // A weak pointer, because the handler hangs on the very skeleton it has to stop.
    std::weak_ptr<SkeloAnimation> weak = ending;
    on("endingEnd", [&l, weak] {
        if (auto s = weak.lock()) s->stopAnimation();
        l.scene().endEnding();
    });
}

} // namespace

void playClearEnding(StageLayer& l) {
    l.scene().beginEnding(1);
    l.motions().bgm("bgm/18seikou.mp3");
    auto ending = l.skelo(skel::endingAnim);
    // The handlers go on before startAnimation at the end, so the first events find them.
    setHandlers(l, ending);
    // The idle looking about is paused so that it can't change the heroine's picture while the
    // ending is playing.
    l.motions().pauseTimer(step::lookAbout);
    for (auto k : {key::kanojo, key::kareshi, key::hanabi, key::hibi, key::fallingHanabi, key::match})
        l.group(k).hide();
    // The boyfriend's sweating is a skeleton of its own, not covered by the groups hidden above,
    // so it is stopped and hidden separately or he would be seen twice.
    auto boyfriend = l.skelo(skel::kareshiAse);
    boyfriend->stopAnimation();
    boyfriend->group()->isVisible = false;
    ending->startAnimation();
}

} // namespace game::kareshi_sagasu
