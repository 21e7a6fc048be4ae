// The shell: what the start-up builds and keeps for the life of the app — the shared
// services bound at start-up, the scene-change wrapper, the error report, the exit popup, the
// film overlay, the interstitial timers, the letterbox covers, the background download timer —
// and the start-up itself, in its 22 steps. The app owns one once started (App::startUp).
// Not here: the screens.
#pragma once
#include "engine/anim/timers.h"
#include "engine/display/shapes.h"
#include "engine/display/text.h"
#include "engine/io/json.h"
#include "game/shell/error_report.h"
#include "game/shell/popup_interstitial_frame.h"
#include "game/shell/scene_change.h"
#include "game/shell/shell_pictures.h"
#include "game/views/exit_popup.h"
#include "game/views/film_filter.h"
#include "game/views/idle_time_interstitial.h"
#include "game/views/resume_interstitial.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {

class App;

class Shell {
public:
    static constexpr double kBackgroundDownloadInterval = 30000;  // ms

    explicit Shell(App& app);
    ~Shell();
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    // Runs the start-up order; each step is named in steps() as it completes, and onStep hears
    // its name then (tests look at what each step has done).
    void start();
    const std::vector<std::string>& steps() const { return steps_; }
    std::function<void(const std::string&)> onStep;

    eng::Json share_data;  // `__share_data`: the share texts of the latest configuration answer

    ShellPictures pictures;
    SceneChange sceneChange;
    ErrorReport errorReport;
    std::unique_ptr<ExitPopup> exitPopup;
    std::unique_ptr<FilmFilter> filter;
    std::unique_ptr<IdleTimeInterstitial> idleInterstitial;
    std::unique_ptr<ResumeInterstitial> resumeInterstitial;
    std::unique_ptr<PopupInterstitialFrame> interstitialFrame;
    std::array<eng::Ref<eng::Rect>, 4> covers;  // left, right, top, bottom
    eng::Ref<eng::Rect> gridMouse;  // the debug grid's invisible mouse watcher
    eng::Ref<eng::Text> DEBUG_TEXT;
    eng::TimerHandle backgroundDownload;

private:
    void step(const std::string& name);
    void loadConfig();
    void countStart();
    void addBackKey();
    void startBackgroundDownload();
    void backgroundDownloadRun(const eng::TimerEvent& e);
    void setSimulatorVolume();
    void drawDebugGrid();
    void drawCovers();
    void startAds();
    void createDebugText();

    App& app_;
    std::vector<std::string> steps_;
    std::uint32_t keyListener_ = 0;
    std::uint32_t systemListener_ = 0;
    int hiddenWallListener_ = 0;
};

} // namespace game
