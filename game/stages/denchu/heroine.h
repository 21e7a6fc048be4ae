// The heroine of denchu under the pole: her walk (a frame cycle of two walking pictures that
// roam 200 units left and back, her drop area roaming with them), with or without the hammer,
// and her jump at the boyfriend out of reach, with a dust cloud at each take-off. Her frame
// cycle pauses while she shows another picture (the jump, the purchase, the drink); her walking
// pictures and her drop area roam on meanwhile, unseen.
// Not here: what is dropped on her (item_chain), the intro that makes her jump first.
#pragma once
#include "engine/display/group.h"
#include "game/stages/kit/image_groups.h"
#include "game/stages/kit/motions.h"
#include "game/views/drop_area.h"

#include <functional>
#include <string>

namespace game::denchu {

class Heroine {
public:
    static constexpr const char* kGroup = "彼女";
    // Timer keys.
    static constexpr const char* kWalkFrames = "彼女が歩きまわる";
    static constexpr const char* kHammerFrames = "ハンマーで歩き回る";
    static constexpr const char* kRoamA = "彼女が歩きまわるa";
    static constexpr const char* kRoamB = "彼女が歩きまわるb";
    static constexpr const char* kAreaRoam = "彼女エリアが歩きまわる";
    static constexpr const char* kBackToWalk = "彼女が元の動作に戻るまで";
    // Her walk: frames every 500 ms; 200 units left in 2000 ms and back.
    static constexpr double kFrameTime = 500, kRoamX = -200, kRoamTime = 2000;
    // Her jump: up 50 and back twice, 300 ms each; her walk comes back 1000 ms after the tap.
    static constexpr double kJumpHeight = 50, kJumpTime = 300, kJumpRecover = 1000;
    static constexpr const char* kDust = "common/kemuri_5_b.png";

    Heroine(const kit::ImageGroups& groups, kit::Motions& motions, eng::Ref<eng::Group> layer);

    // Her drop area (made at her first walking picture's place, roaming with her).
    void setArea(DropArea area);
    const DropArea& area() const { return area_; }

    bool hasHammer = false;
    bool isJumping = false;

    void startWalking();
    void stopWalking();
    // Her frame cycle only.
    void pause();
    void resume();
    // The jump at the boyfriend; ignored while she is in the air. onLanded runs when her walk
    // comes back.
    void jump(std::function<void()> onLanded = {});

    ExImage& group() const { return groups_.group(kGroup); }
    const char* framesKey() const { return hasHammer ? kHammerFrames : kWalkFrames; }

private:
    void roam(eng::Ref<eng::DisplayObject> obj, const char* key);
    void dust();

    const kit::ImageGroups& groups_;
    kit::Motions& m_;
    eng::Ref<eng::Group> layer_;
    DropArea area_;
    double areaX_ = 0, areaY_ = 0;
};

} // namespace game::denchu
