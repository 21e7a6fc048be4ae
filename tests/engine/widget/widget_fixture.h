// An engine on a virtual clock with helpers that touch, drag and tap one frame at a time.
#pragma once
#include "engine/core/engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct WidgetTest : ::testing::Test {
    eng::VirtualClock clock;
    eng::Engine engine{clock};
    eng::Display& d = engine.display();
    std::vector<std::string> log;

    void frame() { engine.advance(17); }
    void touch(eng::TouchPhase p, double x, double y) {
        engine.input().pushTouch(p, 1, x, y);
        frame();
    }
    // Began at the first point, moves through the others, ended at the last one.
    void drag(std::vector<eng::Point> path) {
        touch(eng::TouchPhase::Began, path.front().x, path.front().y);
        for (std::size_t i = 1; i < path.size(); ++i) touch(eng::TouchPhase::Moved, path[i].x, path[i].y);
        touch(eng::TouchPhase::Ended, path.back().x, path.back().y);
    }
    void tap(double x, double y) { drag({{x, y}}); }
    // A touch and a tap listener on o that log "name:phase" and return stop.
    void listen(eng::Ref<eng::DisplayObject> o, const std::string& name, bool stop) {
        o->addTouchListener([this, name, stop](const eng::TouchEvent& e) {
            log.push_back(name + ":" + eng::touchPhaseName(e.phase));
            return stop;
        });
        o->addTapListener([this, name](const eng::TapEvent&) {
            log.push_back(name + ":tap");
            return true;
        });
    }
    std::vector<std::string> take() { return std::exchange(log, {}); }
};

using Log = std::vector<std::string>;
