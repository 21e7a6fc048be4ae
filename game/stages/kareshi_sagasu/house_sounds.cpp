/*
 * Acts on sound channels by number and ignores any of zero or below, so callers can pass on the
 * result of a sound that did not start.
 */
#include "game/stages/kareshi_sagasu/house_sounds.h"

#include "game/app.h"
#include "game/scenes/stage_visit.h"

namespace game::kareshi_sagasu {

void fadeChannel(int channel, double ms) {
    if (channel > 0) app().platform().audio().fadeOut(channel, static_cast<int>(ms));
}

void volumeBackAfter(StageVisit& visit, const std::string& key, int channel, double ms) {
    if (channel <= 0) return;
    visit.after(key, ms, [channel](const eng::TimerEvent&) { app().platform().audio().setVolume(1, channel); });
}

} // namespace game::kareshi_sagasu
