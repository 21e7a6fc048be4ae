#include "game/views/stage_kit.h"

#include "engine/host/platform.h"
#include "game/app.h"

namespace game::kit {

void playButtonSound() { app().sound.playOnce(app().settings.AudioDir + "se/0button.mp3"); }

eng::Ref<eng::Rect> newVeil(eng::Ref<eng::Group> parent) {
    auto veil = app().engine().display().newRect(parent, CENTER_X, CENTER_Y, W, H);
    veil->setFillColor(0, 0, 0, 0.8);
    veil->addTapListener([](const eng::TapEvent&) { return true; });
    veil->addTouchListener([](const eng::TouchEvent&) { return true; });
    return veil;
}

bool isSimulator() { return app().platform().info().isSimulator; }

} // namespace game::kit
