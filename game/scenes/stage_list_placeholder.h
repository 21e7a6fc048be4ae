// A stand-in for "scenes.stage_list" that says it is one, so that the start button leads
// somewhere until the stage list screen exists.
#pragma once
#include "engine/scene/scene.h"

namespace game {

class StageListPlaceholder : public eng::Scene {
public:
    static constexpr const char* kText = "ステージ一覧（準備中）";

protected:
    void create(const eng::SceneEvent&) override;
};

} // namespace game
