// StageGame: the world of a stage's tests. The whole game over its shell (ShellGame) with one
// stage scene to play: the three ways in (play, retry, replay over a collection stand-in), the
// road from the stage list, the prologue's skip, the tutorial and item popups closed, taps on a
// point or on a picture where it is now, items dragged from their slot to a point or onto a
// picture, a scroll view set to a position, and what the result overlay was opened with and what
// was open when the model raised "ending-unlock".
// A stage's own world derives from it and adds its scene's type and layers.
#pragma once
#include "engine/core/geometry.h"
#include "engine/display/display_object.h"
#include "engine/widget/scroll_view.h"
#include "game/models/stage.h"
#include "game/scenes/stage_scene.h"
#include "support/shell_game.h"

#include <string>
#include <vector>

namespace test {

// The collection beneath a replay: it hears resumeScene.
class CollectionStandIn : public eng::Scene, public game::ResumableScene {
public:
    int resumes = 0;
    void resumeScene() override { ++resumes; }
};

// One "ending-unlock" as the world saw it.
struct UnlockSeen {
    int ending = 0;
    std::string overlay;          // the overlay up at that moment ("" none)
    eng::SceneParams resultParams;  // the result overlay's parameters then (null when never opened)
};

class StageGame : public ShellGame {
public:
    static constexpr const char* kResult = "overlays.result";
    static constexpr const char* kCollection = "scenes.collection_test";
    static constexpr double kSettle = 400;  // ms for the scene change's blocker or a popup to fade

    explicit StageGame(std::string stageId);
    ~StageGame();

    const std::string& stageId() const { return stageId_; }
    std::string sceneName() const { return game::StageScene::sceneName(stageId_); }

    // Ways in. From the stage list: the intro closed, the card whose picture ends with card
    // tapped, its download, into the prologue; true once the scene is shown and settled.
    bool enterFromStageList(const std::string& card);
    // Straight in (the stage downloaded first if needed); returns in the frame that ran the new
    // visit's show "did", while the change's blocker still fades.
    void enter(eng::SceneParams params);
    void play() { enter(eng::SceneParams::object()); }
    void retry() { enter({{"retry", true}}); }
    // Ending n replayed over the collection stand-in, as the end-card popup does it; returns in
    // the frame of its show "did". The stage is played (retry) first if it never was.
    void replay(int ending);

    // The prologue's skip tapped, fadeMs of its fade waited, then a tutorial closed if one opens.
    void skipPrologue(double fadeMs = 800);
    // After the popup's fade-in, the tutorial popup's close button; false when none showed.
    bool closeTutorial();
    // The same for the item popup.
    bool closeItemPopup();

    // The stage scene (null before it was loaded); a stage's world casts it to its own type.
    game::StageScene* scene() const;
    template <class T>
    T* sceneAs() const { return dynamic_cast<T*>(scene()); }
    game::Stage& stage();
    CollectionStandIn* collection() const;
    std::string current() const;
    std::string overlay() const;
    // How many show "did"s the stage scene has run.
    int showDids() const { return showDids_; }
    // The result overlay's parameters (null while it was never opened).
    eng::SceneParams resultParams() const;
    const std::vector<UnlockSeen>& unlocks() const { return unlocks_; }
    // The overlay up at each "ending-unlock".
    std::vector<std::string> overlayAtUnlock() const;
    bool skipShown();
    bool tapSkip();

    void advance(double ms) { host->advance(ms); }
    bool advanceUntil(const std::function<bool()>& pred, double ms) { return host->advanceUntil(pred, ms); }
    void tap(double x, double y) { host->tap(x, y); }
    void tap(eng::Point p) { host->tap(p.x, p.y); }
    // A tap at the centre of the object where the player sees it now; false when it is not visible.
    bool tapCentre(eng::Ref<eng::DisplayObject> obj);

    // The slot (0 to 4) that holds item now; -1 when none does.
    int slotOf(const eng::Ref<eng::Image>& item) const;
    // The centre of item slot i (0 to 4) on screen.
    eng::Point slotPoint(int slot) const;
    // An item dragged from slot i to a content point, or onto an object where it is now
    // (false when the slot is empty or the object is gone).
    bool dragItem(int slot, eng::Point to, double ms = 300);
    bool dragItem(int slot, eng::Ref<eng::DisplayObject> onto, double ms = 300);

    // Where an object is now, in content units: its origin, and the centre of what it covers.
    static eng::Point placeOf(eng::Ref<eng::DisplayObject> obj);
    static eng::Point centreOf(eng::Ref<eng::DisplayObject> obj);
    // The view's content at x, y at once (as a program scroll of no time).
    void scrollTo(eng::Ref<eng::ScrollView> view, double x, double y);

private:
    void listen();

    std::string stageId_;
    int showDids_ = 0;
    std::vector<UnlockSeen> unlocks_;
    std::vector<eng::DispatchListenerId> unlockListeners_;
};

} // namespace test
