/*
 * Plays the park for the tests by scrolling, tapping and dragging on a view that moves only
 * sideways. Area taps scroll by themselves, while drops take screen points, so the view has to be
 * set before a drop. The balloon errands build on both and close each popup before the next move.
 */
#include "park_world.h"

#include "engine/audio/audio.h"
#include "game/modu/sound.h"
#include "game/views/item_list_view.h"

#include <algorithm>

namespace park_test {

void World::playPark() {
    retry();
    advance(kSettle);
    closeItemPopup();  // none opens: the money comes without one
}

void World::look(double x) { scrollTo(layer().scrollView(), x, 0); }

double World::scrollX() const { return layer().scrollView()->getContentPosition().x; }

bool World::tapArea(const std::string& name) {
    auto rect = layer().tapArea(name);
    if (!rect) return false;
    const double x = rect->x;
    // An area at x 700 with the view at 0 lies beyond 590, so the view goes to -380 and the area
    // to 320; one at 1090 stops at the -640 limit and lies at 450.
    if (x + scrollX() < 50 || x + scrollX() > 590) look(std::clamp(320 - x, -640.0, 0.0));
    tap(centreOf(rect));  // an area is transparent: where it lies, not what shows
    return true;
}

int World::slotOf(const std::string& itemKey) const {
    const auto item = layer().item(itemKey);
    const auto& slots = parkScene()->itemList()->slots();
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].item == item) return static_cast<int>(i);
    return -1;
}

bool World::drop(const std::string& itemKey, eng::Point screen) { return dragItem(slotOf(itemKey), screen); }

void World::takeLooseBalloon() {
    look(0);
    tapArea("baloon1");
    closeItemPopup();
}

void World::takeBalloonFromClown() {
    look(0);
    // Waiting one whole interval plus a frame lets a step repeating at that interval run after the
    // scroll.
    advance(game::park::kBallFollowEvery + kFrame);
    tapArea("red");
    closeItemPopup();
    look(-640);
    const auto piero = layer().picture("ピエロ（右）", "normal_hana_hoshii_a");
    // With the view at -640, screen x is content x minus 640; y needs no shift.
    drop("hana", {piero->x - 640, piero->y});
    advance(game::park::kHanaScene + 2 * kFrame);
    closeItemPopup();
}

void World::takeBalloonFromBoy() {
    look(-640);
    drop("money", {1090 - 640, 400});
    advance(game::park::kMoneyScene + 2 * kFrame);
    closeItemPopup();
    look(-640);
    // The ice is dropped only once the money's scene has run and its popup is closed.
    drop("ice", {840 - 640, 350});
    advance(game::park::kIceScene + 2 * kFrame);
    closeItemPopup();
}

void World::gatherBalloons() {
    takeLooseBalloon();
    takeBalloonFromClown();
    takeBalloonFromBoy();
}

bool World::tie(const std::string& balloonKey) {
    look(0);
    return drop(balloonKey, {230, 380});
}

bool World::shows(const std::string& key, const std::string& name) const {
    auto pic = layer().picture(key, name);
    return layer().group(key).group()->isVisible && pic && pic->isVisible;
}

bool World::soundPlaysWithin(double ms) {
    auto& audio = host->platform().audio();
    bool heard = false;
    // Runs on after a sound is heard, so the clock advances in full, rounded up to 50 ms: 120
    // gives 150.
    for (double t = 0; t < ms; t += 50) {
        advance(50);
        // Channels count from 1, and the reserved ones are left out.
        for (int ch = game::Sound::RESERVED_CHANNELS + 1; ch <= eng::Audio::kChannelCount; ++ch) {
            heard = heard || audio.isPlaying(ch);
        }
    }
    return heard;
}

} // namespace park_test
