// CmPopup: the result overlay's video-advert announcement. Every CM_VIDEO_INTERVAL-th opening
// of the overlay it lays a veil over the result screen, fades in its notice, takes the
// "game_end" advert's place and requests a reward video; on the other openings it removes
// itself at once. Its removal always gives the "game_end" advert back.
// Not here: when to remove it (the overlay hears the ad layer and keeps the 10 s timer).
#pragma once
#include "engine/anim/timers.h"
#include "engine/anim/tweens.h"
#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "engine/io/json.h"
#include "game/views/stage_kit.h"

#include <vector>

namespace game {

class CmPopup {
public:
    static constexpr double kFadeDelay = 1300;  // ms from show to the fade-in
    static constexpr double kVideoDelay = 3000; // ms from the notice being in to the request
    static constexpr const char* kVideoSlot = "rewardedVideo";

    // The "game_end" advert's options, wherever it is shown.
    static eng::Json gameEndOption();

    // The announcement, invisible, inside group.
    CmPopup(eng::Ref<eng::Group> group, kit::FrameHooks hooks);
    ~CmPopup();
    CmPopup(const CmPopup&) = delete;
    CmPopup& operator=(const CmPopup&) = delete;

    // Announces on an announcing opening ("playCount" a multiple of the interval), else removes.
    void show();
    // Only the first call acts.
    void remove();

    bool isRemoved() const { return isRemoved_; }
    bool announces() const { return announces_; }
    // The reward video was requested by this announcement.
    bool videoRequested() const { return videoRequested_; }
    eng::Ref<eng::Group> group() const { return group_; }

private:
    void pictureFading();
    void pictureIn();

    kit::FrameHooks hooks_;
    eng::Ref<eng::Group> group_;
    eng::Ref<eng::Rect> veil_;
    eng::Ref<eng::Image> picture_;
    std::vector<eng::TweenHandle> tweens_;
    eng::TimerHandle videoTimer_;
    bool isRemoved_ = false, announces_ = false, videoRequested_ = false;
};

} // namespace game
