// The events the engine delivers: touches, taps, mouse, keys and system events. Plain data; the
// input module queues and dispatches them.
#pragma once
#include "engine/core/clock.h"
#include "engine/core/ref.h"

#include <string>

namespace eng {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// "began", "moved", "ended", "cancelled".
const char* touchPhaseName(TouchPhase p);

struct TouchEvent {
    TouchPhase phase = TouchPhase::Began;
    int id = 0;
    double x = 0, y = 0;            // content units
    double xStart = 0, yStart = 0;  // where this touch began
    Micros time = 0;                // frame time of the dispatch
    Ref<DisplayObject> target;      // the object whose listener is called
};

// Synthesised from a short touch (see Input).
struct TapEvent {
    int numTaps = 1;
    double x = 0, y = 0;
    Micros time = 0;
    Ref<DisplayObject> target;
};

// The desktop's mouse where the window reports it (it is also touch 0): its place and which
// buttons are down. Delivered like touches, to the objects under it that listen for it.
struct MouseEvent {
    double x = 0, y = 0;  // content units
    bool isPrimaryButtonDown = false;
    bool isSecondaryButtonDown = false;
    bool isMiddleButtonDown = false;
    Micros time = 0;
    Ref<DisplayObject> target;
};

// keyName "back"; phase "down" or "up".
struct KeyEvent {
    std::string keyName;
    std::string phase;
};

// type "applicationSuspend" or "applicationResume".
struct SystemEvent {
    std::string type;
};

} // namespace eng
