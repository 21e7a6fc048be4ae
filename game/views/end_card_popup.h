// EndCardPopup: the popup a card of the collection opens for one ending. A found ending can be
// replayed (in its stage scene once the download popup has made sure the stage is present, or
// in the finale scene for the two game-wide ends) and shared to Twitter or LINE; a missing one
// offers its hints; both lead to their stage's title. The popup lives until its close button or
// until its group goes.
// Not here: the hint popup and the download popup themselves, the replays.
#pragma once
#include "engine/anim/timers.h"
#include "engine/core/base_dir.h"
#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/display/text.h"
#include "game/modu/ex_image.h"
#include "game/plugin/share/share_options.h"
#include "game/views/stage_kit.h"
#include "game/views/stage_select/icon.h"
#include "game/views/stage_select/stage_select_hooks.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace game {

class Ending;
class Stage;

class EndCardPopup : public std::enable_shared_from_this<EndCardPopup> {
public:
    static constexpr const char* kFinaleScene = "scenes.menu.clear";
    static constexpr double kPlayDelay = 300;  // ms from the play tap to the replay
    static constexpr const char* kButtons[] = {"lock", "frame", "play", "hint", "star_bg",
                                               "close", "twitter", "line", "stage"};

    // Builds the popup into group; it lives as long as its pictures do.
    static std::shared_ptr<EndCardPopup> create(RoadPtr road, kit::FrameHooks hooks, eng::Ref<eng::Group> group);

    // Fills the popup for one ending; onOpen runs when a replay starts.
    void show(Ending& ending, std::function<void()> onOpen = {});
    void close();

    eng::Ref<eng::Group> group() const { return group_; }
    // The pictures by base name: lock, frame, play, hint, star_bg, close, twitter, line, stage, end.
    eng::Ref<eng::Image> picture(const std::string& name) const;
    eng::Ref<eng::Text> title() const { return title_; }
    const Icon& stars() const { return stars_; }
    const ExImage& thumbnails() const { return thumbnails_; }
    // The share request a Twitter or LINE tap passes (built anew each time).
    ShareOptions shareRequest() const;

private:
    EndCardPopup(RoadPtr road, kit::FrameHooks hooks) : road_(std::move(road)), hooks_(std::move(hooks)) {}
    void build(eng::Ref<eng::Group> parent);
    void listen();
    void play();
    void replay();
    void openHint();
    void gotoStage();
    void share(bool twitter);
    std::string stageId() const;

    RoadPtr road_;
    kit::FrameHooks hooks_;
    eng::Ref<eng::Group> group_;
    std::map<std::string, eng::Ref<eng::Image>> pictures_;
    eng::Ref<eng::Text> title_;
    Icon stars_;
    ExImage thumbnails_;
    Ending* ending_ = nullptr;
    Stage* stage_ = nullptr;           // null for the game-wide ends of "clear"
    eng::BaseDir baseDir_ = eng::BaseDir::Resource;
    std::function<void()> onOpen_;
    bool playing_ = false;             // between a play tap and its replay
    eng::TimerHandle playTimer_;
};

} // namespace game
