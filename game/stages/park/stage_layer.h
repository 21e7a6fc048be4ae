// The park's stage layer: the amusement park two screens wide in the frame's scroll view, its
// 41 image groups over the background and the drifting clouds, the drop and tap areas, the items,
// and the idle play that show() starts (frame loops, the ball the red tap area follows, the
// beauty's and the worker's patrols, the heroine's look-around, the male mascot's fidget).
// The layer holds what the puzzle and the endings reach: groups by key, areas and items by name,
// the state fields of the figures, the replay flag.
// Not here: what taps and drops do (park_puzzle), the endings (one file each), the prologue.
#pragma once
#include "engine/display/group.h"
#include "engine/display/shapes.h"
#include "engine/widget/scroll_view.h"
#include "game/modu/ex_image.h"
#include "game/stages/kit/image_groups.h"
#include "game/stages/kit/motions.h"

#include <map>
#include <memory>
#include <string>

namespace game::park {

class ParkScene;
class Puzzle;
using kit::Motions;

// Keys of the timers that later acts reach.
namespace timer_key {
inline constexpr const char* kyorokyoro = "彼女がキョロキョロ";
inline constexpr const char* watya = "着ぐるみわちゃ";
inline constexpr const char* wave = "着ぐるみ手を振る";
inline constexpr const char* kigurumi2Watya = "女着ぐるみがわちゃ";
inline constexpr const char* kigurumi2Dance = "着ぐるみ女の変な動き";
inline constexpr const char* rightPiero = "右のピエロ";
inline constexpr const char* bubble = "ピエロの吹き出し";
inline constexpr const char* worker = "作業員の動き";
inline constexpr const char* boy = "少年が動く";
inline constexpr const char* children = "子どもたちがうごく";  // followed by 1 to 5
inline constexpr const char* juggle = "ピエロのお手玉";
inline constexpr const char* juggleRed = "ピエロのお手玉（赤）";
inline constexpr const char* juggleOther = "ピエロのお手玉（その他）";
inline constexpr const char* follow = "お手玉の動きを追跡する";
inline constexpr const char* afterTie = "着ぐるみに風船を付けた後";
}  // namespace timer_key

// The tag of the worker's patrol tweens.
inline constexpr const char* kWorkerPatrol = "作業員の動き";

class StageLayer {
public:
    StageLayer(ParkScene& scene, StageVisit& visit);
    ~StageLayer();

    // Starts play (a retry, the prologue's end, a replay).
    void show();
    // A replay of ending n: play starts, the count is set to three, the ending starts.
    void showAnim(int n);
    // Ending n's own play, after its decisive act.
    void runEnding(int n);

    void kyorokyoroKanojo();
    void kigurumiWatya();

    ParkScene& scene() { return scene_; }
    Motions& motions() { return m_; }
    StageVisit& visit() { return m_.visit(); }
    Puzzle& puzzle() { return *puzzle_; }
    eng::Ref<eng::Group> layer() const { return layer_; }
    eng::Ref<eng::Group> clouds() const { return clouds_; }
    eng::Ref<eng::ScrollView> scrollView() const;
    const kit::ImageGroups& groups() const { return groups_; }
    ExImage& group(const std::string& key) const { return groups_.group(key); }
    eng::Ref<eng::Image> picture(const std::string& key, const std::string& name) const {
        return groups_.picture(key, name);
    }
    void show(const std::string& key, const std::string& name) const { groups_.show(key, name); }
    eng::Ref<eng::Rect> tapArea(const std::string& key) const;
    eng::Ref<eng::Image> item(const std::string& key) const;

    // Fields of the figures.
    int balloonCount = 0;       // "着ぐるみ": balloons tied to the male mascot
    bool isWalking = false;     // "彼女": her look-around was started once
    bool hasHana = false;       // "ピエロ（右）": he has the nose
    bool isKomaru = false;      // "ピエロ（右）": his plea plays
    bool isTaped = false;       // "着ぐるみ女": her dance plays
    bool showAnimOnly() const { return showAnimOnly_; }
    int shows() const { return shows_; }

    // The kit's tap filter on (taps blocked) or off.
    void blockTaps();
    void enableTaps();
    // The item into the bar (with its popup unless quiet); out of the bar.
    void give(const std::string& key, bool quiet = false);
    void takeBack(const std::string& key);
    // The look-around's loop paused (a figure acts).
    void pauseLookAround();

    // A zoom of the layer to scale s with its offset at x (and y); zoomBack to 1 at (0, 0).
    void zoom(double s, double x, std::optional<double> y, double time, eng::Easing easing, double delay = 0);
    void zoomBack(double time, eng::Easing easing);
    // A there-and-back of the object's y by dy within time, n times (0: endlessly).
    void hop(eng::Ref<eng::DisplayObject> obj, double dy, double time, int n = 1, std::string tag = {});
    // The same for its scale (and a lift by dy) or its rotation.
    void pulseScale(eng::Ref<eng::DisplayObject> obj, double xScale, double yScale, double time, int n,
                    double dy = 0);
    void pulseRotation(eng::Ref<eng::DisplayObject> obj, double degrees, double time, int n);
    // A random hop every `every` ms, endlessly, under key: with probability 1/3, dy in 300 ms,
    // once or twice.
    void hopsNowAndThen(const std::string& key, const std::string& group, double dy, double every, double time = 300);
    // Into one of the empty layers of the list, which moves it in the drawing order.
    void moveInto(const std::string& key, const std::string& layerKey);
    // Steps at the times of their `delay` (from now), made at once (the delays added up).
    void runAt(std::vector<Step> steps);
    // Steps at the times of their `delay` (from now), each waiting for the one before.
    void runChained(std::vector<Step> steps);

private:
    void build();
    void buildItems();
    void startLoops();
    void followBall();
    void startTweens();
    void beautyLeg(bool toRight);
    void workerLeg(bool toRight);

    ParkScene& scene_;
    Motions m_;
    eng::Ref<eng::Group> layer_, clouds_;
    kit::ImageGroups groups_;
    std::map<std::string, eng::Ref<eng::Image>> items_;
    std::unique_ptr<Puzzle> puzzle_;
    bool showAnimOnly_ = false;
    int shows_ = 0;
};

} // namespace game::park
