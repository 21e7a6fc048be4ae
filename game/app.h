// The app object: the one home of what the game keeps as globals (build flags, settings, the
// decoded "userData.json", the shared modules bound at start-up). Hosts and tests make one per
// run over a Platform; game code reaches the current one through game::app(). No other mutable
// statics: a module that is a global of the game is a member here.
#pragma once
#include "engine/host/platform.h"
#include "engine/io/json.h"
#include "engine/scene/scene_manager.h"
#include "engine/sdk/sdk_set.h"
#include "game/config/build_flags.h"
#include "game/config/settings.h"
#include "game/modu/modu_state.h"
#include "game/modu/network.h"
#include "game/modu/please_wait.h"
#include "game/modu/positions.h"
#include "game/modu/random_source.h"
#include "game/modu/sound.h"
#include "game/modu/translation.h"
#include "game/views/animation.h"

#include <cstdint>
#include <memory>

namespace game {

class Ads;
class Analytics;
class Notification;
class Share;
class Progress;
class Shell;

class App {
public:
    // Becomes the current app until it is destroyed.
    explicit App(eng::Platform& platform, BuildFlags flags = {}, Settings settings = Settings::withServer(""));
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    eng::Platform& platform() { return platform_; }
    eng::Engine& engine() { return platform_.engine(); }
    eng::Files& files() { return platform_.files(); }
    eng::Http& http() { return platform_.http(); }
    // The player's progress: stage catalogue, endings, tutorial flags (loaded by the start-up).
    Progress& progress() { return *progress_; }
    // The scene manager (`composer`), made with the app so its scenes lie below later objects.
    eng::SceneManager& composer() { return *composer_; }
    // Runs the start-up once; the shell then lives as long as the app.
    Shell& startUp();
    bool hasShell() const { return shell_ != nullptr; }
    Shell& shell();  // std::logic_error before startUp
    // The global `ads` and `analytics` (game/plugin/).
    Ads& ads() { return *ads_; }
    Analytics& analytics() { return *analytics_; }
    // The global `share` and `notification` (game/plugin/).
    Share& share() { return *share_; }
    Notification& notification() { return *notification_; }

    BuildFlags buildFlags;
    Settings settings;
    eng::Json userInfoData = eng::Json::object();
    Sound sound;          // the sound functions; reserves the music channels
    Positions positions;  // position sets and positioned pictures
    Animation animation;  // the tween library
    RandomSource random;  // every draw of the game's randomness; seed it for a repeatable run
    eng::SdkSet sdks;     // the simulated outside services the plug-ins drive

    // Common modules (game/modu/).
    ModuState modu;
    Translation translation{*this};
    Network fnetwork{*this};
    Network twinNetwork{*this, Network::Kind::Twin};  // networkRequest2's calls
    PleaseWait loadingModal{*this};  // showModal / hideModal

private:
    eng::Platform& platform_;
    App* previous_;
    std::unique_ptr<eng::SceneManager> composer_;
    std::unique_ptr<Progress> progress_;
    std::unique_ptr<Shell> shell_;
    std::unique_ptr<Analytics> analytics_;
    std::unique_ptr<Ads> ads_;
    std::unique_ptr<Share> share_;
    std::unique_ptr<Notification> notification_;
};

// The current app; throws std::logic_error when none exists.
App& app();
bool hasApp();

} // namespace game
