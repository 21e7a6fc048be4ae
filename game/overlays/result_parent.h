// ResultParent: what a scene that is not a stage scene offers so that the result overlay can
// open over it (the developer screen's previews): the stage the overlay reads, and the call
// the overlay makes at the end of its opening. Stage scenes are found without it.
#pragma once

namespace game {

class Stage;

class ResultParent {
public:
    virtual ~ResultParent() = default;
    virtual Stage* resultStage() = 0;
    virtual void showOverlayScene() {}
};

} // namespace game
