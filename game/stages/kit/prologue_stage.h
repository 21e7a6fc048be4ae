// PrologueStage: a stage scene whose visit is a prologue layer under a stage layer, built in that
// order at every show. Play starts the prologue (the stage says how), whose end or skip removes
// it and starts the stage layer; a retry removes it unplayed and starts the stage layer at once;
// a replay removes it for the stage's ending alone. Both layers go when the scene has hidden.
// Self is the stage's own scene class (it derives from this), Prologue and Layer its layers,
// each built from (Self&, StageVisit&); the prologue's remove() takes its layer off the display,
// the stage layer's show() starts play. The hand-over runs once a visit, however many ways ask.
// Not here: what the layers play, the stage's rules (StageOptions).
#pragma once
#include "game/scenes/stage_frame.h"

#include <functional>
#include <memory>
#include <optional>

namespace game::kit {

// Takes a stage's prologue layer away: off the display, out of the scene's views, and the object
// gone. Called from the prologue's own end too, so it must be that call's last act.
template <class Prologue>
void dropPrologue(StageFrame& frame, std::unique_ptr<Prologue>& prologue) {
    if (prologue) prologue->remove();
    prologue.reset();
    frame.views().erase("prologueLayer");
}

template <class Self, class Prologue, class Layer>
class PrologueStage : public StageFrame {
public:
    using StageFrame::StageFrame;

    // The visit's layers (null between visits, and the prologue's once it is gone).
    Layer* stage() { return stage_.get(); }
    Prologue* prologue() { return prologue_.get(); }

protected:
    void buildStage(StageVisit& v) override {
        handedOver_ = false;
        auto& self = static_cast<Self&>(*this);
        prologue_ = std::make_unique<Prologue>(self, v);  // lies under the stage layer
        stage_ = std::make_unique<Layer>(self, v);
    }
    void startPlay(StageVisit&) override { toStage(); }
    // The prologue's end and its skip: the prologue goes and the stage starts, once, while the
    // visit lives. The prologue's own call to it must be its last act.
    std::function<void()> whenPrologueEnds(StageVisit& v) {
        return v.guard([this] { toStage(); });
    }
    void removePrologue() { dropPrologue(*this, prologue_); }
    void hide(const eng::SceneEvent& e) override {
        StageFrame::hide(e);
        if (e.phase != "did") return;
        prologue_.reset();
        stage_.reset();
    }

private:
    // The prologue's end and its skip may both come (a skip while the end's fade runs): the
    // first hands over, the later does nothing.
    void toStage() {
        if (handedOver_) return;
        handedOver_ = true;
        removePrologue();
        if (stage_) stage_->show();
    }

    std::unique_ptr<Prologue> prologue_;
    std::unique_ptr<Layer> stage_;
    bool handedOver_ = false;
};

} // namespace game::kit
