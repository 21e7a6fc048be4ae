// Display and debug aids of the common library: whether an object is on the display, anchor
// changes that keep an object in place, cover scaling, a drag-and-pinch touch listener,
// and two helpers for checking a fix by hand (a list of random values, a delayed call).
#pragma once
#include "engine/display/display_object.h"
#include "engine/input/events.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game {

// `checkObj`: whether the object exists and is on the display (has a parent).
bool checkObj(eng::Ref<eng::DisplayObject> obj);

// `changeAnchor`: sets both anchors and moves x and y by the object's shown size times each
// anchor's change, so it stays where it is on screen (scaled and mirrored objects too).
void changeAnchor(eng::Ref<eng::DisplayObject> obj, double anchorX, double anchorY);

// `qvscale`: scales obj so that it covers the box (it overflows in the other direction). A
// missing object or a box without a width or height is the ScriptError "ERROR : NOT FOUND obj"
// (width, height).
void qvscale(double width, double height, eng::Ref<eng::DisplayObject> obj);

// `_qvCreateInvalidValue`: the JSON text of a list of ten random numbers between 0 and 1.
std::string _qvCreateInvalidValue();

// `_qvCheckisBugFixed`: writes the delay between two lines of 50 "-", then runs func once after
// the delay (3000 ms by default).
void _qvCheckisBugFixed(std::function<void()> func, double time = 3000);

// `pinchAndMove`: the state of a drag with one finger and a pinch-zoom with two, kept per
// object; add `listener()` as the object's touch listener. Every event is consumed. The engine
// always delivers every touch by its id, so the platform's multitouch switch has no stand-in.
class PinchAndMove {
public:
    explicit PinchAndMove(eng::Ref<eng::DisplayObject> object) : object_(object) {}

    // A touch listener that keeps this state alive as long as the object holds it.
    static eng::TouchListener listener(eng::Ref<eng::DisplayObject> object);

    bool handle(const eng::TouchEvent& event);

    bool hasFocus() const { return focus_; }
    std::size_t touchCount() const { return touches_.size(); }
    std::optional<double> pinchDistance() const { return pinchDistance_; }

private:
    using Touch = std::pair<int, eng::Point>;
    Touch* remembered(int id);
    const Touch* otherThan(int id) const;
    void remember(const eng::TouchEvent& e);
    void endGesture();

    eng::Ref<eng::DisplayObject> object_;
    bool focus_ = false;
    eng::Point grab_{};
    std::vector<Touch> touches_;  // in the order they were first seen
    std::optional<double> pinchDistance_;
    double startXScale_ = 1, startYScale_ = 1;
};

} // namespace game
