/*
 * Helpers that check, re-anchor and scale display objects, and a touch handler that drags an
 * object with one finger and scales it with two. Between events PinchAndMove keeps the last
 * position of each finger, the grab offset, and the distance and scales at the start of a pinch.
 * The first finger down takes the input focus, moves count only while it is held, and lifting a
 * finger clears the whole state.
 */
#include "game/modu/library_display.h"

#include "engine/core/error_route.h"
#include "engine/input/input.h"
#include "game/app.h"
#include "game/modu/debug_print.h"
#include "game/modu/timer_additions.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>

namespace game {

namespace {

double distance(eng::Point a, eng::Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

} // namespace

// An object that is still referenced but has no parent counts as gone.
bool checkObj(eng::Ref<eng::DisplayObject> obj) { return obj && obj->parent() != nullptr; }

void changeAnchor(eng::Ref<eng::DisplayObject> obj, double anchorX, double anchorY) {
    if (!obj) return;
    // Shifts the position by as much as the anchor moves, so the picture stays in place: width 100
    // at xScale 2 going from anchor 0.5 to 0 moves x by -100. The old anchors are needed here, so
    // they are overwritten last.
    obj->x += obj->width() * obj->xScale * (anchorX - obj->anchorX);
    obj->y += obj->height() * obj->yScale * (anchorY - obj->anchorY);
    obj->anchorX = anchorX;
    obj->anchorY = anchorY;
}

void qvscale(double width, double height, eng::Ref<eng::DisplayObject> obj) {
    // Written as a negation so that NaN is refused too.
    if (!(width > 0)) throw eng::ScriptError("ERROR : NOT FOUND width");
    if (!(height > 0)) throw eng::ScriptError("ERROR : NOT FOUND height");
    if (!obj) throw eng::ScriptError("ERROR : NOT FOUND obj");
    if (obj->width() <= 0 || obj->height() <= 0) return;  // nothing to scale
    // Takes the larger of the two factors, so the object covers the box: 400 by 200 at scale 1 in
    // a 100 by 100 box gets 0.5 and becomes 200 by 100.
    const double factor = obj->width() / obj->height() > width / height ? height / obj->height() : width / obj->width();
    obj->xScale *= factor;
    obj->yScale *= factor;
}

std::string _qvCreateInvalidValue() {
    eng::Json list = eng::Json::array();
    std::uniform_real_distribution<double> unit(0, 1);
    // Draws from the app's shared generator, so a call also advances that sequence.
    for (int i = 0; i < 10; ++i) list.push_back(unit(app().random.generator()));
    return list.dump();
}

void _qvCheckisBugFixed(std::function<void()> func, double time) {
    const std::string rule(50, '-');
    print({rule});
    print({time, func ? "function" : "nil"});
    print({rule});
    timer::performWithDelay(time, [func](const eng::TimerEvent&) {
        if (func) func();
    });
}

eng::TouchListener PinchAndMove::listener(eng::Ref<eng::DisplayObject> object) {
    // Copies of the listener share this state, which lets a gesture continue from one event to the
    // next.
    auto state = std::make_shared<PinchAndMove>(object);
    return [state](const eng::TouchEvent& e) { return state->handle(e); };
}

// The result points into touches_, so use it before that list changes.
PinchAndMove::Touch* PinchAndMove::remembered(int id) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.first == id; });
    return it == touches_.end() ? nullptr : &*it;
}

const PinchAndMove::Touch* PinchAndMove::otherThan(int id) const {
    auto it = std::find_if(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.first != id; });
    return it == touches_.end() ? nullptr : &*it;
}

void PinchAndMove::remember(const eng::TouchEvent& e) {
    if (auto* t = remembered(e.id)) t->second = {e.x, e.y};
    else touches_.emplace_back(e.id, eng::Point{e.x, e.y});
}

void PinchAndMove::endGesture() {
    // Fingers still down are forgotten as well; their moves do nothing until a new touch begins.
    app().engine().input().setFocus({});
    focus_ = false;
    pinchDistance_.reset();
    startXScale_ = startYScale_ = 1;
    touches_.clear();
}

bool PinchAndMove::handle(const eng::TouchEvent& e) {
    if (!object_) return true;
    // Fingers down, with this one counted once: a move with two remembered gives 1 + 2 - 1 = 2.
    const std::size_t count = 1 + touches_.size() - (remembered(e.id) ? 1 : 0);
    const eng::Point here{e.x, e.y};
    switch (e.phase) {
    case eng::TouchPhase::Began:
        if (!focus_) {
            app().engine().input().setFocus(object_);
            focus_ = true;
            // Keeps the offset between finger and object, so the object does not jump to the
            // finger on the first move.
            grab_ = {e.x - object_->x, e.y - object_->y};
            touches_.clear();
        } else if (!pinchDistance_ && count >= 2) {
            // The distance later divides, so a pinch cannot start from zero.
            if (const auto* other = otherThan(e.id); other && distance(here, other->second) > 0) {
                pinchDistance_ = distance(here, other->second);
                startXScale_ = object_->xScale;
                startYScale_ = object_->yScale;
                print({*pinchDistance_});
            }
        }
        remember(e);
        break;
    case eng::TouchPhase::Moved:
        if (!focus_) break;
        if (pinchDistance_ && count >= 2) {
            if (const auto* other = otherThan(e.id)) {
                // Measured against the start of the pinch so that scaling does not compound: 100
                // apart growing to 150 gives 1.5 times the starting scale.
                const double ratio = distance(here, other->second) / *pinchDistance_;
                object_->xScale = startXScale_ * ratio;
                object_->yScale = startYScale_ * ratio;
            }
        }
        // Dragging is left to a single finger, and the object's position is kept within the
        // content area.
        if (count == 1) {
            const auto& s = app().settings;
            object_->x = std::clamp(e.x - grab_.x, 0.0, s.W);
            object_->y = std::clamp(e.y - grab_.y, 0.0, s.H);
        }
        remember(e);
        break;
    case eng::TouchPhase::Ended:
    case eng::TouchPhase::Cancelled:
        // Lifting any finger ends the whole gesture.
        if (focus_) endGesture();
        break;
    }
    return true;
}

} // namespace game
