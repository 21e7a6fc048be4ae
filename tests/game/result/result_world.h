// The result overlay's world for tests: the kit's test stage over the generated art, playing a
// chosen catalogue stage, with the real result overlay and recording hooks, and helpers to set
// the progress up, open the overlay through an ending and find and tap its pictures.
#pragma once
#include "engine/host/display_query.h"
#include "game/overlays/result.h"
#include "support/test_stage.h"

#include <memory>
#include <string>
#include <vector>

namespace result_test {

class World {
public:
    explicit World(const std::string& stageId = test::TestStage::kStageId);

    mutable test::StageWorld w;  // the host's queries are not const
    test::FrameLog& frame() { return w.frame; }
    game::App& app() { return w.host.app(); }
    game::ResultOverlay* overlay() const { return w.realResult(); }
    game::Stage& stage(const std::string& id);
    game::Ending& ending(const std::string& id);

    // Progress set-ups: stages cleared (their ending 1 too) and every ending outside "clear" but
    // the given ones unlocked.
    void clearStages(const std::vector<std::string>& ids);
    void unlockEndingsBut(const std::vector<std::string>& keepLocked);

    // Enters the stage and plays ending n to the hand-over: the overlay is open on return.
    void play(int n);
    void setPlayCount(int n);
    double now() const;  // ms of virtual time

    bool sees(const std::string& pictureSuffix) const;
    eng::Ref<eng::DisplayObject> picture(const std::string& pictureSuffix) const;
    bool tap(const std::string& pictureSuffix);
    void advance(double ms) { w.advance(ms); }
    int count(const std::string& call) const { return w.frame.count(call); }
    std::string scene() const { return w.composer->currentSceneName(); }
};

} // namespace result_test
