// The heroine's walk: her state's two pictures step in turn while all six walking pictures and
// her drop area pace back and forth together, so whichever picture shows, the area is on her.
#include "engine/core/engine.h"
#include "game/app.h"
#include "game/stages/takeuma/stage_layer.h"

#include <array>

namespace game::takeuma {

namespace {

struct WalkPictures {
    const char* state;
    std::array<const char*, 2> pictures;
};

// imagesForState.
const WalkPictures kImagesForState[] = {
    {"normal", {"aruku2_1", "aruku2_2"}},
    {"soccer", {"soccer_ball_motu_1", "soccer_ball_motu_2"}},
    {"takeuma", {"takeuma_aruku_1", "takeuma_aruku_2"}},
};

const WalkPictures& picturesOf(const std::string& state) {
    for (const auto& w : kImagesForState)
        if (state == w.state) return w;
    return kImagesForState[0];
}

std::string paceKey(const std::string& state, int index) { return "歩く" + state + std::to_string(index); }

} // namespace

void StageLayer::changeKanojoWalk() {
    m_.visit().cancelTimer(kWalkFrames);
    const auto& walk = picturesOf(state_);
    const std::string first = walk.pictures[0], second = walk.pictures[1];
    if (state_ == "takeuma") {
        groups_.show("彼女", first);
        // On stilts every step is heard.
        m_.every(kWalkFrames, kStepEvery, [this, first, second](int count) {
            m_.se("se/91takeuma.mp3");
            groups_.show("彼女", count % 2 == 1 ? second : first);
        });
        return;
    }
    m_.cycle(group("彼女"), kWalkFrames, kStepEvery, 0, std::vector<std::string>{first, second});
}

void StageLayer::startKanojoWalk() {
    changeKanojoWalk();
    auto& tweens = app().engine().tweens();
    for (const auto& walk : kImagesForState) {
        for (int i = 0; i < 2; ++i) {
            auto pic = picture("彼女", walk.pictures[static_cast<std::size_t>(i)]);
            pic->x = kWalkFromX;
            pic->xScale = -1;
            tweens.cancelTarget(pic);
            m_.visit().timers().store(paceKey(walk.state, i + 1),
                                      app().animation.urouro(pic, {.x = kWalkBy, .time = kWalkTime}));
        }
    }
    auto area = heroineArea_.rect;
    area->x = kWalkFromX;
    m_.visit().timers().store(kAreaWalk, app().animation.urouro(area, {.x = kWalkBy, .time = kWalkTime}));
}

void StageLayer::stopKanojoWalk() {
    m_.visit().cancelTimer(kWalkFrames);
    m_.visit().cancelTimer(paceKey(state_, 1));
    m_.visit().cancelTimer(paceKey(state_, 2));
    m_.visit().cancelTimer(kAreaWalk);
}

void StageLayer::pauseKanojoWalk() {
    m_.pauseTimer(kWalkFrames);
    hideKanojo();
}

// Her picture shows again at the next step, where the unseen pacing has brought her.
void StageLayer::resumeKanojoWalk() {
    m_.resumeTimer(kWalkFrames);
    hideKanojo();
}

void StageLayer::hideKanojo() { group("彼女").hide(); }

} // namespace game::takeuma
