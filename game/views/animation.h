// The tween library (`animation`): ready-made motions on the game's tweens and timers for
// screens and stage scenes — walking, hopping, pacing, shaking, blinking between two poses,
// zooming a layer, a black fade between two pictures, an endless background scroll, swimming,
// a puff of smoke. Tweens go through the game's wrappers, so a motion without a tag of its own
// carries the current scene's name. Endless motions run until their caller cancels the timer
// or tag they give back. The only state kept is the group of the last zoom.
// Not here: the image groups' own motions (game/modu/ex_image.h).
#pragma once
#include "engine/anim/easing.h"
#include "engine/anim/timers.h"
#include "engine/display/group.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

class SkeloAnimation;
class TimerTable;

struct WalkMotion {
    std::optional<double> x{}, y{};  // default: where the object is
    std::optional<double> time{};    // default: the tweens' default time
    std::function<void()> onComplete = nullptr;
};

struct HopMotion {
    double y = -20;
    double time = 200;
    int iterations = 2;
    std::function<void()> onComplete = nullptr;
};

struct PaceMotion {
    double x = 0;
    double time = 0;
};

struct BackgroundScroll {
    double time = 4000;
    double x = 1280;
    std::string tag{};
};

struct SwimMotion {
    double x = 100;
    double time = 200;
    double delay = 0;
    double stay = 1000;
    std::function<void()> onComplete = nullptr;
};

struct ZoomIn {
    eng::Ref<eng::Group> group;
    double x = 0, y = 0;
    double zoomScale = 1.2;
    double time = 700;
    eng::Easing transition = eng::easing::outBack;
    std::function<void()> onComplete = nullptr;
};

struct ZoomOut {
    eng::Ref<eng::Group> group{};  // default: the last zoomed group
    double time = 700;
    eng::Easing transition = eng::easing::outBack;
    std::function<void()> onComplete = nullptr;
};

struct SmokePuff {
    eng::Ref<eng::Group> group{};  // none: the top of the display
    double x = 0, y = 0;
    std::string animation = "jump";
};

struct Rocking {
    double time = 2000;
    double angle = 10;
    std::string tag{};
};

struct Squash {
    double xScale = 1, yScale = 1;
    double time = 100;
    std::string tag{};
};

// The iris of cameraOut: the hole's centre is (|CENTER_X - x|, |CENTER_Y - y|) from the screen's
// centre, negated per axis on request. No group: the display root.
struct CameraOut {
    eng::Ref<eng::Group> group{};
    std::optional<double> x{}, y{};  // default: the screen's centre
    std::function<void()> onComplete{};
    double duration = 1000;
    bool negativeX = false, negativeY = false;
};

class Animation {
public:
    static constexpr double kFadeHold = 1000;  // ms black before the fade back

    // A move to (x, y) with a bob of 10 units down and back. The bob is started last, so it
    // owns y on the way and a y target is reached on arrival.
    void walk(eng::Ref<eng::DisplayObject> obj, WalkMotion options);
    // Mirrors obj horizontally (its x scale negated).
    void reverseObj(eng::Ref<eng::DisplayObject> obj);
    void pyonpyon(eng::Ref<eng::DisplayObject> obj, HopMotion options = {});
    eng::TimerHandle urouro(eng::Ref<eng::DisplayObject> obj, PaceMotion options);
    // The shaking timer. With timers given, the timer before onComplete goes there too.
    eng::TimerHandle vibeObj(eng::Ref<eng::DisplayObject> obj, std::function<void()> onComplete = nullptr,
                             int times = 10, int delta = 5,
                             std::vector<std::string> directions = {"up", "down", "left", "right"},
                             TimerTable* timers = nullptr);
    eng::TimerHandle paraparaAnim(std::function<void()> firstAnim, std::function<void()> secondAnim, double time);
    // A black cover over group (the root when none) that takes every touch and tap while it
    // fades in, holds for delayTime after onComplete and fades out.
    void showFadeBlackFilter(eng::Ref<eng::Group> group = {}, std::optional<double> time = std::nullopt,
                             std::function<void()> onComplete = nullptr, double delayTime = kFadeHold,
                             std::string tag = {});
    void moveBackgroudLayer(eng::Ref<eng::DisplayObject> layer, BackgroundScroll options = {});
    // The tag of the swim; cancel it to stop.
    std::string fishSwim(eng::Ref<eng::DisplayObject> obj, SwimMotion options = {});
    void zoomIn(ZoomIn options);
    void zoomOut(ZoomOut options = {});
    // A one-shot puff of the shared smoke skeleton; its group is removed when it has played.
    eng::Ref<eng::Group> kemuri(SmokePuff options = {});
    void yajirobe(eng::Ref<eng::DisplayObject> obj, Rocking options = {});
    void biyon(eng::Ref<eng::DisplayObject> obj, Squash options = {});
    // An iris closing to black: a black cover masked by the picture "common/camera.png" shrinks
    // its opening to 0.40 in 60 steps over 0.6 x duration, holds, closes it in 20 more steps,
    // stays black for kIrisBlackMs and goes, then onComplete runs.
    void cameraOut(CameraOut options = {});
    static constexpr double kIrisHoldMs = 3000;   // from the call to the second closing, beyond 0.6 x duration
    static constexpr double kIrisBlackMs = 1500;

    eng::Ref<eng::Group> zoomGroup;

private:
    void rock(eng::Ref<eng::DisplayObject> obj, Rocking options, int leg);
    void prunePuffs();
    void swimLap(eng::Ref<eng::DisplayObject> obj, SwimMotion options, double home, std::string tag);
    // Puffs still playing: the app keeps them, so none outlives the engine it runs on.
    std::vector<std::shared_ptr<SkeloAnimation>> puffs_;
};

} // namespace game
