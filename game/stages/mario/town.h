// The road through town (the stage layer): the scrolling road with its people and the bridge,
// the heroine skeleton running in place, the drop areas, the two items and the tap targets; the
// run's state, its timed steps and every rule that leads to an ending, and the six endings'
// first parts. Built in show "will"; the prologue or play starts it.
// Not here: the sky section (sky_layer.h), the endings' second parts (anim_layer.h).
#pragma once
#include "engine/display/group.h"
#include "engine/display/image.h"
#include "game/plugin/skelo/skelo_helper.h"
#include "game/stages/kit/drop_target.h"
#include "game/stages/kit/image_groups.h"
#include "game/stages/kit/motions.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace game::mario {

class MarioScene;

using Names = std::vector<std::string>;

// The run's flags, all false (and the count 0) at build.
struct RunState {
    int tapCounter = 0;           // bridge taps that counted
    bool broken = false;          // the bridge is broken
    bool stop = false;            // the story has halted the scroll
    bool startBridge = false;     // she has reached the bridge
    bool fallStart = false;       // the bridge rules started the fall
    bool gotoSky = false;         // the umbrella lifted her
    bool showerTime = false;      // the aunt's splash is coming
    bool blockShower = false;     // the umbrella stopped the splash
    bool fallStarted = false;     // her fall passed "fall_start"
    bool reachedAtBridge = false; // she passed the bridge top ("bridge_end")
    bool canTapUnicycle = false;  // the children put their toys down
    bool canTapHopping = false;
};

class Town {
public:
    Town(MarioScene& scene, StageVisit& visit, eng::Ref<eng::Group> layer);
    ~Town();

    // The prologue (the heroine skeleton's "prologue"), then play.
    void showPrologue();
    // Play: the town's loops and sounds, the heroine's start and run.
    void show();
    // Ending n's first part (replay: the road placed for it, the scene hides at its end).
    void playEnding(int n, bool showAnimOnly);
    // The sky section's end: she lands beside the dog.
    void showAfterSky();

    RunState state;
    int shows() const { return shows_; }  // starts of play in this visit
    bool finishedChariEnd = false;  // the bicycle ending's second part never starts

    MarioScene& scene() { return scene_; }
    StageVisit& visit() { return visit_; }
    kit::Motions& motions() { return m_; }
    const kit::ImageGroups& groups() const { return groups_; }
    ExImage& group(const std::string& key) const { return groups_.group(key); }
    eng::Ref<eng::Group> layer() const { return layer_; }
    eng::Ref<eng::Group> objectsLayer() const { return objects_; }
    eng::Ref<eng::Group> kanojoLayer() const { return kanojoLayer_; }
    eng::Ref<eng::Group> denchuLayer() const { return denchu_; }
    SkeloAnimationPtr kanojo() const;
    eng::Ref<eng::Image> item(const std::string& key) const;
    // The road's width: how far the scroll goes.
    double roadWidth() const;

    // --- What the run and the endings share.
    // objectsLayer and denchuLayer to x over ms (0: at once), with the scroll's tag and the
    // resume hook when tagged.
    void moveRoad(double x, double ms, bool tagged);
    // The story halts or releases the scroll.
    void haltRoad();
    void releaseRoad();
    void blockTaps();
    void passTaps();
    void startLeaves();
    // Run by a completion or a delay of the ending, in order.
    void startFall();
    void startSplash();
    void hideHeroinePictures();
    // Each event of the skeleton plays its sound.
    void hangSounds(const SkeloAnimationPtr& s, const std::vector<std::pair<const char*, const char*>>& sounds);

private:
    void buildGroups();
    void buildRoad();
    void buildHeroine();
    void buildAreas();
    void buildItems();
    void buildTaps();
    void endPrologue();
    void startLoops();
    void startRun();
    void runSteps();
    void beforeBridge();
    void onBridge();
    void bridgeTop();
    void tapBridge();
    void breakBridge();
    void pickUmbrella();
    bool dropUmbrella(const eng::DisplayObject& item);
    void lift();
    void shelter();
    void showerAreaRestart();
    void runAgain();
    void reachCliff();
    void showAfterGake();
    void kidsPutToysDown();
    void kidsPlayGame();
    void tapDog();
    bool dropSenbei(const eng::DisplayObject& item);
    void feedDog();
    eng::TweenHandle hooked(eng::Ref<eng::DisplayObject> target, eng::TweenParams p);

    // The endings' first parts.
    void showBuruzouEnd(bool showAnimOnly);
    void showFallEnd(bool showAnimOnly);
    void showShowerEnd(bool showAnimOnly);
    void showIchirinshaEnd(bool showAnimOnly);
    void showUnicycleGameOver();
    void placeStone(const eng::Ref<eng::Image>& stone);
    void dropStone(eng::Ref<eng::Image> stone, int fallsLeft);
    void shakeStage(int steps, int offset);
    void showHoppingEnd(bool showAnimOnly);
    void showChariEnd(bool showAnimOnly);
    void rideChari(bool showAnimOnly);
    void cutRun();

    MarioScene& scene_;
    StageVisit& visit_;
    kit::Motions m_;
    eng::Ref<eng::Group> layer_, objects_, kanojoLayer_, denchu_;
    kit::ImageGroups groups_;
    kit::DropTarget kanojoArea_, showerArea_, buruzouArea_;
    eng::Ref<eng::Image> kasa_, senbei_;
    eng::ListenerId bridgeTap_ = 0, dogTap_ = 0, bikeTap_ = 0;
    bool prologueEnded_ = false;
    int shows_ = 0;
    int crossingChannel_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>();  // the resume hooks hold it weakly
};

} // namespace game::mario
