// A plain scene that stands in for a screen a test leads to: it remembers the parameters of
// each show. Nothing else: it draws nothing and goes nowhere.
#pragma once
#include "engine/scene/scene_manager.h"

#include <vector>

namespace test {

// Records the parameters of each show "will".
class ShowRecorder : public eng::Scene {
public:
    std::vector<eng::SceneParams> shown;

protected:
    void show(const eng::SceneEvent& e) override {
        if (e.phase == "will") shown.push_back(e.params);
    }
};

} // namespace test
