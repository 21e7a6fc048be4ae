/*
 * Runs the start-up as one fixed sequence and keeps what it builds as members. start() works
 * through the helpers, and a step is recorded only after its work is done. The order carries
 * dependencies: configuration and picture positions come before the first scene, and the exit
 * popup before the first scene change that hides it. Later, control comes back through the key,
 * system and ad listeners and the download timer; they capture this, so the destructor unhooks
 * them.
 */
#include "game/shell/shell.h"

#include "game/app.h"
#include "game/config/local_config.h"
#include "game/models/progress.h"
#include "game/modu/debug_print.h"
#include "game/modu/timer_additions.h"
#include "game/plugin/ads/ads.h"
#include "game/plugin/notification/notification.h"
#include "game/plugin/share/share.h"
#include "game/scenes/scene_list.h"
#include "game/shell/return_true.h"

#include <iostream>

namespace game {

// sceneChange keeps a reference to pictures, so pictures has to stay declared before it in the
// class: members are built in that order and destroyed in reverse.
Shell::Shell(App& app) : pictures(app), sceneChange(app, pictures), errorReport(app), app_(app) {}

Shell::~Shell() {
    auto& input = app_.engine().input();
    input.removeKeyListener(keyListener_);
    input.removeSystemListener(systemListener_);
    app_.ads().removeEventListener(hiddenWallListener_);
    app_.engine().timers().cancel(backgroundDownload);
}

void Shell::step(const std::string& name) {
    // Recorded before onStep is called, so the hook finds the name as the last entry of steps().
    steps_.push_back(name);
    if (onStep) onStep(name);
}

void Shell::start() {
    // Set by whoever made the app, before anything reads them; the grid is the simulator's.
    app_.buildFlags.displayGrid = app_.platform().info().isSimulator;
    step("build flags");
    loadConfig();
    step("config");
    // Placed before the steps that read settings such as firstScene and pushAppKey, so they see
    // any local values.
    if (app_.buildFlags.useLocalConfig) applyLocalConfig(app_.buildFlags, app_.settings);
    step("local config");
    step("display functions");  // the positions module is the app's from its start
    countStart();
    step("count start");
    step("bind ads share animation");
    errorReport.install();
    step("error listener");
    pictures.initPosition();
    step("default positions");
    exitPopup = std::make_unique<ExitPopup>(app_, pictures, app_.ads());
    // The function dereferences exitPopup, so the popup must exist before the first gotoScene
    // below calls it.
    sceneChange.setExitPopupHide([this] { exitPopup->hide(); });
    addBackKey();
    step("exit popup");
    app_.composer().setVariable("playCount", 0);
    step("playCount");
    // Only the fade to black starts here; the scene manager is called from that fade's onComplete.
    sceneChange.gotoScene("scenes." + app_.settings.firstScene);
    step("first scene");
    startBackgroundDownload();
    step("background download");
    setSimulatorVolume();
    step("simulator volume");
    if (app_.buildFlags.displayGrid) drawDebugGrid();
    step("debug grid");
    drawCovers();
    step("covers");
    startAds();
    step("ads");
    resumeInterstitial = std::make_unique<ResumeInterstitial>(app_, app_.ads());
    idleInterstitial = std::make_unique<IdleTimeInterstitial>(app_, app_.ads());
    idleInterstitial->init();
    step("interstitials");
    app_.notification().init({{"one_signal_application_key", app_.settings.pushAppKey},
                              {"google_product_number", app_.settings.pushSenderId}});
    step("notification");
    timer::installShortening();
    step("time shortening");
    interstitialFrame = std::make_unique<PopupInterstitialFrame>(app_, app_.ads());
    step("popup interstitial frame");
    filter = std::make_unique<FilmFilter>(app_, pictures);
    // The composer's data gets a bare pointer while the shell keeps ownership, so it must not be
    // used after the shell is gone.
    app_.composer().data().set("filter", filter.get());
    step("film filter");
    if (app_.buildFlags.isDebug) createDebugText();
    step("debug text");
}

void Shell::loadConfig() {
    auto& native = app_.platform().native();
    native.setStatusBarHidden(true);
    native.setIdleTimer(false);
    app_.settings.isAndroid = app_.platform().info().platform == "android";
    app_.modu.sceneName = [this] { return app_.composer().currentSceneName(); };
    app_.translation.readTable();  // a missing or broken table shows here, not at some later text
    // Registered here so that the first scene can later be asked for by name.
    registerScenes(app_);
    systemListener_ = app_.engine().input().addSystemListener([this](const eng::SystemEvent& e) {
        if (e.type == "applicationResume") app_.platform().audio().setVolume(1);
    });
}

// "userData.json": login_num counts the starts; a file that is not an object with a numeric
// login_num counts as missing.
void Shell::countStart() {
    auto& files = app_.files();
    eng::Json data;
    auto text = files.read(eng::BaseDir::Documents, "userData.json");
    auto decoded = text ? eng::json::tryDecode(text.value) : std::nullopt;
    if (decoded && decoded->is_object() && (*decoded)["login_num"].is_number()) {
        data = std::move(*decoded);
        auto& n = data["login_num"];
        // The number keeps its kind: 4 becomes 5 and 4.5 becomes 5.5. The other fields of the file
        // are carried over.
        if (n.is_number_integer())
            n = n.get<std::int64_t>() + 1;
        else
            n = n.get<double>() + 1;
    } else {
        // A first start lands here, and so does a file such as {"login_num": "3"}, whose count is
        // text; the count begins at 1 and the file's other fields are dropped.
        data = {{"id", 1}, {"login_num", 1}};
    }
    // A failed write is only reported; userInfoData below still gets the new count for this run.
    if (!files.write(eng::BaseDir::Documents, "userData.json", eng::json::encode(data)))
        std::cerr << "userData.json could not be written\n";
    app_.userInfoData = std::move(data);
}

// Android only: the back key shows or hides the exit popup and never leaves the app.
void Shell::addBackKey() {
    keyListener_ = app_.engine().input().addKeyListener([this](const eng::KeyEvent& e) {
        // Only the down phase counts, so the release of the same press doesn't toggle the popup
        // back.
        if (!app_.settings.isAndroid || e.keyName != "back" || e.phase != "down") return false;
        if (exitPopup->isVisible())
            exitPopup->hide();
        else
            exitPopup->show();
        return true;
    });
}

void Shell::startBackgroundDownload() {
    // Started before the time shortening is installed: every 30 s, whatever the build flags.
    backgroundDownload = app_.engine().timers().after(
        kBackgroundDownloadInterval, [this](const eng::TimerEvent& e) { backgroundDownloadRun(e); }, 0);
}

// One stage at a time, in catalogue order, between the player's own downloads.
void Shell::backgroundDownloadRun(const eng::TimerEvent& e) {
    auto& stages = app_.progress().stages();
    // A download under way, whoever started it, makes this beat do nothing; the next try is 30 s
    // later.
    if (stages.getDownloadingStage()) return;
    for (Stage* s : stages.getList()) {
        if (!s->isDownloaded()) {
            // With the first stage downloaded and the next two not, this beat starts the second
            // and returns; the third waits for a beat that finds the second done.
            s->downloadResource();
            return;
        }
    }
    // Reached only when the loop finds no stage left to download; the timer repeats without end,
    // so it has to be cancelled here.
    app_.engine().timers().cancel(e.source);
}

void Shell::setSimulatorVolume() {
    const auto& volume = app_.settings.simulatorAudioVolume;
    // The setting is optional; without it the volume is left as it is.
    if (app_.platform().info().isSimulator && volume) app_.platform().audio().setVolume(*volume);
}

void Shell::drawDebugGrid() {
    auto& display = app_.engine().display();
    const auto& s = app_.settings;
    auto line = [&](double x1, double y1, double x2, double y2) {
        auto l = display.newLine({}, x1, y1, x2, y2);
        l->alpha = 0.2;
        l->strokeWidth = 2;
    };
    // Lines run outwards from the centre in steps of 50: with H = 960, d goes from 0 to 450. At d
    // = 0 both calls draw the same centre line, which therefore looks stronger than the others.
    for (double d = 0; d <= s.H / 2; d += 50) {
        line(0, s.CENTER_Y + d, s.W, s.CENTER_Y + d);
        line(0, s.CENTER_Y - d, s.W, s.CENTER_Y - d);
    }
    for (double d = 0; d <= s.W / 2; d += 50) {
        line(s.CENTER_X + d, 0, s.CENTER_X + d, s.H);
        line(s.CENTER_X - d, 0, s.CENTER_X - d, s.H);
    }
    // Over the grid: where a right click falls, through the debug print; the mouse goes on below.
    gridMouse = display.newRect({}, s.CENTER_X, s.CENTER_Y, s.W, s.H);
    gridMouse->isVisible = false;
    // The rectangle is invisible, so it has to be made hit-testable to receive the mouse.
    gridMouse->isHitTestable = true;
    gridMouse->addMouseListener([](const eng::MouseEvent& e) {
        if (e.isSecondaryButtonDown) print({"Tapped", e.x, e.y});
        return false;
    });
}

// Black covers that hide whatever a screen draws outside the content area.
void Shell::drawCovers() {
    auto& display = app_.engine().display();
    const auto& s = app_.settings;
    // Positions are centres: x = -75 with width 150 spans -150 to 0, right up to the content. The
    // top cover, at -101 with height 200, spans -201 to -1, and the bottom one starts at H + 1.
    covers[0] = display.newRect({}, -75, s.CENTER_Y, 150, s.H);
    covers[1] = display.newRect({}, s.W + 75, s.CENTER_Y, 150, s.H);
    covers[2] = display.newRect({}, s.CENTER_X, -1 - 100, s.W, 200);
    covers[3] = display.newRect({}, s.CENTER_X, s.H + 1 + 100, s.W, 200);
    for (auto& c : covers) c->setFillColor(0, 0, 0);
}

void Shell::startAds() {
    auto& ads = app_.ads();
    // Added before init, so an event raised during init is heard too.
    hiddenWallListener_ = ads.addEventListener([this](const eng::Event& e) {
        if (e.name != "hidden_wall") return;
        // An event without "share" resets the texts to null instead of keeping the old ones; they
        // are stored before share().init() runs.
        share_data = e.data.contains("share") ? e.data["share"] : eng::Json();
        app_.share().init();
    });
    ads.init({{"graphics_version", 2},
              {"alerts",
               {{"jp",
                 {{"title", "視聴失敗"},
                  {"message", "動画の在庫が切れています。しばらく時間を置いてやり直して下さい。"},
                  {"label", "OK"}}}}}});
}

void Shell::createDebugText() {
    eng::TextOptions o;
    o.x = app_.settings.W - 20;
    o.y = app_.settings.H - 150;
    o.fontSize = 30;
    o.align = eng::TextAlign::Right;
    DEBUG_TEXT = app_.engine().display().newText({}, o);
    // x is now the right edge, so the text ends 20 units from the border and grows leftwards.
    DEBUG_TEXT->anchorX = 1;
}

} // namespace game
